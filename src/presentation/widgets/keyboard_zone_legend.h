#pragma once

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

namespace keypip {

// The finger-zone key: one entry per zone (a coloured square and its label) in a
// centred row that wraps when the width runs out. Sizes follow `scale`.
class KeyboardZoneLegend : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardZoneLegend(double scale = 1.0, QWidget* parent = nullptr);

    double scale() const { return m_scale; }
    void setScale(double scale);

    // Where each entry sits for a given width, relative to the legend's top left.
    QList<QRectF> entryRects(double width) const { return entryRects(m_scale, width); }
    static QList<QRectF> entryRects(double scale, double width);
    // The wrapped height at a scale and width.
    static int heightFor(double scale, double width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QFont labelFont(double scale);
    static double entryWidth(double scale, int index);

    double m_scale = 1.0;
    QPixmap m_cache; // the whole legend at the device pixel ratio
    QString m_cacheKey;
};

} // namespace keypip
