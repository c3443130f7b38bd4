#pragma once

#include "apperror.h"
#include "failure.h"
#include "jsonreading.h"
#include "models.h"
#include "xtreamrecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// Client of the provider servers that speak the Xtream Codes player API. No state:
// every operation takes the account. Call from the main thread; answers are read
// on worker threads and the results come back as plain values.
namespace XtreamAPI {

// One further query item ("stream_id", "vod_id" or "series_id").
struct QueryItem
{
    QString name;
    QString value;
};


// The canonical base address of what a provider or user wrote as a server.
[[nodiscard]] QString normalizeServer(const QString &text);
// The same address with "http://" and "https://" swapped; none for other texts.
[[nodiscard]] std::optional<QString> schemeTwin(const QString &text);

// One GET of `path` on the account's server, tried on the normalised address and
// then on its scheme twin (never in clear after https refused the certificate or
// a redirect to http). The first body that arrives with a 2xx status wins;
// otherwise loginIncorrect when a candidate refused the credentials, else
// loginConnect.
[[nodiscard]] QCoro::Task<Result<QByteArray>> request(XtreamSession session, QString path, QString action,
                                                      std::optional<QueryItem> param);

// The request on "/player_api.php", and once more on "/panel_api.php" when it fails
// or its answer does not read. `judge` reads an answer on a worker thread; it must
// only use what it captured by value.
template <typename T>
[[nodiscard]] QCoro::Task<Outcome<T>> requestWithFallback(XtreamSession session, QString action,
                                                          std::optional<QueryItem> param,
                                                          std::function<Attempt<T>(QByteArray)> judge)
{
    // Named values only around co_await: GCC 12 mishandles temporaries with
    // destructors inside a co_await expression.
    static constexpr const char *paths[] = {"/player_api.php", "/panel_api.php"};
    std::optional<Failure> last;
    for (const char *path : paths) {
        QCoro::Task<Result<QByteArray>> sent = request(session, QString::fromLatin1(path), action, param);
        Result<QByteArray> body = co_await std::move(sent);
        if (!body) {
            last = Failure(body.error());
            continue;
        }
        // A shared pointer keeps QFuture's result default-constructible and cheap to copy.
        QFuture<std::shared_ptr<Attempt<T>>> reading =
            QtConcurrent::run([judge, bytes = std::move(body).value()]() mutable {
                return std::make_shared<Attempt<T>>(judge(std::move(bytes)));
            });
        std::shared_ptr<Attempt<T>> attempt = co_await reading;
        if (attempt->outcome.ok() || attempt->final)
            co_return std::move(attempt->outcome);
        last = attempt->outcome.failure();
    }
    co_return *last;
}

// Sign-in: the account record built from the answer's "user_info" and "server_info".
[[nodiscard]] QCoro::Task<Outcome<XtreamSession>> login(QString server, QString username, QString password);

// The object elements of a list answer, in the server's order.
[[nodiscard]] QCoro::Task<Outcome<JsonObjectList>> fetchList(XtreamSession session, QString action);

// The catalogue lists. `action` of categories(): "get_live_categories",
// "get_vod_categories" or "get_series_categories". With `demo`, the demo catalogue
// is answered at once without any request.
[[nodiscard]] QCoro::Task<Outcome<QList<Category>>> categories(XtreamSession session, QString action, bool demo);
[[nodiscard]] QCoro::Task<Outcome<QList<LiveChannel>>> liveStreams(XtreamSession session, bool demo);
[[nodiscard]] QCoro::Task<Outcome<QList<VodItem>>> vodStreams(XtreamSession session, bool demo);
[[nodiscard]] QCoro::Task<Outcome<QList<SeriesItem>>> seriesList(XtreamSession session, bool demo);

} // namespace XtreamAPI
