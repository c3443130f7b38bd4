#include "iptvhttp.h"

#include "jsonreading.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <QCoroNetworkReply>

#include <memory>

namespace {

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const
    {
        reply->disconnect();
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
};

QNetworkRequest baseRequest(const QUrl &url, std::chrono::milliseconds idle)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(idle.count()));
    // Qt's default, stated here because it is a promise: https never falls back to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

} // namespace

struct IptvHTTP::Fetched
{
    QByteArray body;
    int status = 0; // 0: no HTTP status (not an HTTP answer, or none arrived)
    bool transferFailed = false;
};

IptvHTTP &IptvHTTP::shared()
{
    static IptvHTTP *instance = new IptvHTTP;
    return *instance;
}

QNetworkAccessManager *IptvHTTP::session()
{
    // Ephemeral like the platform's: no disk cache, cookies only in memory, no stored credentials.
    if (!m_session)
        m_session = new QNetworkAccessManager(this);
    return m_session;
}

QNetworkAccessManager *IptvHTTP::plainSession()
{
    if (!m_plain)
        m_plain = new QNetworkAccessManager(this);
    return m_plain;
}

QCoro::Task<IptvHTTP::Fetched> IptvHTTP::fetch(QNetworkAccessManager *manager, QNetworkRequest request,
                                                std::chrono::milliseconds total)
{
    Q_ASSERT(QThread::currentThread() == thread());
    const qint64 maxBody = m_limits.maxBodyBytes;
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(manager->get(request));
    QNetworkReply *raw = reply.get();

    // The body is read straight into one buffer sized from Content-Length, with
    // room for the JSON parser's padding, so a large list is copied only once.
    auto result = std::make_shared<Fetched>();
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, result, maxBody] {
        const qint64 length = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (length > 0 && result->body.isEmpty())
            result->body.reserve(qMin(length, maxBody) + simdjson::SIMDJSON_PADDING);
    });
    const auto drain = [raw, result, tooLarge, maxBody] {
        const qint64 available = raw->bytesAvailable();
        if (available <= 0)
            return;
        QByteArray &body = result->body;
        if (body.size() + available > maxBody) {
            *tooLarge = true;
            raw->abort();
            return;
        }
        const qsizetype old = body.size();
        body.resize(old + available);
        const qint64 got = raw->read(body.data() + old, available);
        body.resize(old + qMax<qint64>(got, 0));
    };
    QObject::connect(raw, &QNetworkReply::readyRead, raw, drain);
    QTimer::singleShot(total, raw, [raw] { raw->abort(); });

    co_await raw;

    if (!*tooLarge)
        drain();
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result->status = status.isValid() ? status.toInt() : 0;
    const int error = raw->error();
    // Errors 201-299 and 401-499 only restate an HTTP status; the rest are the
    // transfer's own (no connection, time-out, TLS, refused redirect, abort).
    const bool statusOnly = result->status != 0 && ((error >= 201 && error <= 299) || (error >= 401 && error <= 499));
    result->transferFailed = *tooLarge || (error != QNetworkReply::NoError && !statusOnly);
    co_return std::move(*result);
}

QCoro::Task<Result<QByteArray>> IptvHTTP::getData(QUrl url)
{
    QNetworkRequest request = baseRequest(url, m_limits.providerIdle);
    request.setRawHeader("Accept", "application/json,*/*");
    request.setRawHeader("User-Agent", "Zelvane/1.0 (Apple)");
    QCoro::Task<Fetched> sent = fetch(session(), std::move(request), m_limits.providerTotal);
    Fetched fetched = co_await std::move(sent);
    if (fetched.status != 0 && (fetched.status < 200 || fetched.status > 299)) {
        if (fetched.status == 401 || fetched.status == 403)
            co_return AppError::loginIncorrect();
        co_return AppError::loginConnect();
    }
    if (fetched.transferFailed)
        co_return AppError::loginConnect();
    reserveJsonPadding(fetched.body);
    co_return std::move(fetched.body);
}

QCoro::Task<Result<QByteArray>> IptvHTTP::getJSONData(QUrl url)
{
    QNetworkRequest request = baseRequest(url, m_limits.configIdle);
    request.setRawHeader("Accept", "application/json");
    QCoro::Task<Fetched> sent = fetch(plainSession(), std::move(request), m_limits.configTotal);
    Fetched fetched = co_await std::move(sent);
    if (fetched.transferFailed)
        co_return AppError::invalidReseller();
    reserveJsonPadding(fetched.body);
    co_return std::move(fetched.body);
}
