#include "iptvhttp.h"

#include "jsonreading.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QThread>
#include <QTimer>

#include <QCoroFuture>

#include <algorithm>
#include <memory>
#include <optional>

struct IptvHTTP::Fetched
{
    QByteArray body;
    int status = 0; // 0: no HTTP status (not an HTTP answer, or none arrived)
    bool transferFailed = false;
    bool secureChannelFailed = false;
};

struct IptvHTTP::Transfer
{
    QNetworkReply *reply = nullptr;
    QByteArray body; // read straight into one buffer: joining chunks at the end held every body twice
    qint64 size = 0;
    qint64 maxInFlight = 0; // the client's bound when the transfer started
    bool tooLarge = false;
    bool certificateRefused = false;
    bool counted = true; // its bytes count in the client's total
};

namespace {

constexpr qint64 kReadBufferBytes = qint64(1) << 20;
constexpr qint64 kMaxReservedBytes = qint64(64) << 20;

QNetworkRequest baseRequest(const QUrl &url, std::chrono::milliseconds idle)
{
    // Made on the caller's thread, so it carries the TLS configuration in force there.
    QNetworkRequest request(url);
    request.setTransferTimeout(int(idle.count()));
    // Qt's default, stated here because it is a promise: https never falls back to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

// Errors 201-299 and 401-499 only restate an HTTP status, and so do the two that
// Qt gives for 400 and 418 and for 407; the rest are the transfer's own (no
// connection, time-out, TLS, refused redirect, abort).
bool restatesStatus(int error, int status)
{
    if (status == 0)
        return false;
    if ((error >= 201 && error <= 299) || (error >= 401 && error <= 499))
        return true;
    return status >= 400
        && (error == QNetworkReply::ProtocolInvalidOperationError
            || error == QNetworkReply::ProxyAuthenticationRequiredError);
}

// A request's own bound, shortened to what is left of the caller's deadline;
// none once that has passed.
std::optional<std::chrono::milliseconds> boundBy(std::chrono::milliseconds own, const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        return own;
    const auto left = deadline.remainingTimeAsDuration();
    if (left <= std::chrono::milliseconds::zero())
        return std::nullopt;
    return std::min(own, std::chrono::duration_cast<std::chrono::milliseconds>(left));
}

} // namespace

IptvHTTP &IptvHTTP::shared()
{
    static IptvHTTP *instance = new IptvHTTP;
    return *instance;
}

IptvHTTP::IptvHTTP()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("zlv-network"));
    m_worker = new QObject;
    m_worker->moveToThread(m_thread);
    m_thread->start();
    // The instance is never released; its thread is stopped before the
    // application object goes, so nothing of Qt is torn down under it.
    qAddPostRoutine([] {
        IptvHTTP &self = shared();
        self.m_thread->quit();
        self.m_thread->wait(5000);
    });
}

QNetworkAccessManager *IptvHTTP::manager(Session which)
{
    Q_ASSERT(QThread::currentThread() == m_thread);
    // Ephemeral like the platform's: no disk cache, cookies only in memory, no stored credentials.
    QNetworkAccessManager *&slot = which == Session::provider ? m_session : m_plain;
    if (!slot)
        slot = new QNetworkAccessManager(m_worker);
    return slot;
}

void IptvHTTP::release(Transfer *transfer)
{
    if (!transfer->counted)
        return;
    transfer->counted = false;
    m_bytesInFlight -= transfer->size;
    m_transfers.erase(std::find(m_transfers.begin(), m_transfers.end(), transfer));
}

void IptvHTTP::drop(Transfer *transfer)
{
    release(transfer);
    transfer->tooLarge = true;
    transfer->body = QByteArray();
    transfer->reply->abort(); // finishes it at once
}

QFuture<IptvHTTP::Fetched> IptvHTTP::start(Session which, QNetworkRequest request, std::chrono::milliseconds total)
{
    auto promise = std::make_shared<QPromise<Fetched>>();
    QFuture<Fetched> future = promise->future();
    promise->start();
    const qint64 maxBody = m_limits.maxBodyBytes;
    const qint64 maxInFlight = m_limits.maxBytesInFlight;

    QMetaObject::invokeMethod(m_worker, [this, which, request, total, maxBody, maxInFlight, promise] {
        QNetworkReply *reply = manager(which)->get(request);
        // Unbounded, Qt's HTTP thread keeps reading for as long as a fast server
        // keeps sending and never gets to an abort (size or time bound) while every
        // other request of the session waits. With a bound it stops at that much
        // unread data until the drain below takes it.
        reply->setReadBufferSize(kReadBufferBytes);
        auto state = std::make_shared<Transfer>();
        state->reply = reply;
        state->maxInFlight = maxInFlight;
        m_transfers.push_back(state.get());
        const auto drain = [this, reply, state, maxBody] {
            if (state->tooLarge)
                return;
            if (state->body.capacity() == 0) {
                // The announced length is reserved once, up to a cap: a server can
                // announce anything, and a wrong length only costs regrowth.
                bool known = false;
                const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
                if (known && announced > 0)
                    state->body.reserve(std::min({announced, maxBody, kMaxReservedBytes}) + kJsonPadding);
            }
            while (!state->tooLarge && reply->bytesAvailable() > 0) {
                const qint64 available = reply->bytesAvailable();
                if (state->size + available > maxBody) {
                    drop(state.get());
                    return;
                }
                const qsizetype start = state->body.size();
                state->body.resize(start + qsizetype(available));
                const qint64 got = reply->read(state->body.data() + start, available);
                state->body.resize(start + qsizetype(qMax<qint64>(got, 0)));
                if (got <= 0)
                    break;
                state->size += got;
                m_bytesInFlight += got;
                // Answers that never end would each grow to their own bound: the
                // largest one goes first, since a real list is never the one that
                // outgrows all the others.
                while (m_bytesInFlight > state->maxInFlight && !m_transfers.empty()) {
                    Transfer *largest = *std::max_element(m_transfers.begin(), m_transfers.end(),
                                                          [](const Transfer *a, const Transfer *b) {
                                                              return a->size < b->size;
                                                          });
                    drop(largest);
                    if (largest == state.get())
                        return;
                }
            }
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [state] { state->certificateRefused = true; });
        QTimer::singleShot(total, reply, [reply] { reply->abort(); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, state, drain, promise] {
            drain();
            Fetched fetched;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            fetched.status = status.isValid() ? status.toInt() : 0;
            const int error = reply->error();
            fetched.transferFailed =
                state->tooLarge || (error != QNetworkReply::NoError && !restatesStatus(error, fetched.status));
            fetched.secureChannelFailed = state->certificateRefused || error == QNetworkReply::InsecureRedirectError;
            if (!fetched.transferFailed) {
                reserveJsonPadding(state->body);
                fetched.body = std::move(state->body);
            }
            state->body = QByteArray();
            release(state.get());
            promise->addResult(std::move(fetched));
            promise->finish();
            // No reply->disconnect() here: abort() emits finished before it tells
            // Qt's HTTP thread to drop the transfer, through one of the reply's own
            // connections. Cut them and the connection stays busy for good.
            reply->deleteLater();
        });
    }, Qt::QueuedConnection);
    return future;
}

QCoro::Task<IptvHTTP::ProviderReply> IptvHTTP::getProviderData(QUrl url, QDeadlineTimer deadline)
{
    const auto total = boundBy(m_limits.providerTotal, deadline);
    if (!total)
        co_return ProviderReply{AppError::loginConnect(), false};
    QNetworkRequest request = baseRequest(url, m_limits.providerIdle);
    request.setRawHeader("Accept", "application/json,*/*");
    request.setRawHeader("User-Agent", "Zelvane/1.0 (Apple)");
    QFuture<Fetched> pending = start(Session::provider, std::move(request), *total);
    Fetched fetched = co_await pending;
    // A refused redirect ends with the redirect's own status.
    if (fetched.secureChannelFailed)
        co_return ProviderReply{AppError::loginConnect(), true};
    if (fetched.status != 0 && (fetched.status < 200 || fetched.status > 299)) {
        if (fetched.status == 401 || fetched.status == 403)
            co_return ProviderReply{AppError::loginIncorrect(), false};
        co_return ProviderReply{AppError::loginConnect(), false};
    }
    if (fetched.transferFailed)
        co_return ProviderReply{AppError::loginConnect(), false};
    co_return ProviderReply{std::move(fetched.body), false};
}

QCoro::Task<Result<QByteArray>> IptvHTTP::getData(QUrl url)
{
    QCoro::Task<ProviderReply> sent = getProviderData(std::move(url));
    ProviderReply reply = co_await std::move(sent);
    co_return std::move(reply.body);
}

QCoro::Task<IptvHTTP::ConfigReply> IptvHTTP::getJSONData(QUrl url, QDeadlineTimer deadline)
{
    const auto total = boundBy(m_limits.configTotal, deadline);
    if (!total)
        co_return ConfigReply{AppError::loginConnect()};
    QNetworkRequest request = baseRequest(url, m_limits.configIdle);
    request.setRawHeader("Accept", "application/json");
    QFuture<Fetched> pending = start(Session::plain, std::move(request), *total);
    Fetched fetched = co_await pending;
    // The service never said anything about the code: a connection failure.
    if (fetched.transferFailed)
        co_return ConfigReply{AppError::loginConnect(), fetched.status};
    co_return ConfigReply{std::move(fetched.body), fetched.status};
}
