#pragma once

#include <QPushButton>

class QVariantAnimation;

namespace keypip {

enum class JellyButtonVariant { primary, secondary };

// The welcome page's springy pill button. Pressing runs the press controller forward
// (520 ms, ease-out-cubic) and shrinks the button towards 94 %; releasing or
// cancelling runs it back (380 ms, elastic-out) so it springs back with a wobble. A
// completed tap emits clicked(). With animations off it does not shrink. Accessible as
// a button named by its label.
class JellyButton : public QPushButton {
    Q_OBJECT
public:
    JellyButton(const QString& label, JellyButtonVariant variant, const QString& iconName = {},
                QWidget* parent = nullptr);

    JellyButtonVariant variant() const { return m_variant; }
    // Press controller value 0..1 and the scale it gives now.
    double controllerValue() const { return m_value; }
    double currentScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Room around the pill for its shadow.
    static constexpr int kShadowSide = 14;
    static constexpr int kShadowTop = 8;
    static constexpr int kShadowBottom = 22;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void runTo(double target);
    void setValue(double value);

    JellyButtonVariant m_variant;
    QString m_iconName;
    double m_value = 0;
    bool m_running = false;
    enum class Latch { none, forward, reverse } m_latch = Latch::none;
    QVariantAnimation* m_ctrl = nullptr;
};

} // namespace keypip
