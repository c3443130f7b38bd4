#pragma once

#include <QCoroTask>

#include <optional>

// Runs a task to its end from plain test code (an event loop spins meanwhile).
// Unlike QCoro::waitFor it also takes results that have no default value, such as
// Result<T> and Outcome<T>. Bound the wait with the code's own time-outs.
template <typename T>
T awaitTask(QCoro::Task<T> task)
{
    std::optional<T> out;
    auto runner = [](QCoro::Task<T> inner, std::optional<T> &slot) -> QCoro::Task<> {
        slot.emplace(co_await std::move(inner));
    };
    QCoro::waitFor(runner(std::move(task), out));
    return std::move(*out);
}
