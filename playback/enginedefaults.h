#pragma once

// Process-wide defaults of the media engine, set once at start-up.

enum class EngineKind {
    QtMultimedia, // QMediaPlayer on the GStreamer backend
    Mpv,          // libmpv (FFmpeg)
};

struct EngineDefaults
{
    EngineKind firstEngine = EngineKind::QtMultimedia;
    EngineKind secondEngine = EngineKind::Mpv; // used after an error of the first
    bool autoPlay = true;                      // a new player layer starts by itself
    bool secondOpen = true;
    bool hardwareDecoding = true;
    // 0 panic, 1 fatal, 2 error, 3 warning, 4 info, 5 verbose, 6 debug, 7 trace.
    int logLevel = 2;
};

// Sets the defaults above and prepares the process for both engines (the
// GStreamer backend of Qt Multimedia, OpenGL for the Qt Quick scene, the C
// numeric locale libmpv needs). Call once, first thing in main(), before the
// QGuiApplication exists; calling it again does nothing.
void configureMediaEngine();

// The defaults in force (the built-in values until configureMediaEngine() ran).
[[nodiscard]] const EngineDefaults &engineDefaults();

// For tests: replace the defaults, e.g. to start on the second engine.
void setEngineDefaultsForTesting(const EngineDefaults &defaults);

// libmpv refuses to run under a numeric locale other than "C", and
// QGuiApplication resets it from the environment: call after it is made (the
// mpv engine also calls it before each handle is created).
void ensureCNumericLocale();
