#include "shell.h"

#include "palette.h"
#include "remoteimage.h"
#include "symbols.h"
#include "typography.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>

namespace Shell {

void setUpApplication()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    if (Typography::loadAppFont()) {
        QFont font(Typography::family());
        font.setPixelSize(Typography::size(QStringLiteral("body")));
        QGuiApplication::setFont(font);
    }

    // A dark look for everything the app does not draw itself (scroll bars, menus).
    QPalette dark;
    dark.setColor(QPalette::Window, Palette::bg());
    dark.setColor(QPalette::Base, Palette::surface());
    dark.setColor(QPalette::AlternateBase, Palette::surface());
    dark.setColor(QPalette::Button, Palette::surface());
    dark.setColor(QPalette::WindowText, Palette::text());
    dark.setColor(QPalette::Text, Palette::text());
    dark.setColor(QPalette::ButtonText, Palette::text());
    dark.setColor(QPalette::BrightText, Palette::text());
    dark.setColor(QPalette::PlaceholderText, Palette::muted());
    dark.setColor(QPalette::Highlight, Palette::gold());
    // The style draws a highlighted list entry on Light with HighlightedText.
    dark.setColor(QPalette::HighlightedText, Palette::text());
    dark.setColor(QPalette::Mid, Palette::muted());
    dark.setColor(QPalette::Dark, Palette::muted());
    dark.setColor(QPalette::Light, Palette::surface());
    dark.setColor(QPalette::Midlight, Palette::surface());
    dark.setColor(QPalette::Shadow, Qt::black);
    QGuiApplication::setPalette(dark);
}

void setUpEngine(QQmlEngine &engine)
{
    // Modules are built into the resources under qrc:/<URI>, which 6.4 does not search.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
    const QString cache =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    QDir().mkpath(cache);
    static RemoteImageNetworkFactory factory(cache);
    engine.setNetworkAccessManagerFactory(&factory);
}

} // namespace Shell
