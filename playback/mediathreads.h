#pragma once

class QThreadPool;

// Threads for the media engines' work that may wait on the engines' own
// threads: a GStreamer pipeline's way down to NULL, libmpv's loading, start
// and shutdown. The window never waits for them. Jobs take values, never
// objects of the main thread. The application waits for the jobs under way
// as it goes, so that none runs on past it.
namespace MediaThreads {

[[nodiscard]] QThreadPool *pool();

} // namespace MediaThreads
