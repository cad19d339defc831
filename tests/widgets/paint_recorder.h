#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace keypip::test {

// Collects the paint events of one widget: how many, and the union of their regions.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

    void reset()
    {
        count = 0;
        region = QRegion();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

    int count = 0;
    QRegion region;
};

} // namespace keypip::test
