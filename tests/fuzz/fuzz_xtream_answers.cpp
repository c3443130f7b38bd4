// Feeds arbitrary bytes to the reading of Xtream sign-in and list answers: every
// input must end in a value or a failure, never in a crash, a hang or a read
// past the answer.
#include "jsondom.h"
#include "xtreamrecords.h"

#include <cstddef>
#include <cstdint>

namespace {

// The list readers walk the answer without a tree; these build the same records
// from the tree with jsonString, the plain form of the lenient rules. Both must
// agree on every answer.
QList<VodItem> moviesFromTree(const JsonObjectList &list)
{
    QList<VodItem> out;
    for (JsonObject o : list.objects) {
        VodItem m;
        m.streamId = jsonString(o, {"stream_id"});
        if (m.streamId.isEmpty())
            continue;
        m.name = jsonString(o, {"name"});
        m.streamIcon = jsonString(o, {"stream_icon"});
        m.categoryId = jsonString(o, {"category_id"});
        m.containerExtension = jsonString(o, {"container_extension"});
        if (m.containerExtension.isEmpty())
            m.containerExtension = QStringLiteral("mp4");
        m.plot = jsonString(o, {"plot"});
        m.rating = jsonString(o, {"rating"});
        m.releasedate = jsonString(o, {"releasedate", "releaseDate"});
        m.added = jsonString(o, {"added"});
        m.num = jsonString(o, {"num"});
        out.append(m);
    }
    return out;
}

QList<SeriesItem> seriesFromTree(const JsonObjectList &list)
{
    QList<SeriesItem> out;
    for (JsonObject o : list.objects) {
        SeriesItem s;
        s.seriesId = jsonString(o, {"series_id"});
        if (s.seriesId.isEmpty())
            continue;
        s.name = jsonString(o, {"name"});
        s.cover = jsonString(o, {"cover"});
        s.categoryId = jsonString(o, {"category_id"});
        s.plot = jsonString(o, {"plot"});
        s.rating = jsonString(o, {"rating"});
        s.added = jsonString(o, {"added"});
        JsonValue present;
        s.lastModifiedPresent = o.at_key("last_modified").get(present) == simdjson::SUCCESS && !present.is_null();
        s.num = jsonString(o, {"num"});
        out.append(s);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact-size copy: no spare room, so the parser must not rely on any.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    XtreamSession account;
    account.server = QStringLiteral("https://host");
    account.username = QStringLiteral("user");
    const auto login = XtreamAPI::readLoginAnswer(bytes, account);
    if (login.outcome.ok() && login.outcome.value().username != account.username)
        __builtin_trap();

    const auto categories = XtreamAPI::readCategories(bytes);
    const auto channels = XtreamAPI::readLiveChannels(bytes);
    const auto movies = XtreamAPI::readVodItems(bytes);
    const auto series = XtreamAPI::readSeriesItems(bytes);
    // The four readers accept and refuse the same answers.
    if (categories.outcome.ok() != channels.outcome.ok() || movies.outcome.ok() != series.outcome.ok()
        || categories.outcome.ok() != series.outcome.ok())
        __builtin_trap();
    if (series.outcome.ok()) {
        for (const SeriesItem &item : series.outcome.value()) {
            if (item.seriesId.isEmpty())
                __builtin_trap();
        }
        for (const LiveChannel &channel : channels.outcome.value()) {
            if (channel.streamId.isEmpty() || channel.streamType.isEmpty())
                __builtin_trap();
        }
    }

    const auto list = jsonObjects(bytes);
    if (list.ok() != movies.outcome.ok())
        __builtin_trap();
    if (!list.ok() && list.failure().isAppError() != movies.outcome.failure().isAppError())
        __builtin_trap();
    if (list.ok()) {
        const QList<VodItem> expected = moviesFromTree(list.value());
        if (expected != movies.outcome.value())
            __builtin_trap();
        const QList<SeriesItem> expectedSeries = seriesFromTree(list.value());
        if (expectedSeries.size() != series.outcome.value().size())
            __builtin_trap();
        for (qsizetype i = 0; i < expectedSeries.size(); ++i) {
            const SeriesItem &a = expectedSeries.at(i);
            const SeriesItem &b = series.outcome.value().at(i);
            if (a.seriesId != b.seriesId || a.name != b.name || a.cover != b.cover || a.categoryId != b.categoryId
                || a.plot != b.plot || a.rating != b.rating || a.added != b.added || a.num != b.num
                || a.lastModifiedPresent != b.lastModifiedPresent)
                __builtin_trap();
        }
        for (JsonObject object : list.value().objects) {
            (void)jsonFlag(object, "auth");
            (void)isAuthorized(object);
        }
    }
    return 0;
}
