#include "xtreamapi.h"

#include "demodata.h"
#include "iptvhttp.h"
#include "wholenumber.h"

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

    AppError last = AppError::loginConnect();
    for (const QString &candidate : candidates) {
        QUrl url(candidate, QUrl::StrictMode);
        if (!url.isValid())
            continue;
        url.setQuery(query, QUrl::StrictMode);
        if (!url.isValid())
            continue;
        QCoro::Task<Result<QByteArray>> sent = IptvHTTP::shared().getData(url);
        Result<QByteArray> body = co_await std::move(sent);
        if (body)
            co_return body;
        last = body.error();
    }
    co_return last;
}

Attempt<XtreamSession> readLoginAnswer(const QByteArray &bytes, XtreamSession account)
{
    auto document = JsonDocument::parse(bytes);
    if (!document)
        return {document.failure()};
    const auto answer = document.value().object();
    if (!answer)
        return {AppError::serverNoJSON()};
    const auto userInfo = jsonObject(*answer, "user_info");
    if (!isAuthorized(userInfo))
        return {AppError::loginIncorrect(), true};

    const JsonObject info = *userInfo;
    const QString shownName = jsonString(info, {"username"});
    account.displayName = shownName.isEmpty() ? account.username : shownName;
    account.status = jsonString(info, {"status"});
    account.expDate = jsonString(info, {"exp_date"});
    account.maxConnections = jsonString(info, {"max_connections"});
    account.activeCons = jsonString(info, {"active_cons"});
    account.isTrial = jsonString(info, {"is_trial"});
    account.createdAt = jsonString(info, {"created_at"});
    if (const auto serverInfo = jsonObject(*answer, "server_info"))
        account.timezone = jsonString(*serverInfo, {"timezone"});
    return {std::move(account)};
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

std::optional<Category> categoryFrom(JsonObject object)
{
    Category category{jsonString(object, {"category_id"}), jsonString(object, {"category_name"})};
    if (category.categoryId.isEmpty() && category.categoryName.isEmpty())
        return std::nullopt;
    return category;
}

std::optional<LiveChannel> liveChannelFrom(JsonObject object)
{
    LiveChannel channel;
    channel.streamId = jsonString(object, {"stream_id"});
    if (channel.streamId.isEmpty())
        return std::nullopt;
    channel.name = jsonString(object, {"name"});
    channel.streamIcon = jsonString(object, {"stream_icon"});
    channel.categoryId = jsonString(object, {"category_id"});
    channel.num = jsonString(object, {"num"});
    channel.streamType = jsonString(object, {"stream_type"});
    if (channel.streamType.isEmpty())
        channel.streamType = QStringLiteral("live");
    channel.directUrl = jsonString(object, {"direct_source"});
    channel.containerExtension = jsonString(object, {"container_extension"});
    return channel;
}

std::optional<VodItem> vodItemFrom(JsonObject object)
{
    VodItem movie;
    movie.streamId = jsonString(object, {"stream_id"});
    if (movie.streamId.isEmpty())
        return std::nullopt;
    movie.name = jsonString(object, {"name"});
    movie.streamIcon = jsonString(object, {"stream_icon"});
    movie.categoryId = jsonString(object, {"category_id"});
    movie.containerExtension = jsonString(object, {"container_extension"});
    if (movie.containerExtension.isEmpty())
        movie.containerExtension = QStringLiteral("mp4");
    movie.plot = jsonString(object, {"plot"});
    movie.rating = jsonString(object, {"rating"});
    movie.releasedate = jsonString(object, {"releasedate", "releaseDate"});
    movie.added = jsonString(object, {"added"});
    movie.num = jsonString(object, {"num"});
    return movie; // directUrl stays empty: a provider's movie has no direct source
}

std::optional<SeriesItem> seriesItemFrom(JsonObject object)
{
    SeriesItem series;
    series.seriesId = jsonString(object, {"series_id"});
    if (series.seriesId.isEmpty())
        return std::nullopt;
    series.name = jsonString(object, {"name"});
    series.cover = jsonString(object, {"cover"});
    series.categoryId = jsonString(object, {"category_id"});
    series.plot = jsonString(object, {"plot"});
    series.rating = jsonString(object, {"rating"});
    series.added = jsonString(object, {"added"});
    series.lastModified = readWholeNumber(jsonString(object, {"last_modified"})).value_or(0);
    JsonValue lastModified;
    series.lastModifiedPresent = object.at_key("last_modified").get(lastModified) == simdjson::SUCCESS
        && !lastModified.is_null();
    series.num = jsonString(object, {"num"});
    return series;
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
