#pragma once

#include <QWidget>

class QVariantAnimation;

namespace keypip {

// Indeterminate circular progress: an accent arc that turns while it grows and shrinks.
// Accessible as a progress bar named "加载中" unless named otherwise. Runs only while shown.
class KitSpinner : public QWidget {
    Q_OBJECT
public:
    explicit KitSpinner(QWidget* parent = nullptr);

    // Diameter before the icon scale (default 40).
    void setBaseDiameter(double px);
    QSize sizeHint() const override;
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double m_baseDiameter = 40;
    double m_phase = 0; // 0..1 over one 1.6 s cycle
    QVariantAnimation* m_animation = nullptr;
};

} // namespace keypip
