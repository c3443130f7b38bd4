/*
 * Registers the bundled font files and answers style names with pixel sizes from a fixed table.
 * Registration needs the application object, and must come before text is laid out in this family.
 */
#include "typography.h"

#include <QFontDatabase>
#include <QHash>

namespace {
const QHash<QString, int> &styleSizes()
{
    static const QHash<QString, int> sizes{
        {QStringLiteral("caption2"), 11},   {QStringLiteral("caption"), 12},
        {QStringLiteral("footnote"), 13},   {QStringLiteral("subheadline"), 14},
        {QStringLiteral("body"), 15},       {QStringLiteral("headline"), 15},
        {QStringLiteral("title3"), 19},     {QStringLiteral("title2"), 21},
        {QStringLiteral("title"), 25},      {QStringLiteral("largeTitle"), 30},
    };
    return sizes;
}

const char *const fontFiles[] = {
    ":/zelvane/fonts/Inter-Regular.otf",
    ":/zelvane/fonts/Inter-SemiBold.otf",
    ":/zelvane/fonts/Inter-Bold.otf",
    ":/zelvane/fonts/Inter-ExtraBold.otf",
};
} // namespace

bool Typography::loadAppFont()
{
    bool ok = true;
    // The load stands before "&& ok" so that one failed file does not stop the rest from being
    // registered.
    for (const char *file : fontFiles)
        ok = QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0 && ok;
    return ok;
}

QString Typography::family()
{
    return QStringLiteral("Inter");
}

int Typography::size(const QString &style)
{
    // Names are case-sensitive: "title" gives 25, while "Title" falls back to body's 15.
    return styleSizes().value(style, styleSizes().value(QStringLiteral("body")));
}

bool Typography::isBold(const QString &style)
{
    return style == QLatin1String("headline");
}
