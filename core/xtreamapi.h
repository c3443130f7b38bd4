#pragma once

#include "apperror.h"
#include "failure.h"
#include "models.h"
#include "xtreamrecords.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

struct JsonObjectList;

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
// loginConnect. Nothing is tried once `deadline` has passed.
[[nodiscard]] QCoro::Task<Result<QByteArray>> request(XtreamSession session, QString path, QString action,
                                                      std::optional<QueryItem> param,
                                                      QDeadlineTimer deadline = QDeadlineTimer::Forever);

// What the reading of one answer gave: nothing when the reader kept its value
// (where its caller will find it), else the failure. `final`: fail at once,
// without trying "/panel_api.php".
struct Verdict
{
    std::optional<Failure> failure;
    bool final = false;
};
using AnswerReader = std::function<Verdict(QByteArray)>;

// A reader for requestWithFallback that keeps the value `read` makes in `slot`.
template <typename T, typename Read>
AnswerReader keepInto(std::shared_ptr<T> slot, Read read)
{
    return [slot = std::move(slot), read = std::move(read)](QByteArray bytes) -> Verdict {
        Attempt<T> attempt = read(std::move(bytes));
        if (!attempt.outcome)
            return {attempt.outcome.failure(), attempt.final};
        *slot = std::move(attempt.outcome).value();
        return {};
    };
}

// The request on "/player_api.php", and once more on "/panel_api.php" when it fails
// or `read` refuses its answer. `read` runs on a worker thread; it must only use
// what it captured by value. Gives none when an answer was read, else the last failure.
[[nodiscard]] QCoro::Task<std::optional<Failure>> requestWithFallback(XtreamSession session, QString action,
                                                                      std::optional<QueryItem> param,
                                                                      AnswerReader read,
                                                                      QDeadlineTimer deadline = QDeadlineTimer::Forever);

// Sign-in: the account record built from the answer's "user_info" and "server_info".
// Every attempt together is bounded by the client's sign-in limit.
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
