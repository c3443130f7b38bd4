#pragma once

#include "failure.h"
#include "jsonreading.h"
#include "models.h"

#include <QByteArray>

#include <optional>

// Reading of Xtream answers into records: pure functions of their arguments,
// run on worker threads (and by the fuzz target, which has no event loop).
namespace XtreamAPI {

// What a reading of one answer gave. `final`: fail at once, without trying
// "/panel_api.php" (a sign-in answer that does not authorise the account).
template <typename T>
struct Attempt
{
    Outcome<T> outcome;
    bool final = false;
};

// Record building from one list object (pure; used on worker threads).
[[nodiscard]] std::optional<Category> categoryFrom(JsonObject object);
[[nodiscard]] std::optional<LiveChannel> liveChannelFrom(JsonObject object);
[[nodiscard]] std::optional<VodItem> vodItemFrom(JsonObject object);
[[nodiscard]] std::optional<SeriesItem> seriesItemFrom(JsonObject object);
// Reading of a sign-in answer into `account` (server, username, password already set).
[[nodiscard]] Attempt<XtreamSession> readLoginAnswer(const QByteArray &bytes, XtreamSession account);

} // namespace XtreamAPI
