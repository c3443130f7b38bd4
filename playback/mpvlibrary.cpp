// libmpv, loaded the first time the second engine makes a player, not at start:
// linked, it brings about 180 libraries (FFmpeg, X11, audio, Lua...) into every
// start although most sessions never leave the first engine.
//
// The functions of libmpv this program calls are defined here and forward to
// the library, opened with dlopen on the first mpv_create(). Without the
// library, mpv_create() gives no handle, which the engine already treats as
// "libmpv failed". A new libmpv call elsewhere needs its line here (the link
// tells: undefined reference).
#include <QLoggingCategory>

#include <mpv/client.h>
#include <mpv/render.h>

#include <dlfcn.h>

#include <type_traits>

Q_LOGGING_CATEGORY(lcMpvLibrary, "zelvane.playback.mpv")

namespace {

// Every entry point used, by name.
#define ZLV_MPV_FUNCTIONS(X)                                                                                        \
    X(mpv_create)                                                                                                   \
    X(mpv_initialize)                                                                                               \
    X(mpv_terminate_destroy)                                                                                        \
    X(mpv_set_option_string)                                                                                        \
    X(mpv_set_property)                                                                                             \
    X(mpv_set_property_string)                                                                                      \
    X(mpv_set_property_async)                                                                                       \
    X(mpv_command_async)                                                                                            \
    X(mpv_get_property)                                                                                             \
    X(mpv_observe_property)                                                                                         \
    X(mpv_command)                                                                                                  \
    X(mpv_request_log_messages)                                                                                     \
    X(mpv_set_wakeup_callback)                                                                                      \
    X(mpv_wait_event)                                                                                               \
    X(mpv_free_node_contents)                                                                                       \
    X(mpv_error_string)                                                                                             \
    X(mpv_render_context_create)                                                                                    \
    X(mpv_render_context_set_update_callback)                                                                       \
    X(mpv_render_context_render)                                                                                    \
    X(mpv_render_context_free)

struct Library
{
#define ZLV_MPV_POINTER(name) decltype(&::name) name = nullptr;
    ZLV_MPV_FUNCTIONS(ZLV_MPV_POINTER)
#undef ZLV_MPV_POINTER
    bool loaded = false;
};

// The library's file name: its major API version is its soname's number.
QByteArray fileName()
{
    return "libmpv.so." + QByteArray::number(qulonglong(MPV_CLIENT_API_VERSION >> 16));
}

Library open()
{
    Library lib;
    // Kept open for the life of the process: handles and threads of it may
    // outlive any one player.
    void *handle = dlopen(fileName().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCWarning(lcMpvLibrary) << "libmpv could not be loaded:" << dlerror();
        return lib;
    }
    bool complete = true;
#define ZLV_MPV_RESOLVE(name)                                                                                      \
    lib.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                          \
    if (!lib.name) {                                                                                                \
        qCWarning(lcMpvLibrary) << "libmpv lacks" << #name;                                                         \
        complete = false;                                                                                           \
    }
    ZLV_MPV_FUNCTIONS(ZLV_MPV_RESOLVE)
#undef ZLV_MPV_RESOLVE
    lib.loaded = complete;
    return lib;
}

// Opened on first use, from whichever thread asks first.
const Library &library()
{
    static const Library lib = open();
    return lib;
}

// Calls the library's function; without the library (never reached once
// mpv_create() gave no handle), an error or nothing.
template <auto Library::*member, typename... Args>
auto forward(Args... args)
{
    using Result = decltype((library().*member)(args...));
    const Library &lib = library();
    if (!lib.loaded) {
        if constexpr (std::is_void_v<Result>)
            return;
        else if constexpr (std::is_integral_v<Result>)
            return Result(MPV_ERROR_UNINITIALIZED);
        else
            return Result{};
    }
    return (lib.*member)(args...);
}

} // namespace

extern "C" {

mpv_handle *mpv_create(void)
{
    return forward<&Library::mpv_create>();
}

int mpv_initialize(mpv_handle *ctx)
{
    return forward<&Library::mpv_initialize>(ctx);
}

void mpv_terminate_destroy(mpv_handle *ctx)
{
    forward<&Library::mpv_terminate_destroy>(ctx);
}

int mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data)
{
    return forward<&Library::mpv_set_option_string>(ctx, name, data);
}

int mpv_set_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    return forward<&Library::mpv_set_property>(ctx, name, format, data);
}

int mpv_set_property_string(mpv_handle *ctx, const char *name, const char *data)
{
    return forward<&Library::mpv_set_property_string>(ctx, name, data);
}

int mpv_set_property_async(mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format, void *data)
{
    return forward<&Library::mpv_set_property_async>(ctx, reply_userdata, name, format, data);
}

int mpv_command_async(mpv_handle *ctx, uint64_t reply_userdata, const char **args)
{
    return forward<&Library::mpv_command_async>(ctx, reply_userdata, args);
}

int mpv_get_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    return forward<&Library::mpv_get_property>(ctx, name, format, data);
}

int mpv_observe_property(mpv_handle *mpv, uint64_t reply_userdata, const char *name, mpv_format format)
{
    return forward<&Library::mpv_observe_property>(mpv, reply_userdata, name, format);
}

int mpv_command(mpv_handle *ctx, const char **args)
{
    return forward<&Library::mpv_command>(ctx, args);
}

int mpv_request_log_messages(mpv_handle *ctx, const char *min_level)
{
    return forward<&Library::mpv_request_log_messages>(ctx, min_level);
}

void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d)
{
    forward<&Library::mpv_set_wakeup_callback>(ctx, cb, d);
}

mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout)
{
    return forward<&Library::mpv_wait_event>(ctx, timeout);
}

void mpv_free_node_contents(mpv_node *node)
{
    forward<&Library::mpv_free_node_contents>(node);
}

const char *mpv_error_string(int error)
{
    const char *text = forward<&Library::mpv_error_string>(error);
    return text ? text : "libmpv is not loaded";
}

int mpv_render_context_create(mpv_render_context **res, mpv_handle *mpv, mpv_render_param *params)
{
    return forward<&Library::mpv_render_context_create>(res, mpv, params);
}

void mpv_render_context_set_update_callback(mpv_render_context *ctx, mpv_render_update_fn callback,
                                            void *callback_ctx)
{
    forward<&Library::mpv_render_context_set_update_callback>(ctx, callback, callback_ctx);
}

int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params)
{
    return forward<&Library::mpv_render_context_render>(ctx, params);
}

void mpv_render_context_free(mpv_render_context *ctx)
{
    forward<&Library::mpv_render_context_free>(ctx);
}

} // extern "C"
