// Rules of the shell's building blocks: splash choices, expiry warning texts,
// block sizes, field masking, hit shapes, remote image addresses, symbols, assets.
#include "assets.h"
#include "blockmetrics.h"
#include "expirywarntext.h"
#include "fieldrules.h"
#include "colors.h"
#include "preferences.h"
#include "remoteimage.h"
#include "sessionstore.h"
#include "shapemask.h"
#include "splashchoice.h"
#include "storagesandbox.h"
#include "symbols.h"
#include "typography.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

// Each slot that has a partner ending in _data runs once for every row that partner adds. The rows
// share one piece of state, the stored language, which the text tests set and cleanup() takes away
// again.
class ShellRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void splashLogo_data();
    void splashLogo();
    void splashName();

    void expiryTexts_data();
    void expiryTexts();
    void expiryDateLine_data();
    void expiryDateLine();

    void homeTile_data();
    void homeTile();
    void portalPoster_data();
    void portalPoster();
    void portalNavAndGlassIcon();
    void posterCardBox();

    void fieldMasking_data();
    void fieldMasking();

    void shapeMask_data();
    void shapeMask();

    void remoteImageSource_data();
    void remoteImageSource();

    void symbolsResolveToBundledIcons();
    void symbolImageIsTinted();
    void assets();
    void fontAndStyles();
    void paletteValues();
};

// Rows hold the two stored addresses and the one expected to be used; an empty expected value
// means that no logo address comes out.
void ShellRulesTest::splashLogo_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("splashLogo");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no branding") << "" << "" << "";
    QTest::newRow("splash logo wins") << "https://cdn.example/logo.png" << "https://cdn.example/splash.png"
                                      << "https://cdn.example/splash.png";
    QTest::newRow("empty splash logo falls back to logo") << "https://cdn.example/logo.png" << ""
                                                          << "https://cdn.example/logo.png";
    QTest::newRow("text with spaces is not an address") << "not a url at all" << "" << "";
    // The choice goes by emptiness, before the text is parsed: "bad splash" is not empty, so it is
    // taken, fails to parse and leaves no address, although the logo is good.
    QTest::newRow("bad splash logo does not fall back to logo") << "https://cdn.example/logo.png"
                                                                << "bad splash" << "";
}

void ShellRulesTest::splashLogo()
{
    QFETCH(QString, logo);
    QFETCH(QString, splashLogo);
    QFETCH(QString, expected);
    // An invalid or empty QUrl turns into an empty string, so one comparison covers both the
    // chosen address and the rows without one.
    QCOMPARE(SplashChoice::logoUrl(logo, splashLogo).toString(), expected);
}

void ShellRulesTest::splashName()
{
    // A null name stands for no branding and gives the application's own name.
    QCOMPARE(SplashChoice::displayName(QString()), QStringLiteral("Zelvane"));
    QCOMPARE(SplashChoice::displayName(QStringLiteral("Acme TV")), QStringLiteral("Acme TV"));
    // Shown as stored: no sanitizing of an address-looking name.
    QCOMPARE(SplashChoice::displayName(QStringLiteral("http://10.0.0.1:8080")),
             QStringLiteral("http://10.0.0.1:8080"));
}

// Qt Test calls this once before the first test, so the sandbox is entered before any row writes
// the language.
void ShellRulesTest::initTestCase()
{
    StorageSandbox::enter();
}

// Qt Test calls this after each data row as well as after each plain test, so a language set by
// one row cannot decide the texts of the next.
void ShellRulesTest::cleanup()
{
    Preferences::store().remove(SessionStore::Keys::lang);
}

// Zero and one day have sentences of their own; other counts put the number into a general one.
// The expected strings are the full translated texts, so a change of wording has to be made here
// too.
void ShellRulesTest::expiryTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("message");

    QTest::newRow("es today") << "es" << 0 << QStringLiteral("CADUCA HOY")
                              << QStringLiteral("Tu acceso caduca hoy. Contacta con tu proveedor para renovar cuanto antes.");
    QTest::newRow("es tomorrow") << "es" << 1 << QStringLiteral("1 DÍA RESTANTE")
                                 << QStringLiteral("Tu acceso expira mañana. Renueva hoy para evitar cualquier interrupción.");
    QTest::newRow("es three days")
        << "es" << 3 << QStringLiteral("3 DÍAS RESTANTES")
        << QStringLiteral("Tu acceso expirará en 3 días. Renueva a tiempo para no interrumpir el servicio.");
    QTest::newRow("en three days")
        << "en" << 3 << QStringLiteral("3 DAYS LEFT")
        << QStringLiteral("Your access will expire in 3 days. Renew on time to avoid service interruption.");
    QTest::newRow("de five days")
        << "de" << 5 << QStringLiteral("NOCH 5 TAGE")
        << QStringLiteral("Dein Zugang läuft in 5 Tagen ab. Verlängere rechtzeitig, damit der Dienst nicht unterbrochen wird.");
    // A negative count is not treated as "today": -2 goes into the general text with its sign
    // kept.
    QTest::newRow("en negative counts as general")
        << "en" << -2 << QStringLiteral("-2 DAYS LEFT")
        << QStringLiteral("Your access will expire in -2 days. Renew on time to avoid service interruption.");
}

void ShellRulesTest::expiryTexts()
{
    QFETCH(QString, language);
    QFETCH(int, days);
    QFETCH(QString, badge);
    QFETCH(QString, message);
    // The language has to be stored first, because badge() and message() are given only the number
    // of days.
    SessionStore::setLanguage(language);
    QCOMPARE(ExpiryWarnText::badge(days), badge);
    QCOMPARE(ExpiryWarnText::message(days), message);
}

void ShellRulesTest::expiryDateLine_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("es") << "es" << QStringLiteral("Fecha de caducidad: 31/12/2026");
    QTest::newRow("en") << "en" << QStringLiteral("Expiry date: 31/12/2026");
    QTest::newRow("de") << "de" << QStringLiteral("Ablaufdatum: 31/12/2026");
}

// Only the label depends on the language; the date is handed over as finished text and must come
// out unchanged in all three.
void ShellRulesTest::expiryDateLine()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    SessionStore::setLanguage(language);
    QCOMPARE(ExpiryWarnText::dateLine(QStringLiteral("31/12/2026")), expected);
}

// The expected sizes fit 0.13 of the shorter side, held within limits: 0.13 x 200 = 26 for the
// 300x200 tile, while 0.13 x 300 = 39 is cut to 36. The compact 200x300 tile has the same shorter
// side of 200 but gets 20.
void ShellRulesTest::homeTile_data()
{
    QTest::addColumn<qreal>("w");
    QTest::addColumn<qreal>("h");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<qreal>("title");

    QTest::newRow("200x300 narrow is compact") << 200.0 << 300.0 << true << 20.0;
    QTest::newRow("300x200 regular") << 300.0 << 200.0 << false << 26.0;
    QTest::newRow("400x300 capped at 36") << 400.0 << 300.0 << false << 36.0;
    // Both compact limits are exclusive: at exactly 220 wide and 140 high the tile is still
    // regular, with 0.13 x 140 = 18.2.
    QTest::newRow("exactly 220x140 is not compact") << 220.0 << 140.0 << false << 18.2;
    // One short side is enough: the width is well over 220, but a height of 139 makes it compact,
    // with 0.13 x 139 = 18.07.
    QTest::newRow("300x139 low is compact") << 300.0 << 139.0 << true << 18.07;
    // 0.13 x 100 = 13 would be too small, so the floor of 15 applies.
    QTest::newRow("tiny compact floor 15") << 100.0 << 100.0 << true << 15.0;
}

void ShellRulesTest::homeTile()
{
    QFETCH(qreal, w);
    QFETCH(qreal, h);
    QFETCH(bool, compact);
    QFETCH(qreal, title);
    QCOMPARE(BlockMetrics::tileCompact(w, h), compact);
    // The sizes are products of fractions, so they are compared within 0.01; a failure prints the
    // size that was computed.
    QVERIFY2(qAbs(BlockMetrics::tileTitleSize(w, h) - title) < 0.01,
             qPrintable(QString::number(BlockMetrics::tileTitleSize(w, h))));
}

// An item width of -1 means that the width is free and follows from the height at 2:3, as in 164 x
// 2 / 3 = 109.333. A width of zero or more is kept as given and can only lower the height.
void ShellRulesTest::portalPoster_data()
{
    QTest::addColumn<qreal>("rowHeight");
    QTest::addColumn<qreal>("itemWidth");
    QTest::addColumn<qreal>("w");
    QTest::addColumn<qreal>("h");

    QTest::newRow("row 200, free width") << 200.0 << -1.0 << 109.333 << 164.0;
    QTest::newRow("row 100 hits the 90 floor") << 100.0 << -1.0 << 60.0 << 90.0;
    // 1.5 x 80 = 120 is less than the row's 164, so the width decides the height.
    QTest::newRow("row 200, width 80 caps height at 1.5 w") << 200.0 << 80.0 << 80.0 << 120.0;
    // 1.5 x 200 = 300 is more than 164, so the row decides and the box ends up wider than 2:3.
    QTest::newRow("row 200, wide item keeps h0") << 200.0 << 200.0 << 200.0 << 164.0;
    // Zero is a real width, not a free one. The cap of 1.5 x 0 = 0 wins over the floor of 90, so
    // nothing is left of the poster.
    QTest::newRow("zero width item") << 200.0 << 0.0 << 0.0 << 0.0;
}

void ShellRulesTest::portalPoster()
{
    QFETCH(qreal, rowHeight);
    QFETCH(qreal, itemWidth);
    QFETCH(qreal, w);
    QFETCH(qreal, h);
    QVERIFY(qAbs(BlockMetrics::portalPosterWidth(rowHeight, itemWidth) - w) < 0.01);
    QVERIFY(qAbs(BlockMetrics::portalPosterHeight(rowHeight, itemWidth) - h) < 0.01);
    // The picture is 8 smaller than its box each way, never negative.
    QCOMPARE(BlockMetrics::portalPictureSide(h), qMax(h - 8, 0.0));
    // 5 - 8 would be -3, which is held at 0.
    QCOMPARE(BlockMetrics::portalPictureSide(5), 0.0);
}

void ShellRulesTest::portalNavAndGlassIcon()
{
    // The symbol is 0.78 of the given size: 40 gives 31.2, and 80 below gives 62.4.
    QVERIFY(qAbs(BlockMetrics::portalNavSymbolSize(40) - 31.2) < 1e-9);
    // The title is 0.22 of the size but at least 12: 40 would give 8.8 and is raised, while 80
    // gives 17.6.
    QCOMPARE(BlockMetrics::portalNavTitleSize(40), 12.0);
    QVERIFY(qAbs(BlockMetrics::portalNavSymbolSize(80) - 62.4) < 1e-9);
    QVERIFY(qAbs(BlockMetrics::portalNavTitleSize(80) - 17.6) < 1e-9);

    QCOMPARE(BlockMetrics::glassIconStyle(44), QStringLiteral("body"));
    QCOMPARE(BlockMetrics::glassIconStyle(40), QStringLiteral("body"));
    // The smaller text style starts somewhere below 40; these three sizes pin the choice on either
    // side of the change.
    QCOMPARE(BlockMetrics::glassIconStyle(36), QStringLiteral("footnote"));
}

void ShellRulesTest::posterCardBox()
{
    // 160 wide: a 140 x 210 picture plus 12 above and below.
    QCOMPARE(BlockMetrics::posterBoxHeight(160), 234.0);
    // A width of 10 is less than the 20 taken off for the sides, so the picture's height counts as
    // 0, not as a negative number, and only the 12 above and below remain.
    QCOMPARE(BlockMetrics::posterBoxHeight(10), 24.0);
}

// A field gets the reveal button when it is marked secret or when its kind is Pass; either one is
// enough, as the "pass kind without secret" and "secret code" rows show.
void ShellRulesTest::fieldMasking_data()
{
    QTest::addColumn<bool>("secret");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("button");

    QTest::newRow("plain") << false << int(FieldRules::Plain) << false;
    QTest::newRow("user") << false << int(FieldRules::User) << false;
    QTest::newRow("code") << false << int(FieldRules::Code) << false;
    QTest::newRow("pass kind without secret") << false << int(FieldRules::Pass) << true;
    QTest::newRow("secret code") << true << int(FieldRules::Code) << true;
    QTest::newRow("secret pass") << true << int(FieldRules::Pass) << true;
}

void ShellRulesTest::fieldMasking()
{
    QFETCH(bool, secret);
    QFETCH(int, kind);
    QFETCH(bool, button);
    QCOMPARE(FieldRules::hasRevealButton(secret, kind), button);
    // The last argument tells whether the text is revealed. Until then, masking goes together with
    // the button, so a masked field can be uncovered; once revealed, nothing is masked.
    QCOMPARE(FieldRules::masks(secret, kind, false), button);
    QCOMPARE(FieldRules::masks(secret, kind, true), false);
    // Symbol and label name what a press will do, not the present state: a hidden field shows
    // "eye" and "Show password".
    QCOMPARE(FieldRules::revealSymbol(false), QStringLiteral("eye"));
    QCOMPARE(FieldRules::revealSymbol(true), QStringLiteral("eye.slash"));
    // The label is translated, so the language is fixed before its English text is compared.
    SessionStore::setLanguage(QStringLiteral("en"));
    QCOMPARE(FieldRules::revealLabel(false), QStringLiteral("Show password"));
    QCOMPARE(FieldRules::revealLabel(true), QStringLiteral("Hide password"));
}

// The points are for a box of 44 x 44. With radius 22 it is a circle around (22, 22): (2, 2) lies
// about 28.3 from the centre and is outside, (0.5, 22) lies 21.5 away and is inside.
void ShellRulesTest::shapeMask_data()
{
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");

    QTest::newRow("circle centre") << 22.0 << QPointF(22, 22) << true;
    QTest::newRow("circle corner is outside") << 22.0 << QPointF(2, 2) << false;
    QTest::newRow("circle edge middle") << 22.0 << QPointF(0.5, 22) << true;
    // The corner's arc is centred on (12, 12), and (1, 1) is about 15.6 from it, beyond the radius
    // of 12.
    QTest::newRow("rounded corner cut") << 12.0 << QPointF(1, 1) << false;
    QTest::newRow("rounded edge middle") << 12.0 << QPointF(22, 0.5) << true;
    QTest::newRow("outside the box") << 12.0 << QPointF(45, 22) << false;
    // With no radius the corner point itself belongs to the shape.
    QTest::newRow("square corner") << 0.0 << QPointF(0, 0) << true;
}

void ShellRulesTest::shapeMask()
{
    QFETCH(qreal, radius);
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    ShapeMask mask;
    // The names must match properties that ShapeMask has: setProperty() with an unknown name only
    // adds a dynamic property, and the mask would keep its old geometry.
    mask.setProperty("width", 44.0);
    mask.setProperty("height", 44.0);
    mask.setProperty("radius", radius);
    QCOMPARE(mask.contains(point), inside);
}

// Only http and https addresses with a host load. Local files, bundled resources and inline data
// are refused although QUrl parses them.
void ShellRulesTest::remoteImageSource_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("loads");

    QTest::newRow("https") << "https://img.example/p.jpg" << true;
    // QUrl lowers the scheme while parsing, so the capitals make no difference.
    QTest::newRow("http upper case scheme") << "HTTP://img.example/p.jpg" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("spaces do not parse") << "not an address" << false;
    QTest::newRow("relative path") << "poster.jpg" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("resource") << "qrc:/zelvane/images/Logo.svg" << false;
    QTest::newRow("data url") << "data:image/png;base64,AAAA" << false;
    QTest::newRow("ftp") << "ftp://img.example/p.jpg" << false;
    // The third slash already begins the path, so the host is empty.
    QTest::newRow("http without host") << "http:///p.jpg" << false;
}

void ShellRulesTest::remoteImageSource()
{
    QFETCH(QString, text);
    QFETCH(bool, loads);
    const QUrl url = RemoteImageSource::source(text);
    // A refused text comes back as an empty QUrl, which is what callers can test for.
    QCOMPARE(!url.isEmpty(), loads);
}

void ShellRulesTest::symbolsResolveToBundledIcons()
{
    // A symbol added to this list needs both an entry known to Symbols and an icon file at the
    // path it gives.
    const QStringList used{
        "eye", "eye.slash", "chevron.left", "chevron.right", "list.bullet.rectangle", "list.bullet",
        "person", "person.2", "play.circle", "play.fill", "pause.fill", "lock", "globe", "trash",
        "phone", "hand.raised", "checkmark", "star", "star.fill", "waveform", "aspectratio",
        "speaker.slash.fill", "speaker.wave.2.fill", "arrow.clockwise", "xmark", "gobackward.10",
        "goforward.10", "captions.bubble", "dot.radiowaves.left.and.right", "gearshape", "film",
        "square.grid.2x2", "sportscourt"};
    for (const QString &name : used) {
        QVERIFY2(Symbols::isKnown(name), qPrintable(name));
        QVERIFY2(QFile::exists(Symbols::iconPath(name)), qPrintable(Symbols::iconPath(name)));
    }
    QVERIFY(!Symbols::isKnown(QStringLiteral("no.such.symbol")));
    // An unknown name still gets the path of an existing file, so there is something to draw;
    // isKnown() is what tells the two cases apart.
    QVERIFY(QFile::exists(Symbols::iconPath(QStringLiteral("no.such.symbol"))));
}

void ShellRulesTest::symbolImageIsTinted()
{
    SymbolImageProvider provider;
    QSize size;
    // The colour travels inside the image id as hex digits without a leading #.
    const QImage image = provider.requestImage(QStringLiteral("eye?color=ffb020"), &size, QSize(32, 32));
    QCOMPARE(size, QSize(32, 32));
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only fully opaque pixels are compared: at the smoothed edges the colour is stored
            // with partial alpha and may be off by rounding.
            if (c.alpha() == 255) {
                ++painted;
                QCOMPARE(c.rgb(), QColor(0xff, 0xb0, 0x20).rgb());
            }
        }
    }
    // Without this count, a fully transparent image would pass, since the loop would have compared
    // nothing.
    QVERIFY(painted > 50);
    // A broken colour falls back to white instead of failing.
    const QImage white = provider.requestImage(QStringLiteral("eye?color=zzz"), &size, QSize(16, 16));
    QVERIFY(!white.isNull());
}

void ShellRulesTest::assets()
{
    for (const char *name : {"Logo", "PortalBg", "PosterLive", "PosterMovies", "PosterSeries"}) {
        const QUrl url = Assets::url(QString::fromLatin1(name));
        QVERIFY2(!url.isEmpty(), name);
        // QImage reads resources by a path starting with ":/", not by a qrc address, so the colon
        // is put before the address's path.
        const QImage image(QLatin1Char(':') + url.path());
        QVERIFY2(!image.isNull(), name);
    }
    QVERIFY(Assets::url(QStringLiteral("Missing")).isEmpty());
    // A name is not a path: one that climbs to another folder gives an empty address, like a
    // missing or null name.
    QVERIFY(Assets::url(QStringLiteral("../icons/eye")).isEmpty());
    QVERIFY(Assets::url(QString()).isEmpty());
}

void ShellRulesTest::fontAndStyles()
{
    // The font has to be loaded before it is asked for by family, or the lookups below could meet
    // a substitute.
    QVERIFY(Typography::loadAppFont());
    QFont font(Typography::family());
    // QFontInfo reports the font really matched, while QFont only repeats the name asked for. The
    // start of the name is compared, so a suffix does no harm.
    QVERIFY(QFontInfo(font).family().startsWith(Typography::family()));
    // Romanian and Hungarian letters are in the font.
    const QFontMetrics metrics(font);
    // Each of these letters fits in one UTF-16 unit, so going through the string by QChar checks
    // whole letters.
    for (const QChar c : QStringLiteral("ășțȘȚőűŐŰ"))
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    // Only the order of the styles is fixed, caption < body < title3 < title2, so sizes may change
    // as long as it holds.
    QVERIFY(Typography::size(QStringLiteral("caption")) < Typography::size(QStringLiteral("body")));
    QVERIFY(Typography::size(QStringLiteral("body")) < Typography::size(QStringLiteral("title3")));
    QVERIFY(Typography::size(QStringLiteral("title3")) < Typography::size(QStringLiteral("title2")));
    QCOMPARE(Typography::size(QStringLiteral("unknown")), Typography::size(QStringLiteral("body")));
    QVERIFY(Typography::isBold(QStringLiteral("headline")));
}

void ShellRulesTest::paletteValues()
{
    QCOMPARE(Colors::bg().red(), 5);
    QCOMPARE(Colors::bg().blue(), 15);
    // QColor stores alpha as an integer, so 0.88 is not exact: as 224 of 255 it reads 0.8784,
    // which is 0.0016 off and within the tolerance.
    QVERIFY(qAbs(Colors::card().alphaF() - 0.88f) < 0.002f);
    QCOMPARE(Colors::text(), QColor(Qt::white));
}

// This makes the application object before the tests run; QFont and QFontMetrics need it.
QTEST_MAIN(ShellRulesTest)
#include "tst_shellrules.moc"
