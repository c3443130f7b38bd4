/*
 * Picks a text key by the days left and fills the number or date into the localized text.
 */
#include "expirywarntext.h"

#include "localization.h"

QString ExpiryWarnText::badge(int days, int tick)
{
    Q_UNUSED(tick)
    QString text;
    // Only exactly 0 and 1 have their own wording; a negative count reaches the last branch and is
    // shown as a number.
    if (days == 0)
        text = localized(QStringLiteral("expiry_warn_badge_today"));
    else if (days == 1)
        text = localized(QStringLiteral("expiry_warn_badge_one"));
    else
        text = localizedFormat(QStringLiteral("expiry_warn_badge_days"), QString::number(days));
    // Upper-cased last, so the filled-in text is covered too; toUpper() ignores the locale.
    return text.toUpper();
}

QString ExpiryWarnText::message(int days, int tick)
{
    Q_UNUSED(tick)
    if (days == 0)
        return localized(QStringLiteral("expiry_warn_msg_today_body"));
    if (days == 1)
        return localized(QStringLiteral("expiry_warn_msg_one_body"));
    return localizedFormat(QStringLiteral("expiry_warn_msg_body"), QString::number(days));
}

QString ExpiryWarnText::dateLine(const QString &dateLabel, int tick)
{
    Q_UNUSED(tick)
    return localizedFormat(QStringLiteral("expiry_warn_date_line"), dateLabel);
}
