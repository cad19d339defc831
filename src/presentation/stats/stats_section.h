#pragma once

#include "application/async_value.h"

#include <QWidget>

class QVBoxLayout;

namespace keypip {

class KitLabel;
class KitSpinner;

// One data section of the statistics page: a spinner while its provider loads, the
// text "加载失败: " and the error when it failed, otherwise its content. Each section
// follows its own provider, so one failing leaves the others showing their values.
class StatsSection : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, error, content };

    explicit StatsSection(const QString& objectName, QWidget* parent = nullptr);

    // The column the section's content goes into.
    QVBoxLayout* content() const { return m_contentLayout; }
    QWidget* contentWidget() const { return m_content; }
    State state() const { return m_state; }
    QString errorText() const;

    // Shows the spinner or the error for `value`; true when it holds data to show.
    template <typename T> bool show(const AsyncValue<T>& value)
    {
        if (value.hasData()) {
            setState(State::content);
            return true;
        }
        if (value.hasError())
            showError(value.errorMessage());
        else
            setState(State::loading);
        return false;
    }

    static QString errorPrefix();

private:
    void setState(State state);
    void showError(const QString& message);

    State m_state = State::loading;
    KitSpinner* m_spinner = nullptr;
    KitLabel* m_error = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
};

} // namespace keypip
