#pragma once

#include "apperror.h"

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// Why a provider request or the reading of its answer failed: an AppError, or the
// JSON parser's own failure. The latter is deliberately no AppError: callers show
// their own fallback text for it rather than an AppError's message.
class Failure
{
public:
    Failure(AppError error) : m_error(std::move(error)) { }
    [[nodiscard]] static Failure parser(QString message)
    {
        Failure f(AppError::custom({}));
        f.m_error.reset();
        f.m_parserMessage = std::move(message);
        return f;
    }

    [[nodiscard]] bool isAppError() const { return m_error.has_value(); }
    // The AppError, or none for the parser's failure.
    [[nodiscard]] const std::optional<AppError> &appError() const { return m_error; }
    [[nodiscard]] bool is(AppError::Kind kind) const { return m_error && m_error->kind() == kind; }
    // The parser's own description (empty for an AppError); for diagnostics only.
    [[nodiscard]] QString parserMessage() const { return m_parserMessage; }

    friend bool operator==(const Failure &, const Failure &) = default;

private:
    std::optional<AppError> m_error;
    QString m_parserMessage;
};

// A value or the Failure that kept it from being made.
template <typename T>
class Outcome
{
public:
    Outcome(T value) : m_data(std::in_place_index<0>, std::move(value)) { }
    Outcome(Failure failure) : m_data(std::in_place_index<1>, std::move(failure)) { }
    Outcome(AppError error) : m_data(std::in_place_index<1>, Failure(std::move(error))) { }

    [[nodiscard]] bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] const T &value() const & { return std::get<0>(m_data); }
    [[nodiscard]] T &value() & { return std::get<0>(m_data); }
    [[nodiscard]] T &&value() && { return std::get<0>(std::move(m_data)); }
    [[nodiscard]] const Failure &failure() const { return std::get<1>(m_data); }

private:
    std::variant<T, Failure> m_data;
};
