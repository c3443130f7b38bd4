#include "enginedefaults.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

#include <clocale>

namespace {
EngineDefaults &defaults()
{
    static EngineDefaults value;
    return value;
}
bool configured = false;
}

void configureMediaEngine()
{
    if (configured)
        return;
    configured = true;

    EngineDefaults d;
    d.firstEngine = EngineKind::QtMultimedia;
    d.secondEngine = EngineKind::Mpv;
    d.autoPlay = true;
    d.secondOpen = true;
    d.hardwareDecoding = true;
    d.logLevel = 2;
    defaults() = d;

    // The FFmpeg backend of Qt Multimedia 6.4 crashes on track changes and
    // without an audio device; the backend is chosen when the first
    // multimedia object is made, so this must come before any of them.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // The libmpv video item draws with OpenGL.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    ensureCNumericLocale();
}

const EngineDefaults &engineDefaults()
{
    return defaults();
}

void setEngineDefaultsForTesting(const EngineDefaults &value)
{
    defaults() = value;
}

void ensureCNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
