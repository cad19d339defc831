#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace keypip {

// An on/off switch (Material style: a track with a sliding thumb that shows a check
// when on). Checkable; accessible as a check box named by its text (which is not
// drawn: put the visible label beside it, e.g. in a KitListRow).
class KitSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitSwitch(const QString& accessibleLabel = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Thumb position 0 (off) … 1 (on), animated over 150 ms unless animations are off.
    double thumbPosition() const { return m_position; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void animateTo(bool on);

    double m_position = 0;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace keypip
