#include "localization.h"

#include "endpoints.h"
#include "preferences.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QTranslator>

#include <memory>
#include <utility>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcLocalization, "zelvane.core.localization")

const QString kLanguageKey = QStringLiteral("zlv.lang");
const QString kFallbackLanguage = QStringLiteral("es");

// One compiled table per supported language, loaded from the .qm files embedded
// in this library. Built once and read-only afterwards, so lookups from any
// thread need no lock.
class Tables
{
public:
    Tables()
    {
        for (const QString &code : Localization::supportedLanguages()) {
            auto table = std::make_unique<QTranslator>();
            if (!table->load(QStringLiteral(":/i18n/zelvane_%1.qm").arg(code)))
                qCWarning(lcLocalization) << "translation table missing for" << code;
            m_tables.emplace_back(code, std::move(table));
        }
    }

    // Empty when the language has no table or its table lacks the key.
    [[nodiscard]] QString text(const QString &language, const QByteArray &key) const
    {
        for (const auto &[code, table] : m_tables) {
            if (code == language)
                return table->translate(nullptr, key.constData());
        }
        return {};
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QTranslator>>> m_tables;
};

const Tables &tables()
{
    // A function-local static is built exactly once even when the first lookups race.
    static const Tables instance;
    return instance;
}

// Any thread: the store's reads are, and they see unsaved changes too.
QVariant storedLanguage()
{
    return Preferences::store().value(kLanguageKey);
}

QString currentLanguage()
{
    const QVariant stored = storedLanguage();
    return stored.isValid() ? stored.toString() : systemLanguage();
}

QString fillPlaceholder(QString text, const QString &value)
{
    const qsizetype at = text.indexOf(QLatin1StringView("%1"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

// These two texts end in a setting, not in words; filling them on every lookup
// lets a changed setting show at once.
QString withSettings(const QString &key, QString text)
{
    if (key == QLatin1StringView("reseller_ph"))
        return fillPlaceholder(std::move(text), Endpoints::demoCode());
    if (key == QLatin1StringView("privacy_li5"))
        return fillPlaceholder(std::move(text), Endpoints::contactAddress());
    return text;
}

QMutex g_overrideMutex;
std::optional<QStringList> g_overrideLocales;
}

QString localized(const QString &key)
{
    const QByteArray id = key.toUtf8();
    QString text = tables().text(currentLanguage(), id);
    if (text.isEmpty())
        text = tables().text(kFallbackLanguage, id);
    if (text.isEmpty())
        return key;
    return withSettings(key, std::move(text));
}

QString localizedFormat(const QString &key, const QString &value)
{
    return fillPlaceholder(localized(key), value);
}

QString systemLanguage()
{
    {
        QMutexLocker lock(&g_overrideMutex);
        if (g_overrideLocales)
            return Localization::languageFromLocales(*g_overrideLocales);
    }
    // The session's preferred languages (LANGUAGE, LC_MESSAGES, LANG) are fixed
    // for the life of the process.
    static const QString fromSystem =
        Localization::languageFromLocales(QLocale::system().uiLanguages());
    return fromSystem;
}

QString languageName(const QString &code)
{
    static const std::pair<QLatin1StringView, QString> names[] = {
        {QLatin1StringView("en"), QStringLiteral("English")},
        {QLatin1StringView("ro"), QStringLiteral("Română")},
        {QLatin1StringView("de"), QStringLiteral("Deutsch")},
        {QLatin1StringView("hu"), QStringLiteral("Magyar")},
        {QLatin1StringView("fr"), QStringLiteral("Français")},
        {QLatin1StringView("it"), QStringLiteral("Italiano")},
        {QLatin1StringView("pt"), QStringLiteral("Português")},
    };
    for (const auto &[known, name] : names) {
        if (code == known)
            return name;
    }
    return QStringLiteral("Español");
}

namespace Localization {
const QStringList &supportedLanguages()
{
    static const QStringList codes = {
        QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("ro"), QStringLiteral("de"),
        QStringLiteral("hu"), QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("pt"),
    };
    return codes;
}

QString languageFromLocales(const QStringList &localeNames)
{
    if (localeNames.isEmpty())
        return kFallbackLanguage;
    const QLocale::Language language = QLocale(localeNames.constFirst()).language();
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return kFallbackLanguage;
    const QString code = QLocale::languageToCode(language);
    return supportedLanguages().contains(code) ? code : kFallbackLanguage;
}

void overrideSystemLocales(const std::optional<QStringList> &localeNames)
{
    QMutexLocker lock(&g_overrideMutex);
    g_overrideLocales = localeNames;
}
}
