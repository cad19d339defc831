/*
 * Turns key presses into typed characters for a typing page and keeps keyboard focus on this
 * widget. characterFromKeyEvent does the translation; keyPressEvent accepts the keys it maps and
 * passes the character to the handler, and ignores the rest so they propagate. Focus is requested
 * on the first show and after any mouse release on this widget or a descendant, which the
 * application-wide event filter sees. Both requests go through requestFocusLater, which waits one
 * event-loop turn.
 */
#include "presentation/widgets/typing_keyboard_listener.h"

#include "core/layout_child.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace keypip {

namespace {

bool isPrintable(const QString& text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> characterFromKeyEvent(const QKeyEvent* event)
{
    // Only the first press counts: releases and held-key repeats yield nothing.
    if (!event || event->type() != QEvent::KeyPress || event->isAutoRepeat())
        return std::nullopt;
    const int key = event->key();
    // Qt reports Enter as "\r"; the engine's line feed is "\n".
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QStringLiteral("\n");
    if (key == Qt::Key_Space)
        return QStringLiteral(" ");
    const QString text = event->text();
    if (!text.isEmpty())
        return isPrintable(text) ? std::optional<QString>(text) : std::nullopt;
    // Some synthetic events carry no text: fall back to the key's own label.
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Key_Exclam through Key_AsciiTilde are the printable ASCII codes, so QChar(key) is the key's
    // own label; chords with Ctrl, Alt or Meta are left for shortcuts.
    if (key >= Qt::Key_Exclam && key <= Qt::Key_AsciiTilde
        && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const QString label{QChar(key)};
        // Letter keys report upper case, so without Shift Qt::Key_A gives "a"; symbols are
        // unchanged by toLower.
        return (mods & Qt::ShiftModifier) ? label : label.toLower();
    }
    return std::nullopt;
}

TypingKeyboardListener::TypingKeyboardListener(CharacterHandler onCharacter, QWidget* parent)
    : QWidget(parent), m_onCharacter(std::move(onCharacter))
{
    setObjectName(QStringLiteral("typingKeyboardListener"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    qApp->installEventFilter(this);
}

void TypingKeyboardListener::setChild(QWidget* child)
{
    replaceLayoutChild(*this, m_child, child);
}

void TypingKeyboardListener::keyPressEvent(QKeyEvent* event)
{
    const auto character = characterFromKeyEvent(event);
    if (!character) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_onCharacter)
        m_onCharacter(*character);
}

void TypingKeyboardListener::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_focusedOnce) {
        m_focusedOnce = true;
        requestFocusLater();
    }
}

bool TypingKeyboardListener::eventFilter(QObject* watched, QEvent* event)
{
    // A click anywhere on the page brings the keys back here (after a dialog
    // or a button took focus). The click itself goes on unchanged.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            requestFocusLater();
    }
    return QWidget::eventFilter(watched, event);
}

void TypingKeyboardListener::requestFocusLater()
{
    // A zero timer sets focus after the current event has finished. With this as context the call
    // is dropped if the widget is gone, and a hidden widget takes no focus.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            setFocus(Qt::OtherFocusReason);
    });
}

} // namespace keypip
