#pragma once

// Live channels on the first engine start on slice-threaded video decoders.
// Frame threading (FFmpeg's default) holds the first picture back until a
// frame per thread is in flight, which costs every zap tens of milliseconds;
// GStreamer itself drops it only for sources it knows are live, and an HTTP
// or HLS channel is not one to it. Qt Multimedia gives no hold on its
// pipeline, so decoders are reached through a GStreamer hook.

typedef struct _GstElement GstElement;

// Installs the hook once (later calls do nothing).
void installLiveDecodingHook();

// While alive on a thread, records the first top-level pipeline that thread
// builds (a QMediaPlayer's, made meanwhile): Qt Multimedia gives no other
// hold on it, and the player's teardown needs one (see qtmediabackend.cpp).
// Needs the hook installed.
class PipelineCapture
{
public:
    PipelineCapture();
    ~PipelineCapture();
    PipelineCapture(const PipelineCapture &) = delete;
    PipelineCapture &operator=(const PipelineCapture &) = delete;
    // The pipeline, with a reference that passes to the caller; null if none
    // was built.
    [[nodiscard]] GstElement *take();

    // From the hook.
    void note(GstElement *pipeline);

private:
    GstElement *m_pipeline = nullptr;
    PipelineCapture *m_previous;
};

// While alive on a thread, pipelines that thread starts are live ones.
class LiveDecodingScope
{
public:
    explicit LiveDecodingScope(bool live);
    ~LiveDecodingScope();
    LiveDecodingScope(const LiveDecodingScope &) = delete;
    LiveDecodingScope &operator=(const LiveDecodingScope &) = delete;

private:
    bool m_previous;
};
