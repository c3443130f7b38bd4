/*
 * Checks how the text of a TV-listings page becomes a list of matches. Small builders put pages
 * together from cards, event links and channel links; parseListings then narrows the page to its
 * listings section, the section to cards, and each card to teams, time, channel and sport.
 * readListings does the same from raw bytes, which have to be decoded first. Times depend on the
 * process's time zone and on the moment passed in as now, so tests fix both before they parse.
 * Plain regular expressions serve as a reference on small pages, while pages of millions of
 * characters show that the reading time does not explode.
 */
#include "listingsreader.h"
#include "zoneguard.h"

#include <QRegularExpression>
#include <QTest>

using Sports::channelName;
using Sports::guessSport;
using Sports::isLiveNow;
using Sports::parseListings;
using Sports::readListings;
using Sports::stripTags;

namespace {

// A fixed moment handed to the reader in place of the clock, so that the live flag does not depend
// on when the tests run.
const QDateTime kNoon = QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC);
const QString kSoccer = QStringLiteral("Soccer");

// The parts are joined with + and not with arg(), so percent escapes in the inner text, such as
// "%3C", reach the reader unchanged.
QString card(const QString &inner)
{
    return QStringLiteral("<td class=\"tv-event-card\">") + inner + QStringLiteral("</td>");
}

// The reader needs digits, a dash and then the slug. Both values go in through one arg() call,
// which does not scan inserted text again: the "%3" of a slug like "a%3Cb" is not taken for a
// place marker.
QString eventLink(const QString &slug, const QString &id = QStringLiteral("1032"))
{
    return QStringLiteral("<a href='/event/%1-%2'>match</a>").arg(id, slug);
}

QString channelLink(const QString &name)
{
    return QStringLiteral("<a href='/channel/55-tv'>%1</a>").arg(name);
}

// A card as listings pages write it: its kick-off time in a little table of its own
// cell, before the event and channel links.
QString timedCard(const QString &slug, const QString &channel = QStringLiteral("Eurosport 1"))
{
    // The first "</td>" of this card closes the cell of the time's table, not the card. A reader
    // that stopped there would lose both links, which is why the rows using this builder need
    // nested tables to be counted.
    return card(QStringLiteral("<table class='time'><tr><td>20:45 CET</td></tr></table>") + eventLink(slug)
                + channelLink(channel));
}

// Puts the heading before the table and gives the page a single table, so the whole of the cards
// lies in the section that is read.
QString page(const QString &cards)
{
    return QStringLiteral("<html><body><h2>Sports On TV today</h2><table><tr>") + cards
        + QStringLiteral("</tr></table></body></html>");
}

// Keeps order and duplicates, so a comparison of ids also shows a card read twice or out of turn.
QStringList idsOf(const QList<SportMatch> &matches)
{
    QStringList ids;
    for (const SportMatch &match : matches)
        ids.append(match.id);
    return ids;
}

// The patterns applied the plain way, as one expression each: the reference the
// reader's linear searches must agree with on pages without nested tables, where a
// card ends at the first "</td>" behind its opening.
const auto kInsensitive = QRegularExpression::CaseInsensitiveOption;

QStringList referenceCardBodies(const QString &text)
{
    // The first "[^>]*>" closes the opening tag at the nearest ">", whatever stands before it, and
    // the lazy group ends at the nearest "</td>". Each search goes on behind the previous match,
    // so an opening inside a body starts no card of its own.
    static const QRegularExpression cardPattern(QStringLiteral("<td\\s+class=['\"]tv-event-card['\"][^>]*>([\\s\\S]*?)</td>"),
                                                kInsensitive);
    QStringList bodies;
    for (auto it = cardPattern.globalMatch(text); it.hasNext();)
        bodies.append(it.next().captured(1));
    return bodies;
}

// Gives the text of the first link for which the whole pattern holds, or an empty text. A head
// that fails further on does not end the search; the next head is tried.
QString referenceChannel(const QString &text)
{
    // The address's closing quote, then any attributes of the tag before its end.
    static const QRegularExpression channelPattern(
        QStringLiteral("/channel/\\d+-[^'\"]+['\"]"
                       "(?:\\s+[^\\s\"'<>/=]+(?:\\s*=\\s*(?:\"[^\"]*\"|'[^']*'|[^\\s\"'<>=]+))?)*+\\s*/?>([^<]+)</a>"),
        kInsensitive);
    const auto match = channelPattern.match(text);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// A tag needs at least one character between its brackets, so "<>" is left alone. Tags become
// blanks before blanks are collapsed; in the other order "a <b> c" would keep several blanks in a
// row.
QString referenceStripTags(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("<[^>]+>")), QStringLiteral(" "));
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return text.trimmed();
}

} // namespace

// The TV-listings page reader: page sections, cards, slugs, times, channels, the
// sport guess, and pages built to make a careless reader rescan forever.
class TestListingsReader : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() before each test function, so tests that set no zone of their own run in
    // UTC. tzset() makes the C library read the changed variable.
    void init() { qputenv("TZ", kUtc); tzset(); }

    // The id is the slug after percent decoding, with dashes and letter case kept. The team names
    // come from the two sides of the first separator, with tags stripped and dashes turned into
    // blanks.
    void slugs_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("away");

        QTest::newRow("plain") << "real-madrid-vs-fc-barcelona" << "real-madrid-vs-fc-barcelona" << "real madrid"
                               << "fc barcelona";
        QTest::newRow("letter case of the page") << "Real-Madrid-vs-Girona" << "Real-Madrid-vs-Girona"
                                                 << "Real Madrid" << "Girona";
        QTest::newRow("separator in capitals") << "a-VS-b" << "a-VS-b" << "a" << "b";
        // The escapes "%C3%A9" are the two UTF-8 bytes of é. They must be decoded together; one
        // character for each escape would give two wrong letters.
        QTest::newRow("percent escapes") << "atl%C3%A9tico-vs-sevilla" << QStringLiteral("atlético-vs-sevilla")
                                         << QStringLiteral("atlético") << "sevilla";
        // One broken escape leaves the whole slug undecoded: the valid "%C3" before it stays as
        // written too.
        QTest::newRow("malformed escape kept as found") << "atl%C3%A-vs-x" << "atl%C3%A-vs-x" << "atl%C3%A" << "x";
        // The byte E9 followed by a dash is no valid UTF-8, so the slug is kept as found and gets
        // no replacement character.
        QTest::newRow("escape of no UTF-8 kept as found") << "caf%E9-vs-bar" << "caf%E9-vs-bar" << "caf%E9" << "bar";
        // Splitting at the last separator would give "team a vs team b" as the home side instead.
        QTest::newRow("first separator splits") << "team-a-vs-team-b-vs-team-c" << "team-a-vs-team-b-vs-team-c"
                                                << "team a" << "team b vs team c";
        // The id keeps the decoded tags while the name loses them: "a<b>x</b>" becomes "a x", the
        // first tag leaving a blank and the last one being trimmed away.
        QTest::newRow("escaped tag stripped") << "a%3Cb%3Ex%3C%2Fb%3E-vs-c" << "a<b>x</b>-vs-c" << "a x" << "c";
        QTest::newRow("runs of dashes collapse") << "st--pauli-vs-hsv" << "st--pauli-vs-hsv" << "st pauli" << "hsv";
        QTest::newRow("entity kept") << "a&amp;b-vs-c" << "a&amp;b-vs-c" << "a&amp;b" << "c";
    }
    void slugs()
    {
        QFETCH(QString, slug);
        QFETCH(QString, id);
        QFETCH(QString, home);
        QFETCH(QString, away);
        const auto matches = parseListings(page(card(eventLink(slug))), kSoccer, kNoon);
        QCOMPARE(matches.size(), 1);
        QCOMPARE(matches.first().id, id);
        QCOMPARE(matches.first().home, home);
        QCOMPARE(matches.first().away, away);
        // A listings card gives no league, so the field stays empty.
        QCOMPARE(matches.first().league, QString());
        QCOMPARE(matches.first().sport, kSoccer);
    }

    // Each row is the inside of a card that must yield no match, either because no usable event
    // link is found or because one side has no name left.
    void skippedCards_data()
    {
        QTest::addColumn<QString>("inner");
        QTest::newRow("no event link") << "<a href='/team/1-a'>a</a> vs b";
        QTest::newRow("event link without digits") << "<a href='/event/x-a-vs-b'>x</a>";
        QTest::newRow("no separator") << eventLink("grand-prix-of-monaco");
        QTest::newRow("nothing behind the separator") << eventLink("team-a-vs-");
        QTest::newRow("nothing before the separator") << eventLink("-vs-b");
        // The first "-vs-" starts at the third dash and leaves two dashes on each side. They turn
        // into blanks, so both names end up empty.
        QTest::newRow("only dashes around it") << eventLink("---vs---");
        // The text before the separator decodes to "<br>". Whether a side is empty has to be
        // decided after stripping tags, not on the raw slug.
        QTest::newRow("only a tag before it") << eventLink("%3Cbr%3E-vs-b");
    }
    void skippedCards()
    {
        QFETCH(QString, inner);
        // A good card follows the bad one, so the test also shows that a skipped card does not
        // stop the reading of the rest.
        const QString cards = card(inner) + card(eventLink("kept-vs-card"));
        QCOMPARE(idsOf(parseListings(page(cards), kSoccer, kNoon)), QStringList{"kept-vs-card"});
    }

    // The section starts at the heading and ends with the table that holds the listings. The cards
    // named "early" and "late" stand outside it and show up in the ids if either end is set
    // wrongly.
    void pageSections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        const QString before = QStringLiteral("<table>") + card(eventLink("early-vs-one")) + QStringLiteral("</table>");
        const QString today = card(eventLink("a-vs-b")) + card(eventLink("c-vs-d"));
        const QString later = QStringLiteral("<h2>Tomorrow</h2><table>") + card(eventLink("late-vs-one"))
            + QStringLiteral("</table>");
        QTest::newRow("today's table only")
            << before + QStringLiteral("<h2>Sports On TV today</h2><table>") + today + QStringLiteral("</table>") + later
            << QStringList{"a-vs-b", "c-vs-d"};
        QTest::newRow("heading in capitals")
            << before + QStringLiteral("<h2>SPORTS ON TV TODAY</h2><table>") + today + QStringLiteral("</TABLE>") + later
            << QStringList{"a-vs-b", "c-vs-d"};
        // With no heading the start falls back to the top of the page, and the first table to end
        // is the one with the early card. Today's cards are then out of reach.
        QTest::newRow("no heading: from the page's start to the first end of table")
            << before + QStringLiteral("<table>") + today + QStringLiteral("</table>") + later
            << QStringList{"early-vs-one"};
        // Every end of table is removed from the later part, so nothing closes the section and the
        // late card belongs to it as well.
        QTest::newRow("no end of table: to the page's end")
            << QStringLiteral("<h2>Sports on TV Today</h2>") + today + QString(later).remove(QStringLiteral("</table>"))
            << QStringList{"a-vs-b", "c-vs-d", "late-vs-one"};
        QTest::newRow("no card") << QStringLiteral("<h2>Sports On TV today</h2><table><tr><td>none</td></tr></table>")
                                 << QStringList{};
        QTest::newRow("empty page") << QString() << QStringList{};
        QTest::newRow("card tags of any case and attributes")
            << QStringLiteral("<TD\n  CLASS='tv-event-card' data-id=\"9\">") + eventLink("x-vs-y") + QStringLiteral("</TD>")
            << QStringList{"x-vs-y"};
        // The class value must be quoted and must be exactly this one: neither an additional class
        // nor a bare value makes a card.
        QTest::newRow("other class values are no cards")
            << QStringLiteral("<td class=\"tv-event-card wide\">") + eventLink("x-vs-y") + QStringLiteral("</td>")
                   + QStringLiteral("<td class=tv-event-card>") + eventLink("p-vs-q") + QStringLiteral("</td>")
            << QStringList{};
        // The link between the two ends of cell belongs to no card. Taking the last "</td>" before
        // the next card would change nothing in the ids, but taking the link as a card of its own
        // would add one.
        QTest::newRow("a card without nested tables ends at the first end of cell")
            << QStringLiteral("<td class='tv-event-card'>") + eventLink("x-vs-y") + QStringLiteral("</td>")
                   + eventLink("lost-vs-link") + QStringLiteral("</td>") + card(eventLink("p-vs-q"))
            << QStringList{"x-vs-y", "p-vs-q"};
        QTest::newRow("a card ends at its own end of cell, behind its time's table")
            << timedCard("a-vs-b") + card(eventLink("c-vs-d"))
            << QStringList{"a-vs-b", "c-vs-d"};
        // Two ends of cell pass before the card's own. A flag for "inside a table" would be
        // cleared by the first "</table>"; only a count brings the depth back to zero at the right
        // place.
        QTest::newRow("tables nested two deep in a card")
            << QStringLiteral("<td class='tv-event-card'><table><tr><td><table><tr><td>20:45</td></tr></table>"
                              "</td></tr></table>")
                   + eventLink("a-vs-b") + QStringLiteral("</td>") + card(eventLink("c-vs-d"))
            << QStringList{"a-vs-b", "c-vs-d"};
        // With the inner table still open, the "</td>" behind the link counts as one of that
        // table's cells. The card is given up, and reading has to resume early enough to find the
        // next opening.
        QTest::newRow("a table left open in a card: that card has no end, the next one has")
            << QStringLiteral("<td class='tv-event-card'><table><tr><td>20:45</td></tr>") + eventLink("x-vs-y")
                   + QStringLiteral("</td>") + card(eventLink("c-vs-d"))
            << QStringList{"c-vs-d"};
        QTest::newRow("ends of cell without a cell")
            << QStringLiteral("</td></td>") + card(eventLink("a-vs-b")) + QStringLiteral("</td>")
                   + card(eventLink("c-vs-d"))
            << QStringList{"a-vs-b", "c-vs-d"};
        // The cut card must not borrow an end of cell from behind the table: the next "</td>"
        // belongs to tomorrow's card.
        QTest::newRow("a card whose table ends before its cell is dropped")
            << QStringLiteral("<h2>Sports On TV today</h2><table><tr>") + card(eventLink("a-vs-b"))
                   + QStringLiteral("<td class='tv-event-card'>") + eventLink("cut-vs-off")
                   + QStringLiteral("</tr></table>") + later
            << QStringList{"a-vs-b"};
        QTest::newRow("last card without its end")
            << card(eventLink("a-vs-b")) + QStringLiteral("<td class='tv-event-card'>") + eventLink("c-vs-d")
            << QStringList{"a-vs-b"};
        // One event shown on two channels gives two records with the same id, so ids are not
        // unique in the result.
        QTest::newRow("two cards of one event kept")
            << card(eventLink("a-vs-b") + channelLink("TV 1")) + card(eventLink("a-vs-b") + channelLink("TV 2"))
            << QStringList{"a-vs-b", "a-vs-b"};

        // The title repeats the heading; a card template in a script and a navigation
        // table come before the body's heading.
        const QString head = QStringLiteral("<head><title>Sports On TV today - Listings</title><script>var t = \"")
            + card(eventLink("template-vs-card")) + QStringLiteral("\";</script></head>");
        const QString navigation = QStringLiteral("<table class='nav'><tr><td>Menu</td></tr></table>");
        // Starting at the title would take in the script's template card and stop at the end of
        // the navigation table, giving "template-vs-card" instead of today's two matches.
        QTest::newRow("heading in the title: the body's heading counts")
            << QStringLiteral("<html>") + head + QStringLiteral("<body>") + navigation
                   + QStringLiteral("<h2>Sports On TV today</h2><table>") + today
                   + QStringLiteral("</table></body></html>")
            << QStringList{"a-vs-b", "c-vs-d"};
        // Without a body tag to start from, the heading in the title must still be passed over in
        // favour of the later one.
        QTest::newRow("heading in the title, no body tag")
            << head + navigation + QStringLiteral("<h2>Sports On TV today</h2><table>") + today
                   + QStringLiteral("</table>")
            << QStringList{"a-vs-b", "c-vs-d"};
        // The inner "</table>" comes before the second card. Ending the section there would lose
        // "c-vs-d".
        QTest::newRow("a table inside a card does not end the section")
            << QStringLiteral("<h2>Sports On TV today</h2><table><tr>")
                   + card(eventLink("a-vs-b") + QStringLiteral("<table><tr><th>HD</th></tr></table>"))
                   + card(eventLink("c-vs-d")) + QStringLiteral("</tr></table>") + later
            << QStringList{"a-vs-b", "c-vs-d"};
        QTest::newRow("a nested table before the first card")
            << QStringLiteral("<h2>Sports On TV today</h2><table><tr><td><table><tr><td>Filter</td></tr></table>"
                              "</td></tr><tr>")
                   + today + QStringLiteral("</tr></TABLE>") + later
            << QStringList{"a-vs-b", "c-vs-d"};
        // The table opens before the heading, so behind it the first tables to open and close are
        // those of the kick-off times. The end that counts is the one without a start of its own
        // behind the heading.
        QTest::newRow("heading inside the listings table, cards with their time's table")
            << QStringLiteral("<table><tr><th>Sports On TV today</th></tr><tr>") + timedCard("a-vs-b")
                   + timedCard("c-vs-d") + QStringLiteral("</tr></table>") + later
            << QStringList{"a-vs-b", "c-vs-d"};
        QTest::newRow("heading inside the listings table, plain cards")
            << QStringLiteral("<table><caption>Sports On TV today</caption><tr>") + today
                   + QStringLiteral("</tr></table>") + later
            << QStringList{"a-vs-b", "c-vs-d"};
        // The opposite of the two rows above: the listings table opens behind the heading, and its
        // end closes the section. Waiting for the end of the surrounding table would add the late
        // card.
        QTest::newRow("heading in a layout table, listings in a table of its own")
            << QStringLiteral("<table class='layout'><tr><td><h2>Sports On TV today</h2><table><tr>")
                   + timedCard("a-vs-b") + QStringLiteral("</tr></table></td></tr><tr><td>")
                   + later + QStringLiteral("</td></tr></table>")
            << QStringList{"a-vs-b"};
    }
    void pageSections()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        QCOMPARE(idsOf(parseListings(text, kSoccer, kNoon)), ids);
    }

    // A page laid out as real listings pages are: the heading in the first row of
    // the listings table, each card's kick-off in a table of its own cell.
    void recordsOfARealPage()
    {
        // In a POSIX zone text the sign is reversed: "<+01>-1" is a zone called "+01" that lies
        // one hour ahead of UTC.
        const ZoneGuard guard("<+01>-1");
        const QString text = QStringLiteral(
            "<html><head><title>Sports On TV today</title></head><body>\n"
            "<table class=\"listings\">\n<tr><th colspan=\"2\">Sports On TV today</th></tr>\n<tr>\n"
            "<td class=\"tv-event-card\"><table class=\"kickoff\"><tr><td>20:45 CET</td></tr></table>\n"
            "<a href=\"/event/4101-rapid-bucuresti-vs-dinamo-bucuresti\">Rapid - Dinamo</a>\n"
            "<a href=\"/channel/12-digi-sport-1\">Digi Sport 1</a></td>\n"
            "<td class=\"tv-event-card\"><table class=\"kickoff\"><tr><td>18:00 CET</td></tr></table>\n"
            "<a href=\"/event/4102-cfr-cluj-vs-u-cluj\">CFR - U</a>\n"
            "<a href=\"/channel/13-prima-sport-1\">Prima Sport 1</a></td>\n"
            "</tr>\n</table>\n<h2>Tomorrow</h2><table><tr><td class=\"tv-event-card\">"
            "<a href=\"/event/4103-fcsb-vs-petrolul\">FCSB - Petrolul</a></td></tr></table>\n"
            "</body></html>");
        // 21:00 UTC is 22:00 in the zone set above. The first match began at 21:45 local and has
        // run for 15 minutes, so it is live; the second began at 19:00, 180 minutes ago, which is
        // over the limit of 130.
        const QDateTime now(QDate(2026, 12, 16), QTime(21, 0), Qt::UTC);
        // The page says 20:45 CET, yet 21:45 is expected: the zone word is ignored, the time is
        // read as UTC and one hour is added for the local zone. The empty fourth value is the
        // league.
        const QList<SportMatch> expected{
            {"rapid-bucuresti-vs-dinamo-bucuresti", "rapid bucuresti", "dinamo bucuresti", "", "21:45", "Digi Sport 1",
             "Soccer", true},
            {"cfr-cluj-vs-u-cluj", "cfr cluj", "u cluj", "", "19:00", "Prima Sport 1", "Soccer", false},
        };
        QCOMPARE(parseListings(text, kSoccer, now), expected);
    }

    void times_data()
    {
        // The column holds byte arrays, so each row wraps its zone in QByteArray; QtTest stores a
        // bare literal as a QString, which would not fit the column.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("time");
        QTest::newRow("zone word ignored") << QByteArray("<+01>-1") << "<span>20:45 CET</span>" << "21:45";
        QTest::newRow("UTC word") << QByteArray(kPlusTwo) << "<span>19:00UTC</span>" << "21:00";
        QTest::newRow("single-digit hour") << QByteArray(kUtc) << "<b>7:30</b>" << "07:30";
        QTest::newRow("first time of the card") << QByteArray(kUtc) << "18:00 GMT, replay 23:15" << "18:00";
        // A card without a time is not dropped. It counts as starting at 00:00 UTC, which is 01:00
        // in this zone.
        QTest::newRow("no time: midnight UTC") << QByteArray("<+01>-1") << "<span>TBC</span>" << "01:00";
        // 23:30 plus two hours is 01:30 on the next day. The result is a time of day only, so the
        // change of date is not recorded.
        QTest::newRow("wraps past midnight") << QByteArray(kPlusTwo) << "<span>23:30</span>" << "01:30";
    }
    void times()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, inner);
        QFETCH(QString, time);
        // The zone has to be set before the page is parsed, because the conversion to local time
        // happens there.
        const ZoneGuard guard(zone);
        const auto matches = parseListings(page(card(eventLink("a-vs-b") + inner)), kSoccer, kNoon);
        QCOMPARE(matches.size(), 1);
        QCOMPARE(matches.first().time, time);
    }

    void cardWithoutTimeIsLiveAfterMidnightUtcOnly()
    {
        const ZoneGuard guard("<+01>-1");
        const QString text = page(card(eventLink("night-vs-owls")));
        // Reads the same page at different moments of one UTC day. The lambda gives false for a
        // lost card too, but the two positive checks below would then fail.
        const auto at = [&](int hour, int minute) {
            const auto matches = parseListings(text, kSoccer, QDateTime(QDate(2026, 12, 16), QTime(hour, minute), Qt::UTC));
            return matches.size() == 1 && matches.first().live;
        };
        QVERIFY(at(0, 0));   // 01:00 local
        QVERIFY(at(2, 10));  // 03:10 local, 130 minutes in
        QVERIFY(!at(2, 11));
        // 23:59 UTC is 00:59 local, one minute before the assumed start at 01:00. The comparison
        // uses times of day, so the start nearly a day earlier does not count.
        QVERIFY(!at(23, 59));
    }

    void channels_data()
    {
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("broadcaster");
        QTest::newRow("trimmed") << "<a href='/channel/12-eurosport-1'> Eurosport 1 </a>" << "Eurosport 1";
        QTest::newRow("double quotes, blank and slash")
            << "<a href=\"/channel/3-sky\" />Sky Sports Main Event</a>" << "Sky Sports Main Event";
        QTest::newRow("first channel link") << channelLink("Digi Sport 1") + channelLink("Prima Sport 1")
                                            << "Digi Sport 1";
        QTest::newRow("character references stay") << channelLink("Sky &amp; Co") << "Sky &amp; Co";
        QTest::newRow("more attributes after the address")
            << "<a href='/channel/3-sky' target='_blank'>Sky Sports</a>" << "Sky Sports";
        // Ending the tag at the first ">" would cut it inside the title and give the name as
        // 'live">DAZN 1'.
        QTest::newRow("rel and a title holding '>'")
            << "<a href=\"/channel/7-dazn-1\" rel=\"nofollow\" title=\"DAZN 1 > live\">DAZN 1</a>" << "DAZN 1";
        // Covers an unquoted value, an attribute with blanks around its equals sign, one without a
        // value, and a closing slash, all in a single tag.
        QTest::newRow("bare and empty attributes, then a slash")
            << "<a class=tv href='/channel/9-rai' target=_blank data-hd  = 1 download />Rai Sport</a>" << "Rai Sport";
        // The name must be plain text up to the end of the link. Markup inside it yields an empty
        // broadcaster, but the card itself is kept.
        QTest::newRow("markup inside the name: none") << "<a href='/channel/3-sky'><b>Sky</b></a>" << "";
        QTest::newRow("first link despite its class")
            << "<a href='/channel/3-sky' class='x'>Sky</a><a href='/channel/4-tnt'>TNT Sports 1</a>" << "Sky";
        QTest::newRow("no channel link") << "<span>TV: none</span>" << "";
        QTest::newRow("line breaks trimmed") << "<a href='/channel/9-rai'>\n  Rai 1\n</a>" << "Rai 1";
    }
    void channels()
    {
        QFETCH(QString, inner);
        QFETCH(QString, broadcaster);
        const auto matches = parseListings(page(card(eventLink("a-vs-b") + inner)), kSoccer, kNoon);
        QCOMPARE(matches.size(), 1);
        QCOMPARE(matches.first().broadcaster, broadcaster);
        // Reads the channel a second time from the inner text alone and compares it with the plain
        // pattern, so each row checks the expected value and the reference together.
        QCOMPARE(channelName(inner), referenceChannel(inner));
    }

    // A card is kept if the sport guessed from it is the one asked for. The guess may use visible
    // text, the names in the slug, and the values of alt and title, but no other part of a tag.
    void sportFilter_data()
    {
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("sport");
        QTest::addColumn<bool>("kept");
        const QString soccerCard = eventLink("rapid-vs-dinamo") + channelLink("Digi Sport 1");
        QTest::newRow("soccer by default") << soccerCard << "Soccer" << true;
        // The sport is compared without regard to letter case.
        QTest::newRow("sport id in lower case") << soccerCard << "soccer" << true;
        QTest::newRow("other sport asked") << soccerCard << "Tennis" << false;
        // The colour holds "f1" three times. Searching the raw markup would turn this soccer card
        // into motorsport, as the next row checks from the other side.
        QTest::newRow("f1 in a colour is not the sport")
            << soccerCard + QStringLiteral("<span style='color:#f1f1f1'></span>") << "Soccer" << true;
        QTest::newRow("f1 in a colour is not motorsport")
            << soccerCard + QStringLiteral("<span style='color:#f1f1f1'></span>") << "Motorsport" << false;
        QTest::newRow("a class name is not the sport")
            << soccerCard + QStringLiteral("<span class=\"nba-badge\">Live</span>") << "Soccer" << true;
        // The hash in the file name contains "f1" by chance, between "9c3" and "e0a".
        QTest::newRow("a hashed image name is not the sport")
            << soccerCard + QStringLiteral("<img src='/img/9c3f1e0a.png' alt=''>") << "Soccer" << true;
        QTest::newRow("a comment is not the sport")
            << soccerCard + QStringLiteral("<!-- tennis widget -->") << "Soccer" << true;
        // If the tag ended at the first ">", the rest of the note, "F1 replay", would count as
        // visible text. The note itself is neither an alt nor a title and is ignored.
        QTest::newRow("a '>' inside an attribute value")
            << soccerCard + QStringLiteral("<img data-note='Formula 1 > F1 replay'>") << "Soccer" << true;
        QTest::newRow("an icon's alt names the sport")
            << eventLink("sinner-vs-alcaraz") + QStringLiteral("<img src='/i/3.png' alt='Tennis'>") << "Tennis"
            << true;
        QTest::newRow("an icon's alt makes it no soccer card")
            << eventLink("sinner-vs-alcaraz") + QStringLiteral("<img src='/i/3.png' alt='Tennis'>") << "Soccer"
            << false;
        QTest::newRow("a title names the sport")
            << eventLink("lakers-vs-celtics") + QStringLiteral("<span title=\"NBA\">&#127936;</span>")
            << "Basketball" << true;
        QTest::newRow("alt in capitals, its value bare") << eventLink("a-vs-b") + QStringLiteral("<IMG ALT=NHL>")
                                                         << "Ice Hockey" << true;
        // Here the word that decides stands behind the ">" inside the quotes, so the value has to
        // be read up to its closing quote.
        QTest::newRow("a title holding '>' counts whole")
            << soccerCard + QStringLiteral("<img title='Replay > Formula 1'>") << "Motorsport" << true;
        // Basketball is looked for before tennis, so if the class counted as well, this card would
        // become basketball.
        QTest::newRow("the alt counts, the class not")
            << eventLink("a-vs-b") + QStringLiteral("<img class='basketball' alt='Tennis'>") << "Tennis" << true;
        QTest::newRow("a class naming a sport is not the sport")
            << soccerCard + QStringLiteral("<span class=\"tennis\">Live</span>") << "Soccer" << true;
        QTest::newRow("an image's address is not the sport")
            << soccerCard + QStringLiteral("<img src='/icons/tennis.png' alt=''>") << "Soccer" << true;
        QTest::newRow("a link's address is not the sport")
            << soccerCard + QStringLiteral("<a href='/basketball/nba'>More</a>") << "Soccer" << true;
        QTest::newRow("a style is not the sport")
            << soccerCard + QStringLiteral("<span style='background:url(/f1.png)'>x</span>") << "Soccer" << true;
        // Attribute names must match as a whole: "data-alt" and "subtitle" merely end in the names
        // that count.
        QTest::newRow("other attributes ending in alt or title")
            << soccerCard + QStringLiteral("<img data-alt='Tennis' subtitle=\"NBA\">") << "Soccer" << true;
        // Attributes have to be read one after another with their quotes; a plain search for
        // "alt=" would find this one inside the value of data-x.
        QTest::newRow("an alt written inside another attribute's value")
            << soccerCard + QStringLiteral("<img data-x='alt=\"Tennis\"'>") << "Soccer" << true;
        QTest::newRow("a tag never closed hides the rest")
            << soccerCard + QStringLiteral("<img alt=\"NBA") << "Soccer" << true;
        // Both sports are named, and the order of the keyword lists decides between them, so
        // exactly one sport can claim the card. The next row asks for the other one.
        QTest::newRow("basketball list comes before tennis")
            << eventLink("lakers-vs-celtics") + QStringLiteral("NBA, then tennis") << "Basketball" << true;
        QTest::newRow("not tennis when basketball came first")
            << eventLink("lakers-vs-celtics") + QStringLiteral("NBA, then tennis") << "Tennis" << false;
        QTest::newRow("from the channel name") << eventLink("a-vs-b") + channelLink("Eurosport Tennis") << "Tennis"
                                               << true;
        // The visible text of the link is just "match", so "hockey" comes from the home name in
        // the slug. Other link addresses do not count.
        QTest::newRow("from the team names") << eventLink("oilers-hockey-vs-flames") << "Ice Hockey" << true;
        QTest::newRow("fighting has no hub chip but is told apart")
            << eventLink("a-vs-b") + QStringLiteral("UFC 300") << "Soccer" << false;
    }
    void sportFilter()
    {
        QFETCH(QString, inner);
        QFETCH(QString, sport);
        QFETCH(bool, kept);
        const auto matches = parseListings(page(card(inner)), sport, kNoon);
        QCOMPARE(matches.size(), kept ? 1 : 0);
        // The record carries the sport as it was asked for: a request for "soccer" in lower case
        // comes back in lower case.
        if (kept)
            QCOMPARE(matches.first().sport, sport);
    }

    // Soccer is the answer when no other list matches, so it stands for "nothing recognised" as
    // well as for the sport itself.
    void sportGuess_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sport");
        QTest::newRow("nothing") << "Real Madrid Barcelona" << "Soccer";
        QTest::newRow("basketball") << "Liga ACB Baloncesto" << "Basketball";
        QTest::newRow("tennis") << "Roland Garros" << "Tennis";
        QTest::newRow("hockey") << "KHL" << "Ice Hockey";
        QTest::newRow("motorsport") << "NASCAR Cup" << "Motorsport";
        QTest::newRow("fighting") << "Boxeo" << "Fighting";
        // Keywords are found inside longer words here: "fight" in "superfight". That is looser
        // than the whole-word rule used for channel names.
        QTest::newRow("inside longer words") << "superfight" << "Fighting";
        // The text names tennis first, yet the basketball list is tried first and wins. The order
        // of the lists counts, not the order in the text.
        QTest::newRow("first list wins") << "WTA basket" << "Basketball";
    }
    void sportGuess()
    {
        QFETCH(QString, text);
        QFETCH(QString, sport);
        QCOMPARE(guessSport(text), sport);
    }

    // A match counts as live from its start until 130 minutes later, both ends included. Start and
    // now are compared as local times of day.
    void liveWindow_data()
    {
        QTest::addColumn<QTime>("localNow");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("live");
        QTest::newRow("120 minutes in") << QTime(21, 0) << "19:00" << true;
        QTest::newRow("130 minutes in") << QTime(21, 0) << "18:50" << true;
        QTest::newRow("131 minutes in") << QTime(21, 0) << "18:49" << false;
        QTest::newRow("just started") << QTime(21, 0) << "21:00" << true;
        QTest::newRow("a minute to go") << QTime(21, 0) << "21:01" << false;
        // The match began 40 minutes earlier by the clock, but as times of day 00:10 lies 1400
        // minutes before 23:30. No day is added, so it is not live.
        QTest::newRow("no wrap over midnight") << QTime(0, 10) << "23:30" << false;
        QTest::newRow("one piece") << QTime(21, 0) << "21" << false;
        QTest::newRow("letters") << QTime(21, 0) << "ab:cd" << false;
        QTest::newRow("empty") << QTime(21, 0) << "" << false;
    }
    void liveWindow()
    {
        QFETCH(QTime, localNow);
        QFETCH(QString, start);
        QFETCH(bool, live);
        const ZoneGuard guard(kPlusTwo);
        // The row gives the local time, and the offset of 7200 seconds matches the zone of the
        // guard. 21:00 is thus passed as 19:00 UTC, and isLiveNow has to convert it back before
        // comparing.
        const QDateTime now = QDateTime(QDate(2026, 12, 16), localNow, Qt::OffsetFromUTC, 2 * 3600).toUTC();
        QCOMPARE(isLiveNow(start, now), live);
    }

    void tagStripping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("tags become spaces") << "a<b>c</b>d" << "a c d";
        QTest::newRow("white space collapsed") << "  a \t\n b  " << "a b";
        QTest::newRow("unclosed tag stays") << "a <b c" << "a <b c";
        QTest::newRow("lone closer stays") << "a > b" << "a > b";
        QTest::newRow("empty tag stays") << "a<>b" << "a<>b";
        // The tag starts at the first "<" and runs to the next ">", so both openers go together
        // and leave one blank.
        QTest::newRow("nested opener") << "a<<b>c" << "a c";
    }
    void tagStripping()
    {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        QCOMPARE(stripTags(text), stripped);
        // Checks the reference against the same expected text, so the two ways of stripping cannot
        // drift apart unnoticed.
        QCOMPARE(referenceStripTags(text), stripped);
    }

    void bodyThatIsNotUtf8()
    {
        const QByteArray good = page(card(eventLink("a-vs-b"))).toUtf8();
        QCOMPARE(readListings(good, kSoccer, kNoon).size(), 1);
        // The two added bytes stand behind the end of the page and can never occur in UTF-8. They
        // still reject the whole body; nothing is read from its valid part.
        QVERIFY(readListings(good + "\xff\xfe", kSoccer, kNoon).isEmpty());
        QVERIFY(readListings(QByteArray(), kSoccer, kNoon).isEmpty());
    }

    // Pages in another charset than UTF-8, declared in the answer's Content-Type
    // header or in the page.
    void declaredCharsets_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("broadcaster");
        // The page around one card; "@" stands for the channel name's bytes.
        const auto pageBytes = [](const QString &head, const QByteArray &channel) {
            const QString text = QStringLiteral("<html><head>") + head
                + QStringLiteral("</head><body><h2>Sports On TV today</h2><table><tr>")
                + card(eventLink("a-vs-b") + channelLink("@")) + QStringLiteral("</tr></table></body></html>");
            // The page is encoded first and the channel's bytes go in afterwards, so they reach
            // the reader exactly as the row gives them.
            return text.toLatin1().replace('@', channel);
        };
        // The byte FA is ú in Latin-1. Alone before a "t" it is invalid UTF-8, so reading this
        // page with the wrong charset gives no match at all.
        const QByteArray futbol("F\xfatbol Uno");
        QTest::newRow("Latin-1 in the header") << QByteArray("text/html; charset=ISO-8859-1")
                                               << pageBytes({}, futbol) << QStringLiteral("Fútbol Uno");
        QTest::newRow("header quoted, in capitals, without blank")
            << QByteArray("TEXT/HTML;CHARSET=\"latin1\"") << pageBytes({}, futbol) << QStringLiteral("Fútbol Uno");
        QTest::newRow("meta charset") << QByteArray() << pageBytes("<meta charset='iso-8859-1'>", futbol)
                                      << QStringLiteral("Fútbol Uno");
        // The first meta tag names no charset, so the search has to go on to the next one. The
        // header here has a content type but no charset and leaves the choice to the page.
        QTest::newRow("meta http-equiv")
            << QByteArray("text/html")
            << pageBytes("<meta name=viewport><meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=windows-1252\">",
                         futbol)
            << QStringLiteral("Fútbol Uno");
        // Following the meta tag would mean decoding as UTF-8, which fails on these bytes; the
        // match appears only if the header decides.
        QTest::newRow("the header wins over a meta") << QByteArray("text/html; charset=iso-8859-1")
                                                     << pageBytes("<meta charset=utf-8>", futbol)
                                                     << QStringLiteral("Fútbol Uno");
        // In strict Latin-1 the byte 96 is a control character. Web pages with this label are read
        // as windows-1252, where it is the dash expected here.
        QTest::newRow("Latin-1 label with a windows dash")
            << QByteArray("text/html; charset=iso-8859-1") << pageBytes({}, "Sky Sports \x96 Main Event")
            << QStringLiteral("Sky Sports – Main Event");
        // The last byte tells the charsets apart: E3 is ă in windows-1250 but ã in windows-1252.
        QTest::newRow("a Central European charset") << QByteArray("text/html; charset=windows-1250")
                                                    << pageBytes({}, "TVR Rom\xe2n\xe3") << QStringLiteral("TVR Română");
        QTest::newRow("a Thai charset in a meta") << QByteArray()
                                                  << pageBytes("<meta charset=windows-874>", "\xaa\xe8\xcd\xa7 3")
                                                  << QStringLiteral("ช่อง 3");
    }
    void declaredCharsets()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, broadcaster);
        const auto matches = readListings(body, kSoccer, kNoon, contentType);
        QCOMPARE(matches.size(), 1);
        QCOMPARE(matches.first().broadcaster, broadcaster);
    }

    // A page with bytes its declared charset leaves undefined is not read at all,
    // as a page of bad UTF-8 is not.
    void bodiesNotValidInTheirCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        const QByteArray cards = page(card(eventLink("a-vs-b") + channelLink("@"))).toLatin1();
        // The bytes are copied for each row because replace() changes the array it is called on.
        // D2 has no character in windows-1253, nor has BF in ISO-8859-8, which the next row uses.
        QTest::newRow("Greek in the header") << QByteArray("text/html; charset=windows-1253")
                                             << QByteArray(cards).replace('@', "Ol\xd2mpia TV");
        QTest::newRow("Hebrew in a meta") << QByteArray()
                                          << "<meta charset=iso-8859-8>" + QByteArray(cards).replace('@', "\xbf");
    }
    void bodiesNotValidInTheirCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QVERIFY(readListings(body, kSoccer, kNoon, contentType).isEmpty());
    }

    // Small pages on the edges of the patterns, read both by the reader and by the
    // plain patterns: the same cards, the same channels.
    void agreesWithThePlainPatterns_data()
    {
        QTest::addColumn<QString>("text");
        const QString opening = QStringLiteral("<td class='tv-event-card'>");
        QTest::newRow("openings without end") << opening + opening + eventLink("a-vs-b") + opening;
        // The opening tag swallows the event link up to its ">", so the body is only "match</a>"
        // and holds no link. Both ways of reading must find nothing.
        QTest::newRow("opening without >") << QStringLiteral("<td class='tv-event-card' ") + eventLink("a-vs-b")
                                                  + QStringLiteral("</td>");
        // Here the ">" of the "</td>" closes the opening tag. That end of cell is used up, and the
        // body runs on to the next one.
        QTest::newRow("opening swallows a cell end")
            << QStringLiteral("<td class='tv-event-card' </td>") + eventLink("a-vs-b") + QStringLiteral("</td>");
        QTest::newRow("nested openings") << opening + opening + eventLink("a-vs-b") + QStringLiteral("</td></td>")
                                                + card(eventLink("c-vs-d"));
        // The first head has a quote directly behind its dash and so has no address; the name
        // comes from the second and is "B".
        QTest::newRow("quotes around links")
            << card(QStringLiteral("/channel/1-'x'>A</a> /channel/2-x'>B</a>") + eventLink("a-vs-b"));
        // The first address runs on through the second head to the quote they share. One link is
        // found, and its name is "C".
        QTest::newRow("link heads sharing a quote")
            << card(QStringLiteral("/channel/1-a/channel/2-b\" >C</a>") + eventLink("a-vs-b"));
        QTest::newRow("failed tail then a good link")
            << card(QStringLiteral("/channel/1-a'>x<b>/channel/2-b'>y</b>/channel/3-c'>Z</A>") + eventLink("a-vs-b"));
        // A quote is allowed within the name, so the answer is "it's" and not the "Q" of the
        // second link.
        QTest::newRow("quote inside a name")
            << card(QStringLiteral("/channel/1-a'>it's</a>/channel/2-b'>Q</a>") + eventLink("a-vs-b"));
        // The name may hold anything but "<", so it starts behind the first tag and includes the
        // text of the second head.
        QTest::newRow("tail over later heads")
            << card(QStringLiteral("/channel/1-a'>x/channel/2-b'>y</a>") + eventLink("a-vs-b"));
        QTest::newRow("no quote at all") << card(QStringLiteral("/channel/1-a>x</a>") + eventLink("a-vs-b"));
    }
    void agreesWithThePlainPatterns()
    {
        QFETCH(QString, text);
        const QStringList bodies = referenceCardBodies(text);
        QStringList expectedIds;
        for (const QString &body : bodies) {
            // The reference bodies go through the same parseCard as the reader's own, so a
            // difference in the ids can come only from how the page is cut into cards.
            if (const auto match = Sports::parseCard(body, kSoccer, kNoon)) {
                expectedIds.append(match->id);
                QCOMPARE(match->broadcaster, referenceChannel(body));
            }
        }
        QCOMPARE(idsOf(parseListings(text, kSoccer, kNoon)), expectedIds);
    }

    // Pages of several megabytes made of what makes a single-pattern search rescan
    // the rest of the page from every start. Each must be read in one pass; a
    // quadratic reader runs into the test's time-out instead.
    void hostilePages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("broadcaster");
        // Enough to make even short pieces large: "/channel/1-x" has 12 characters and grows to
        // 1,920,000. A search that rescans the rest from every start would take billions of steps.
        constexpr int kRepeats = 160000;
        const QString goodCard = card(eventLink("a-vs-b") + channelLink("Real TV"));
        // Every opening is complete, but there is no end of cell on the whole page. The reader
        // must learn that once, not again for each of the 160,000 openings.
        QTest::newRow("openings never closed")
            << page(QStringLiteral("<td class='tv-event-card'>x").repeated(kRepeats)) << QStringList{} << QString();
        // The first ">" on the way is that of the good card's own tag, so all the openings merge
        // into one, whose body is the inside of that card.
        QTest::newRow("openings without >, then a card")
            << page(QStringLiteral("<td class=\"tv-event-card\" ").repeated(kRepeats) + goodCard)
            << QStringList{"a-vs-b"} << "Real TV";
        QTest::newRow("a card, then openings without end of cell")
            << page(goodCard + QStringLiteral("<td class=\"tv-event-card\" ").repeated(kRepeats))
            << QStringList{"a-vs-b"} << "Real TV";
        QTest::newRow("a card, then openings without > to the end")
            << QStringLiteral("<h2>Sports On TV today</h2>") + goodCard
                   + QStringLiteral("<td class=\"tv-event-card\" ").repeated(kRepeats)
            << QStringList{"a-vs-b"} << "Real TV";
        QTest::newRow("link heads without a quote")
            << page(card(eventLink("a-vs-b") + QStringLiteral("/channel/1-x").repeated(kRepeats))) << QStringList{"a-vs-b"}
            << QString();
        // Each name runs on to the same "<i>", where it turns out not to be closed by an end of
        // link. Every one of the heads fails at that one place.
        QTest::newRow("link tails never closed, then a link")
            << page(card(eventLink("a-vs-b") + QStringLiteral("/channel/1-x'>name ").repeated(kRepeats)
                         + QStringLiteral("<i>") + channelLink("Real TV")))
            << QStringList{"a-vs-b"} << "Real TV";
        QTest::newRow("link tails before one end of link")
            << page(card(eventLink("a-vs-b") + QStringLiteral("/channel/1-x'#").repeated(kRepeats)
                         + QStringLiteral("</a>")))
            << QStringList{"a-vs-b"} << QString();
        // The slug decodes to 640,000 openers without a single closer. Stripping tags must not
        // look for the missing ">" again from each opener; as no tag is complete, the id keeps
        // them all.
        QTest::newRow("tag openers in a slug")
            << page(card(QStringLiteral("<a href='/event/1-a") + QStringLiteral("%3C").repeated(4 * kRepeats)
                         + QStringLiteral("-vs-b'>x</a>")))
            << QStringList{QStringLiteral("a") + QStringLiteral("<").repeated(4 * kRepeats) + QStringLiteral("-vs-b")}
            << QString();
        // Each number is followed by another address instead of a dash, so these links fail one by
        // one until the real one at the end.
        QTest::newRow("event links without separator")
            << page(card(QStringLiteral("/event/123456789").repeated(kRepeats) + eventLink("a-vs-b")))
            << QStringList{"a-vs-b"} << QString();
        // Four digits, a colon and a single digit look like a time until the last character. The
        // only real time stands at the very end.
        QTest::newRow("clock look-alikes")
            << page(card(eventLink("a-vs-b") + QStringLiteral("1234:5 ").repeated(2 * kRepeats) + QStringLiteral("9:30")))
            << QStringList{"a-vs-b"} << QString();
        // Tests the cost per card: anything that reads the page again for each of the cards would
        // show here.
        QTest::newRow("a hundred thousand small cards")
            << page(card(eventLink("a-vs-b")).repeated(100000)) << QStringList(100000, QStringLiteral("a-vs-b"))
            << QString();
        QTest::newRow("a card with a hundred thousand quoted link heads")
            << page(card(eventLink("a-vs-b") + QStringLiteral("/channel/1-x'#").repeated(kRepeats)
                         + channelLink("Real TV")))
            << QStringList{"a-vs-b"} << "Real TV";
        // The quotes pair up so that each head starts a run of attributes reaching through all the
        // later heads, and each run fails only near the end.
        QTest::newRow("link tags whose attributes run on, then a link with attributes")
            << page(card(eventLink("a-vs-b") + QStringLiteral("/channel/1-x' a='").repeated(kRepeats)
                         + QStringLiteral("<a href='/channel/2-y' target='_blank'>Real TV</a>")))
            << QStringList{"a-vs-b"} << "Real TV";
        // The tables nest 80,000 deep, so a reader that called itself for each level would risk
        // running out of stack.
        QTest::newRow("tables nested deep in a card")
            << page(card(eventLink("a-vs-b") + QStringLiteral("<table><tr><td>").repeated(kRepeats / 2)
                         + QStringLiteral("</td></tr></table>").repeated(kRepeats / 2) + channelLink("Real TV")))
            << QStringList{"a-vs-b"} << "Real TV";
        // Each of the 40,000 bad cards leaves its table open, so its "</td>" does not close it.
        // Looking for the end must not go through the rest of the page again for every card.
        QTest::newRow("cards whose tables are never closed")
            << page(card(eventLink("a-vs-b") + channelLink("Real TV"))
                    + (QStringLiteral("<td class='tv-event-card'><table>") + eventLink("x-vs-y")
                       + QStringLiteral("</td>"))
                          .repeated(kRepeats / 4))
            << QStringList{"a-vs-b"} << "Real TV";
        // Ends without a start must not push a depth count out of step: those before the card are
        // skipped, and the first one inside closes it.
        QTest::newRow("ends of cell and table without their start")
            << QStringLiteral("<h2>Sports On TV today</h2><table>") + QStringLiteral("</td>").repeated(kRepeats)
                   + card(eventLink("a-vs-b") + channelLink("Real TV") + QStringLiteral("</td>").repeated(kRepeats))
                   + QStringLiteral("</table>").repeated(kRepeats)
            << QStringList{"a-vs-b"} << "Real TV";
        QTest::newRow("a card of a hundred thousand icons")
            << page(card(eventLink("a-vs-b") + channelLink("Real TV")
                         + QStringLiteral("<img alt='Real' title=\"Madrid\" class=x>").repeated(kRepeats / 4)))
            << QStringList{"a-vs-b"} << "Real TV";
        // A single tag with 320,000 attributes and no ">" of its own. Reading it again from each
        // attribute would be quadratic.
        QTest::newRow("an icon whose attributes run on")
            << page(card(eventLink("a-vs-b") + channelLink("Real TV") + QStringLiteral("<img")
                         + QStringLiteral(" alt=x title='y'").repeated(kRepeats)))
            << QStringList{"a-vs-b"} << "Real TV";
        // Each piece stops one letter short of an end of cell, so a search comparing "</t" gets a
        // near hit every time. The one real end closes a body without an event link.
        QTest::newRow("cell ends without cards")
            << page(QStringLiteral("<td class='tv-event-card'></t").repeated(kRepeats) + QStringLiteral("</td>"))
            << QStringList{} << QString();
    }
    void hostilePages()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        QFETCH(QString, broadcaster);
        // Makes sure a row stays large enough to tell a linear reader from a quadratic one if its
        // pieces or the repeat count are changed.
        QVERIFY(text.size() > 1500000);
        const auto matches = parseListings(text, kSoccer, kNoon);
        QCOMPARE(idsOf(matches), ids);
        if (!matches.isEmpty())
            QCOMPARE(matches.first().broadcaster, broadcaster);
    }
};

// Runs without a graphical application. Each test function gets a fresh init() from this runner,
// which the tests that rely on UTC need.
QTEST_GUILESS_MAIN(TestListingsReader)
#include "tst_listingsreader.moc"
