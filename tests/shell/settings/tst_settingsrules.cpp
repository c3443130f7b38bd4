// Rules of the settings screen over plain records: the tiles a branding gives,
// the account texts, what counts as a PIN's length and sameness, and the rows
// of the contact panel.
#include "settingsrules.h"

#include <QTest>

using namespace SettingsRules;

namespace {

// The name has a default because most callers only care about the links. Contact row cases pass an
// empty name when the app_name row must not appear.
ResellerBranding brandingWith(const ResellerLinks &links, const QString &name = QStringLiteral("Acme TV"))
{
    ResellerBranding b;
    b.name = name;
    b.links = links;
    return b;
}

// The privacy tile has an empty section, so it is written out as "privacy" here; otherwise it
// would be an invisible last entry in the joined text.
QString tileNames(const QList<Tile> &list)
{
    QStringList names;
    for (const Tile &t : list)
        names << (t.section.isEmpty() ? QStringLiteral("privacy") : t.section);
    return names.join(QLatin1Char(','));
}

// Sets nothing but the expiry. An empty text gives a session without a date, which is a different
// case from having no session at all.
std::optional<XtreamSession> sessionExpiring(const QString &expDate)
{
    XtreamSession s;
    s.expDate = expDate;
    return s;
}

} // namespace

class TestSettingsRules : public QObject
{
    Q_OBJECT

private slots:
    void tilesByBranding_data();
    void tilesByBranding();
    void tileTitlesAndSymbols();
    void expiresText_data();
    void expiresText();
    void connections_data();
    void connections();
    void pinLength_data();
    void pinLength();
    void pinSameness_data();
    void pinSameness();
    void contactRows_data();
    void contactRows();
    void openableLinks_data();
    void openableLinks();
};

void TestSettingsRules::tilesByBranding_data()
{
    QTest::addColumn<std::optional<ResellerBranding>>("branding");
    QTest::addColumn<QString>("tiles");

    // These seven tiles are expected with any branding and without one. Contact links only add one
    // more tile in front of them.
    const QString plain = QStringLiteral("playlist,account,playback,parental,language,session,privacy");
    const QString withContact = QStringLiteral("contact,") + plain;
    ResellerLinks providerOnly;
    providerOnly.provider = QStringLiteral("Acme Ltd");
    // The phone is not trimmed before it is judged: two blanks are not an empty text, so they are
    // enough to bring up the contact tile.
    ResellerLinks blankPhone;
    blankPhone.phone = QStringLiteral("  ");
    ResellerLinks email;
    email.email = QStringLiteral("help@acme.example");
    ResellerLinks site;
    site.website = QStringLiteral("https://acme.example");
    ResellerLinks whatsapp;
    whatsapp.whatsapp = QStringLiteral("+34 600");
    ResellerLinks telegram;
    telegram.telegram = QStringLiteral("@acme");

    QTest::newRow("no branding") << std::optional<ResellerBranding>() << plain;
    QTest::newRow("branding without links") << std::optional(brandingWith({})) << plain;
    // The provider's name is text to show and not a way to make contact, so it does not bring the
    // tile.
    QTest::newRow("only the provider's name") << std::optional(brandingWith(providerOnly)) << plain;
    QTest::newRow("a phone of blanks counts") << std::optional(brandingWith(blankPhone)) << withContact;
    QTest::newRow("e-mail") << std::optional(brandingWith(email)) << withContact;
    QTest::newRow("website") << std::optional(brandingWith(site)) << withContact;
    QTest::newRow("whatsapp") << std::optional(brandingWith(whatsapp)) << withContact;
    QTest::newRow("telegram") << std::optional(brandingWith(telegram)) << withContact;
}

void TestSettingsRules::tilesByBranding()
{
    QFETCH(std::optional<ResellerBranding>, branding);
    QFETCH(QString, tiles);
    QCOMPARE(tileNames(SettingsRules::tiles(branding)), tiles);
    // hasContactLinks() has to agree with the tile list, so the expected value is taken from the
    // first tile's name and needs no column of its own.
    QCOMPARE(hasContactLinks(branding), tiles.startsWith(QLatin1String("contact")));
}

void TestSettingsRules::tileTitlesAndSymbols()
{
    ResellerLinks links;
    links.email = QStringLiteral("a@b.c");
    const QList<Tile> all = tiles(brandingWith(links));
    // Each entry gives the section, the key of its title and its symbol. The key can differ from
    // the section, as "tab_session" does for "session", so neither can be derived from the other.
    const QList<Tile> expected{
        {QStringLiteral("contact"), QStringLiteral("contact"), QStringLiteral("phone")},
        {QStringLiteral("playlist"), QStringLiteral("settings_cat_playlist"), QStringLiteral("list.bullet.rectangle")},
        {QStringLiteral("account"), QStringLiteral("account"), QStringLiteral("person")},
        {QStringLiteral("playback"), QStringLiteral("playback"), QStringLiteral("play.circle")},
        {QStringLiteral("parental"), QStringLiteral("parental"), QStringLiteral("lock")},
        {QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("globe")},
        {QStringLiteral("session"), QStringLiteral("tab_session"), QStringLiteral("trash")},
        {QString(), QStringLiteral("settings_cat_privacy"), QStringLiteral("hand.raised")},
    };
    QCOMPARE(all, expected);
    // The header: "settings" over the grid, the tile's key over a panel.
    QCOMPARE(titleKey(std::nullopt), QStringLiteral("settings"));
    QCOMPARE(titleKey(Section::session), QStringLiteral("tab_session"));
    QCOMPARE(titleKey(sectionFromName(QStringLiteral("playlist"))), QStringLiteral("settings_cat_playlist"));
    // Section names are matched by exact case. The empty text, which the privacy tile carries as
    // its section, names no section either.
    QVERIFY(!sectionFromName(QStringLiteral("Playlist")));
    QVERIFY(!sectionFromName(QString()));
}

void TestSettingsRules::expiresText_data()
{
    QTest::addColumn<std::optional<XtreamSession>>("session");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("expected");

    const QString dash = QStringLiteral("\u2014");
    const QString us = QStringLiteral("en_US");
    const QByteArray utc = "UTC";
    // A missing session and an empty date both show a dash. Text that cannot be read as a date in
    // seconds is shown unchanged, as the rows further down check.
    QTest::newRow("no session") << std::optional<XtreamSession>() << us << utc << dash;
    QTest::newRow("empty") << sessionExpiring({}) << us << utc << dash;
    // 1700000000 is 22:13:20 UTC on 14 November 2023. The three rows after it write the number
    // with a sign, a fraction and an exponent, and must all land on the same day.
    QTest::newRow("ten digits of seconds") << sessionExpiring("1700000000") << us << utc << "Nov 14, 2023";
    QTest::newRow("with a plus sign") << sessionExpiring("+1700000000") << us << utc << "Nov 14, 2023";
    QTest::newRow("fraction") << sessionExpiring("1700000000.75") << us << utc << "Nov 14, 2023";
    QTest::newRow("exponent") << sessionExpiring("1.7e9") << us << utc << "Nov 14, 2023";
    // 1700006400 is midnight UTC at the start of 15 November, but still 19:00 on the 14th in New
    // York. The next row reads the same second in UTC and gets the 15th.
    QTest::newRow("local day of the zone") << sessionExpiring("1700006400") << us << QByteArray("America/New_York")
                                           << "Nov 14, 2023";
    QTest::newRow("same second in UTC") << sessionExpiring("1700006400") << us << utc << "Nov 15, 2023";
    QTest::newRow("German") << sessionExpiring("1700000000") << QStringLiteral("de_DE") << utc << "14. Nov. 2023";
    // The lower limit is exclusive: 1000001 seconds is read as a date, 11 days and some hours
    // after the start of 1970, while exactly 1000000 stays as text.
    QTest::newRow("just above a million") << sessionExpiring("1000001") << us << utc << "Jan 12, 1970";
    QTest::newRow("a million stays") << sessionExpiring("1000000") << us << utc << "1000000";
    QTest::newRow("a day of seconds stays") << sessionExpiring("86400") << us << utc << "86400";
    QTest::newRow("date text stays") << sessionExpiring("2026-03-01") << us << utc << "2026-03-01";
    // Blanks are not trimmed, neither for reading the number nor in the text that comes back.
    QTest::newRow("leading space stays") << sessionExpiring(" 1700000000") << us << utc << " 1700000000";
    QTest::newRow("trailing space stays") << sessionExpiring("1700000000 ") << us << utc << "1700000000 ";
    QTest::newRow("negative stays") << sessionExpiring("-1700000000") << us << utc << "-1700000000";
    // The largest double is about 1.8e308, so this number overflows and its text is kept.
    QTest::newRow("beyond any double") << sessionExpiring("1e400") << us << utc << "1e400";
    // The upper limit, to the second: 253402300799 is 23:59:59 UTC on 31 December 9999 and still a
    // date, and one second more stays as text.
    QTest::newRow("year 10000 stays") << sessionExpiring("253402300800") << us << utc << "253402300800";
    QTest::newRow("last second of 9999") << sessionExpiring("253402300799") << us << utc << "Dec 31, 9999";
    // Number parsers often accept "inf" and "nan", yet neither gives a date, so both must come
    // back as text.
    QTest::newRow("infinity word") << sessionExpiring("inf") << us << utc << "inf";
    QTest::newRow("not a number word") << sessionExpiring("nan") << us << utc << "nan";
    QTest::newRow("hex") << sessionExpiring("0x6553F100") << us << utc << "0x6553F100";
    // Grouping commas are refused even with the en_US locale, where they are usual: the locale
    // shapes the date shown, not how the number is read.
    QTest::newRow("grouped digits") << sessionExpiring("1,700,000,000") << us << utc << "1,700,000,000";
    QTest::newRow("decimal comma") << sessionExpiring("1700000000,5") << us << utc << "1700000000,5";
}

void TestSettingsRules::expiresText()
{
    QFETCH(std::optional<XtreamSession>, session);
    QFETCH(QString, locale);
    QFETCH(QByteArray, zone);
    QFETCH(QString, expected);
    // Locale and zone are passed in explicitly, so the results do not depend on the settings of
    // the machine that runs the test.
    QCOMPARE(SettingsRules::expiresText(session, QLocale(locale), QTimeZone(zone)), expected);
}

void TestSettingsRules::connections_data()
{
    QTest::addColumn<std::optional<XtreamSession>>("session");
    QTest::addColumn<QString>("expected");
    XtreamSession oneOfTwo;
    oneOfTwo.activeCons = QStringLiteral("1");
    oneOfTwo.maxConnections = QStringLiteral("2");
    QTest::newRow("one of two") << std::optional(oneOfTwo) << "1 / 2";
    QTest::newRow("both empty") << std::optional(XtreamSession{}) << " / ";
    QTest::newRow("no session") << std::optional<XtreamSession>() << "0 / \u2014";
}

void TestSettingsRules::connections()
{
    QFETCH(std::optional<XtreamSession>, session);
    QFETCH(QString, expected);
    QCOMPARE(connectionsText(session), expected);
}

void TestSettingsRules::pinLength_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<int>("length");
    QTest::newRow("four digits") << "1234" << 4;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("composed accents") << "\u00e9\u00e9\u00e9" << 3;
    // The length counts what a reader sees as one character, not UTF-16 units: each "e" with its
    // accent takes two units, so six units count as 3.
    QTest::newRow("combining accents are one character each") << "e\u0301e\u0301e\u0301" << 3;
    QTest::newRow("two marks on one letter") << "a\u0323\u0302bcd" << 4;
    QTest::newRow("emoji outside the basic plane") << "\U0001F600\U0001F600\U0001F600" << 3;
    // One family is three emoji of two units each and two joiners, 8 units in all. The two
    // families together take 16 units and count as 2.
    QTest::newRow("family joined by zero-width joiners")
        << "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F468\u200D\U0001F469\u200D\U0001F467" << 2;
    // Regional letters pair up from the left, so eight of them make four flags.
    QTest::newRow("flags") << "\U0001F1EA\U0001F1F8\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EE\U0001F1F9" << 4;
    QTest::newRow("skin tone") << "\U0001F44D\U0001F3FD" << 1;
}

void TestSettingsRules::pinLength()
{
    QFETCH(QString, pin);
    QFETCH(int, length);
    QCOMPARE(visibleLength(pin), length);
}

void TestSettingsRules::pinSameness_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << "1234" << "1234" << true;
    QTest::newRow("differ") << "1234" << "1235" << false;
    // Canonically equivalent texts are the same PIN, since keyboards may send an accented letter
    // as one code point or as two.
    QTest::newRow("composed and decomposed") << "caf\u00e9" << "cafe\u0301" << true;
    // The two marks sit below and above the letter, so their order does not change the character.
    QTest::newRow("marks in either order") << "a\u0323\u0302" << "a\u0302\u0323" << true;
    // Full-width digits equal plain ones only under compatibility normalization, which must not be
    // applied here.
    QTest::newRow("compatibility forms differ") << "\uFF11\uFF12\uFF13\uFF14" << "1234" << false;
    QTest::newRow("case matters") << "abcd" << "ABCD" << false;
}

void TestSettingsRules::pinSameness()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(samePin(a, b), same);
    // Compared both ways round, so that the answer cannot depend on which PIN comes first.
    QCOMPARE(samePin(b, a), same);
}

void TestSettingsRules::contactRows_data()
{
    QTest::addColumn<std::optional<ResellerBranding>>("branding");
    QTest::addColumn<QStringList>("rows");

    ResellerLinks all;
    all.phone = QStringLiteral("+34 600 000 000");
    all.email = QStringLiteral("help@acme.example");
    all.website = QStringLiteral("https://acme.example");
    all.provider = QStringLiteral("Acme Ltd");
    all.whatsapp = QStringLiteral("+34 600");
    all.telegram = QStringLiteral("@acme");
    // The blank in the host makes QUrl reject the address, so the website gets no row, although
    // its text is not empty.
    ResellerLinks badSite;
    badSite.website = QStringLiteral("http://acme example");
    ResellerLinks emailOnly;
    emailOnly.email = QStringLiteral("help@acme.example");

    // Without a branding there is not even the privacy row; with one, that row is expected last,
    // even when it is the only one.
    QTest::newRow("no branding") << std::optional<ResellerBranding>() << QStringList();
    QTest::newRow("everything, in the fixed order")
        << std::optional(brandingWith(all))
        << QStringList{"info app_name Acme TV", "info contact Acme Ltd", "link https://acme.example",
                       "whatsapp +34 600",      "telegram @acme",        "plain help@acme.example",
                       "plain +34 600 000 000", "privacy"};
    QTest::newRow("a website the parser rejects")
        << std::optional(brandingWith(badSite, QString())) << QStringList{"privacy"};
    QTest::newRow("e-mail only") << std::optional(brandingWith(emailOnly, QString()))
                                 << QStringList{"plain help@acme.example", "privacy"};
}

void TestSettingsRules::contactRows()
{
    QFETCH(std::optional<ResellerBranding>, branding);
    QFETCH(QStringList, rows);
    // Indexed by the numeric value of the row's kind, so the words must stand in the order of the
    // kinds, and a new kind needs its word here at the matching place.
    static const char *const kinds[] = {"info", "link", "whatsapp", "telegram", "plain", "privacy"};
    QStringList got;
    for (const ContactRow &row : SettingsRules::contactRows(branding)) {
        QStringList parts{QLatin1String(kinds[int(row.kind)])};
        // Empty parts are left out, so no stray blanks appear: a row may read "info app_name Acme
        // TV", "whatsapp +34 600" or just "privacy".
        if (!row.labelKey.isEmpty())
            parts << row.labelKey;
        if (!row.value.isEmpty())
            parts << row.value;
        got << parts.join(QLatin1Char(' '));
    }
    QCOMPARE(got, rows);
}

void TestSettingsRules::openableLinks_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("openable");
    QTest::newRow("https") << "https://wa.me/34600" << true;
    QTest::newRow("http") << "http://acme.example" << true;
    // QUrl turns the scheme into lower case, so capitals make no difference.
    QTest::newRow("scheme in capitals") << "HTTPS://acme.example" << true;
    QTest::newRow("no scheme") << "acme.example" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("custom scheme") << "tg://resolve?domain=acme" << false;
    // The scheme is right, but without "//" the rest is only a path. The host is empty, and the
    // link is refused.
    QTest::newRow("http without host") << "http:relative" << false;
}

void TestSettingsRules::openableLinks()
{
    QFETCH(QString, url);
    QFETCH(bool, openable);
    QCOMPARE(isOpenableLink(QUrl(url)), openable);
}

// Runs on a QCoreApplication without a GUI, so the rules tested here must not come to need a
// window or fonts.
QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_settingsrules.moc"
