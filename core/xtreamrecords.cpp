#include "xtreamrecords.h"

#include "wholenumber.h"

namespace XtreamAPI {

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

} // namespace XtreamAPI
