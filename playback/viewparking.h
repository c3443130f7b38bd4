#pragma once

class QQuickItem;
class QQuickWindow;

// Keeps an engine's video item in its window, hidden, while no screen holds
// it. An engine's video item that leaves its window lets go of what it draws
// with there, and getting it is not free: Qt Multimedia's video sink swaps
// its GStreamer sink (waiting on the playing pipeline, up to 300 ms, for the
// frame the sink hands to this same thread), libmpv frees its render context
// (waiting for the core to take its video output down, a stream open
// included), and coming back makes a new GL context (about 100 ms). So a view
// whose holder goes (a screen left, a host view taken down for a reload) is
// parked in the window instead, and taken from there by the next holder, or
// deleted once its engine has let go of it.
namespace ViewParking {

// Moves the view into its window's parking place, hidden; a view in no window
// (or in a window being torn down) is only taken out of its parent.
void park(QQuickItem *view);

// Puts a view that is in no window yet into `window`'s parking place.
void enter(QQuickItem *view, QQuickWindow *window);

} // namespace ViewParking
