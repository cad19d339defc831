#pragma once

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace keypip {

// Turns a key-down into the one character it types, or none. Repeats,
// releases, control characters and keys without a printable character give none.
std::optional<QString> characterFromKeyEvent(const QKeyEvent* event);

// Wraps a typing page: holds keyboard focus (taken after the first frame and
// again on any click inside), hands each typed character to onCharacter and
// lets every other key travel on to shortcuts and dialogs. Input methods are
// off on this widget so a Chinese IME can neither compose nor swallow keys.
class TypingKeyboardListener : public QWidget {
    Q_OBJECT
public:
    using CharacterHandler = std::function<void(const QString&)>;

    explicit TypingKeyboardListener(CharacterHandler onCharacter, QWidget* parent = nullptr);

    // Places the page content inside the listener (ownership moves here).
    void setChild(QWidget* child);
    QWidget* child() const { return m_child; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void requestFocusLater();

    CharacterHandler m_onCharacter;
    QPointer<QWidget> m_child;
    bool m_focusedOnce = false;
};

} // namespace keypip
