/*
 * Checks characterFromKeyEvent, which turns a key press into the character to type or into
 * nothing. Also checks TypingKeyboardListener, a widget that wraps one child page and takes focus.
 * It passes typed characters to its callback and leaves other keys unaccepted.
 */
#include "presentation/widgets/typing_keyboard_listener.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace keypip;

TEST(CharacterFromKeyEventTest, KeysToCharacters)
{
    struct Case {
        QEvent::Type type; int key; Qt::KeyboardModifiers mods; QString text; bool repeat;
        std::optional<QString> expected;
    };
    const auto none = std::optional<QString>{};
    // Only fresh presses give a character; repeats and releases do not. Return and Enter both
    // become a line feed, while control keys and Control shortcuts give nothing. When the event
    // carries no text, the key itself supplies the character, lower case for letters.
    const Case cases[] = {
        {QEvent::KeyPress, Qt::Key_F, {}, "f", false, QString("f")},
        {QEvent::KeyPress, Qt::Key_F, {}, "f", true, none},                         // held down
        {QEvent::KeyRelease, Qt::Key_F, {}, "f", false, none},
        {QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A", false, QString("A")},
        {QEvent::KeyPress, Qt::Key_Space, {}, "", false, QString(" ")},             // no text reported
        {QEvent::KeyPress, Qt::Key_Return, {}, "\r", false, QString("\n")},
        {QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, "", false, QString("\n")},
        {QEvent::KeyPress, Qt::Key_Backspace, {}, "\b", false, none},
        {QEvent::KeyPress, Qt::Key_Tab, {}, "\t", false, none},
        {QEvent::KeyPress, Qt::Key_Escape, {}, "\x1b", false, none},
        {QEvent::KeyPress, Qt::Key_Delete, {}, "\x7f", false, none},
        {QEvent::KeyPress, Qt::Key_F1, {}, "", false, none},
        {QEvent::KeyPress, Qt::Key_Left, {}, "", false, none},
        {QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, "", false, none},
        {QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "\x03", false, none},     // shortcuts pass on
        {QEvent::KeyPress, Qt::Key_Semicolon, {}, "", false, QString(";")},         // label fallback
        {QEvent::KeyPress, Qt::Key_J, {}, "", false, QString("j")},
        {QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier, "", false, none},
        {QEvent::KeyPress, Qt::Key_unknown, {}, "é", false, QString("é")},
    };
    for (const Case& c : cases) {
        QKeyEvent e(c.type, c.key, c.mods, c.text, c.repeat);
        EXPECT_EQ(characterFromKeyEvent(&e), c.expected) << "key " << c.key << " text " << c.text.toStdString();
    }
}

TEST(TypingKeyboardListenerTest, ConsumesOnlyCharacterKeysAndTakesFocusWhenShown)
{
    QWidget window;
    QStringList received;
    auto* listener = new TypingKeyboardListener([&](const QString& c) { received << c; }, &window);
    auto* label = new QLabel("page");
    listener->setChild(label);
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY(listener->hasFocus());
    EXPECT_FALSE(listener->testAttribute(Qt::WA_InputMethodEnabled));

    QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, "f");
    QApplication::sendEvent(listener, &press);
    // An accepted event is one the listener consumed; F1 stays unaccepted, so Qt can pass it on to
    // the parent.
    EXPECT_TRUE(press.isAccepted());

    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(listener, &f1);
    EXPECT_FALSE(f1.isAccepted());

    // QTest::keyClick sends a press and a release, and only the press reaches the callback, giving
    // one entry per key.
    QTest::keyClick(listener, Qt::Key_Return);
    QTest::keyClick(listener, Qt::Key_Space);
    EXPECT_EQ(received, (QStringList{"f", "\n", " "}));

    // A click on the content after focus went elsewhere brings it back.
    listener->clearFocus();
    QTest::mouseClick(label, Qt::LeftButton);
    QTRY_VERIFY(listener->hasFocus());
}

TEST(TypingKeyboardListenerTest, SettingTheSameChildAgainKeepsIt)
{
    TypingKeyboardListener listener([](const QString&) {});
    QPointer<QLabel> label = new QLabel("page");
    listener.setChild(label);
    listener.setChild(label);
    // Flushing deferred deletions makes any deleteLater on the child take effect before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(label);
    EXPECT_EQ(listener.child(), label.data());

    // Replacing the child with a different one does schedule the old one for deletion.
    QPointer<QLabel> next = new QLabel("next");
    listener.setChild(next);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(label); // the replaced content goes
    EXPECT_EQ(listener.child(), next.data());
}
