/*
 * Checks how a live channel is picked by its name. Names are first normalised, a sport is turned
 * into a list of keywords, findChannel scores a list of channels against a broadcaster, and
 * channelsForSport filters a list by the keywords alone. QtTest runs a test slot once for each row
 * of the slot with the same name plus "_data"; QFETCH reads the row's columns by name, so names
 * and types must agree on both sides. The order of names in a row matters, because equal scores go
 * to the earlier channel.
 */
#include "channelmatching.h"

#include <QTest>

using Sports::channelsForSport;
using Sports::findChannel;
using Sports::normalizeName;
using Sports::sportKeywords;

namespace {

// Ids follow from the position: the first name gets 101, the second 102. Channels of equal name
// therefore still differ, and the order of the names is kept.
QList<LiveChannel> channelsNamed(const QStringList &names)
{
    QList<LiveChannel> channels;
    for (qsizetype i = 0; i < names.size(); ++i) {
        LiveChannel channel;
        channel.streamId = QString::number(101 + i);
        channel.name = names.at(i);
        channels.append(channel);
    }
    return channels;
}

} // namespace

// Matching a match's broadcaster to a live channel of the catalogue.
class TestChannelMatching : public QObject
{
    Q_OBJECT

private slots:
    void normalising_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normal");
        // The acute accents and the diaeresis of ü go, while ñ stays, since in Spanish it is a
        // letter of its own. The rows below show that marks outside this set, as in "Ç À Ô", are
        // only put in lower case.
        QTest::newRow("accents of Spanish") << QStringLiteral("FÚTBOL Río Pádel Él Ñandú Güell")
                                            << QStringLiteral("futbol rio padel el ñandu guell");
        QTest::newRow("ñ stays") << QStringLiteral("ESPAÑA") << QStringLiteral("españa");
        QTest::newRow("other marks stay") << QStringLiteral("Ç À Ô") << QStringLiteral("ç à ô");
        // Here the accent is a separate combining character behind a plain u. The result must
        // equal that of the single character ú, or the same name would match or not depending on
        // how its source encoded it.
        QTest::newRow("decomposed accent") << QStringLiteral("Fu\u0301tbol") << QStringLiteral("futbol");
        QTest::newRow("trimmed with line breaks") << QStringLiteral("\n  Sky Sports \t") << QStringLiteral("sky sports");
        QTest::newRow("inner blanks kept") << QStringLiteral("TV  3") << QStringLiteral("tv  3");
    }
    void normalising()
    {
        QFETCH(QString, text);
        QFETCH(QString, normal);
        QCOMPARE(normalizeName(text), normal);
    }

    void keywordLists_data()
    {
        QTest::addColumn<QString>("sport");
        QTest::addColumn<QStringList>("keywords");
        // Shared by three rows: "Ice Hockey", "ice_hockey" and the padded capitals must all lead
        // to this list, so case, outer white space and the underscore make no difference.
        const QStringList hockey{"hockey", "nhl", "ice hockey"};
        QTest::newRow("Soccer") << "Soccer"
                                << QStringList{"football", "futbol", QStringLiteral("fútbol"), "soccer", "calcio",
                                               "futebol", "liga", "laliga", "premier", "champions", "uefa",
                                               "serie a", "bundesliga", "ligue 1", "gol", "dazn", "bein",
                                               "movistar deportes", "digi sport", "orange sport", "look sport",
                                               "telekom sport", "prima sport", "sky sport", "bt sport", "espn",
                                               "fox sports"};
        QTest::newRow("Basketball") << "Basketball"
                                    << QStringList{"basketball", "baloncesto", "basket", "nba", "euroliga",
                                                   "euroleague", "acb"};
        QTest::newRow("Tennis") << "Tennis"
                                << QStringList{"tennis", "tenis", "atp", "wta", "roland garros", "wimbledon"};
        QTest::newRow("Motorsport") << "Motorsport"
                                    << QStringList{"formula 1", "f1", "motogp", "moto gp", "motor", "racing"};
        QTest::newRow("Ice Hockey") << "Ice Hockey" << hockey;
        QTest::newRow("ice_hockey") << "ice_hockey" << hockey;
        QTest::newRow("padded capitals") << " ICE HOCKEY\n" << hockey;
        QTest::newRow("Fighting") << "Fighting"
                                  << QStringList{"ufc", "bellator", "boxing", "boxeo", "fight", "mma", "wwe",
                                                 "combat"};
        // A sport without a list of its own, and an empty one too, falls back to the single
        // keyword "sport", so the list is not empty in either case.
        QTest::newRow("any other") << "Cricket" << QStringList{"sport"};
        QTest::newRow("empty") << "" << QStringList{"sport"};
    }
    void keywordLists()
    {
        QFETCH(QString, sport);
        QFETCH(QStringList, keywords);
        // Comparing whole lists also fixes the order of the keywords, so moving one fails the row
        // just as adding or removing one does.
        QCOMPARE(sportKeywords(sport), keywords);
    }

    // The points behind these rows: 100 if the channel name contains the broadcaster or the other
    // way round, otherwise 25 for each broadcaster word found in the channel name, and 10 more if
    // the name holds a keyword of the sport. The best score wins.
    void bestChannel_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("broadcaster");
        QTest::addColumn<QString>("sport");
        QTest::addColumn<QString>("chosen"); // name of the chosen channel, empty for none

        // "Digi Sport 2" shares "digi" and "sport" for 50 and gets 10 for the keyword "digi
        // sport", 60 in all. The second name contains the whole broadcaster, which alone is worth
        // 100.
        QTest::newRow("containment and bonus beat shared words")
            << QStringList{"Digi Sport 2", "RO: Digi Sport 1 HD"} << "Digi Sport 1" << "Soccer" << "RO: Digi Sport 1 HD";
        QTest::newRow("broadcaster contains the channel name")
            << QStringList{"Sky Cinema", "Sky Sports"} << "Sky Sports Main Event" << "Soccer" << "Sky Sports";
        QTest::newRow("accents do not matter") << QStringList{"TV 1", "FUTBOL TV"} << QStringLiteral("Fútbol")
                                               << "Tennis" << "FUTBOL TV";
        // The first name still shares "deportes" and would be taken if it stood alone; the exact
        // name wins by containment because ñ survives normalising.
        QTest::newRow("ñ must match ñ") << QStringList{"Espana Deportes", QStringLiteral("ESPAÑA DEPORTES")}
                                        << QStringLiteral("España Deportes") << "Soccer"
                                        << QStringLiteral("ESPAÑA DEPORTES");
        QTest::newRow("n does not match ñ") << QStringList{"Canal Espana"} << QStringLiteral("España")
                                            << "Tennis" << "";
        QTest::newRow("equal scores: the first") << QStringList{"Arena Sport 1", "Arena Sport 2"} << "Arena Sport"
                                                 << "Tennis" << "Arena Sport 1";
        // An empty text is contained in every name, so without a check of its own an empty
        // broadcaster would score as containment on the first channel. Both names here also hold a
        // soccer keyword, and that must not lead to a choice either.
        QTest::newRow("empty broadcaster: none despite keywords")
            << QStringList{"beIN Sports", "DAZN 1"} << "" << "Soccer" << "";
        QTest::newRow("blank broadcaster: none") << QStringList{"Eurosport 1"} << "   " << "Cricket" << "";
        // The mirror case: an empty channel name is contained in every broadcaster. It would reach
        // the same 100 as "Canal+ Sport" and win the tie by standing first.
        QTest::newRow("empty channel names never chosen")
            << QStringList{"", "   ", "Canal+ Sport"} << "Canal+ Sport" << "Soccer" << "Canal+ Sport";
        QTest::newRow("short words only: containment alone")
            << QStringList{"TV 4", "TV 3 HD"} << "TV 3" << "Soccer" << "TV 3 HD";
        // The broadcaster's words "tv" and "3x" are too short to count. Though "tv" can be found
        // inside "rtv 3", it must not lead to a choice.
        QTest::newRow("short words only: nothing shared") << QStringList{"RTV 3"} << "TV 3x" << "Soccer" << "";
        QTest::newRow("one shared word qualifies") << QStringList{"Nova Sport"} << "Arena Sport 2" << "Cricket"
                                                   << "Nova Sport";
        // "Sky Sport Uno" gets 10 for the keyword "sky sport" but shares no word with "Canal
        // Plus". A name that merely suits the sport says nothing about the broadcaster.
        QTest::newRow("bonus alone does not qualify") << QStringList{"Sky Sport Uno"} << "Canal Plus" << "Soccer" << "";
        // "Eurosport" gets 25 for each "sport", 50 together, against 25 + 10 = 35 for "Arena
        // Calcio". If repeated words counted once, it would have 25 and lose.
        QTest::newRow("word given twice counts twice")
            << QStringList{"Arena Calcio", "Eurosport"} << "sport sport arena" << "Soccer" << "Eurosport";
        QTest::newRow("higher score later in the list wins")
            << QStringList{"Premier Sports 2", "Premier Sports 1 UK"} << "Premier Sports 1" << "Soccer"
            << "Premier Sports 1 UK";
        // Both names share "arena" for 25. "Arena Gol" adds 10 for "gol"; if "premier" were found
        // inside "premiere", the two would tie at 35 and the first would win.
        QTest::newRow("a keyword inside a longer word earns no bonus")
            << QStringList{"Arena Premiere", "Arena Gol"} << "Arena Sport 3" << "Soccer" << "Arena Gol";
    }
    void bestChannel()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, broadcaster);
        QFETCH(QString, sport);
        QFETCH(QString, chosen);
        const auto channel = findChannel(channelsNamed(names), broadcaster, sport);
        // No channel is turned into an empty text, which is what the rows write for "none".
        QCOMPARE(channel ? channel->name.toString() : QString(), chosen);
    }

    // The scores behind the choices above, seen through which of two channels wins.
    void scoreOrder()
    {
        // 'sport sport' in 'Eurosport': 25 + 25 = 50; 'Sport Extra Calcio' gets the
        // same 50 plus 10 for "calcio": it wins although listed second.
        const auto both = channelsNamed({"Eurosport", "Sport Extra Calcio"});
        QCOMPARE(findChannel(both, QStringLiteral("sport sport"), QStringLiteral("Soccer"))->name,
                 QStringLiteral("Sport Extra Calcio"));
        // Containment (100) beats three shared words plus the bonus (85).
        const auto words = channelsNamed({"Sky Sport Premier League", "League"});
        QCOMPARE(findChannel(words, QStringLiteral("Sky Premier League"), QStringLiteral("Soccer"))->name,
                 QStringLiteral("League"));
        // Four shared words (100) equal containment: the earlier channel stays.
        const auto tie = channelsNamed({"Alpha Beta Gamma Delta X", "Alpha Beta Gamma Delta Omega"});
        QCOMPARE(findChannel(tie, QStringLiteral("Alpha Beta Gamma Delta Omega"), QStringLiteral("Cricket"))->name,
                 QStringLiteral("Alpha Beta Gamma Delta X"));
    }

    // Keywords count here as whole words, unlike a broadcaster's words, which may sit inside a
    // longer one. Nothing but a number, a plural s, or "tv", "hd" and "sport" may be attached
    // behind a keyword, and no letter may stand before it.
    void sportFallback_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("sport");
        QTest::addColumn<QStringList>("suited");
        QTest::newRow("soccer keywords as whole words, in list order")
            << QStringList{"Movistar Deportes 2", "Cartoon", "Golf HD", "Eurosport"} << "Soccer"
            << QStringList{"Movistar Deportes 2"};
        QTest::newRow("not inside longer words")
            << QStringList{"Sky Cinema Premiere", "Premier Sports 1", "Golfo TV"} << "Soccer"
            << QStringList{"Premier Sports 1"};
        QTest::newRow("a number may follow a name") << QStringList{"Premiere 1", "ESPN2"} << "Soccer"
                                                    << QStringList{"ESPN2"};
        QTest::newRow("a plural s may close the word")
            << QStringList{"Sky Sports Main Event", "Sky Cinema Premieres", "Golfs TV"} << "Soccer"
            << QStringList{"Sky Sports Main Event"};
        QTest::newRow("other sports: a plural name suits, a longer word not")
            << QStringList{"ESPN Sports", "Sportsman TV", "Eurosports"} << "Cricket" << QStringList{"ESPN Sports"};
        // "TF1" holds "f1" behind a letter and is refused, while "F1TV" starts with the keyword
        // and runs on into "tv".
        QTest::newRow("a letter may follow a number") << QStringList{"TF1 HD", "Canal+ F1", "F1TV Pro"}
                                                      << "Motorsport" << QStringList{"Canal+ F1", "F1TV Pro"};
        // Channel names that run a keyword on into "tv", "hd", "sport" or a number.
        const QStringList runOn{"NBATV", "LaLigaTV", "TennisTV", "MotorsTV", "Motorsport.tv"};
        // The same five names go through every sport below, so each row also proves that the names
        // of the other sports are left out.
        QTest::newRow("run-on names: basketball") << runOn << "Basketball" << QStringList{"NBATV"};
        QTest::newRow("run-on names: football") << runOn << "Soccer" << QStringList{"LaLigaTV"};
        QTest::newRow("run-on names: tennis") << runOn << "Tennis" << QStringList{"TennisTV"};
        QTest::newRow("run-on names: motorsport") << runOn << "Motorsport"
                                                  << QStringList{"MotorsTV", "Motorsport.tv"};
        QTest::newRow("run-on names: hockey") << runOn << "Ice Hockey" << QStringList{};
        QTest::newRow("run-on names: fighting") << runOn << "Fighting" << QStringList{};
        QTest::newRow("run-on names: any other sport") << runOn << "Cricket" << QStringList{};
        QTest::newRow("football names run on into hd, sport or a number, not into other letters")
            << QStringList{"GolHD", "beINSPORTS 2", "PremierSports", "Premier1", "Premiere", "Golf HD", "Golazo",
                           "LaLigaPlus", "Premierleague"}
            << "Soccer" << QStringList{"GolHD", "beINSPORTS 2", "PremierSports", "Premier1"};
        QTest::newRow("other letters behind a plural s do not run on")
            << QStringList{"Motorshow", "Motorola TV", "Racingteam", "Motors TV"} << "Motorsport"
            << QStringList{"Motors TV"};
        QTest::newRow("the word sport run on")
            << QStringList{"SportTV", "Sports1", "SportsHD", "Sportsman TV", "Eurosport 1", "SportingTV"} << "Cricket"
            << QStringList{"SportTV", "Sports1", "SportsHD"};
        // The name matches both "nba" and "basketball"; the result goes by channel and not by
        // keyword, so it appears once.
        QTest::newRow("each channel once") << QStringList{"NBA TV Basketball"} << "Basketball"
                                           << QStringList{"NBA TV Basketball"};
        QTest::newRow("hockey by any spelling") << QStringList{"NHL Network", "Sky"} << " ice_hockey "
                                                << QStringList{"NHL Network"};
        QTest::newRow("other sports: sport in the name") << QStringList{"Eurosport 1", "CNN", "SPORT TV"} << "Cricket"
                                                         << QStringList{"SPORT TV"};
        // The name normalises to "futbol uno", which the unaccented keyword "futbol" finds. The
        // result still carries the name as the catalogue writes it.
        QTest::newRow("accented name through the plain keyword")
            << QStringList{QStringLiteral("Fútbol Uno")} << "Soccer" << QStringList{QStringLiteral("Fútbol Uno")};
        QTest::newRow("nothing suits") << QStringList{"CNN", "BBC One"} << "Tennis" << QStringList{};
    }
    void sportFallback()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, sport);
        QFETCH(QStringList, suited);
        QStringList got;
        for (const LiveChannel &channel : channelsForSport(channelsNamed(names), sport))
            got.append(channel.name);
        QCOMPARE(got, suited);
    }

    void firstSuitedOnly()
    {
        // The limit counts channels that suit, not channels looked at: with a limit of 1 the
        // search must pass over "CNN" and "Golf HD" to reach the third name.
        const auto first = channelsForSport(channelsNamed({"CNN", "Golf HD", "Movistar Deportes 2"}),
                                            QStringLiteral("Soccer"), 1);
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().name, QStringLiteral("Movistar Deportes 2"));
        QVERIFY(channelsForSport(channelsNamed({"CNN"}), QStringLiteral("Soccer"), 1).isEmpty());
    }

    void chosenChannelIsWhole()
    {
        // Sets fields that play no part in matching, then compares the whole record, so that a
        // result rebuilt from id and name alone would fail.
        auto channels = channelsNamed({"CNN", "DAZN 1 ES"});
        channels[1].streamType = QStringLiteral("live");
        channels[1].num = QStringLiteral("12");
        const auto channel = findChannel(channels, QStringLiteral("DAZN 1"), QStringLiteral("Soccer"));
        QVERIFY(channel);
        QCOMPARE(*channel, channels.at(1));
    }
};

// This main creates a QCoreApplication, so the test needs no display. The moc file is included
// after the class because a Q_OBJECT class defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_GUILESS_MAIN(TestChannelMatching)
#include "tst_channelmatching.moc"
