#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>

#include <memory>

class MpvHandle;
class MpvBackend;

// Draws the frames of one libmpv handle through mpv's OpenGL render API. The
// render context lives on the render thread (made on the first frame with a
// handle, freed with the renderer); it only shows what the backend plays.
class MpvVideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
public:
    MpvVideoItem(std::shared_ptr<MpvHandle> handle, MpvBackend *backend, QQuickItem *parent);
    Renderer *createRenderer() const override;

    [[nodiscard]] std::shared_ptr<MpvHandle> handle() const { return m_handle; }
    // The handle, once the backend has it (the item may come first).
    void setHandle(std::shared_ptr<MpvHandle> handle);
    [[nodiscard]] QPointer<MpvBackend> backend() const { return m_backend; }

private:
    std::shared_ptr<MpvHandle> m_handle;
    QPointer<MpvBackend> m_backend;
};
