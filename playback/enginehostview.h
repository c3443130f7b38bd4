#pragma once

#include "engineoptions.h"
#include "playercoordinator.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Embeds the video of a coordinator's player layer and keeps the layer on the
// given URL and options. Calls with the URL the layer already plays change
// nothing, so bindings may fire as often as they like.
class EngineHostView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The coordinator of the PlayerEngine whose video is shown.
    Q_PROPERTY(PlayerCoordinator *coordinator READ coordinator WRITE setCoordinator NOTIFY coordinatorChanged)
    // The URL to show; empty = nothing.
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    // The options of the current open (handed over with a new URL).
    Q_PROPERTY(EngineOptions options READ options WRITE setOptions NOTIFY optionsChanged)
public:
    explicit EngineHostView(QQuickItem *parent = nullptr);

    [[nodiscard]] PlayerCoordinator *coordinator() const { return m_coordinator; }
    void setCoordinator(PlayerCoordinator *coordinator);
    [[nodiscard]] QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    [[nodiscard]] EngineOptions options() const { return m_options; }
    void setOptions(const EngineOptions &options);

    // Brings the layer and the embedded view in step (what every change does).
    Q_INVOKABLE void refresh();

signals:
    void coordinatorChanged();
    void urlChanged();
    void optionsChanged();
    // After each refresh: the owner applies its aspect again.
    void updated();

protected:
    void classBegin() override;
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    // About to leave the window (taken down for a reload, its screen gone):
    // the player view stays in the window, parked, for the next holder.
    void releaseResources() override;

private:
    void attachPlayerView();

    QPointer<PlayerCoordinator> m_coordinator;
    QUrl m_url;
    EngineOptions m_options;
    bool m_complete = true; // false only while QML is making the item
};
