#pragma once

#include <functional>

class QObject;
class QQuickItem;
class QQuickWindow;

// One VideoOutput kept for the next player of the first engine: made ahead
// while the app is idle (making the first one loads Qt Multimedia's QML
// types), or left by a player that has gone. A new one also makes a GStreamer
// GL context of its own as it first enters a window, inside Qt's call that
// puts it there: about 100 ms with a software GL. So the first one has that
// context made on a media thread and enters the window, parked, only then; a
// spare that was in the window already skips it too. One per process: the
// app has one window. Main thread only.
namespace SpareVideoOutput {

// The spare, if any, taken by the caller. `inWindowOnly`: only one that is in
// that window already.
[[nodiscard]] QQuickItem *take(const QQuickWindow *window, bool inWindowOnly);

// The first one, readied for the app's window when its graphics are up.
// Announced first, in the turn the media layer is set up: an engine made in
// that turn waits for it rather than make one of its own meanwhile.
void announce();
void make();
// The first one's GL context is under way.
[[nodiscard]] bool readying();

// A new one, in no window yet; null when Qt Multimedia's QML types are missing.
[[nodiscard]] QQuickItem *create();

// A player going down holds one that comes back with give().
void expect();
[[nodiscard]] bool expected();
// Runs `then` at the next give(), unless `context` is gone by then.
void whenGiven(QObject *context, std::function<void()> then);
// Its player is gone by now; null when none comes after all.
void give(QQuickItem *item);

} // namespace SpareVideoOutput
