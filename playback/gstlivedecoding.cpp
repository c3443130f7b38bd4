/*
 * Hooks GStreamer's deep-element-added signal for the whole process and acts on elements as bins
 * receive them. A uridecodebin added on a thread inside a live scope gets a mark, and video
 * decoders added later below a marked element are set to slice threads. The mark sits on the
 * element, so decoders added from other threads are recognised too. The same hook hands the
 * thread's current PipelineCapture its top-level pipeline.
 */
#include "gstlivedecoding.h"

#include <gst/gst.h>

#include <cstring>
#include <mutex>
#include <utility>

namespace {

thread_local bool startingLive = false;
thread_local PipelineCapture *capturing = nullptr;

constexpr const char *liveMark = "zelvane-live";
// FFmpeg's thread type flags as gst-libav names them: 1 frame, 2 slice.
constexpr int sliceThreads = 2;

// gst_object_get_parent() returns a new reference, so each step of the walk up drops the one it
// held.
bool insideLivePipeline(GstElement *element)
{
    GstObject *parent = gst_object_get_parent(GST_OBJECT(element));
    while (parent) {
        if (g_object_get_data(G_OBJECT(parent), liveMark)) {
            gst_object_unref(parent);
            return true;
        }
        GstObject *next = gst_object_get_parent(parent);
        gst_object_unref(parent);
        parent = next;
    }
    return false;
}

// Each path returns TRUE, because FALSE would remove the emission hook.
gboolean onElementAdded(GSignalInvocationHint *, guint count, const GValue *values, gpointer)
{
    // deep-element-added: (bin, sub_bin, element), emitted on every ancestor
    // of sub_bin; the element is looked at once, on sub_bin's own emission.
    if (count < 3 || g_value_get_object(&values[0]) != g_value_get_object(&values[1]))
        return TRUE;
    auto *element = static_cast<GstElement *>(g_value_get_object(&values[2]));
    if (capturing) {
        auto *bin = static_cast<GstElement *>(g_value_get_object(&values[0]));
        // Only a pipeline without a parent is noted; emissions on nested bins are passed over.
        if (GST_IS_PIPELINE(bin) && !GST_OBJECT_PARENT(bin))
            capturing->note(bin);
    }
    GstElementFactory *factory = element ? gst_element_get_factory(element) : nullptr;
    if (!factory)
        return TRUE;
    if (startingLive && std::strcmp(GST_OBJECT_NAME(factory), "uridecodebin") == 0) {
        g_object_set_data(G_OBJECT(element), liveMark, GINT_TO_POINTER(1));
        return TRUE;
    }
    if (!gst_element_factory_list_is_type(factory, GST_ELEMENT_FACTORY_TYPE_DECODER
                                                       | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO))
        return TRUE;
    // Decoders without a flags-typed thread-type property keep their own threading.
    GParamSpec *threadType = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "thread-type");
    if (!threadType || !G_IS_PARAM_SPEC_FLAGS(threadType) || !insideLivePipeline(element))
        return TRUE;
    g_object_set(element, "thread-type", sliceThreads, nullptr);
    return TRUE;
}

} // namespace

void installLiveDecodingHook()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        const guint signal = g_signal_lookup("deep-element-added", GST_TYPE_BIN);
        if (signal)
            g_signal_add_emission_hook(signal, 0, onElementAdded, nullptr, nullptr);
    });
}

// The saved value lets scopes nest, provided they end in reverse order.
LiveDecodingScope::LiveDecodingScope(bool live)
    : m_previous(startingLive)
{
    startingLive = live;
}

LiveDecodingScope::~LiveDecodingScope()
{
    startingLive = m_previous;
}

PipelineCapture::PipelineCapture()
    : m_previous(capturing)
{
    capturing = this;
}

PipelineCapture::~PipelineCapture()
{
    capturing = m_previous;
    if (m_pipeline)
        gst_object_unref(m_pipeline);
}

void PipelineCapture::note(GstElement *pipeline)
{
    // The first pipeline wins, and the added reference keeps it alive until taken or dropped.
    if (!m_pipeline)
        m_pipeline = static_cast<GstElement *>(gst_object_ref(pipeline));
}

GstElement *PipelineCapture::take()
{
    // Clearing the member leaves the destructor nothing to unref.
    return std::exchange(m_pipeline, nullptr);
}
