#include "sportsloading.h"

#include "endpoints.h"
#include "listingsreader.h"
#include "sportsdata.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QtConcurrent>

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <memory>

SportsService SportsService::fromSettings()
{
    SportsService service;
    service.base = Endpoints::sportsServiceBase();
    service.key = Endpoints::sportsServiceKey();
    return service;
}

QDateTime SportsService::now() const
{
    return clock ? clock().toUTC() : QDateTime::currentDateTimeUtc();
}

namespace {

// The plain session of the sports service: Qt's defaults (certificates verified,
// no disk cache, no redirect from https to http). Main thread only; it goes with
// the application object.
QNetworkAccessManager *session()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

constexpr qint64 kReadBufferBytes = qint64(1) << 20;

} // namespace

namespace Sports {

QCoro::Task<Result<SportsAnswer>> sportsGet(QUrl url, QByteArray accept, SportsService service)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(service.idle.count()));
    request.setRawHeader("Accept", accept);
    request.setRawHeader("User-Agent", "Mozilla/5.0 (Zelvane)");
    QNetworkReply *reply = session()->get(request);
    // A bounded read buffer lets the size check below stop a flood early.
    reply->setReadBufferSize(kReadBufferBytes);
    struct Body
    {
        QByteArray bytes;
        bool tooLarge = false;
    };
    auto body = std::make_shared<Body>();
    const qint64 maxBytes = service.maxBodyBytes;
    const auto drain = [reply, body, maxBytes] {
        while (!body->tooLarge && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->readAll();
            if (body->bytes.size() + chunk.size() > maxBytes) {
                body->tooLarge = true;
                body->bytes.clear();
                // Queued: aborting emits finished, which would resume the awaiting
                // coroutine from inside this handler.
                QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
                return;
            }
            body->bytes.append(chunk);
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    QTimer::singleShot(service.total, reply, [reply] { reply->abort(); });
    co_await reply;
    drain();
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        co_return AppError::custom(QStringLiteral("bad server answer"));
    if (body->tooLarge)
        co_return AppError::custom(QStringLiteral("answer too large"));
    if (reply->error() != QNetworkReply::NoError)
        co_return AppError::custom(reply->errorString());
    co_return SportsAnswer{std::move(body->bytes), reply->rawHeader("Content-Type")};
}

QCoro::Task<Outcome<QList<SportMatch>>> fetchEvents(QString date, QString sport, SportsService service)
{
    QString sportValue = sport;
    sportValue.replace(QLatin1Char(' '), QLatin1Char('_'));
    QUrl url(service.base + QStringLiteral("/api/v1/json/") + service.key + QStringLiteral("/eventsday.php"),
             QUrl::StrictMode);
    if (!url.isValid())
        co_return AppError::custom(QStringLiteral("no valid address"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("d"), date);
    query.addQueryItem(QStringLiteral("s"), sportValue);
    url.setQuery(query);

    // Tasks and futures are named before they are awaited: GCC 12 mishandles
    // temporaries with destructors inside a co_await expression.
    QCoro::Task<Result<SportsAnswer>> sent = sportsGet(url, QByteArrayLiteral("application/json"), service);
    Result<SportsAnswer> answer = co_await std::move(sent);
    if (!answer.ok())
        co_return Failure(answer.error());
    const QDateTime now = service.now();
    QFuture<Outcome<QList<SportMatch>>> reading = QtConcurrent::run(
        [bytes = std::move(answer).value().body, sport, now] { return readEvents(bytes, sport, now); });
    co_return co_await reading;
}

QCoro::Task<Outcome<QList<SportMatch>>> fetchListings(QString slug, QString sport, SportsService service)
{
    // The slug joins the address as it is: the country table holds only plain words.
    const QUrl url(service.base + QStringLiteral("/browse_tv/?c=") + slug, QUrl::StrictMode);
    if (!url.isValid())
        co_return AppError::custom(QStringLiteral("no valid address"));
    QCoro::Task<Result<SportsAnswer>> sent = sportsGet(url, QByteArrayLiteral("text/html"), service);
    Result<SportsAnswer> answer = co_await std::move(sent);
    if (!answer.ok())
        co_return Failure(answer.error());
    const QDateTime now = service.now();
    // The page's charset comes with the answer (or in the page).
    QFuture<QList<SportMatch>> reading = QtConcurrent::run([page = std::move(answer).value(), sport, now] {
        return readListings(page.body, sport, now, page.contentType);
    });
    co_return co_await reading;
}

QCoro::Task<Outcome<QList<SportMatch>>> loadMatches(QString country, QString sport, SportsService service)
{
    if (sport.isEmpty())
        sport = QStringLiteral("Soccer");
    QCoro::Task<Outcome<QList<SportMatch>>> listing = fetchListings(countrySlug(country), sport, service);
    Outcome<QList<SportMatch>> listed = co_await std::move(listing);
    if (listed.ok() && !listed.value().isEmpty())
        co_return std::move(listed).value();
    // The first source that could not be read; it only counts when nothing is found.
    std::optional<Failure> failed;
    if (!listed.ok())
        failed = listed.failure();

    // Events merged by lower-cased "home|away|time": a later one (later in a day's
    // answer, or of tomorrow) replaces the earlier one in its place.
    QList<SportMatch> merged;
    QHash<QString, qsizetype> positions;
    for (int offset = 0; offset <= 1; ++offset) {
        QCoro::Task<Outcome<QList<SportMatch>>> fetching = fetchEvents(dayString(offset, service.now()), sport, service);
        Outcome<QList<SportMatch>> events = co_await std::move(fetching);
        if (!events.ok()) {
            if (!failed)
                failed = events.failure();
            continue;
        }
        for (SportMatch &match : events.value()) {
            if (!matchesCountry(match, country))
                continue;
            const QString key =
                (match.home + QLatin1Char('|') + match.away + QLatin1Char('|') + match.time).toLower();
            if (const auto at = positions.constFind(key); at != positions.cend()) {
                merged[*at] = std::move(match);
            } else {
                positions.insert(key, merged.size());
                merged.append(std::move(match));
            }
        }
    }
    if (merged.isEmpty() && failed)
        co_return *failed;
    co_return merged;
}

} // namespace Sports
