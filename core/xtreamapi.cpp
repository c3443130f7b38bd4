/*
 * Turns an account into GET requests and the server's answers into plain values. A load wraps its
 * reader with keepInto and passes it to requestWithFallback, which calls request for up to two
 * paths, and request tries up to two schemes, so one load can cost four requests. The body is read
 * on a worker thread into a shared slot, and the coroutine takes the value out only after its
 * co_await, so the slot needs no lock. Coroutine parameters are taken by value because references
 * could dangle while the coroutine is suspended.
 */
#include "xtreamapi.h"

#include "demodata.h"
#include "iptvhttp.h"
#include "texthelpers.h"

#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <memory>

namespace XtreamAPI {

namespace {

// Everything but unreserved characters is escaped, so a standard server decodes
// exactly what was typed: "+" goes out as %2B, never read back as a space.
QString queryPart(const QString &text)
{
    // The escaped form is pure ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString cutAt(const QString &text, QLatin1StringView marker, Qt::CaseSensitivity cs)
{
    const qsizetype at = text.indexOf(marker, 0, cs);
    return at < 0 ? text : text.left(at);
}

// Looks at the port that ends the first non-empty piece of an address without a scheme.
// "host:80/c" gives http; "host:8080" does not end in ":80" and falls through to https, like a
// host without a port. 8443 needs its own test because it does not end in ":443".
QString schemeFor(const QString &text)
{
    const QStringList pieces = text.split(u'/', Qt::SkipEmptyParts);
    const QString first = pieces.isEmpty() ? text : pieces.first();
    if (first.endsWith(u":443") || first.endsWith(u":8443"))
        return QStringLiteral("https://");
    if (first.endsWith(u":80"))
        return QStringLiteral("http://");
    return QStringLiteral("https://");
}

} // namespace

QString normalizeServer(const QString &input)
{
    QString text = input.trimmed();
    text.remove(u' ');
    text = cutAt(text, QLatin1StringView("/player_api.php"), Qt::CaseInsensitive);
    text = cutAt(text, QLatin1StringView("/panel_api.php"), Qt::CaseInsensitive);
    text = cutAt(text, QLatin1StringView("/get.php"), Qt::CaseInsensitive);
    text = cutAt(text, QLatin1StringView("?"), Qt::CaseSensitive);
    const QString lower = text.toLower();
    if (!lower.startsWith(u"http://") && !lower.startsWith(u"https://"))
        text.prepend(schemeFor(text));
    // No slash may remain at the end, because request joins this base to a path that starts with
    // one.
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

std::optional<QString> schemeTwin(const QString &text)
{
    const QString lower = text.toLower();
    if (lower.startsWith(u"https://"))
        return QStringLiteral("http://") + text.mid(8);
    if (lower.startsWith(u"http://"))
        return QStringLiteral("https://") + text.mid(7);
    return std::nullopt;
}

QCoro::Task<Result<QByteArray>> request(XtreamSession session, QString path, QString action,
                                        std::optional<QueryItem> param, QDeadlineTimer deadline)
{
    const QString base = normalizeServer(session.server);
    QStringList candidates{base + path};
    if (const auto twin = schemeTwin(base))
        candidates.append(*twin + path);

    QString query = QStringLiteral("username=") + queryPart(session.username) + QStringLiteral("&password=")
        + queryPart(session.password);
    // Sign-in passes an empty action, and the item is then left out altogether.
    if (!action.isEmpty())
        query += QStringLiteral("&action=") + queryPart(action);
    if (param)
        query += u'&' + queryPart(param->name) + u'=' + queryPart(param->value);

    // A server that called the credentials wrong is believed over a connection
    // failure of the other scheme.
    bool refused = false;
    for (const QString &candidate : candidates) {
        QUrl url(candidate, QUrl::StrictMode);
        // An address that does not parse is skipped, not reported. When no candidate is usable the
        // loop ends without a request and the result is loginConnect.
        if (!url.isValid())
            continue;
        // The query is already percent-encoded; strict mode makes the URL invalid on malformed
        // input instead of repairing it.
        url.setQuery(query, QUrl::StrictMode);
        if (!url.isValid())
            continue;
        // Tested before each candidate, so a refusal noted earlier still decides the result when
        // time runs out.
        if (deadline.hasExpired())
            break;
        QCoro::Task<IptvHTTP::ProviderReply> sent = IptvHTTP::shared().getProviderData(url, deadline);
        IptvHTTP::ProviderReply reply = co_await std::move(sent);
        if (reply.body)
            co_return std::move(reply.body);
        // The |= keeps an earlier refusal: when https refuses the credentials and http then cannot
        // connect, the caller gets loginIncorrect.
        refused |= reply.body.error().kind() == AppError::Kind::loginIncorrect;
        // Never send the credentials in clear after the secure channel failed.
        if (reply.secureChannelFailed)
            break;
    }
    co_return refused ? AppError::loginIncorrect() : AppError::loginConnect();
}

QCoro::Task<std::optional<Failure>> requestWithFallback(XtreamSession session, QString action,
                                                       std::optional<QueryItem> param, AnswerReader read,
                                                       QDeadlineTimer deadline)
{
    // Named values only around co_await: GCC 12 mishandles temporaries with
    // destructors inside a co_await expression.
    static constexpr const char *paths[] = {"/player_api.php", "/panel_api.php"};
    // What is left when the deadline passes before any path was tried.
    std::optional<Failure> last = Failure(AppError::loginConnect());
    for (const char *path : paths) {
        if (deadline.hasExpired())
            break;
        QCoro::Task<Result<QByteArray>> sent = request(session, QString::fromLatin1(path), action, param, deadline);
        Result<QByteArray> body = co_await std::move(sent);
        if (!body) {
            last = Failure(body.error());
            continue;
        }
        // The reader is copied because the second path may need it again. The lambda is mutable so
        // that the body can be moved into the reader instead of copied.
        QFuture<Verdict> reading = QtConcurrent::run([read, bytes = std::move(body).value()]() mutable {
            return read(std::move(bytes));
        });
        Verdict verdict = co_await reading;
        // No failure means the value already sits in the reader's slot. A final failure, such as
        // refused credentials, ends the load before the second path is asked.
        if (!verdict.failure || verdict.final)
            co_return verdict.failure;
        last = verdict.failure;
    }
    co_return last;
}

QCoro::Task<Outcome<XtreamSession>> login(QString server, QString username, QString password)
{
    XtreamSession account;
    account.server = normalizeServer(server);
    // Spaces and tabs only: a line break typed into the name stays.
    account.username = trimBlanks(username);
    // The password is sent as typed: blanks at its ends count.
    account.password = std::move(password);

    auto signedIn = std::make_shared<XtreamSession>();
    // The account is captured by value because the reader runs on another thread. Each run fills
    // its own copy, and only a successful one reaches the slot.
    AnswerReader read = keepInto<XtreamSession>(signedIn, [account](QByteArray bytes) {
        return readLoginAnswer(bytes, account);
    });
    // Created once, so all paths and schemes share this time instead of each getting it anew.
    const QDeadlineTimer deadline(IptvHTTP::shared().limits().signInTotal);
    QCoro::Task<std::optional<Failure>> signIn =
        requestWithFallback(account, QString(), std::nullopt, std::move(read), deadline);
    const std::optional<Failure> failed = co_await std::move(signIn);
    if (failed)
        co_return *failed;
    co_return std::move(*signedIn);
}

QCoro::Task<Outcome<QList<Category>>> categories(XtreamSession session, QString action, bool demo)
{
    // An action that matches none of the three names falls through to a real request, even in demo
    // mode.
    if (demo) {
        if (action == u"get_live_categories")
            co_return demoLiveCategories();
        if (action == u"get_vod_categories")
            co_return demoVodCategories();
        if (action == u"get_series_categories")
            co_return demoSeriesCategories();
    }
    auto records = std::make_shared<QList<Category>>();
    AnswerReader read = keepInto<QList<Category>>(records, &readCategories);
    QCoro::Task<std::optional<Failure>> fetched =
        requestWithFallback(std::move(session), std::move(action), std::nullopt, std::move(read));
    const std::optional<Failure> failed = co_await std::move(fetched);
    if (failed)
        co_return *failed;
    co_return std::move(*records);
}

QCoro::Task<Outcome<QList<LiveChannel>>> liveStreams(XtreamSession session, bool demo)
{
    if (demo)
        co_return demoLiveChannels();
    auto records = std::make_shared<QList<LiveChannel>>();
    AnswerReader read = keepInto<QList<LiveChannel>>(records, &readLiveChannels);
    QCoro::Task<std::optional<Failure>> fetched =
        requestWithFallback(std::move(session), QStringLiteral("get_live_streams"), std::nullopt, std::move(read));
    // The slot is filled only on success, so the failure must be checked before the value is
    // taken.
    const std::optional<Failure> failed = co_await std::move(fetched);
    if (failed)
        co_return *failed;
    co_return std::move(*records);
}

QCoro::Task<Outcome<QList<VodItem>>> vodStreams(XtreamSession session, bool demo)
{
    if (demo)
        co_return demoMovies();
    auto records = std::make_shared<QList<VodItem>>();
    AnswerReader read = keepInto<QList<VodItem>>(records, &readVodItems);
    QCoro::Task<std::optional<Failure>> fetched =
        requestWithFallback(std::move(session), QStringLiteral("get_vod_streams"), std::nullopt, std::move(read));
    const std::optional<Failure> failed = co_await std::move(fetched);
    if (failed)
        co_return *failed;
    co_return std::move(*records);
}

QCoro::Task<Outcome<QList<SeriesItem>>> seriesList(XtreamSession session, bool demo)
{
    if (demo)
        co_return demoSeries();
    auto records = std::make_shared<QList<SeriesItem>>();
    AnswerReader read = keepInto<QList<SeriesItem>>(records, &readSeriesItems);
    QCoro::Task<std::optional<Failure>> fetched =
        requestWithFallback(std::move(session), QStringLiteral("get_series"), std::nullopt, std::move(read));
    const std::optional<Failure> failed = co_await std::move(fetched);
    if (failed)
        co_return *failed;
    co_return std::move(*records);
}

} // namespace XtreamAPI
