#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The settings of one open. A fresh object starts from the engine defaults
// (second open, hardware decoding).
struct EngineOptions
{
    Q_GADGET
    QML_VALUE_TYPE(engineOptions)
public:
    EngineOptions();

    // Buffer targets in seconds; 0 = the engine's own choice.
    double forwardBufferDuration = 0;
    double maximumBufferDuration = 0;

    bool secondOpen = true;
    bool hardwareDecoding = true;
    bool accurateSeek = false;
    bool autoPlayAfterSeek = true;
    bool noBufferMode = false;
    bool remoteControlRegistration = false;
    bool windowAutoResize = false;
    // A live channel: the first picture matters more than decoding throughput.
    bool live = false;

    // Where the open starts, in seconds of media time.
    double startTime = 0;

    // Sent with every stream request (playlist and segments included).
    QMap<QString, QString> httpHeaders;
    // FFmpeg format-context options ("reconnect", "timeout", ...); honoured by
    // the libmpv engine.
    QVariantMap formatOptions;

    void appendHttpHeaders(const QMap<QString, QString> &headers);

    friend bool operator==(const EngineOptions &, const EngineOptions &) = default;
};

Q_DECLARE_METATYPE(EngineOptions)
