#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The text of a translation key in the current language, with the Spanish text
// and then the key itself as fallbacks. The current language is the stored
// preference "zlv.lang" when present (used as stored, even when unsupported),
// else systemLanguage(). Safe from any thread.
// "reseller_ph" and "privacy_li5" come back complete: their "%1" is filled here
// with the demo provider code and the contact address (both settings).
[[nodiscard]] QString localized(const QString &key);

// localized(key) with its one "%1" replaced by value (a number of days, a date,
// a time, an attempt count); a text without "%1" comes back unchanged.
[[nodiscard]] QString localizedFormat(const QString &key, const QString &value);

// The user's system language when it is a supported one, else "es".
[[nodiscard]] QString systemLanguage();

// A language's own name for the language list; "Español" for any unknown code.
[[nodiscard]] QString languageName(const QString &code);

namespace Localization {
// The supported language codes, in the order of the settings' language list.
[[nodiscard]] const QStringList &supportedLanguages();

// The first of a preferred-language list ("pt-BR", "de_DE", "C"...) reduced to
// its language code when supported, else "es".
[[nodiscard]] QString languageFromLocales(const QStringList &localeNames);

// Tests: makes systemLanguage() read these locale names instead of the
// system's; std::nullopt (the default) goes back to the system's.
void overrideSystemLocales(const std::optional<QStringList> &localeNames);
}
