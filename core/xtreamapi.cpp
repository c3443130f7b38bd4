#include "xtreamapi.h"

#include "demodata.h"
#include "iptvhttp.h"

#include <QUrl>

namespace XtreamAPI {

namespace {

// Everything but unreserved characters is escaped, so a standard server decodes
// exactly what was typed: "+" goes out as %2B, never read back as a space.
QString queryPart(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString cutAt(const QString &text, QLatin1StringView marker, Qt::CaseSensitivity cs)
{
    const qsizetype at = text.indexOf(marker, 0, cs);
    return at < 0 ? text : text.left(at);
}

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

template <typename R>
QCoro::Task<Outcome<QList<R>>> fetchRecords(XtreamSession session, QString action,
                                            std::optional<R> (*build)(JsonObject))
{
    return requestWithFallback<QList<R>>(std::move(session), std::move(action), std::nullopt,
                                         [build](QByteArray bytes) -> Attempt<QList<R>> {
        auto list = jsonObjects(bytes);
        bytes = QByteArray(); // the parser holds its own copy of every text
        if (!list)
            return {list.failure()};
        QList<R> records;
        records.reserve(qsizetype(list.value().objects.size()));
        for (JsonObject object : list.value().objects) {
            if (auto record = build(object))
                records.append(std::move(*record));
        }
        return {std::move(records)};
    });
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
                                        std::optional<QueryItem> param)
{
    const QString base = normalizeServer(session.server);
    QStringList candidates{base + path};
    if (const auto twin = schemeTwin(base))
        candidates.append(*twin + path);

    QString query = QStringLiteral("username=") + queryPart(session.username) + QStringLiteral("&password=")
        + queryPart(session.password);
    if (!action.isEmpty())
        query += QStringLiteral("&action=") + queryPart(action);
    if (param)
        query += u'&' + queryPart(param->name) + u'=' + queryPart(param->value);

    // A server that called the credentials wrong is believed over a connection
    // failure of the other scheme.
    bool refused = false;
    for (const QString &candidate : candidates) {
        QUrl url(candidate, QUrl::StrictMode);
        if (!url.isValid())
            continue;
        url.setQuery(query, QUrl::StrictMode);
        if (!url.isValid())
            continue;
        QCoro::Task<IptvHTTP::ProviderReply> sent = IptvHTTP::shared().getProviderData(url);
        IptvHTTP::ProviderReply reply = co_await std::move(sent);
        if (reply.body)
            co_return std::move(reply.body);
        refused |= reply.body.error().kind() == AppError::Kind::loginIncorrect;
        // Never send the credentials in clear after the secure channel failed.
        if (reply.secureChannelFailed)
            break;
    }
    co_return refused ? AppError::loginIncorrect() : AppError::loginConnect();
}

QCoro::Task<Outcome<XtreamSession>> login(QString server, QString username, QString password)
{
    XtreamSession account;
    account.server = normalizeServer(server);
    // Spaces and tabs only: a line break typed into the name stays.
    account.username = trimBlanks(username);
    account.password = std::move(password);

    std::function<Attempt<XtreamSession>(QByteArray)> judge = [account](QByteArray bytes) {
        return readLoginAnswer(bytes, account);
    };
    QCoro::Task<Outcome<XtreamSession>> signIn =
        requestWithFallback<XtreamSession>(account, QString(), std::nullopt, std::move(judge));
    co_return co_await std::move(signIn);
}

QCoro::Task<Outcome<JsonObjectList>> fetchList(XtreamSession session, QString action)
{
    std::function<Attempt<JsonObjectList>(QByteArray)> judge = [](QByteArray bytes) -> Attempt<JsonObjectList> {
        return {jsonObjects(bytes)};
    };
    QCoro::Task<Outcome<JsonObjectList>> fetched =
        requestWithFallback<JsonObjectList>(std::move(session), std::move(action), std::nullopt, std::move(judge));
    co_return co_await std::move(fetched);
}

QCoro::Task<Outcome<QList<Category>>> categories(XtreamSession session, QString action, bool demo)
{
    if (demo) {
        if (action == u"get_live_categories")
            co_return demoLiveCategories();
        if (action == u"get_vod_categories")
            co_return demoVodCategories();
        if (action == u"get_series_categories")
            co_return demoSeriesCategories();
    }
    QCoro::Task<Outcome<QList<Category>>> fetched =
        fetchRecords<Category>(std::move(session), std::move(action), &categoryFrom);
    co_return co_await std::move(fetched);
}

QCoro::Task<Outcome<QList<LiveChannel>>> liveStreams(XtreamSession session, bool demo)
{
    if (demo)
        co_return demoLiveChannels();
    QCoro::Task<Outcome<QList<LiveChannel>>> fetched =
        fetchRecords<LiveChannel>(std::move(session), QStringLiteral("get_live_streams"), &liveChannelFrom);
    co_return co_await std::move(fetched);
}

QCoro::Task<Outcome<QList<VodItem>>> vodStreams(XtreamSession session, bool demo)
{
    if (demo)
        co_return demoMovies();
    QCoro::Task<Outcome<QList<VodItem>>> fetched =
        fetchRecords<VodItem>(std::move(session), QStringLiteral("get_vod_streams"), &vodItemFrom);
    co_return co_await std::move(fetched);
}

QCoro::Task<Outcome<QList<SeriesItem>>> seriesList(XtreamSession session, bool demo)
{
    if (demo)
        co_return demoSeries();
    QCoro::Task<Outcome<QList<SeriesItem>>> fetched =
        fetchRecords<SeriesItem>(std::move(session), QStringLiteral("get_series"), &seriesItemFrom);
    co_return co_await std::move(fetched);
}

} // namespace XtreamAPI
