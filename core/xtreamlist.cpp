// The raw list fetch, on its own so that only this unit of the client needs the
// JSON parser's types.
#include "jsondom.h"
#include "xtreamapi.h"

namespace XtreamAPI {

QCoro::Task<Outcome<JsonObjectList>> fetchList(XtreamSession session, QString action)
{
    auto list = std::make_shared<JsonObjectList>();
    AnswerReader read = keepInto<JsonObjectList>(list, [](QByteArray bytes) -> Attempt<JsonObjectList> {
        return {jsonObjects(bytes)};
    });
    QCoro::Task<std::optional<Failure>> fetched =
        requestWithFallback(std::move(session), std::move(action), std::nullopt, std::move(read));
    const std::optional<Failure> failed = co_await std::move(fetched);
    if (failed)
        co_return *failed;
    co_return std::move(*list);
}

} // namespace XtreamAPI
