/*
 * Turns the branding and session records into what the settings screen shows: tiles, contact rows,
 * translation keys and display texts. The functions keep no state between calls apart from
 * constant tables and compiled patterns, so equal records, locale and zone give equal results. The
 * table in sections() is the common source for panel names, titles and tile order, and both the
 * lookups and tiles() read it.
 */
#include "settingsrules.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <cmath>

namespace SettingsRules {

namespace {
const QString emDash = QStringLiteral("\u2014");

// 9999-12-31 23:59:59 UTC: later seconds have no date a user could read.
constexpr double kLastShownSecond = 253402300799.0;
} // namespace

// The order carries meaning: tiles() takes the last entry as the contact tile and lays out the
// others as they stand here, so a new section belongs before contact.
const QList<SectionInfo> &sections()
{
    static const QList<SectionInfo> list{
        {Section::playlist, "playlist", "settings_cat_playlist", "list.bullet.rectangle"},
        {Section::account, "account", "account", "person"},
        {Section::playback, "playback", "playback", "play.circle"},
        {Section::parental, "parental", "parental", "lock"},
        {Section::language, "language", "language", "globe"},
        {Section::session, "session", "tab_session", "trash"},
        {Section::contact, "contact", "contact", "phone"},
    };
    return list;
}

// The match is exact and case-sensitive: "account" finds its section, "Account" gives nullopt.
std::optional<Section> sectionFromName(const QString &name)
{
    for (const SectionInfo &info : sections()) {
        if (name == QLatin1String(info.name))
            return info.section;
    }
    return std::nullopt;
}

QString titleKey(std::optional<Section> section)
{
    if (section) {
        for (const SectionInfo &info : sections()) {
            if (info.section == *section)
                return QLatin1String(info.titleKey);
        }
    }
    // Reached when no section is given, as on the grid itself, or when the table has no entry for
    // it.
    return QStringLiteral("settings");
}

bool hasContactLinks(const std::optional<ResellerBranding> &branding)
{
    if (!branding)
        return false;
    const ResellerLinks &l = branding->links;
    return !l.website.isEmpty() || !l.whatsapp.isEmpty() || !l.telegram.isEmpty() || !l.email.isEmpty()
        || !l.phone.isEmpty();
}

QList<Tile> tiles(const std::optional<ResellerBranding> &branding)
{
    QList<Tile> list;
    const auto tileOf = [](const SectionInfo &info) {
        return Tile{QLatin1String(info.name), QLatin1String(info.titleKey), QLatin1String(info.symbol)};
    };
    // The contact tile leads the grid, and the loop below skips its section so that it can't
    // appear twice. With a link set the list has 1 + 6 + 1 = 8 tiles, without one 7.
    if (hasContactLinks(branding))
        list.append(tileOf(sections().constLast()));
    for (const SectionInfo &info : sections()) {
        if (info.section != Section::contact)
            list.append(tileOf(info));
    }
    // Privacy has no entry in sections(), so its tile is built by hand and closes the grid.
    list.append(Tile{QString(), QStringLiteral("settings_cat_privacy"), QStringLiteral("hand.raised")});
    return list;
}

QString themeKey(const std::optional<ResellerBranding> &branding)
{
    // Missing branding counts as classic, which leaves the switch and meets the return at the end.
    switch (branding ? branding->uiTheme : UITheme::classic) {
    case UITheme::movie:
        return QStringLiteral("theme_movie");
    case UITheme::portal:
        return QStringLiteral("theme_portal");
    case UITheme::classic:
        break;
    }
    return QStringLiteral("theme_classic");
}

QString abbreviatedDateFormat(const QLocale &locale)
{
    // The long form names the weekday and the whole month; drop the one and
    // shorten the other.
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Only runs of three or four d are weekdays; the day number, d or dd, stays. The first
    // alternative takes a leading weekday with the separator after it, the second a later one with
    // the separator before it. "dddd, d MMMM yyyy" becomes "d MMMM yyyy" here and "d MMM yyyy"
    // after the month is shortened.
    static const QRegularExpression weekday(QStringLiteral("^d{3,4}[,.]?\\s*|[,.]?\\s*d{3,4}(?=\\s|$|[,.])"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

QString expiresText(const std::optional<XtreamSession> &session, const QLocale &locale, const QTimeZone &zone)
{
    if (!session || session->expDate.isEmpty())
        return emDash;
    const QString &text = session->expDate;
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (!decimal.match(text).hasMatch())
        return text;
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // Beyond the last day with a four-digit year (or beyond any double, as
    // "1e400") there is no date to show: the text stays as it came.
    if (!ok || !std::isfinite(seconds) || seconds <= 1000000 || seconds > kLastShownSecond)
        return text;
    // The fraction is dropped and the zone decides the day: "1735689600" is 1 January 2025 in UTC
    // but still 31 December 2024 in a zone west of it.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(std::floor(seconds)), zone);
    if (!when.isValid())
        return text;
    return locale.toString(when.date(), abbreviatedDateFormat(locale));
}

QString connectionsText(const std::optional<XtreamSession> &session)
{
    // Without a session the used count reads 0 and the limit is a dash. With one, both parts are
    // joined as stored: "1" and "2" give "1 / 2".
    if (!session)
        return QStringLiteral("0 / ") + emDash;
    return session->activeCons + QStringLiteral(" / ") + session->maxConnections;
}

int visibleLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The finder starts at position 0, so each boundary it reaches ends one cluster. An "e"
    // followed by a combining accent counts once, and an empty text gives 0.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool samePin(const QString &a, const QString &b)
{
    // "é" as one code point and as "e" plus an accent compose to the same text. Case and blanks
    // still make a difference.
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

QList<ContactRow> contactRows(const std::optional<ResellerBranding> &branding)
{
    // No branding means no rows at all; with branding the list holds at least the privacy row
    // added at the end.
    if (!branding)
        return {};
    QList<ContactRow> rows;
    const ResellerLinks &l = branding->links;
    if (!branding->name.isEmpty())
        rows.append({ContactRow::Info, QStringLiteral("app_name"), branding->name});
    if (!l.provider.isEmpty())
        rows.append({ContactRow::Info, QStringLiteral("contact"), l.provider});
    // Only the syntax is tested here; scheme and host are tested by isOpenableLink() when the link
    // is opened.
    if (!l.website.isEmpty() && QUrl(l.website, QUrl::StrictMode).isValid())
        rows.append({ContactRow::Link, QString(), l.website});
    if (!l.whatsapp.isEmpty())
        rows.append({ContactRow::WhatsApp, QString(), l.whatsapp});
    if (!l.telegram.isEmpty())
        rows.append({ContactRow::Telegram, QString(), l.telegram});
    if (!l.email.isEmpty())
        rows.append({ContactRow::Plain, QString(), l.email});
    if (!l.phone.isEmpty())
        rows.append({ContactRow::Plain, QString(), l.phone});
    rows.append({ContactRow::Privacy, QString(), QString()});
    return rows;
}

bool isOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // A host is required too, so a relative address or a bare "https:" is refused along with the
    // other schemes.
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

} // namespace SettingsRules
