#include "qtmediabackend.h"

#include "certificatecheck.h"
#include "gstlivedecoding.h"
#include "playerretirement.h"
#include "sparevideooutput.h"
#include "streamurl.h"
#include "tracklanguage.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMediaMetaData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>

Q_LOGGING_CATEGORY(lcQtMedia, "zelvane.engine.qtmedia", QtWarningMsg)

namespace {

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
// How long a new player waits for the video item of one going down. The first
// one, while its GL context is made, it waits for as for the media layer's
// set-up, of which that is the last step.
constexpr int spareWaitMs = 300;

bool needsPrerollWait(const QMediaPlayer *player)
{
    return player->playbackState() == QMediaPlayer::PlayingState && player->videoSink() && player->hasVideo();
}

bool nearEnd(double position, double duration)
{
    if (!(duration > 0) || !std::isfinite(duration))
        return true;
    return position >= duration - std::max(2.0, duration * 0.01);
}

} // namespace

QtMediaBackend::QtMediaBackend(QObject *parent)
    : EngineBackend(parent)
{
    installLiveDecodingHook();
    makePlayer();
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
    QQuickItem *video = m_video;
    // The video item is still the replaced player's: it goes after that one.
    if (m_videoWaitsForRelease && m_pendingRetirement) {
        m_pendingRetirement->adopt(video);
        video = nullptr;
    }
    new PlayerRetirement(takePlayer(), m_audio, video, nullptr);
    delete m_newVideo.data();
}

// A player with its audio output, on the video item when there is one, in
// the sound settings of the one before.
void QtMediaBackend::makePlayer()
{
    const bool muted = m_audio && m_audio->isMuted();
    const float volume = m_audio ? m_audio->volume() : 1.0f;
    const GstPlayer made = makeGstPlayer(this);
    m_player = made.player;
    m_pipeline = made.pipeline;
    m_busMessages = made.busMessages;
    m_audio = new QAudioOutput(this);
    m_audio->setMuted(muted);
    m_audio->setVolume(volume);
    m_player->setAudioOutput(m_audio);
    m_shownFrame = false;
    m_playerFailed = false;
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
    if (m_video && !m_videoWaitsForRelease)
        attachVideo();
}

void QtMediaBackend::attachVideo()
{
    m_player->setVideoOutput(m_video.data());
    if (QVideoSink *sink = m_player->videoSink())
        connect(sink, &QVideoSink::videoFrameChanged, this, &QtMediaBackend::onFrame, Qt::UniqueConnection);
}

// The player cannot be stopped here without a wait (it failed, or has shown
// no frame since its source): a new one takes its place, and the old one goes
// down off this thread. The video item passes to the new player once the old
// one has let go of it; the pending source waits for that.
void QtMediaBackend::replacePlayer()
{
    m_player->disconnect(this);
    if (QVideoSink *sink = m_player->videoSink())
        sink->disconnect(this);
    QAudioOutput *oldAudio = m_audio;
    const GstPlayer old = takePlayer();
    m_prerolling = false;
    m_settleTimer.stop();
    m_videoWaitsForRelease = m_video != nullptr;
    // Until the old player lets go of it, the item would show that player's
    // frames (a stalled stream may yet send some).
    if (m_video)
        m_video->setVisible(false);
    // Made first: it takes the sound settings of the old one, which goes muted.
    makePlayer();
    QPointer<QtMediaBackend> self(this);
    m_pendingRetirement = new PlayerRetirement(old, oldAudio, nullptr, [self] {
        if (!self || !self->m_videoWaitsForRelease)
            return;
        self->m_videoWaitsForRelease = false;
        if (self->m_video) {
            // Not the old stream's last picture either.
            if (auto *sink = self->m_video->property("videoSink").value<QVideoSink *>())
                sink->setVideoFrame(QVideoFrame());
            self->m_video->setVisible(true);
            self->attachVideo();
        }
        if (self->m_sourcePending)
            self->applySource();
    });
}

// The player, its pipeline and its message receivers, handed to a retirement.
GstPlayer QtMediaBackend::takePlayer()
{
    return {m_player, std::exchange(m_pipeline, nullptr), std::exchange(m_busMessages, {})};
}

QQuickItem *QtMediaBackend::createVideoItem(QQuickItem *parent)
{
    if (m_video || m_videoHolder || !parent)
        return m_video;
    m_videoHolder = parent;
    connect(parent, &QQuickItem::windowChanged, this, &QtMediaBackend::placeVideoItem);
    m_videoTimer.setSingleShot(true);
    connect(&m_videoTimer, &QTimer::timeout, this, &QtMediaBackend::runVideoStep);
    placeVideoItem();
    // A holder that gets no window soon has its item all the same.
    if (!m_video && !m_videoTimer.isActive())
        afterNextFrame([this] { makeVideoItem(); });
    return m_video;
}

void QtMediaBackend::prepareVideoOutput()
{
    SpareVideoOutput::announce();
    // The making needs this thread: a turn of its own.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &SpareVideoOutput::make, Qt::QueuedConnection);
}

// The video item joins its holder once that is in a window: a spare in that
// window at once. Otherwise each costly step of its making (see
// SpareVideoOutput) comes after a frame of the window, a turn of its own,
// rather than adding to the turn that opened the screen.
void QtMediaBackend::placeVideoItem()
{
    QQuickWindow *window = m_videoHolder ? m_videoHolder->window() : nullptr;
    if (m_video || !window)
        return;
    if (QQuickItem *spare = SpareVideoOutput::take(window, true)) {
        adoptVideoItem(spare);
        return;
    }
    makeVideoItemAfterFrame();
}

void QtMediaBackend::makeVideoItemAfterFrame()
{
    afterNextFrame([this] { makeVideoItem(); });
}

// Once the holder's window has drawn its next frame; a window that draws
// nothing, or no window, holds the step back only so long.
void QtMediaBackend::afterNextFrame(std::function<void()> step)
{
    disconnect(m_afterFrame);
    m_videoStep = std::move(step);
    if (QQuickWindow *window = m_videoHolder ? m_videoHolder->window() : nullptr)
        m_afterFrame = connect(window, &QQuickWindow::frameSwapped, this, &QtMediaBackend::runVideoStep,
                               Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    m_videoTimer.start(sinkWindowWaitMs);
}

// Until a player going down, or the media layer's set-up, gives its video item.
void QtMediaBackend::awaitSpare(std::function<void()> step)
{
    disconnect(m_afterFrame);
    m_videoStep = std::move(step);
    if (SpareVideoOutput::readying())
        m_videoTimer.stop();
    else
        m_videoTimer.start(spareWaitMs);
}

void QtMediaBackend::runVideoStep()
{
    m_waitingForSpare = false;
    m_videoTimer.stop();
    disconnect(m_afterFrame);
    if (auto step = std::exchange(m_videoStep, nullptr))
        step();
}

void QtMediaBackend::makeVideoItem()
{
    if (m_video || !m_videoHolder)
        return;
    QQuickItem *item = std::exchange(m_newVideo, nullptr);
    if (!item)
        item = SpareVideoOutput::take(m_videoHolder->window(), false);
    if (!item && SpareVideoOutput::expected() && (!m_awaitedSpare || SpareVideoOutput::readying())) {
        // One is on its way: from a player going down (a screen just left),
        // soon here and without the making, waited for once and bounded; or
        // the first one, from the media layer's set-up, whatever brought this
        // step back (the holder's window changing, say).
        m_awaitedSpare = m_waitingForSpare = true;
        SpareVideoOutput::whenGiven(this, [this] {
            if (m_waitingForSpare)
                runVideoStep();
        });
        awaitSpare([this] { makeVideoItem(); });
        return;
    }
    if (!item) {
        // Made now, placed after another frame.
        m_newVideo = SpareVideoOutput::create();
        if (m_newVideo) {
            makeVideoItemAfterFrame();
            return;
        }
        // Without one the stream plays without a picture.
        m_videoHolder = nullptr;
        if (m_sourcePending)
            applySource();
        return;
    }
    adoptVideoItem(item);
}

void QtMediaBackend::adoptVideoItem(QQuickItem *item)
{
    m_videoTimer.stop();
    disconnect(m_afterFrame);
    m_videoStep = nullptr;
    const bool entersWindow = item->window() != m_videoHolder->window();
    item->setParentItem(m_videoHolder);
    item->setSize(m_videoHolder->size());
    item->setProperty("fillMode", fillMode(m_scaling));
    item->setVisible(true);
    m_video = item;
    if (!m_videoWaitsForRelease)
        attachVideo();
    // A source held back for the item goes now, or after the window's next
    // frame when the item's entry there has just made its GL context.
    const auto applyPending = [this] {
        if (m_sourcePending && !m_prerolling)
            applySource();
    };
    if (entersWindow)
        afterNextFrame(applyPending);
    else
        applyPending();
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
    if (!m_playerFailed && needsPrerollWait(m_player)) {
        m_prerolling = true;
        m_prerollFrame = false;
        m_settleTimer.start(settleBoundMs);
    }
    m_player->pause();
}

void QtMediaBackend::setSourceWhenSettled(const QUrl &url)
{
    // Events of the old stream are dropped from here on (see onStatus).
    m_nextSource = url;
    m_sourcePending = true;
    // Stopping a player that failed, or that has shown nothing of its source
    // yet, would wait for a preroll that may never come.
    if (m_playerFailed || (m_player->playbackState() != QMediaPlayer::StoppedState && !m_shownFrame)) {
        replacePlayer();
        applySource();
        return;
    }
    pauseForPreroll();
    if (!m_prerolling)
        applySource();
}

void QtMediaBackend::onFrame()
{
    m_shownFrame = true;
    if (m_prerolling) {
        m_prerollFrame = true;
        m_settleTimer.start(settleQuietMs);
    }
}

void QtMediaBackend::onSettled()
{
    m_prerolling = false;
    if (!m_sourcePending)
        return;
    // No frame came to preroll the pause: the stream stands still.
    if (!m_prerollFrame)
        replacePlayer();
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
    // The release of the player replaced calls again, and so does the video
    // item once it is placed.
    if (m_videoWaitsForRelease || (m_videoHolder && !m_video && !m_nextSource.isEmpty()))
        return;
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
    m_shownFrame = false;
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
            m_failed = m_playerFailed = true;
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
    if (error != QMediaPlayer::NoError)
        m_playerFailed = true;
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
