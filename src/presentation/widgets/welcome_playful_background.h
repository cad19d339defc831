#pragma once

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace keypip {

class PlayfulDecorLayer;

// The welcome page's backdrop: a diagonal gradient of the colour set's
// backgroundGradient; in the playful style the seven floating pictures on top, in the
// standard style five twinkling stars and four drifting letters in decorAccent. An
// 8-second loop drives the sparkles while `animate` is on (t = 0 when off). Takes no
// input of its own; put the page's content on it as children.
class WelcomePlayfulBackground : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePlayfulBackground(bool animate, QWidget* parent = nullptr);

    void setAnimate(bool animate);
    bool animate() const { return m_animate; }
    double t() const { return m_t; }
    void setT(double t);
    bool isRunning() const;
    PlayfulDecorLayer* decorLayer() const { return m_layer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    bool standardStyle() const;
    QRegion sparkleArea(double t) const;
    void paintSparkles(QPainter& painter, const QRegion& region);

    bool m_animate;
    double m_t = 0;
    QVariantAnimation* m_loop = nullptr;
    PlayfulDecorLayer* m_layer = nullptr;
};

} // namespace keypip
