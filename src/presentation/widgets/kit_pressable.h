#pragma once

#include <QWidget>

namespace keypip {

// A surface that can be made clickable (cards, list rows): a left press and release
// inside it, or Space / Enter while it has focus, emits clicked(); hover and press
// repaint it, and subclasses paint those states from isPressed() and underMouse().
class KitPressable : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    bool isClickable() const { return m_clickable; }

signals:
    void clicked();

public slots:
    void activate(); // clicked(), for keyboard and accessibility

protected:
    // Pointer cursor, keyboard focus and the "keypipClickable" style property follow.
    void setClickableState(bool clickable);
    bool isPressed() const { return m_pressed; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_clickable = false;
    bool m_pressed = false;
};

} // namespace keypip
