#pragma once

#include "models.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The rules of the settings screen, as plain functions over the records, so
// they are checked without a window.
namespace SettingsRules {
Q_NAMESPACE
QML_ELEMENT

// The seven panels, in the order of their tiles after the contact tile.
enum class Section { playlist, account, playback, parental, language, session, contact };

struct SectionInfo
{
    Section section;
    const char *name;     // what QML passes around ("playlist", ...)
    const char *titleKey; // header title and tile title
    const char *symbol;
};
[[nodiscard]] const QList<SectionInfo> &sections();
[[nodiscard]] std::optional<Section> sectionFromName(const QString &name);
[[nodiscard]] QString titleKey(std::optional<Section> section);

// One tile of the grid; `section` is empty for the privacy tile.
struct Tile
{
    QString section;
    QString titleKey;
    QString symbol;

    friend bool operator==(const Tile &, const Tile &) = default;
};

// A link text of the branding other than the provider's name is set (blanks
// count as set).
[[nodiscard]] bool hasContactLinks(const std::optional<ResellerBranding> &branding);
[[nodiscard]] QList<Tile> tiles(const std::optional<ResellerBranding> &branding);

// Translation key of the provider's home theme.
[[nodiscard]] QString themeKey(const std::optional<ResellerBranding> &branding);

// The account's expiry as the settings show it: Unix seconds (a plain decimal
// number above 1,000,000) as an abbreviated date, any other text unchanged, an
// em dash for none.
[[nodiscard]] QString expiresText(const std::optional<XtreamSession> &session, const QLocale &locale = QLocale(),
                                  const QTimeZone &zone = QTimeZone::systemTimeZone());
// The locale's date without weekday and with the month abbreviated.
[[nodiscard]] QString abbreviatedDateFormat(const QLocale &locale);
[[nodiscard]] QString connectionsText(const std::optional<XtreamSession> &session);

// Characters as a user sees them (grapheme clusters).
[[nodiscard]] int visibleLength(const QString &text);
// Equal as texts: canonically equivalent forms are the same PIN.
[[nodiscard]] bool samePin(const QString &a, const QString &b);

// What a row of the contact panel shows; the screen draws each kind its own way.
enum class ContactKind { Info, Link, WhatsApp, Telegram, Plain, Privacy };
Q_ENUM_NS(ContactKind)

// One row of the contact panel.
struct ContactRow
{
    using Kind = ContactKind;
    using enum ContactKind;
    Kind kind;
    QString labelKey; // Info rows: the translation key of the label
    QString value;    // the provider's text as stored

    friend bool operator==(const ContactRow &, const ContactRow &) = default;
};
[[nodiscard]] QList<ContactRow> contactRows(const std::optional<ResellerBranding> &branding);

// A link the screen may hand to the system: http and https only.
[[nodiscard]] bool isOpenableLink(const QUrl &url);

} // namespace SettingsRules
