#include "mpvvideoitem.h"

#include "mpvbackend.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

#include <mpv/render_gl.h>

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    return ctx ? reinterpret_cast<void *>(ctx->getProcAddress(name)) : nullptr;
}

class MpvRenderer : public QQuickFramebufferObject::Renderer
{
public:
    MpvRenderer(std::shared_ptr<MpvHandle> handle, MpvVideoItem *item)
        : m_handle(std::move(handle))
        , m_item(item)
        , m_backend(item->backend())
    {
    }

    ~MpvRenderer() override
    {
        // Render thread, context current: the render context goes before
        // the last reference to the handle.
        if (m_ctx)
            mpv_render_context_free(m_ctx);
    }

    // Colour only: mpv draws flat frames (no depth or stencil buffer to make
    // and clear at each size, a cost the main thread waits for at the sync).
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        return new QOpenGLFramebufferObject(size);
    }

    // GUI thread blocked: the handle may have come since the last frame.
    void synchronize(QQuickFramebufferObject *item) override
    {
        if (!m_handle)
            m_handle = static_cast<MpvVideoItem *>(item)->handle();
    }

    void render() override
    {
        if (!m_handle || (!m_ctx && !createContext()))
            return;
        QOpenGLFramebufferObject *fbo = framebufferObject();
        mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
        int flipY = 0;
        // The scene graph paces the frames: waiting here for a frame's display
        // time would hold the render thread, and the main thread with it.
        int waitForDisplayTime = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &target},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &waitForDisplayTime},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(m_ctx, params);
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    bool createContext()
    {
        mpv_opengl_init_params gl{procAddress, nullptr};
        const char *api = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (mpv_render_context_create(&m_ctx, m_handle->get(), params) < 0) {
            m_ctx = nullptr;
            return false;
        }
        // Called from mpv's threads: only post. The weak pointer is copied
        // (thread-safe) and checked on the main thread, where the item may
        // have gone meanwhile.
        mpv_render_context_set_update_callback(
            m_ctx,
            [](void *data) {
                QPointer<MpvVideoItem> item = *static_cast<QPointer<MpvVideoItem> *>(data);
                QMetaObject::invokeMethod(
                    qApp, [item] { if (item) item->update(); }, Qt::QueuedConnection);
            },
            &m_item);
        if (QPointer<MpvBackend> backend = m_backend)
            QMetaObject::invokeMethod(
                backend.data(), [backend] { if (backend) backend->renderContextReady(); }, Qt::QueuedConnection);
        return true;
    }

    std::shared_ptr<MpvHandle> m_handle;
    QPointer<MpvVideoItem> m_item;
    QPointer<MpvBackend> m_backend;
    mpv_render_context *m_ctx = nullptr;
};

} // namespace

MpvVideoItem::MpvVideoItem(std::shared_ptr<MpvHandle> handle, MpvBackend *backend, QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    , m_handle(std::move(handle))
    , m_backend(backend)
{
    // mpv renders upright into the framebuffer already.
    setMirrorVertically(false);
}

void MpvVideoItem::setHandle(std::shared_ptr<MpvHandle> handle)
{
    m_handle = std::move(handle);
    update();
}

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    return new MpvRenderer(m_handle, const_cast<MpvVideoItem *>(this));
}
