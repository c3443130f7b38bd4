#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// The application's own failure value. Producers return it inside a Result; the
// sign-in flows turn it into a translated message.
class AppError
{
public:
    enum class Kind { custom, needReseller, invalidReseller, needHosts, loginIncorrect, loginConnect, serverNoJSON };

    [[nodiscard]] static AppError custom(QString message) { return AppError(Kind::custom, std::move(message)); }
    [[nodiscard]] static AppError needReseller() { return AppError(Kind::needReseller); }
    [[nodiscard]] static AppError invalidReseller() { return AppError(Kind::invalidReseller); }
    [[nodiscard]] static AppError needHosts() { return AppError(Kind::needHosts); }
    [[nodiscard]] static AppError loginIncorrect() { return AppError(Kind::loginIncorrect); }
    [[nodiscard]] static AppError loginConnect() { return AppError(Kind::loginConnect); }
    [[nodiscard]] static AppError serverNoJSON() { return AppError(Kind::serverNoJSON); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    // Only `custom` carries one; it is never shown to the user.
    [[nodiscard]] QString message() const { return m_message; }

    // The translation key of the case; `custom` shares "login_connect_fail".
    [[nodiscard]] QString messageKey() const;
    // The translated text of messageKey() in the current language.
    [[nodiscard]] QString errorDescription() const;

    friend bool operator==(const AppError &, const AppError &) = default;

private:
    explicit AppError(Kind kind, QString message = {}) : m_kind(kind), m_message(std::move(message)) { }

    Kind m_kind;
    QString m_message;
};

// A value or the AppError that kept it from being made.
template <typename T>
class Result
{
public:
    Result(T value) : m_data(std::in_place_index<0>, std::move(value)) { }
    Result(AppError error) : m_data(std::in_place_index<1>, std::move(error)) { }

    [[nodiscard]] bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] const T &value() const & { return std::get<0>(m_data); }
    [[nodiscard]] T &value() & { return std::get<0>(m_data); }
    [[nodiscard]] T &&value() && { return std::get<0>(std::move(m_data)); }
    [[nodiscard]] const AppError &error() const { return std::get<1>(m_data); }

private:
    std::variant<T, AppError> m_data;
};
