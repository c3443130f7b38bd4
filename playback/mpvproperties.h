/*
 * Holds the names as compile-time text, with the struct serving only as a scope: it carries no
 * state, and no object of it is needed. libmpv looks these names up at run time, so a misspelt one
 * still compiles and shows up only as an error code from the call that passes it. The text must
 * therefore match mpv's own spelling, whatever the constant is called.
 */
#pragma once

// The libmpv options and properties the second engine sets, reads and
// observes, each name spelt once.
struct MpvProperty
{
    // Set once, before the handle is initialised.
    static constexpr const char *config = "config";
    static constexpr const char *terminal = "terminal";
    static constexpr const char *loadScripts = "load-scripts";
    static constexpr const char *inputDefaultBindings = "input-default-bindings";
    static constexpr const char *idle = "idle";
    static constexpr const char *keepOpen = "keep-open";
    static constexpr const char *ytdl = "ytdl";
    static constexpr const char *tlsVerify = "tls-verify";
    static constexpr const char *cache = "cache";
    static constexpr const char *audioFallbackToNull = "audio-fallback-to-null";

    // Set for each open.
    static constexpr const char *demuxerReadaheadSecs = "demuxer-readahead-secs";
    static constexpr const char *cacheSecs = "cache-secs";
    static constexpr const char *hrSeek = "hr-seek";
    static constexpr const char *hwdec = "hwdec";
    static constexpr const char *start = "start";
    static constexpr const char *httpHeaderFields = "http-header-fields";
    static constexpr const char *streamLavfOptions = "stream-lavf-o";
    static constexpr const char *demuxerLavfOptions = "demuxer-lavf-o";
    static constexpr const char *networkTimeout = "network-timeout";
    static constexpr const char *videoOutput = "vo";

    // Controls.
    static constexpr const char *pause = "pause";
    static constexpr const char *mute = "mute";
    static constexpr const char *volume = "volume";
    static constexpr const char *keepAspect = "keepaspect";
    // Has an effect only while keepaspect is on, since without it the picture is stretched over
    // the whole area.
    static constexpr const char *panScan = "panscan";
    // Takes a track's id as listed in track-list; ids count separately for each type, so audio 1
    // and subtitle 1 can both exist.
    static constexpr const char *audioTrack = "aid";
    static constexpr const char *subtitleTrack = "sid";

    // Read or observed.
    static constexpr const char *pausedForCache = "paused-for-cache";
    static constexpr const char *trackList = "track-list";
    static constexpr const char *duration = "duration";
    static constexpr const char *timePos = "time-pos";
    static constexpr const char *seekable = "seekable";
    static constexpr const char *fileSize = "file-size";
    static constexpr const char *streamPos = "stream-pos";
};
