#pragma once

#include <QQuickImageProvider>
#include <QString>

// The platform symbol names the screens use, mapped to the bundled icon set.
namespace Symbols {
// Resource path of the icon drawn for a symbol name; unknown names get the
// "missing image" icon, so a typo shows instead of leaving a hole.
[[nodiscard]] QString iconPath(const QString &symbol);
// Whether the name is in the table.
[[nodiscard]] bool isKnown(const QString &symbol);
}

// "image://symbol/<name>?color=<#rrggbb>": the icon of a symbol name drawn at the
// requested size in one colour.
class SymbolImageProvider : public QQuickImageProvider
{
public:
    SymbolImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
