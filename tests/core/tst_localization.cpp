/*
 * Checks that the interface texts are complete in the supported languages and that lookups choose
 * the right one. Some tests parse the .ts sources with readTsFile and hold them against kKeys and
 * the embedded tables; the others set up a language and compare what the lookup functions return
 * with literal texts. The tests share process-wide state: the stored language preference, the
 * system locale override and two environment variables. A test sets what it needs before the
 * lookup, and cleanup() resets all of it afterwards, so the tests do not depend on the order they
 * run in.
 */
#include "endpoints.h"
#include "localization.h"
#include "preferences.h"
#include "storagesandbox.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <QtConcurrent/QtConcurrentRun>

#include <map>

using namespace Qt::StringLiterals;

namespace {
// Every key the interface uses, in table order.
const char *const kKeys[] = {
    "app_name", "reseller_label", "reseller_ph", "load", "choose_server", "username", "password",
    "show_password", "hide_password", "sign_in", "login_hint", "need_reseller",
    "need_reseller_hosts", "invalid_reseller", "login_incorrect", "login_connect_fail",
    "server_no_json", "live_tv", "movies", "series", "settings", "search", "all", "favorites",
    "play", "resume_continue", "resume_start", "privacy", "logout", "account", "language",
    "server", "status", "expires", "expiry_warn_title", "expiry_warn_msg_body",
    "expiry_warn_msg_one_body", "expiry_warn_msg_today_body", "expiry_warn_badge_days",
    "expiry_warn_badge_one", "expiry_warn_badge_today", "expiry_warn_date_line", "expiry_warn_ok",
    "connections", "refresh", "profiles", "add_profile", "connecting", "loading", "no_items",
    "seasons", "episodes", "audio", "mute", "subs", "back", "exit", "cancel", "ok", "fullscreen",
    "windowed", "parental", "pin", "clear_session", "version", "theme", "contact",
    "contact_whatsapp", "contact_telegram", "reseller_named", "channels", "items", "recent_movies",
    "recent_series", "portal_recent_movies", "portal_recent_series", "demo_chip", "privacy_url",
    "privacy_updated", "privacy_p1", "privacy_p2", "privacy_li1", "privacy_li2", "privacy_li3",
    "privacy_li4", "privacy_li5", "privacy_p3", "sports", "sports_sub", "live_badge",
    "now_playing", "no_epg", "retry", "subs_off", "resume_title", "resume_msg", "playback",
    "stream_format", "format_auto", "autoplay_next", "sport_error", "sport_no_channel",
    "sport_loading", "sport_empty", "sport_live_badge", "radio", "recent_watched", "recent_added",
    "fav_short", "theme_classic", "theme_movie", "theme_portal", "settings_cat_playlist",
    "settings_cat_privacy", "tab_session", "playback_buffer", "buffer_fast", "buffer_normal",
    "buffer_stable", "aspect", "aspect_fit", "aspect_fill", "aspect_stretch", "player_engine_hint",
    "reconnecting", "reconnecting_attempt", "no_connection", "parental_on", "parental_off",
    "parental_unlock", "parental_status_on", "parental_status_off", "pin_confirm", "pin_mismatch",
    "pin_wrong", "pin_short", "clear_recent", "clear_progress", "reseller_connect_fail",
    "password_not_kept", "password_not_remembered", "password_not_read",
};

// The texts that carry one value from the caller.
const QStringList kCallerPlaceholders = {
    u"expiry_warn_msg_body"_s, u"expiry_warn_badge_days"_s, u"expiry_warn_date_line"_s,
    u"reseller_named"_s, u"resume_msg"_s, u"reconnecting_attempt"_s,
};
// The texts whose value is a setting, filled by the lookup itself.
const QStringList kSettingPlaceholders = {u"reseller_ph"_s, u"privacy_li5"_s};

// The preference under which the chosen language is stored. Both storeLanguage() and cleanup() go
// through this constant, so what a test writes is what gets removed.
const QString kLangKey = u"zlv.lang"_s;

// What readTsFile() found in one translation file. An empty error means the file was read to its
// end and names the expected language. The ids are kept beside the map because the map holds one
// text per id and would hide a repeated one.
struct TsFile
{
    QString error;
    QStringList ids;                  // in file order, duplicates kept
    std::map<QString, QString> texts; // id -> translation
    QStringList unfinished;           // ids whose translation carries a type
};

// Streams through the XML once and collects ids and translations without stopping at the first
// content problem. Callers must check error before they trust the other members, since a failed
// read leaves them empty or partly filled.
TsFile readTsFile(const QString &language)
{
    TsFile result;
    // The path is built from a directory fixed at compile time, so this reads the file in the
    // source tree and not the table embedded in the executable. That independence is what lets
    // embeddedTableMatchesFile() compare the two.
    QFile file(QStringLiteral(ZLV_SOURCE_DIR "/resources/i18n/zelvane_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Guards against a file copied from another language whose header was left as it was, for
        // example zelvane_de.ts still declaring "es".
        if (xml.name() == "TS"_L1 && xml.attributes().value("language"_L1) != language)
            result.error = u"language attribute is "_s + xml.attributes().value("language"_L1).toString();
        if (xml.name() == "message"_L1) {
            // Remembered across loop turns, because the translation element that follows does not
            // carry the id itself. A message without an id gives an empty string here, which then
            // fails the comparison with the expected keys.
            id = xml.attributes().value("id"_L1).toString();
            result.ids.append(id);
        } else if (xml.name() == "translation"_L1) {
            // Qt's translation tools mark unfinished, obsolete or vanished entries with a type
            // attribute and leave it out on finished ones, so a non-empty type is enough to report
            // the id.
            if (!xml.attributes().value("type"_L1).isEmpty())
                result.unfinished.append(id);
            // readElementText() also moves the reader past the closing tag. By default it raises
            // an error on a child element, so plural forms nested in a translation end up in error
            // instead of being read as an empty text.
            result.texts[id] = xml.readElementText();
        }
    }
    // Checked after the loop because atEnd() also turns true on a parse error, so a truncated or
    // malformed file would otherwise look like a short one. A parse error replaces an earlier
    // language mismatch.
    if (xml.hasError())
        result.error = xml.errorString();
    return result;
}

// Turns the C string table into a list that can be sorted and compared with the ids of a file. The
// keys are plain ASCII, so reading them as Latin-1 loses nothing.
QStringList expectedKeys()
{
    QStringList keys;
    for (const char *key : kKeys)
        keys.append(QString::fromLatin1(key));
    return keys;
}

// Sets or clears the choice. An invalid QVariant removes the preference, which means that nothing
// was chosen, while QVariant(QString()) is valid and stores an empty code. The two lead to
// different languages, so tests must pick the one they mean.
void storeLanguage(const QVariant &language)
{
    if (language.isValid())
        Preferences::store().setValue(kLangKey, language);
    else
        Preferences::store().remove(kLangKey);
}

// Stores the language and looks the text up at once. The choice stays in place after the call, and
// as the parameter is a QString, this helper can store an empty code but cannot clear the
// preference.
QString inLanguage(const QString &language, const QString &key)
{
    storeLanguage(language);
    return localized(key);
}
}

// The Qt Test runner calls the private slots in declaration order and runs a test once for each
// row of the function with the same name plus _data.
class TestLocalization : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A home of its own: this test writes the language preference, which
        // tests running beside it would otherwise read.
        StorageSandbox::enter();
        // A deliberate tripwire: adding or removing a key means changing this number too, so the
        // table cannot shrink or grow unnoticed.
        QCOMPARE(std::size(kKeys), size_t(142));
    }

    // Runs after each test function and after each data row, also when the row failed. A locale
    // override or environment value set by one row therefore cannot change the result of the next.
    void cleanup()
    {
        Preferences::store().remove(kLangKey);
        // std::nullopt drops the override, which is not the same as an empty list: an empty list
        // stands for a system that reports no language.
        Localization::overrideSystemLocales(std::nullopt);
        qunsetenv("ZLV_DEMO_CODE");
        qunsetenv("ZLV_CONTACT_ADDRESS");
    }

    // One row per supported language, so that a failure names the language and the other files are
    // still checked.
    void translationFileIsComplete_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : Localization::supportedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }

    // Checks the source file alone: the set of ids, the finished state and the placeholders. No
    // language is stored, because nothing is looked up here.
    void translationFileIsComplete()
    {
        QFETCH(QString, language);
        const TsFile ts = readTsFile(language);
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));

        QStringList ids = ts.ids;
        ids.removeDuplicates();
        // The count before and after removing duplicates must agree. This comes before the
        // comparison of keys so that a repeated id is reported as such and not as a puzzling
        // difference between two sorted lists.
        QCOMPARE(ids.size(), ts.ids.size());
        QStringList sortedIds = ids, keys = expectedKeys();
        // Both sides are sorted because the order of messages in a file carries no meaning. One
        // comparison then finds missing keys as well as surplus ones.
        sortedIds.sort();
        keys.sort();
        QCOMPARE(sortedIds, keys);
        QVERIFY2(ts.unfinished.isEmpty(), qPrintable(ts.unfinished.join(u", ")));

        // Matches numbered places such as %1 and %2 and also %@, which is another platform's
        // notation and would reach the user unfilled.
        static const QRegularExpression anyPlaceholder(u"%(\\d+|@)"_s);
        for (const auto &[key, text] : ts.texts) {
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(key));
            const qsizetype placeholders = text.count(anyPlaceholder);
            // A text has exactly one placeholder if its key is in either list and none otherwise.
            // "%1 días restantes" under expiry_warn_badge_days counts 1 and passes; the same text
            // under sign_in would fail.
            const bool carriesOne = kCallerPlaceholders.contains(key) || kSettingPlaceholders.contains(key);
            QVERIFY2(placeholders == (carriesOne ? 1 : 0), qPrintable(key + u": "_s + text));
            // The count above would accept a lone %2 or %@, so this makes sure that the one
            // placeholder is the %1 the code fills in.
            if (carriesOne)
                QVERIFY2(text.count(u"%1"_s) == 1, qPrintable(key + u": "_s + text));
        }
    }

    // Catches a table that lrelease dropped, compiled without ids, or that never
    // reached the executable's resources.
    void embeddedTableMatchesFile_data() { translationFileIsComplete_data(); }

    // Looks up each text of the source file through the running program and expects the same words
    // back, apart from the two texts that are completed with a setting.
    void embeddedTableMatchesFile()
    {
        QFETCH(QString, language);
        // Checked first so that a missing resource fails with a clear cause, not as a text
        // mismatch further down.
        QVERIFY(QFile::exists(u":/i18n/zelvane_%1.qm"_s.arg(language)));
        const TsFile ts = readTsFile(language);
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        storeLanguage(language);
        for (const auto &[key, text] : ts.texts) {
            // Texts filled by the caller must come out of localized() with their %1 still in
            // place. Only the two setting texts are completed here, with the values the program
            // itself reports, so the test holds whatever those settings are.
            QString expected = text;
            if (key == "reseller_ph"_L1)
                expected.replace(u"%1"_s, Endpoints::demoCode());
            else if (key == "privacy_li5"_L1)
                expected.replace(u"%1"_s, Endpoints::contactAddress());
            QCOMPARE(localized(key), expected);
        }
    }

    // Spells out expected texts by hand, so that a wrong wording is caught even when file and
    // embedded table agree with each other.
    void textsAsGiven_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Adds one case and names it after language and key, for example "es favorites", so a
        // failure can be found without counting rows.
        const auto row = [](const char *language, const char *key, const QString &expected) {
            QTest::addRow("%s %s", language, key) << QString::fromLatin1(language)
                                                  << QString::fromLatin1(key) << expected;
        };
        row("es", "favorites", u"★ Favoritos"_s);
        row("en", "favorites", u"★ Favorites"_s);
        row("es", "connecting", u"Conectando…"_s);
        row("en", "loading", u"Loading…"_s);
        row("es", "resume_title", u"¿Continuar viendo?"_s);
        row("es", "sport_live_badge", u"🔴 LIVE"_s);
        row("es", "expiry_warn_msg_body",
            u"Tu acceso expirará en %1 días. Renueva a tiempo para no interrumpir el servicio."_s);
        row("en", "reconnecting_attempt", u"Reconnecting… attempt %1"_s);
        row("es", "privacy_updated", u"Última actualización: 4 octubre 2026"_s);
        row("en", "privacy_li3",
            u"Network access is required to load your Live / VOD / Series catalog, play streams from your provider, and load reseller branding."_s);
        row("es", "pin_short", u"El PIN debe tener 4 dígitos."_s);
        row("en", "subs_off", u"Off"_s);
        row("es", "refresh", u"Actualizar catálogo"_s);
        row("en", "exit", u"Quit"_s);

        // The rows given for every language.
        const QStringList languages = Localization::supportedLanguages();
        // The texts are matched to languages by position, in the order es, en, ro, de, hu, fr, it,
        // pt. For sign_in, index 3 is "Anmelden" and belongs to "de". A new language needs a text
        // at its place in each of these lists.
        const std::pair<const char *, QStringList> everyLanguage[] = {
            {"sign_in", {u"Iniciar sesión"_s, u"Sign in"_s, u"Autentificare"_s, u"Anmelden"_s,
                         u"Bejelentkezés"_s, u"Connexion"_s, u"Accedi"_s, u"Iniciar sessão"_s}},
            {"login_connect_fail",
             {u"No se pudo conectar. Revisa el servidor."_s, u"Could not connect. Check the server."_s,
              u"Nu s-a putut conecta. Verifică serverul."_s, u"Verbindung fehlgeschlagen. Server prüfen."_s,
              u"Nem sikerült csatlakozni. Ellenőrizd a szervert."_s, u"Connexion impossible. Vérifie le serveur."_s,
              u"Connessione non riuscita. Controlla il server."_s, u"Não foi possível ligar. Verifica o servidor."_s}},
            {"live_tv", {u"LIVE TV"_s, u"LIVE TV"_s, u"TV LIVE"_s, u"LIVE TV"_s, u"ÉLŐ TV"_s,
                         u"LIVE TV"_s, u"LIVE TV"_s, u"TV AO VIVO"_s}},
            {"favorites", {u"★ Favoritos"_s, u"★ Favorites"_s, u"★ Favorite"_s, u"★ Favoriten"_s,
                           u"★ Kedvencek"_s, u"★ Favoris"_s, u"★ Preferiti"_s, u"★ Favoritos"_s}},
            {"expiry_warn_badge_days",
             {u"%1 días restantes"_s, u"%1 days left"_s, u"%1 zile rămase"_s, u"Noch %1 Tage"_s,
              u"%1 nap van hátra"_s, u"%1 jours restants"_s, u"%1 giorni restanti"_s, u"%1 dias restantes"_s}},
            {"connecting", {u"Conectando…"_s, u"Connecting…"_s, u"Se conectează…"_s, u"Verbinden…"_s,
                            u"Csatlakozás…"_s, u"Connexion…"_s, u"Connessione…"_s, u"A ligar…"_s}},
            {"privacy_updated",
             {u"Última actualización: 4 octubre 2026"_s, u"Last updated: 4 October 2026"_s,
              u"Ultima actualizare: 4 octombrie 2026"_s, u"Stand: 4. Oktober 2026"_s,
              u"Frissítve: 2026. október 4."_s, u"Dernière mise à jour : 4 octobre 2026"_s,
              u"Ultimo aggiornamento: 4 ottobre 2026"_s, u"Última atualização: 4 de outubro de 2026"_s}},
            {"reconnecting_attempt",
             {u"Reconectando… intento %1"_s, u"Reconnecting… attempt %1"_s,
              u"Se reconectează… încercarea %1"_s, u"Verbindung wird wiederhergestellt… Versuch %1"_s,
              u"Újracsatlakozás… %1. kísérlet"_s, u"Reconnexion… tentative %1"_s,
              u"Riconnessione… tentativo %1"_s, u"A religar… tentativa %1"_s}},
            {"pin_short",
             {u"El PIN debe tener 4 dígitos."_s, u"PIN must be 4 digits."_s,
              u"PIN-ul trebuie să aibă 4 cifre."_s, u"PIN muss 4 Ziffern haben."_s,
              u"A PIN 4 számjegyű legyen."_s, u"Le PIN doit avoir 4 chiffres."_s,
              u"Il PIN deve avere 4 cifre."_s, u"O PIN deve ter 4 dígitos."_s}},
        };
        for (const auto &[key, texts] : everyLanguage) {
            // The bound is the number of languages, not of texts, so a list that is too short
            // would be indexed past its end. supportedLanguagesInListOrder() pins the order this
            // pairing relies on.
            for (qsizetype i = 0; i < languages.size(); ++i)
                row(qPrintable(languages[i]), key, texts[i]);
        }

        // Names and short labels that must stay untranslated; each is checked in all languages, so
        // a translator's well-meant change shows up.
        const std::pair<const char *, QString> sameEverywhere[] = {
            {"app_name", u"Zelvane"_s}, {"ok", u"OK"_s}, {"pin", u"PIN"_s},
            {"contact_whatsapp", u"WhatsApp"_s}, {"contact_telegram", u"Telegram"_s},
            {"format_auto", u"Auto (TS/HLS)"_s}, {"sport_live_badge", u"🔴 LIVE"_s},
            {"theme_classic", u"Classic"_s}, {"theme_movie", u"Movie UI"_s},
            {"theme_portal", u"Portal UI"_s},
        };
        for (const auto &[key, text] : sameEverywhere) {
            for (const QString &language : languages)
                row(qPrintable(language), key, text);
        }
    }

    void textsAsGiven()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(inLanguage(language, key), expected);
    }

    // Covers how the stored choice, the system languages and the fallback rank. A stored value
    // decides alone, even if it is unusable; the system is asked only when nothing is stored;
    // Spanish is the last resort.
    void languageChoice_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QVariant none;
        const QString signIn = u"sign_in"_s;
        QTest::newRow("nothing stored, system German") << none << QStringList{u"de-DE"_s} << signIn << u"Anmelden"_s;
        QTest::newRow("nothing stored, system Japanese") << none << QStringList{u"ja_JP"_s} << signIn << u"Iniciar sesión"_s;
        // The region is ignored, so Brazilian Portuguese gets the one Portuguese table. English in
        // second place shows that the first entry was matched and not skipped.
        QTest::newRow("nothing stored, Brazilian Portuguese") << none << QStringList{u"pt-BR"_s, u"en-US"_s} << signIn << u"Iniciar sessão"_s;
        // German is supported but second. The list is not searched for the first usable entry: an
        // unsupported first language leads straight to Spanish.
        QTest::newRow("nothing stored, only first system language counts") << none << QStringList{u"ja"_s, u"de"_s} << signIn << u"Iniciar sesión"_s;
        QTest::newRow("nothing stored, C locale") << none << QStringList{u"C"_s} << signIn << u"Iniciar sesión"_s;
        QTest::newRow("nothing stored, no system language") << none << QStringList{} << signIn << u"Iniciar sesión"_s;
        QTest::newRow("stored choice beats system") << QVariant(u"en"_s) << QStringList{u"de"_s} << signIn << u"Sign in"_s;
        // The unusable code does not reopen the question to the system: falling through to "de"
        // would give "Anmelden", and the row demands the Spanish text.
        QTest::newRow("stored unsupported code") << QVariant(u"xx"_s) << QStringList{u"de"_s} << signIn << u"Iniciar sesión"_s;
        QTest::newRow("stored unsupported code, other key") << QVariant(u"xx"_s) << QStringList{u"fr"_s} << u"subs_off"_s << u"Sin subtítulos"_s;
        // An empty code counts as a stored, unsupported choice, so the German system is not
        // consulted. Compare the rows with none, where the preference is absent.
        QTest::newRow("stored empty code") << QVariant(QString()) << QStringList{u"de"_s} << signIn << u"Iniciar sesión"_s;
        // Codes are matched with case. Folding "EN", or falling back to the English system, would
        // both give "Sign in", so the Spanish result rules out both.
        QTest::newRow("stored code compared exactly") << QVariant(u"EN"_s) << QStringList{u"en"_s} << signIn << u"Iniciar sesión"_s;
        // A key without a text comes back unchanged, which makes a typing error visible on screen
        // instead of leaving a blank.
        QTest::newRow("unknown key, German stored") << QVariant(u"de"_s) << QStringList{} << u"no_such_key"_s << u"no_such_key"_s;
        // The key is an English text that does exist. It must come back only because it is unknown
        // as an id, so lookups go by id and not by wording.
        QTest::newRow("unknown key, unsupported stored") << QVariant(u"xx"_s) << QStringList{} << u"Sign in"_s << u"Sign in"_s;
        QTest::newRow("unknown key, nothing stored") << none << QStringList{u"fr"_s} << u"no_such_key"_s << u"no_such_key"_s;
        QTest::newRow("empty key") << QVariant(u"de"_s) << QStringList{} << QString() << QString();
    }

    void languageChoice()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, system);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Both inputs are put in place before the lookup, as the result depends on the pair:
        // override first or preference first makes no difference to the expected text.
        Localization::overrideSystemLocales(system);
        storeLanguage(stored);
        QCOMPARE(localized(key), expected);
    }

    // Covers the mapping from a system locale name to a table code. Hyphen and underscore forms
    // are both accepted, and the part before them decides.
    void systemLanguage_data()
    {
        QTest::addColumn<QStringList>("locales");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German of Austria") << QStringList{u"de-AT"_s} << u"de"_s;
        QTest::newRow("Portuguese of Brazil") << QStringList{u"pt_BR"_s} << u"pt"_s;
        QTest::newRow("Hungarian") << QStringList{u"hu"_s} << u"hu"_s;
        QTest::newRow("Romanian") << QStringList{u"ro_RO"_s} << u"ro"_s;
        QTest::newRow("English of Britain") << QStringList{u"en-GB"_s, u"fr"_s} << u"en"_s;
        QTest::newRow("Japanese") << QStringList{u"ja-JP"_s} << u"es"_s;
        // The region is Spain but the language is not Spanish. The row ends at "es" through the
        // general fallback, just like Japanese.
        QTest::newRow("Catalan") << QStringList{u"ca-ES"_s} << u"es"_s;
        QTest::newRow("C locale") << QStringList{u"C"_s} << u"es"_s;
        QTest::newRow("nonsense") << QStringList{u"xx-YY"_s} << u"es"_s;
        // A list holding one empty name differs from an empty list in the next row; both must be
        // survived and give Spanish.
        QTest::newRow("empty name") << QStringList{QString()} << u"es"_s;
        QTest::newRow("empty list") << QStringList{} << u"es"_s;
    }

    void systemLanguage()
    {
        QFETCH(QStringList, locales);
        QFETCH(QString, expected);
        Localization::overrideSystemLocales(locales);
        // The leading :: is needed because this test function has the same name and would hide the
        // free function inside the class.
        QCOMPARE(::systemLanguage(), expected);
    }

    // Runs against the real locale of the machine, which is unknown here, so it can only ask that
    // the answer is one of the supported codes. It relies on cleanup() having dropped earlier
    // overrides.
    void systemLanguageIsSupportedWithoutOverride()
    {
        QVERIFY(Localization::supportedLanguages().contains(::systemLanguage()));
    }

    // Switches language several times within one test, so a table or choice kept from an earlier
    // lookup would show up as the wrong text.
    void newChoiceAppliesToNextLookup()
    {
        // Italian appears in none of the stored choices, so "Accedi" at the end can only come from
        // the system language.
        Localization::overrideSystemLocales(QStringList{u"it"_s});
        QCOMPARE(inLanguage(u"de"_s, u"sign_in"_s), u"Anmelden"_s);
        QCOMPARE(inLanguage(u"fr"_s, u"sign_in"_s), u"Connexion"_s);
        // An empty code is still a choice and gives Spanish; only the removal on the next line
        // hands the decision to the system.
        QCOMPARE(inLanguage(QString(), u"sign_in"_s), u"Iniciar sesión"_s);
        storeLanguage(QVariant());
        QCOMPARE(localized(u"sign_in"_s), u"Accedi"_s);
    }

    // Another thread must see the choice just made on the main thread, unsaved.
    void lookupFromWorkerThread()
    {
        // result() waits for the lookup to finish, so the next storeLanguage() cannot overlap with
        // it and each comparison belongs to the choice made just before.
        const auto onWorker = [] {
            return QtConcurrent::run([] { return localized(u"sign_in"_s); }).result();
        };
        storeLanguage(u"hu"_s);
        QCOMPARE(onWorker(), u"Bejelentkezés"_s);
        storeLanguage(u"ro"_s);
        QCOMPARE(onWorker(), u"Autentificare"_s);
    }

    // Each language is named in its own words. Codes that are not in the list, including an empty
    // one and "DE" in capitals, get the Spanish name, in line with the fallback of the lookup.
    void languageNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("es") << u"es"_s << u"Español"_s;
        QTest::newRow("en") << u"en"_s << u"English"_s;
        QTest::newRow("ro") << u"ro"_s << u"Română"_s;
        QTest::newRow("de") << u"de"_s << u"Deutsch"_s;
        QTest::newRow("hu") << u"hu"_s << u"Magyar"_s;
        QTest::newRow("fr") << u"fr"_s << u"Français"_s;
        QTest::newRow("it") << u"it"_s << u"Italiano"_s;
        QTest::newRow("pt") << u"pt"_s << u"Português"_s;
        QTest::newRow("unknown") << u"xx"_s << u"Español"_s;
        QTest::newRow("empty") << QString() << u"Español"_s;
        QTest::newRow("compared exactly") << u"DE"_s << u"Español"_s;
    }

    void languageNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(languageName(code), name);
    }

    void supportedLanguagesInListOrder()
    {
        // The extra parentheses around the list are needed because the preprocessor would split
        // the macro's arguments at the commas inside the braces.
        QCOMPARE(Localization::supportedLanguages(),
                 (QStringList{u"es"_s, u"en"_s, u"ro"_s, u"de"_s, u"hu"_s, u"fr"_s, u"it"_s, u"pt"_s}));
    }

    // Covers localizedFormat(), which looks up a text and puts one value where its %1 stands.
    // Languages place the number differently, so the position has to come from the text.
    void placeholderFilled_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German puts the number in the middle") << u"de"_s << u"expiry_warn_badge_days"_s << u"3"_s << u"Noch 3 Tage"_s;
        QTest::newRow("Hungarian puts it first") << u"hu"_s << u"expiry_warn_badge_days"_s << u"3"_s << u"3 nap van hátra"_s;
        QTest::newRow("Hungarian attempt before its noun") << u"hu"_s << u"reconnecting_attempt"_s << u"2"_s << u"Újracsatlakozás… 2. kísérlet"_s;
        QTest::newRow("Spanish date line") << u"es"_s << u"expiry_warn_date_line"_s << u"31/12/2026"_s << u"Fecha de caducidad: 31/12/2026"_s;
        // The value itself looks like placeholders. It must be inserted once and not scanned
        // again, or a title containing "%1" would be altered.
        QTest::newRow("value kept literally") << u"es"_s << u"resume_msg"_s << u"%1 %2"_s << u"Progreso guardado en %1 %2."_s;
        // With no place to put it, the value is dropped and the text stays as it is; nothing is
        // appended.
        QTest::newRow("text without placeholder") << u"de"_s << u"sign_in"_s << u"7"_s << u"Anmelden"_s;
        QTest::newRow("unknown key") << u"de"_s << u"no_such_key"_s << u"7"_s << u"no_such_key"_s;
    }

    void placeholderFilled()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        storeLanguage(language);
        QCOMPARE(localizedFormat(key, value), expected);
    }

    // Checks the two texts that the lookup completes from settings. The environment variables are
    // changed between lookups, so a value kept from the first call would make the later
    // comparisons fail.
    void settingsCompleteTheirTexts()
    {
        // Compared with the value the program reports instead of a literal, since no override is
        // set yet at this point.
        QCOMPARE(inLanguage(u"es"_s, u"reseller_ph"_s), u"Ej: "_s + Endpoints::demoCode());
        qputenv("ZLV_DEMO_CODE", "4242");
        qputenv("ZLV_CONTACT_ADDRESS", "help@example.test");
        QCOMPARE(inLanguage(u"es"_s, u"reseller_ph"_s), u"Ej: 4242"_s);
        QCOMPARE(inLanguage(u"en"_s, u"reseller_ph"_s), u"e.g. 4242"_s);
        QCOMPARE(inLanguage(u"es"_s, u"privacy_li5"_s),
                 u"Contacto: soporte a través de tu vendedor “Orvelt” / web de la app (Zelvane) · help@example.test"_s);
        // The wording differs by language, so only the fixed parts are checked: the code or
        // address must close the text, and both names must survive translation.
        for (const QString &language : Localization::supportedLanguages()) {
            const QString code = inLanguage(language, u"reseller_ph"_s);
            QVERIFY2(code.endsWith(u" 4242"_s), qPrintable(language + u": "_s + code));
            const QString contact = inLanguage(language, u"privacy_li5"_s);
            QVERIFY2(contact.contains(u"Orvelt"_s) && contact.contains(u"Zelvane"_s)
                         && contact.endsWith(u" · help@example.test"_s),
                     qPrintable(language + u": "_s + contact));
        }
    }
};

// Provides a main() with a core application only, so the test runs on machines without a display.
QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
