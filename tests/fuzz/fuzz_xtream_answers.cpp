// Feeds arbitrary bytes to the reading of Xtream sign-in and list answers: every
// input must end in a value or a failure, never in a crash, a hang or a read
// past the answer.
#include "jsondom.h"
#include "xtreamrecords.h"

#include <cstddef>
#include <cstdint>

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
    if (list.ok()) {
        for (JsonObject object : list.value().objects) {
            (void)jsonFlag(object, "auth");
            (void)isAuthorized(object);
        }
    }
    return 0;
}
