// Feeds arbitrary bytes to the readers of the detail answers (short EPG, movie and
// series information) and of the configuration service's answer: every input must
// end in a value or a failure, never in a crash, a hang or a read past the answer.
#include "providerreading.h"
#include "xtreamrecords.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact-size copy: no spare room, so the parser must not rely on any.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The guide's Base64 rule on any text: it gives the text back or a decoding
    // that is never empty.
    const QString text = QString::fromUtf8(bytes);
    if (!text.isEmpty() && XtreamAPI::epgText(text).isEmpty())
        __builtin_trap();
    (void)XtreamAPI::readShortEpgAnswer(bytes);

    (void)XtreamAPI::readVodInfoAnswer(bytes);

    const auto series = XtreamAPI::readSeriesInfoAnswer(bytes);
    if (series.outcome.ok()) {
        for (auto it = series.outcome.value().seasons.cbegin(); it != series.outcome.value().seasons.cend(); ++it) {
            const QList<Episode> &episodes = it.value();
            for (qsizetype i = 0; i < episodes.size(); ++i) {
                // Every episode has its id and its season, and each season is in order.
                if (episodes.at(i).id.isEmpty() || episodes.at(i).season != it.key()
                    || (i > 0 && episodes.at(i - 1).episodeNum > episodes.at(i).episodeNum))
                    __builtin_trap();
            }
        }
    }

    const QString code = QStringLiteral("C1");
    const auto branding = readBrandingAnswer(bytes, code, QStringLiteral("Server"));
    if (branding.ok()) {
        // A server always has an address; the code falls back to the one asked for.
        if (branding.value().connectionCode.isEmpty())
            __builtin_trap();
        for (const ResellerHost &host : branding.value().hosts) {
            if (host.dns.isEmpty() || host.name.isEmpty())
                __builtin_trap();
        }
    }
    (void)parseBranding(bytes, code, QStringLiteral("Server"));
    return 0;
}
