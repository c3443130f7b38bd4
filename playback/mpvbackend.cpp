#include "mpvbackend.h"

#include "enginedefaults.h"
#include "mpvproperties.h"
#include "mpvtracklist.h"
#include "mpvvideoitem.h"
#include "streamurl.h"

#include "mediathreads.h"
#include "viewparking.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <mpv/client.h>

#include <cmath>

Q_LOGGING_CATEGORY(lcMpv, "zelvane.engine.mpv", QtWarningMsg)

namespace {

// mpv's names of the engine log levels 0..7, and its numbers for them.
const char *mpvLogLevel(int level)
{
    static const char *names[] = {"fatal", "fatal", "error", "warn", "info", "v", "debug", "trace"};
    return names[std::clamp(level, 0, 7)];
}
int mpvLogNumber(int level)
{
    static const int numbers[] = {MPV_LOG_LEVEL_FATAL, MPV_LOG_LEVEL_FATAL, MPV_LOG_LEVEL_ERROR, MPV_LOG_LEVEL_WARN,
                                  MPV_LOG_LEVEL_INFO,  MPV_LOG_LEVEL_V,     MPV_LOG_LEVEL_DEBUG, MPV_LOG_LEVEL_TRACE};
    return numbers[std::clamp(level, 0, 7)];
}
// mpv passes FFmpeg's errors on as warnings: the certificate verdict of its
// TLS layer arrives at that level.
constexpr int kLogAtLeast = 3;

// FFmpeg's TLS layer refused the server's certificate (GnuTLS and OpenSSL
// builds word it differently). The end of the file then only says "loading
// failed", as for a 404.
bool tellsCertificateRefused(const char *prefix, const QString &text)
{
    return qstrcmp(prefix, "ffmpeg") == 0 && text.startsWith(u"tls:")
        && (text.contains(u"certificate failed verification") || text.contains(u"certificate verify failed"));
}

enum Observed : uint64_t {
    ObsPause = 1,
    ObsCacheWait,
    ObsTracks,
    ObsDuration,
    ObsTimePos,
    ObsSeekable,
    ObsFileSize,
    ObsStreamPos
};

// Replies that matter carry their kind in the top byte and the serial of the
// request below it; a reply of an earlier request is dropped.
enum Reply : uint64_t { ReplyIgnored = 0, ReplyLoad = 1, ReplySeek = 2 };
constexpr int kReplyShift = 56;
uint64_t replyTag(Reply kind, quint64 serial)
{
    return (uint64_t(kind) << kReplyShift) | (serial & ((uint64_t(1) << kReplyShift) - 1));
}

// Every request from this thread is asynchronous: while the core opens a
// stream (a slow server, a dead one) it takes requests late, and a
// synchronous one would hold the window until then. mpv copies the value at
// once and keeps the order of requests.
void setAsync(mpv_handle *h, const char *name, const char *value)
{
    mpv_set_property_async(h, ReplyIgnored, name, MPV_FORMAT_STRING, &value);
}

// FFmpeg option values as text, the form mpv's key-value lists take.
QString optionText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

bool nearEnd(double position, double duration)
{
    if (!(duration > 0) || !std::isfinite(duration))
        return true; // a stream without a known end can only be judged by the caller
    const double tolerance = std::max(2.0, duration * 0.01);
    return std::isfinite(position) && position >= duration - tolerance;
}

// Deletes a video item once libmpv has let go of it. Freeing the item's
// render context waits on the render thread, and so the main thread at its
// next frame, until the core has taken its video output down; a core busy
// opening a stream holds that up for a long while. So the item stays parked
// in its window while the core is asked for the null video output, and goes
// once the core says it took it (the old one is gone by then), or after a
// bound.
class MpvViewRetirement : public QObject
{
public:
    static constexpr int kBoundMs = 5000;

    MpvViewRetirement(std::shared_ptr<MpvHandle> handle, QQuickItem *video)
        : QObject(QCoreApplication::instance())
        , m_handle(std::move(handle))
        , m_video(video)
    {
        // Made inside its holder, which owns it as an object too and goes first.
        video->setParent(nullptr);
        ViewParking::park(video);
        mpv_handle *h = m_handle->get();
        // The backend's callback is gone; events now come here.
        mpv_set_wakeup_callback(
            h,
            [](void *ctx) {
                QMetaObject::invokeMethod(static_cast<QObject *>(ctx), [ctx] {
                    static_cast<MpvViewRetirement *>(ctx)->drain();
                }, Qt::QueuedConnection);
            },
            this);
        const char *none = "null";
        mpv_set_property_async(h, kOutputReleased, MpvProperty::videoOutput, MPV_FORMAT_STRING, &none);
        QTimer::singleShot(kBoundMs, this, &MpvViewRetirement::finish);
        drain();
    }
    // Also as the application goes: the item goes then, waiting or not.
    ~MpvViewRetirement() override { release(); }

private:
    static constexpr uint64_t kOutputReleased = 100;

    void drain()
    {
        while (m_handle) {
            const mpv_event *event = mpv_wait_event(m_handle->get(), 0);
            if (event->event_id == MPV_EVENT_NONE)
                return;
            if (event->event_id == MPV_EVENT_SET_PROPERTY_REPLY && event->reply_userdata == kOutputReleased) {
                finish();
                return;
            }
        }
    }
    void finish()
    {
        release();
        deleteLater();
    }
    void release()
    {
        if (!m_handle)
            return;
        // No callback runs once this returns.
        mpv_set_wakeup_callback(m_handle->get(), nullptr, nullptr);
        delete m_video.data();
        m_handle.reset();
    }

    std::shared_ptr<MpvHandle> m_handle;
    QPointer<QQuickItem> m_video;
};

} // namespace

bool isPlaylistUrl(const QUrl &url)
{
    const QString path = url.path().toLower();
    return path.endsWith(u".m3u8") || path.endsWith(u".m3u");
}

std::shared_ptr<MpvHandle> MpvHandle::make()
{
    mpv_handle *h = mpv_create();
    if (!h)
        return nullptr;
    // Owned from here: a failed start is shut down like any other handle.
    std::shared_ptr<MpvHandle> handle(new MpvHandle(h));
    const EngineDefaults &d = engineDefaults();
    mpv_set_option_string(h, MpvProperty::config, "no");
    mpv_set_option_string(h, MpvProperty::terminal, "no");
    mpv_set_option_string(h, MpvProperty::loadScripts, "no");
    mpv_set_option_string(h, MpvProperty::inputDefaultBindings, "no");
    mpv_set_option_string(h, MpvProperty::idle, "yes");
    mpv_set_option_string(h, MpvProperty::keepOpen, "no");
    // Never hand a stream URL (credentials included) to a downloader.
    mpv_set_option_string(h, MpvProperty::ytdl, "no");
    // Off by default in libmpv.
    mpv_set_option_string(h, MpvProperty::tlsVerify, "yes");
    mpv_set_option_string(h, MpvProperty::videoOutput, "null");
    mpv_set_option_string(h, MpvProperty::hwdec, d.hardwareDecoding ? "auto-safe" : "no");
    mpv_set_option_string(h, MpvProperty::cache, "auto");
    // No audio device (a headless machine, a busy device) is no reason to stop.
    mpv_set_option_string(h, MpvProperty::audioFallbackToNull, "yes");
    if (mpv_initialize(h) < 0) {
        qCWarning(lcMpv) << "libmpv failed to initialise";
        return nullptr;
    }
    mpv_request_log_messages(h, mpvLogLevel(std::max(d.logLevel, kLogAtLeast)));
    mpv_observe_property(h, ObsPause, MpvProperty::pause, MPV_FORMAT_FLAG);
    mpv_observe_property(h, ObsCacheWait, MpvProperty::pausedForCache, MPV_FORMAT_FLAG);
    mpv_observe_property(h, ObsTracks, MpvProperty::trackList, MPV_FORMAT_NODE);
    mpv_observe_property(h, ObsDuration, MpvProperty::duration, MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, ObsTimePos, MpvProperty::timePos, MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, ObsSeekable, MpvProperty::seekable, MPV_FORMAT_FLAG);
    mpv_observe_property(h, ObsFileSize, MpvProperty::fileSize, MPV_FORMAT_INT64);
    mpv_observe_property(h, ObsStreamPos, MpvProperty::streamPos, MPV_FORMAT_INT64);
    return handle;
}

MpvHandle::~MpvHandle()
{
    MediaThreads::pool()->start([h = m_handle] { mpv_terminate_destroy(h); });
}

MpvBackend::MpvBackend(QObject *parent)
    : EngineBackend(parent)
{
    // libmpv refuses any other; set here, not on the thread making the handle.
    ensureCNumericLocale();
    auto *making = new QFutureWatcher<std::shared_ptr<MpvHandle>>(this);
    connect(making, &QFutureWatcher<std::shared_ptr<MpvHandle>>::finished, this, [this, making] {
        takeHandle(making->result());
        making->deleteLater();
    });
    making->setFuture(QtConcurrent::run(MediaThreads::pool(), &MpvHandle::make));
}

void MpvBackend::takeHandle(std::shared_ptr<MpvHandle> handle)
{
    m_handlePending = false;
    m_mpv = std::move(handle);
    if (!m_mpv) {
        if (m_loadPending) {
            m_loadPending = false;
            emit failed({-1, QStringLiteral("libmpv is not available")});
        }
        return;
    }
    // The wakeup callback runs on mpv's threads: it only posts the drain.
    mpv_set_wakeup_callback(
        m_mpv->get(),
        [](void *ctx) {
            QMetaObject::invokeMethod(static_cast<MpvBackend *>(ctx), &MpvBackend::drainEvents, Qt::QueuedConnection);
        },
        this);
    setMuted(m_muted);
    setVolume(m_volume);
    setScaling(m_scaling);
    if (m_video)
        m_video->setHandle(m_mpv);
    if (m_loadPending)
        scheduleLoad();
    drainEvents();
}

MpvBackend::~MpvBackend()
{
    if (m_mpv) {
        mpv_set_wakeup_callback(m_mpv->get(), nullptr, nullptr);
        const char *stop[] = {"stop", nullptr};
        mpv_command_async(m_mpv->get(), ReplyIgnored, stop);
    }
    finishSeek(false);
    // The video item holds its own reference; the handle goes with the last.
    // An item in a window may have a render context in use by the core.
    if (m_mpv && m_video && m_video->window())
        new MpvViewRetirement(m_mpv, m_video);
    else
        delete m_video.data();
}

QQuickItem *MpvBackend::createVideoItem(QQuickItem *parent)
{
    if (!m_mpv && !m_handlePending)
        return nullptr;
    if (!m_video) {
        m_video = new MpvVideoItem(m_mpv, this, parent);
        m_video->setSize(parent ? parent->size() : QSizeF());
    }
    return m_video;
}

void MpvBackend::renderContextReady()
{
    m_renderReady = true;
    if (m_loadPending) {
        startLoad();
    } else if (m_mpv) {
        // Playing without a video output so far: switch it on.
        setAsync(m_mpv->get(), MpvProperty::videoOutput, "libmpv");
    }
}

void MpvBackend::setStringProperty(const char *name, const QString &value)
{
    if (m_mpv)
        setAsync(m_mpv->get(), name, value.toUtf8().constData());
}

void MpvBackend::applyOpenOptions(const EngineOptions &o)
{
    mpv_handle *h = m_mpv->get();
    if (o.forwardBufferDuration > 0)
        setStringProperty(MpvProperty::demuxerReadaheadSecs, QString::number(o.forwardBufferDuration));
    if (o.maximumBufferDuration > 0)
        setStringProperty(MpvProperty::cacheSecs, QString::number(o.maximumBufferDuration));
    setStringProperty(MpvProperty::hrSeek, o.accurateSeek ? QStringLiteral("yes") : QStringLiteral("no"));
    setStringProperty(MpvProperty::hwdec, o.hardwareDecoding ? QStringLiteral("auto-safe") : QStringLiteral("no"));
    setStringProperty(MpvProperty::start, o.startTime > 0 ? QString::number(o.startTime) : QStringLiteral("none"));

    // Lists are passed as nodes, so commas and colons in values need no escaping.
    QList<QByteArray> headers;
    for (auto it = o.httpHeaders.cbegin(); it != o.httpHeaders.cend(); ++it)
        headers << (it.key() + QStringLiteral(": ") + it.value()).toUtf8();
    std::vector<mpv_node> headerNodes(headers.size());
    for (int i = 0; i < headers.size(); ++i) {
        headerNodes[i].format = MPV_FORMAT_STRING;
        headerNodes[i].u.string = headers[i].data();
    }
    mpv_node_list headerList{static_cast<int>(headerNodes.size()), headerNodes.data(), nullptr};
    mpv_node headerNode;
    headerNode.format = MPV_FORMAT_NODE_ARRAY;
    headerNode.u.list = &headerList;
    mpv_set_property_async(h, 0, MpvProperty::httpHeaderFields, MPV_FORMAT_NODE, &headerNode);

    // FFmpeg options go to both the stream layer (plain HTTP) and the demuxer
    // (HLS opens its playlists and segments itself).
    // FFmpeg reads every HLS playlist and segment to its end, so
    // "reconnect_at_eof" would re-request each one and wait out the back-off
    // (about 10 s before the first frame): it only applies to plain streams.
    QVariantMap formatOptions = o.formatOptions;
    if (isPlaylistUrl(m_url))
        formatOptions.remove(QStringLiteral("reconnect_at_eof"));
    QList<QByteArray> keys, values;
    for (auto it = formatOptions.cbegin(); it != formatOptions.cend(); ++it) {
        keys << it.key().toUtf8();
        values << optionText(it.value()).toUtf8();
    }
    std::vector<mpv_node> valueNodes(keys.size());
    std::vector<char *> keyPtrs(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        valueNodes[i].format = MPV_FORMAT_STRING;
        valueNodes[i].u.string = values[i].data();
        keyPtrs[i] = keys[i].data();
    }
    mpv_node_list map{static_cast<int>(keys.size()), valueNodes.data(), keyPtrs.data()};
    mpv_node mapNode;
    mapNode.format = MPV_FORMAT_NODE_MAP;
    mapNode.u.list = &map;
    mpv_set_property_async(h, 0, MpvProperty::streamLavfOptions, MPV_FORMAT_NODE, &mapNode);
    mpv_set_property_async(h, 0, MpvProperty::demuxerLavfOptions, MPV_FORMAT_NODE, &mapNode);
    // mpv sets its own "timeout" from network-timeout; keep the two in step.
    const QVariant timeout = o.formatOptions.value(QStringLiteral("timeout"));
    if (timeout.isValid() && timeout.toLongLong() > 0)
        setStringProperty(MpvProperty::networkTimeout, QString::number(timeout.toLongLong() / 1e6));
}

void MpvBackend::open(const QUrl &url, const EngineOptions &options)
{
    if (!m_mpv && !m_handlePending) {
        emit failed({-1, QStringLiteral("libmpv is not available")});
        return;
    }
    m_url = url;
    m_options = options;
    m_loaded = m_started = m_cacheWait = false;
    m_certificateRefused = false;
    m_pendingFailure.reset();
    m_duration = m_position = m_longestDuration = 0;
    m_fileSize = m_bytesRead = 0;
    m_reported = PlayerState::Preparing;
    m_tracks.clear();
    finishSeek(false);
    // The render context must exist before the video output starts, or the
    // stream plays without picture. The layer's view is usually placed on
    // screen right after the open, so look one turn later: an item on screen
    // gets its context within a frame or two (bounded wait); one that is not
    // shown plays without a video output until it is. Without the handle yet,
    // that look comes once it is there.
    m_loadPending = true;
    if (m_mpv)
        scheduleLoad();
}

void MpvBackend::scheduleLoad()
{
    QMetaObject::invokeMethod(this, [this] {
        if (!m_loadPending)
            return;
        if (m_video && m_video->window() && !m_renderReady) {
            m_video->update();
            QTimer::singleShot(1000, this, [this] { if (m_loadPending) startLoad(); });
            return;
        }
        startLoad();
    }, Qt::QueuedConnection);
}

void MpvBackend::startLoad()
{
    m_loadPending = false;
    m_closing = false;
    applyOpenOptions(m_options);
    setAsync(m_mpv->get(), MpvProperty::videoOutput, m_renderReady ? "libmpv" : "null");
    setAsync(m_mpv->get(), MpvProperty::pause, m_wantPlay ? "no" : "yes");
    const QByteArray u = m_url.toString(QUrl::FullyEncoded).toUtf8();
    const char *cmd[] = {"loadfile", u.constData(), "replace", nullptr};
    mpv_command_async(m_mpv->get(), replyTag(ReplyLoad, ++m_loadSerial), cmd);
}

void MpvBackend::close()
{
    m_loadPending = false;
    m_loaded = m_started = false;
    finishSeek(false);
    if (!m_mpv)
        return;
    m_closing = true;
    const char *cmd[] = {"stop", nullptr};
    mpv_command_async(m_mpv->get(), ReplyIgnored, cmd);
}

void MpvBackend::play()
{
    m_wantPlay = true;
    if (m_mpv)
        setAsync(m_mpv->get(), MpvProperty::pause, "no");
}

void MpvBackend::pause()
{
    m_wantPlay = false;
    if (m_mpv)
        setAsync(m_mpv->get(), MpvProperty::pause, "yes");
}

void MpvBackend::setMuted(bool muted)
{
    m_muted = muted;
    if (m_mpv)
        setAsync(m_mpv->get(), MpvProperty::mute, muted ? "yes" : "no");
}

void MpvBackend::setVolume(float volume)
{
    m_volume = volume;
    if (m_mpv)
        setStringProperty(MpvProperty::volume, QString::number(std::clamp(volume, 0.0f, 1.0f) * 100.0f));
}

void MpvBackend::setScaling(VideoScaling scaling)
{
    m_scaling = scaling;
    if (!m_mpv)
        return;
    mpv_handle *h = m_mpv->get();
    setAsync(h, MpvProperty::keepAspect, scaling == VideoScaling::Stretch ? "no" : "yes");
    setAsync(h, MpvProperty::panScan, scaling == VideoScaling::Fill ? "1.0" : "0.0");
}

bool MpvBackend::isMuted() const
{
    if (!m_mpv)
        return m_muted;
    int flag = 0;
    return mpv_get_property(m_mpv->get(), MpvProperty::mute, MPV_FORMAT_FLAG, &flag) >= 0 && flag;
}

VideoScaling MpvBackend::scaling() const
{
    if (!m_mpv)
        return m_scaling;
    int keep = 1;
    double panscan = 0;
    mpv_get_property(m_mpv->get(), MpvProperty::keepAspect, MPV_FORMAT_FLAG, &keep);
    mpv_get_property(m_mpv->get(), MpvProperty::panScan, MPV_FORMAT_DOUBLE, &panscan);
    if (!keep)
        return VideoScaling::Stretch;
    return panscan > 0.5 ? VideoScaling::Fill : VideoScaling::Fit;
}

void MpvBackend::seek(double seconds, bool autoPlay, std::function<void(bool)> done)
{
    finishSeek(false);
    if (!m_mpv || !m_loaded) {
        if (done)
            done(false);
        return;
    }
    m_seekDone = std::move(done);
    m_seekAutoPlay = autoPlay;
    const QByteArray t = QByteArray::number(seconds, 'f', 3);
    const char *cmd[] = {"seek", t.constData(), m_options.accurateSeek ? "absolute+exact" : "absolute+keyframes",
                         nullptr};
    mpv_command_async(m_mpv->get(), replyTag(ReplySeek, ++m_seekSerial), cmd);
}

void MpvBackend::finishSeek(bool landed)
{
    if (auto done = std::exchange(m_seekDone, nullptr))
        done(landed);
}

QList<EngineTrack> MpvBackend::tracks(TrackKind kind) const
{
    QList<EngineTrack> out;
    for (const EngineTrack &t : m_tracks)
        if (t.kind == kind)
            out << t;
    return out;
}

void MpvBackend::select(const EngineTrack &track)
{
    if (!m_mpv || track.kind == TrackKind::Text)
        return;
    mpv_handle *h = m_mpv->get();
    const char *prop = track.kind == TrackKind::Audio ? MpvProperty::audioTrack : MpvProperty::subtitleTrack;
    if (isSelected(track))
        return;
    int64_t id = track.id;
    mpv_set_property_async(h, ReplyIgnored, prop, MPV_FORMAT_INT64, &id);
    // libmpv 0.35 re-reads the stream for a newly chosen track with a seek of
    // its own; when the new decoder asks for data before that seek has run,
    // the request can be lost. With the stream read to its end (a short film,
    // the last minutes of a long one) nothing else wakes the reader, and the
    // picture stands still for good (about one change in a hundred here, more
    // under load). An ordinary seek to where playback is, asked at once, takes
    // its place and always resumes.
    if (m_seekable) {
        const char *cmd[] = {"seek", "0", "relative+exact", nullptr};
        mpv_command_async(h, ReplyIgnored, cmd);
    }
}

// As the track list last told it.
bool MpvBackend::isSelected(const EngineTrack &track) const
{
    return std::any_of(m_tracks.cbegin(), m_tracks.cend(), [&track](const EngineTrack &t) {
        return t.kind == track.kind && t.id == track.id && t.enabled;
    });
}

void MpvBackend::setTrackEnabled(const EngineTrack &track, bool enabled)
{
    if (enabled) {
        select(track);
        return;
    }
    if (!m_mpv || track.kind == TrackKind::Text)
        return;
    const char *prop = track.kind == TrackKind::Audio ? MpvProperty::audioTrack : MpvProperty::subtitleTrack;
    if (isSelected(track))
        setAsync(m_mpv->get(), prop, "no");
}

// A stream that is not seekable gets no duration estimate from mpv: its
// duration is just what was read. There the bytes tell a dropped connection
// from a finished file: the end came before the announced size (both observed).
bool MpvBackend::endedEarlyByBytes() const
{
    return m_fileSize > 0 && m_bytesRead > 0 && m_bytesRead < m_fileSize - std::max<qint64>(65536, m_fileSize / 100);
}

void MpvBackend::report(PlayerState state)
{
    if (state == m_reported)
        return;
    m_reported = state;
    emit stateChanged(state);
}

void MpvBackend::drainEvents()
{
    if (!m_mpv)
        return;
    QPointer<MpvBackend> self(this);
    while (self) {
        mpv_event *event = mpv_wait_event(m_mpv->get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    if (self && m_pendingFailure) {
        EngineError error = *std::exchange(m_pendingFailure, std::nullopt);
        error.secureChannelFailed = m_certificateRefused;
        emit failed(error);
    }
}

void MpvBackend::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_LOG_MESSAGE:
        handleLogMessage(*static_cast<const mpv_event_log_message *>(event.data));
        break;
    case MPV_EVENT_FILE_LOADED:
        if (m_closing)
            break;
        m_loaded = true;
        report(PlayerState::ReadyToPlay);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (!m_loaded)
            break;
        if (m_seekDone) {
            if (m_seekAutoPlay)
                play();
            finishSeek(true);
        }
        m_started = true;
        if (!m_cacheWait)
            report(m_paused ? PlayerState::Paused : PlayerState::BufferFinished);
        break;
    case MPV_EVENT_END_FILE:
        handleEndFile(*static_cast<const mpv_event_end_file *>(event.data));
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event.reply_userdata, *static_cast<const mpv_event_property *>(event.data));
        break;
    case MPV_EVENT_COMMAND_REPLY:
        handleReply(event.reply_userdata, event.error);
        break;
    default:
        break;
    }
}

void MpvBackend::handleReply(uint64_t tag, int error)
{
    const auto kind = Reply(tag >> kReplyShift);
    const quint64 serial = tag & ((uint64_t(1) << kReplyShift) - 1);
    if (error >= 0)
        return;
    if (kind == ReplyLoad && serial == (m_loadSerial & ((uint64_t(1) << kReplyShift) - 1)) && !m_closing)
        emit failed({error, QStringLiteral("the stream could not be opened")});
    else if (kind == ReplySeek && serial == (m_seekSerial & ((uint64_t(1) << kReplyShift) - 1)))
        finishSeek(false);
}

void MpvBackend::handleLogMessage(const mpv_event_log_message &msg)
{
    const QString text = QString::fromUtf8(msg.text).trimmed();
    if (tellsCertificateRefused(msg.prefix, text))
        m_certificateRefused = true;
    if (msg.log_level <= mpvLogNumber(engineDefaults().logLevel))
        qCWarning(lcMpv).noquote() << msg.prefix << redactUrls(text);
}

void MpvBackend::handleEndFile(const mpv_event_end_file &end)
{
    if (end.reason == MPV_END_FILE_REASON_STOP || end.reason == MPV_END_FILE_REASON_QUIT
        || end.reason == MPV_END_FILE_REASON_REDIRECT || m_closing)
        return;
    m_loaded = false;
    finishSeek(false);
    // Output devices that failed to start let playback run on: such an
    // error at the end says nothing about the stream.
    const bool outputError = end.error == MPV_ERROR_AO_INIT_FAILED || end.error == MPV_ERROR_VO_INIT_FAILED;
    if (end.reason == MPV_END_FILE_REASON_ERROR && !outputError) {
        // Told once the queue is drained: mpv hands out log lines only
        // after its events, and the certificate's may still be waiting.
        m_pendingFailure = EngineError{end.error, QString::fromUtf8(mpv_error_string(end.error))};
    } else if (nearEnd(m_position, m_longestDuration) && !endedEarlyByBytes()) {
        emit ended();
    } else {
        // A connection that dies mid-file reads as a normal end to mpv.
        emit failed({MPV_ERROR_LOADING_FAILED, QStringLiteral("the stream ended before its end")});
    }
}

void MpvBackend::handlePropertyChange(uint64_t observed, const mpv_event_property &prop)
{
    switch (observed) {
    case ObsPause:
        if (prop.format == MPV_FORMAT_FLAG) {
            m_paused = *static_cast<int *>(prop.data) != 0;
            if (m_loaded && m_started)
                report(m_paused ? PlayerState::Paused
                                : (m_cacheWait ? PlayerState::Buffering : PlayerState::BufferFinished));
        }
        break;
    case ObsCacheWait:
        if (prop.format == MPV_FORMAT_FLAG) {
            m_cacheWait = *static_cast<int *>(prop.data) != 0;
            if (m_loaded)
                report(m_cacheWait ? PlayerState::Buffering
                                   : (m_paused ? PlayerState::Paused : PlayerState::BufferFinished));
        }
        break;
    case ObsDuration:
        m_duration = prop.format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(prop.data) : 0;
        // At a premature end mpv shrinks an estimated duration to what it
        // read; the end is judged against the longest one it gave.
        if (std::isfinite(m_duration))
            m_longestDuration = std::max(m_longestDuration, m_duration);
        break;
    case ObsTimePos:
        if (prop.format == MPV_FORMAT_DOUBLE)
            m_position = *static_cast<double *>(prop.data);
        break;
    case ObsSeekable:
        m_seekable = prop.format == MPV_FORMAT_FLAG && *static_cast<int *>(prop.data) != 0;
        break;
    case ObsFileSize:
        if (prop.format == MPV_FORMAT_INT64 && *static_cast<int64_t *>(prop.data) > 0)
            m_fileSize = *static_cast<int64_t *>(prop.data);
        break;
    case ObsStreamPos:
        if (prop.format == MPV_FORMAT_INT64)
            m_bytesRead = std::max<qint64>(m_bytesRead, *static_cast<int64_t *>(prop.data));
        break;
    case ObsTracks:
        m_tracks = prop.format == MPV_FORMAT_NODE ? readMpvTrackList(*static_cast<mpv_node *>(prop.data))
                                                  : QList<EngineTrack>();
        emit tracksChanged();
        break;
    }
}

