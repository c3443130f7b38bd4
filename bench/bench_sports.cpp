// The sports hub's work on the main thread and on its workers, on sizes beyond
// real ones: finding the channel of a tapped match in a catalogue of 50,000 live
// channels, and reading listings pages of several megabytes, ordinary and
// hostile (those also at half their size, to show the reading linear). Prints one
// line per measurement: the median of several runs.
//
//   zlv_bench_sports [RUNS]
#include "channelmatching.h"
#include "listingsreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Mixes three counters so names vary without randomness: the prefix changes with every channel,
// the base name every six, the number runs modulo 97. Channel 8 becomes "RO: Sky Sports Main Event
// 8 HD". Prefix and base name repeat after 72 channels, and 72 and 97 share no factor, so a full
// name returns only after 6984 channels; a catalogue of 50,000 holds each name seven or eight
// times.
QList<LiveChannel> catalogue(int count)
{
    static const char *const prefixes[] = {"ES: ", "UK: ", "RO: ", "IT| ", "DE - ", ""};
    static const char *const names[] = {"Movistar LaLiga", "Sky Sports Main Event", "Digi Sport", "FÚTBOL Uno",
                                        "Canal Noticias", "Cine Clásico", "Eurosport", "DAZN", "Música Pop",
                                        "España Directo", "Kids Zone", "Documentales"};
    QList<LiveChannel> channels;
    channels.reserve(count);
    for (int i = 0; i < count; ++i) {
        LiveChannel channel;
        // The ids stay unique although the names repeat.
        channel.streamId = QString::number(100000 + i);
        // The arg() call binds to the last literal alone, so the number is filled in before the
        // pieces are joined. fromUtf8 keeps the accented names intact.
        channel.name = QString::fromUtf8(prefixes[i % 6]) + QString::fromUtf8(names[(i / 6) % 12])
            + QStringLiteral(" %1 HD").arg(i % 97);
        channels.append(channel);
    }
    return channels;
}

// Times each run separately and takes the middle one, so a single slow run does not shift the
// figure. With an even number of runs it is the upper of the two middle values. Needs at least one
// run.
double medianMs(int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Each arg() fills every occurrence of the lowest marker left, so the first one sets all three %1.
// Card 29 gets event 29, the time 5:45 (the hour is not padded) and channel 1.
QString card(int i)
{
    return QStringLiteral("<td class=\"tv-event-card\"><a href='/event/%1-home-%1-vs-away-%1'>Home vs Away</a>"
                          "<br><span class=\"time\">%2:45 CET</span><br>"
                          "<a href='/channel/%3-digi-sport-1'>Digi Sport %3</a></td>")
        .arg(i)
        .arg(i % 24)
        .arg(i % 4);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 7;
    // Taken once, so every run reads its page against the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();

    const QList<LiveChannel> channels = catalogue(50000);
    // The first broadcaster is in the catalogue with its number: channel 1165 is the first named
    // "UK: Digi Sport 1 HD". "Fútbol" differs in case from the catalogue's "FÚTBOL Uno", and
    // "Nowhere TV" is in no name.
    for (const char *broadcaster : {"Digi Sport 1", "Sky Sports Main Event", "Fútbol", "Nowhere TV"}) {
        std::optional<LiveChannel> found;
        const double ms = medianMs(runs, [&] {
            found = Sports::findChannel(channels, QString::fromUtf8(broadcaster), QStringLiteral("Soccer"));
        });
        std::printf("findChannel 50000 channels \"%s\": %.1f ms (%s)\n", broadcaster, ms,
                    found ? qPrintable(found->name) : "none");
    }
    qsizetype suited = 0;
    const double fallbackMs = medianMs(runs, [&] {
        suited = Sports::channelsForSport(channels, QStringLiteral("Soccer")).size();
    });
    std::printf("channelsForSport 50000 channels: %.1f ms (%lld suited)\n", fallbackMs, qlonglong(suited));
    // What a tap asks when no channel carries the broadcaster: the first that suits.
    const double firstMs = medianMs(runs, [&] {
        // The limit of 1 can shorten the search only when a channel suits, so a sport without one
        // is the case to time.
        suited = Sports::channelsForSport(channels, QStringLiteral("Tennis"), 1).size();
    });
    std::printf("first channel for Tennis (none suits) 50000 channels: %.1f ms\n", firstMs);

    QString ordinary = QStringLiteral("<h2>Sports On TV today</h2><table><tr>");
    for (int i = 0; i < 30000; ++i)
        ordinary += card(i);
    ordinary += QStringLiteral("</tr></table>");
    const auto readPage = [&](const QString &page) {
        return Sports::parseListings(page, QStringLiteral("Soccer"), now).size();
    };
    const auto report = [&](const char *name, const QString &page) {
        qsizetype count = 0;
        const double ms = medianMs(runs, [&] { count = readPage(page); });
        // QString holds UTF-16, two bytes a unit, so this is the page's size in memory.
        std::printf("parseListings %s (%.1f MB): %.1f ms (%lld matches)\n", name, page.size() * 2 / 1e6, ms,
                    qlonglong(count));
    };
    report("30000 cards", ordinary);

    // Hostile pages of about 15 MB, each also read at half its size: a reading
    // linear in the page takes about half the time there.
    const QString heading = QStringLiteral("<h2>Sports On TV today</h2>");
    // The cell is left open, so that a case can put its repeated part inside the card and close it
    // afterwards.
    const QString cardOpening = QStringLiteral("<td class='tv-event-card'><a href='/event/1-a-vs-b'>a</a>");
    const struct
    {
        const char *name;
        // The builders capture the two strings above by reference and are called only while those
        // are in scope.
        std::function<QString(int)> page; // of n repeats
        int repeats;
    } hostile[] = {
        {"unclosed cells", [&](int n) { return heading + QStringLiteral("<td class='tv-event-card'>x").repeated(n); },
         300000},
        {"unclosed channel links",
         [&](int n) {
             return heading + QStringLiteral("<td class='tv-event-card'>")
                 + QStringLiteral("/channel/1-x'>name ").repeated(n) + QStringLiteral("</td>");
         },
         400000},
        {"channel link attributes running on",
         [&](int n) { return heading + cardOpening + QStringLiteral("/channel/1-x' a='").repeated(n) + QStringLiteral("</td>"); },
         470000},
        {"tables opened without end",
         [&](int n) { return heading + QStringLiteral("<table>").repeated(n) + cardOpening + QStringLiteral("</td>"); },
         1150000},
        {"cards whose own tables are never closed",
         [&](int n) {
             // No inner table is closed, so each card lies one table deeper than the card before
             // it.
             return heading + QStringLiteral("<table><tr>")
                 + QStringLiteral("<td class='tv-event-card'><table><a href='/event/1-a-vs-b'>a</a></td>").repeated(n);
         },
         110000},
        {"tables nested deep in a card",
         [&](int n) {
             // Openings and closings balance, but many inner cells end before the card does: the
             // first closing cell tag is not the card's own.
             return heading + QStringLiteral("<table><tr>") + cardOpening
                 + QStringLiteral("<table><tr><td>").repeated(n) + QStringLiteral("</td></tr></table>").repeated(n)
                 + QStringLiteral("</td>");
         },
         230000},
        {"a card of quoted attributes holding '>'",
         [&](int n) { return heading + cardOpening + QStringLiteral("<i title='a > f1'>x</i>").repeated(n) + QStringLiteral("</td>"); },
         360000},
    };
    for (const auto &page : hostile) {
        const QString full = page.page(page.repeats);
        // Every repeat count is even, so this is exactly half the repeats. Both pages are built
        // before the clock starts.
        const QString half = page.page(page.repeats / 2);
        qsizetype count = 0;
        const double fullMs = medianMs(runs, [&] { count = readPage(full); });
        const double halfMs = medianMs(runs, [&] { readPage(half); });
        // Time growing with the square of the size would show here as about four times the
        // half-size figure, instead of two.
        std::printf("parseListings %s (%.1f MB): %.1f ms (%lld matches); at half the size: %.1f ms\n", page.name,
                    full.size() * 2 / 1e6, fullMs, qlonglong(count), halfMs);
    }

    // A page whose head is all <meta> tags, read from its bytes with the charset found.
    const QByteArray metas = QByteArrayLiteral("<html><head>") + QByteArrayLiteral("<meta name=x content=y>").repeated(650000)
        + QByteArrayLiteral("<meta charset=windows-1252></head><body>") + ordinary.left(1000000).toUtf8()
        + QByteArrayLiteral("</body>");
    qsizetype count = 0;
    // The charset stands behind 650,000 other meta tags, so finding it means getting past them
    // all. This size is in bytes, not UTF-16 units, so it is not doubled below.
    const double metaMs = medianMs(runs, [&] { count = Sports::readListings(metas, QStringLiteral("Soccer"), now).size(); });
    std::printf("readListings a head of meta tags (%.1f MB): %.1f ms (%lld matches)\n", metas.size() / 1e6, metaMs,
                qlonglong(count));
    return 0;
}
