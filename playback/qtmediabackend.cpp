#include "qtmediabackend.h"

#include "certificatecheck.h"
#include "gstlivedecoding.h"
#include "streamurl.h"
#include "tracklanguage.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMediaMetaData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QVideoSink>

#include <cmath>

Q_LOGGING_CATEGORY(lcQtMedia, "zelvane.engine.qtmedia", QtWarningMsg)

namespace {

// VideoOutput is a QML type; it is made through a small engine of our own
// (it needs nothing from the scene's context).
QQmlEngine *componentEngine()
{
    static QPointer<QQmlEngine> engine;
    if (!engine)
        engine = new QQmlEngine(QCoreApplication::instance());
    return engine;
}

int fillMode(VideoScaling scaling)
{
    // VideoOutput.FillMode: Stretch 0, PreserveAspectFit 1, PreserveAspectCrop 2.
    switch (scaling) {
    case VideoScaling::Stretch: return 0;
    case VideoScaling::Fill: return 2;
    case VideoScaling::Fit: break;
    }
    return 1;
}

// The longest wait for a paused video sink to preroll. A playing sink mostly
// holds its next frame already; a stream that sends nothing more is switched
// anyway (Qt then waits up to a second for it, as it always did).
constexpr int settleBoundMs = 150;
// After a frame, the pause counts as settled when no other frame follows this
// soon: a frame already on its way when the pause came is not the preroll.
constexpr int settleQuietMs = 5;

// How long a source waits for a new video item's first render: an item made
// for the screen is put in its window at once and renders at the next frame;
// one kept out of any window never renders.
constexpr int sinkWindowWaitMs = 100;
constexpr int sinkRenderWaitMs = 2000;
constexpr int sinkPollMs = 5;

bool needsPrerollWait(const QMediaPlayer *player)
{
    return player->playbackState() == QMediaPlayer::PlayingState && player->videoSink() && player->hasVideo();
}

// Owns a player taken out of service until its video sink has prerolled, then
// deletes it (the player first: it holds the audio output and the sink).
class PlayerReaper : public QObject
{
public:
    PlayerReaper(QMediaPlayer *player, QAudioOutput *audio, QQuickItem *video)
        : QObject(QCoreApplication::instance())
        , m_player(player)
        , m_audio(audio)
        , m_video(video)
    {
        m_player->setParent(this);
        m_audio->setParent(this);
        if (m_video) {
            m_video->setVisible(false);
            m_video->setParentItem(nullptr);
        }
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &QObject::deleteLater);
        if (QVideoSink *sink = m_player->videoSink())
            connect(sink, &QVideoSink::videoFrameChanged, this, [this] { m_timer.start(settleQuietMs); });
        m_timer.start(settleBoundMs);
        m_player->pause();
    }
    ~PlayerReaper() override
    {
        delete m_player.data();
        delete m_audio.data();
        delete m_video.data();
    }

private:
    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_audio;
    QPointer<QQuickItem> m_video;
    QTimer m_timer;
};

bool nearEnd(double position, double duration)
{
    if (!(duration > 0) || !std::isfinite(duration))
        return true;
    return position >= duration - std::max(2.0, duration * 0.01);
}

} // namespace

QtMediaBackend::QtMediaBackend(QObject *parent)
    : EngineBackend(parent)
    , m_player(new QMediaPlayer(this))
    , m_audio(new QAudioOutput(this))
{
    installLiveDecodingHook();
    m_player->setAudioOutput(m_audio);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtMediaBackend::onStatus);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &QtMediaBackend::onPlaybackState);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &QtMediaBackend::onError);
    connect(m_player, &QMediaPlayer::tracksChanged, this, &EngineBackend::tracksChanged);
    connect(m_player, &QMediaPlayer::seekableChanged, this, [this](bool seekable) {
        if (seekable)
            applyStartTime();
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        m_longestDuration = std::max(m_longestDuration, ms / 1000.0);
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        m_lastPosition = ms / 1000.0;
        if (m_seekDone && std::abs(m_lastPosition - m_seekTarget) < 1.5)
            finishSeek(true);
    });
    m_settleTimer.setSingleShot(true);
    connect(&m_settleTimer, &QTimer::timeout, this, &QtMediaBackend::onSettled);
    m_sinkPoll.setInterval(sinkPollMs);
    connect(&m_sinkPoll, &QTimer::timeout, this, [this] {
        if (m_sourcePending && !m_prerolling)
            applySource();
        else
            m_sinkPoll.stop();
    });
}

QtMediaBackend::~QtMediaBackend()
{
    finishSeek(false);
    m_player->disconnect(this);
    if (m_prerolling || needsPrerollWait(m_player)) {
        new PlayerReaper(m_player, m_audio, m_video);
        return;
    }
    m_player->stop();
    delete m_video.data();
}

QQuickItem *QtMediaBackend::createVideoItem(QQuickItem *parent)
{
    if (m_video)
        return m_video;
    QQmlComponent component(componentEngine());
    component.setData("import QtMultimedia\nVideoOutput {}\n", QUrl());
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        qCWarning(lcQtMedia) << "VideoOutput unavailable:" << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(parent);
    if (parent)
        item->setSize(parent->size());
    item->setProperty("fillMode", fillMode(m_scaling));
    m_video = item;
    m_player->setVideoOutput(item);
    if (QVideoSink *sink = m_player->videoSink())
        connect(sink, &QVideoSink::videoFrameChanged, this, &QtMediaBackend::onFrame);
    return item;
}

void QtMediaBackend::setScaling(VideoScaling scaling)
{
    m_scaling = scaling;
    if (m_video)
        m_video->setProperty("fillMode", fillMode(scaling));
}

bool QtMediaBackend::isMuted() const
{
    return m_audio->isMuted();
}

VideoScaling QtMediaBackend::scaling() const
{
    if (!m_video)
        return m_scaling;
    switch (m_video->property("fillMode").toInt()) {
    case 0: return VideoScaling::Stretch;
    case 2: return VideoScaling::Fill;
    default: return VideoScaling::Fit;
    }
}

void QtMediaBackend::open(const QUrl &url, const EngineOptions &options)
{
    // Not honoured here: HTTP headers, buffer targets, FFmpeg options and
    // accurate seek (QMediaPlayer offers no way to set them).
    m_options = options;
    ++m_openCount;
    m_loaded = m_started = m_failed = false;
    m_lastPosition = m_longestDuration = 0;
    m_pendingStart = options.startTime > 0 ? options.startTime : 0;
    m_reported = PlayerState::Preparing;
    finishSeek(false);
    setSourceWhenSettled(url);
}

void QtMediaBackend::close()
{
    ++m_openCount;
    finishSeek(false);
    m_loaded = m_started = false;
    setSourceWhenSettled(QUrl());
}

void QtMediaBackend::pauseForPreroll()
{
    if (m_prerolling)
        return;
    // A failed stream sends no more frames to wait for.
    if (!m_failed && needsPrerollWait(m_player)) {
        m_prerolling = true;
        m_settleTimer.start(settleBoundMs);
    }
    m_player->pause();
}

void QtMediaBackend::setSourceWhenSettled(const QUrl &url)
{
    // Events of the old stream are dropped from here on (see onStatus).
    m_nextSource = url;
    m_sourcePending = true;
    pauseForPreroll();
    if (!m_prerolling)
        applySource();
}

void QtMediaBackend::onFrame()
{
    if (m_prerolling)
        m_settleTimer.start(settleQuietMs);
}

void QtMediaBackend::onSettled()
{
    m_prerolling = false;
    if (m_sourcePending)
        applySource();
}

bool QtMediaBackend::videoSinkReady()
{
    const QVideoSink *sink = m_player->videoSink();
    if (!m_video || !sink || sink->rhi())
        return true;
    // Nothing to wait for: a window that is not shown or an item that is not
    // visible does not render, and a software scene graph has no GPU context.
    if (const QQuickWindow *window = m_video->window();
        window && (!window->isExposed() || !m_video->isVisible() || m_video->size().isEmpty()))
        return true;
    if (!QSGRendererInterface::isApiRhiBased(QQuickWindow::graphicsApi()))
        return true;
    if (!m_sinkWait.isValid())
        m_sinkWait.start();
    return m_sinkWait.hasExpired(m_video->window() ? sinkRenderWaitMs : sinkWindowWaitMs);
}

void QtMediaBackend::applySource()
{
    if (!m_nextSource.isEmpty() && !videoSinkReady()) {
        if (!m_sinkPoll.isActive())
            m_sinkPoll.start();
        return;
    }
    m_sinkPoll.stop();
    m_sinkWait.invalidate();
    if (!m_nextSource.isEmpty())
        settleSwappedSink();
    m_sourcePending = false;
    // An open is always a fresh load: the same URL again would only stop.
    if (!m_nextSource.isEmpty() && m_player->source() == m_nextSource)
        m_player->setSource(QUrl());
    const LiveDecodingScope scope(m_options.live);
    m_player->setSource(m_nextSource);
    if (!m_nextSource.isEmpty() && m_wantPlay && !m_failed)
        m_player->play();
}

// Qt 6.4 replaces a VideoOutput's GStreamer sink at the item's first render
// and sends the new sink towards PAUSED on its own, while the player is idle.
// The pipeline then runs to PLAYING without waiting for that sink, which goes
// straight from READY to PLAYING and from then on takes itself for prerolled:
// a pause stops the clock but not the picture, which runs on against the
// system clock. It shows without a sound device: the stand-in audio sink lets
// the pipeline start at once. Detaching the output and attaching it again
// puts the sink back to NULL with its bin, so the first stream brings it up
// and waits for its preroll like any other element.
void QtMediaBackend::settleSwappedSink()
{
    const QVideoSink *sink = m_player->videoSink();
    if (m_sinkSettled || !m_video || !sink || !sink->rhi() || !m_player->source().isEmpty())
        return;
    m_sinkSettled = true;
    m_player->setVideoOutput(nullptr);
    m_player->setVideoOutput(m_video.data());
}

bool QtMediaBackend::isPaused() const
{
    return m_player->playbackState() != QMediaPlayer::PlayingState;
}

double QtMediaBackend::duration() const
{
    return m_player->duration() / 1000.0;
}

double QtMediaBackend::currentTime() const
{
    return m_player->position() / 1000.0;
}

void QtMediaBackend::setMuted(bool muted)
{
    m_audio->setMuted(muted);
}

void QtMediaBackend::setVolume(float volume)
{
    m_audio->setVolume(std::clamp(volume, 0.0f, 1.0f));
}

void QtMediaBackend::play()
{
    m_wantPlay = true;
    if (!m_sourcePending && !m_player->source().isEmpty() && !m_failed)
        m_player->play();
}

void QtMediaBackend::pause()
{
    m_wantPlay = false;
    if (!m_sourcePending)
        pauseForPreroll();
}

void QtMediaBackend::applyStartTime()
{
    if (m_pendingStart > 0 && m_player->isSeekable()) {
        m_player->setPosition(qint64(m_pendingStart * 1000));
        m_pendingStart = 0;
    }
}

void QtMediaBackend::seek(double seconds, bool autoPlay, std::function<void(bool)> done)
{
    finishSeek(false);
    if (!m_loaded || !m_player->isSeekable()) {
        if (done)
            done(false);
        return;
    }
    m_seekDone = std::move(done);
    m_seekTarget = seconds;
    m_seekAutoPlay = autoPlay;
    m_player->setPosition(qint64(seconds * 1000));
    if (autoPlay)
        play();
}

void QtMediaBackend::finishSeek(bool landed)
{
    if (auto done = std::exchange(m_seekDone, nullptr))
        done(landed);
}

QList<EngineTrack> QtMediaBackend::tracks(TrackKind kind) const
{
    QList<EngineTrack> out;
    if (kind == TrackKind::Text)
        return out;
    const bool audio = kind == TrackKind::Audio;
    const QList<QMediaMetaData> list = audio ? m_player->audioTracks() : m_player->subtitleTracks();
    const int active = audio ? m_player->activeAudioTrack() : m_player->activeSubtitleTrack();
    for (int i = 0; i < list.size(); ++i) {
        const QMediaMetaData &md = list[i];
        EngineTrack t;
        t.kind = kind;
        t.id = i;
        t.enabled = i == active;
        const QVariant lang = md.value(QMediaMetaData::Language);
        QString code;
        if (lang.isValid() && lang.value<QLocale::Language>() != QLocale::AnyLanguage)
            code = QLocale::languageToCode(lang.value<QLocale::Language>());
        t.languageName = trackLanguageName(code);
        const QString title = md.stringValue(QMediaMetaData::Title);
        t.name = !title.isEmpty() ? title : (!code.isEmpty() ? code : QStringLiteral("#%1").arg(i + 1));
        out << t;
    }
    return out;
}

void QtMediaBackend::select(const EngineTrack &track)
{
    const qint64 at = m_player->position();
    if (track.kind == TrackKind::Audio)
        m_player->setActiveAudioTrack(track.id);
    else if (track.kind == TrackKind::Subtitle)
        m_player->setActiveSubtitleTrack(track.id);
    else
        return;
    kickAfterTrackChange(at);
}

// Qt 6.4's GStreamer player rewinds to 0 on a track change and then stands
// still while it claims to play: put it back where it was and start it.
void QtMediaBackend::kickAfterTrackChange(qint64 positionMs)
{
    if (m_player->isSeekable())
        m_player->setPosition(positionMs);
    if (m_wantPlay && !m_sourcePending)
        m_player->play();
}

void QtMediaBackend::setTrackEnabled(const EngineTrack &track, bool enabled)
{
    if (enabled) {
        select(track);
        return;
    }
    const qint64 at = m_player->position();
    if (track.kind == TrackKind::Subtitle && m_player->activeSubtitleTrack() == track.id)
        m_player->setActiveSubtitleTrack(-1);
    else if (track.kind == TrackKind::Audio && m_player->activeAudioTrack() == track.id)
        m_player->setActiveAudioTrack(-1);
    else
        return;
    kickAfterTrackChange(at);
}

void QtMediaBackend::report(PlayerState state)
{
    if (state == m_reported)
        return;
    m_reported = state;
    emit stateChanged(state);
}

void QtMediaBackend::onStatus(QMediaPlayer::MediaStatus status)
{
    if (m_failed || m_sourcePending)
        return;
    switch (status) {
    case QMediaPlayer::LoadingMedia:
        report(PlayerState::Preparing);
        break;
    case QMediaPlayer::LoadedMedia:
        m_loaded = true;
        report(PlayerState::ReadyToPlay);
        applyStartTime();
        break;
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::StalledMedia:
        if (!m_loaded) {
            m_loaded = true;
            report(PlayerState::ReadyToPlay);
        }
        report(PlayerState::Buffering);
        break;
    case QMediaPlayer::BufferedMedia:
        if (!m_loaded) {
            m_loaded = true;
            report(PlayerState::ReadyToPlay);
            applyStartTime();
        }
        m_started = true;
        report(isPaused() ? PlayerState::Paused : PlayerState::BufferFinished);
        break;
    case QMediaPlayer::EndOfMedia: {
        finishSeek(false);
        if (nearEnd(std::max(m_lastPosition, currentTime()), std::max(m_longestDuration, duration()))) {
            emit ended();
        } else {
            // GStreamer ends a dropped connection like a finished file.
            m_failed = true;
            emit failed({int(QMediaPlayer::NetworkError), QStringLiteral("the stream ended before its end")});
        }
        break;
    }
    case QMediaPlayer::InvalidMedia:
        // The error signal carries the reason.
        break;
    case QMediaPlayer::NoMedia:
        break;
    }
}

void QtMediaBackend::onPlaybackState(QMediaPlayer::PlaybackState state)
{
    if (m_failed || !m_loaded || m_sourcePending)
        return;
    if (state == QMediaPlayer::PausedState)
        report(PlayerState::Paused);
    else if (state == QMediaPlayer::PlayingState && m_started
             && m_player->mediaStatus() == QMediaPlayer::BufferedMedia)
        report(PlayerState::BufferFinished);
}

void QtMediaBackend::onError(QMediaPlayer::Error error)
{
    if (error == QMediaPlayer::NoError || m_failed || m_sourcePending)
        return;
    m_failed = true;
    finishSeek(false);
    const QString message = redactUrls(m_player->errorString());
    qCWarning(lcQtMedia).noquote() << "playback error:" << message;
    const QUrl source = m_player->source();
    if (source.scheme() == u"https") {
        // GStreamer words a refused certificate as it words a refused
        // connection ("Internal data stream error."): the handshake alone,
        // made once more, tells them apart. Its answer arrives later, as the
        // queued report below would.
        const quint64 open = m_openCount;
        checkCertificate(source, this, [this, error, message, open](bool refused) {
            if (open == m_openCount)
                emit failed({int(error), message, refused});
        });
        return;
    }
    // Queued: QMediaPlayer must not be reset from inside its own signal.
    QMetaObject::invokeMethod(this, [this, error, message] { emit failed({int(error), message}); },
                              Qt::QueuedConnection);
}
