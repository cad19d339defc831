#pragma once

#include "presentation/widgets/playful_decor_motion.h"

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace keypip {

// Floating pictures drawn over (or behind) content, on a layer that takes no input.
// Only in the playful style (read from ThemeModeSettings); in the standard style it
// draws nothing and does not animate. While `animate` is on, a 9-second loop moves
// every picture; off, they stand at t = 0. Each frame repaints only the pictures' areas.
class PlayfulDecorLayer : public QWidget {
    Q_OBJECT
public:
    PlayfulDecorLayer(const QList<PlayfulDecorSpec>& specs, bool animate, QWidget* parent = nullptr);

    void setAnimate(bool animate);
    bool animate() const { return m_animate; }
    // The loop value in use (0 when not animating).
    double t() const { return m_t; }
    void setT(double t); // for snapshots and benchmarks
    bool isRunning() const;
    bool drawsAnything() const;
    const QList<PlayfulDecorSpec>& specs() const { return m_specs; }

    // Fills its parent and stays on top of it (for scopes that overlay content).
    void followParent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    QRect areaOf(const PlayfulDecorSpec& spec, double t) const;

    QList<PlayfulDecorSpec> m_specs;
    bool m_animate;
    double m_t = 0;
    QVariantAnimation* m_loop = nullptr;
};

} // namespace keypip
