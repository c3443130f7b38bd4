#include "shell.h"

#include "colors.h"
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
    dark.setColor(QPalette::Window, Colors::bg());
    dark.setColor(QPalette::Base, Colors::surface());
    dark.setColor(QPalette::AlternateBase, Colors::surface());
    dark.setColor(QPalette::Button, Colors::surface());
    dark.setColor(QPalette::WindowText, Colors::text());
    dark.setColor(QPalette::Text, Colors::text());
    dark.setColor(QPalette::ButtonText, Colors::text());
    dark.setColor(QPalette::BrightText, Colors::text());
    dark.setColor(QPalette::PlaceholderText, Colors::muted());
    dark.setColor(QPalette::Highlight, Colors::gold());
    // The style draws a highlighted list entry on Light with HighlightedText.
    dark.setColor(QPalette::HighlightedText, Colors::text());
    dark.setColor(QPalette::Mid, Colors::muted());
    dark.setColor(QPalette::Dark, Colors::muted());
    dark.setColor(QPalette::Light, Colors::surface());
    dark.setColor(QPalette::Midlight, Colors::surface());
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
