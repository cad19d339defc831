#pragma once

#include <QPixmap>
#include <QWidget>

namespace keypip {

// The application icon ("assets/brand/app_icon.png") at size × size logical pixels,
// scaled to cover and clipped to a rounded square of corner radius `radius`.
// 120 / 32 on the welcome page, 88 / 22 on the about page.
class BrandLogo : public QWidget {
    Q_OBJECT
public:
    static QString assetPath() { return QStringLiteral("assets/brand/app_icon.png"); }

    BrandLogo(double size, double radius, QWidget* parent = nullptr);

    double logoSize() const { return m_size; }
    double radius() const { return m_radius; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_size;
    double m_radius;
    QPixmap m_cache;
};

} // namespace keypip
