#pragma once

// Live channels on the first engine start on slice-threaded video decoders.
// Frame threading (FFmpeg's default) holds the first picture back until a
// frame per thread is in flight, which costs every zap tens of milliseconds;
// GStreamer itself drops it only for sources it knows are live, and an HTTP
// or HLS channel is not one to it. Qt Multimedia gives no hold on its
// pipeline, so decoders are reached through a GStreamer hook.

// Installs the hook once (later calls do nothing).
void installLiveDecodingHook();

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
