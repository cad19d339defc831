#pragma once

#include <QString>
#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>

namespace keypip {

// The state of an asynchronous provider: loading, an error or data. Loading
// and error keep the latest value (if any) so a screen can keep showing it
// while a new one is computed.
template <typename T> class AsyncValue {
public:
    enum class State { loading, data, error };

    AsyncValue() = default; // loading, no value yet

    static AsyncValue loading(std::optional<T> latest = std::nullopt)
    {
        AsyncValue v;
        v.m_latest = std::move(latest);
        return v;
    }
    static AsyncValue data(T value)
    {
        AsyncValue v;
        v.m_state = State::data;
        v.m_latest = std::move(value);
        return v;
    }
    static AsyncValue error(std::exception_ptr error, std::optional<T> latest = std::nullopt)
    {
        AsyncValue v;
        v.m_state = State::error;
        v.m_latest = std::move(latest);
        v.m_error = error;
        v.m_errorMessage = messageOf(error);
        return v;
    }

    State state() const { return m_state; }
    bool isLoading() const { return m_state == State::loading; }
    bool hasError() const { return m_state == State::error; }
    bool hasData() const { return m_state == State::data; }
    // A value is there: the data, or the latest one kept through loading or an error.
    bool hasValue() const { return m_latest.has_value(); }
    bool isRefreshing() const { return isLoading() && hasValue(); }

    // The data or the latest value; throws std::logic_error when there is none.
    const T& value() const
    {
        if (!m_latest)
            throw std::logic_error("AsyncValue has no value yet");
        return *m_latest;
    }
    const std::optional<T>& latest() const { return m_latest; }
    T valueOr(T fallback) const { return m_latest ? *m_latest : std::move(fallback); }

    std::exception_ptr error() const { return m_error; }
    // what() of the error, or "" when there is none.
    const QString& errorMessage() const { return m_errorMessage; }

    bool operator==(const AsyncValue& other) const requires std::equality_comparable<T>
    {
        return m_state == other.m_state && m_errorMessage == other.m_errorMessage &&
               m_latest == other.m_latest;
    }

private:
    static QString messageOf(std::exception_ptr error)
    {
        if (!error)
            return {};
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("unknown error");
        }
    }

    State m_state = State::loading;
    std::optional<T> m_latest;
    std::exception_ptr m_error;
    QString m_errorMessage;
};

} // namespace keypip
