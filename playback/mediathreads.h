#pragma once

class QThreadPool;

// Threads for the media engines' work that may wait on the engines' own
// threads: a GStreamer pipeline's way down to NULL, libmpv's loading, start
// and shutdown, a first video item's GL context. The window never waits for
// them. Jobs take values, never objects the main thread uses meanwhile (a
// video item under way is nobody else's until its job is done). The
// application waits for the jobs under way as it goes, so that none runs on
// past it.
namespace MediaThreads {

[[nodiscard]] QThreadPool *pool();

} // namespace MediaThreads
