#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QButtonGroup;

namespace keypip {

// One segment of a KitSegmentedButton; accessible as a radio button named by its label.
class KitSegment : public QAbstractButton {
    Q_OBJECT
public:
    enum class Position { only, first, middle, last };
    KitSegment(const QString& text, const QString& iconName, QWidget* parent = nullptr);
    void setPosition(Position position);
    QSize sizeHint() const override;
    // Width this segment needs alone; the row gives every segment the widest.
    double naturalWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QString m_iconName;
    Position m_position = Position::only;
};

// A row of 2–5 joined segments of which exactly one is chosen (light / dark / system,
// sound themes, difficulty). The chosen one is filled with a check mark.
class KitSegmentedButton : public QWidget {
    Q_OBJECT
public:
    explicit KitSegmentedButton(QWidget* parent = nullptr);

    KitSegment* addSegment(const QString& text, const QString& iconName = {});
    int currentIndex() const;
    void setCurrentIndex(int index);
    QList<KitSegment*> segments() const { return m_segments; }
    // Stretch the segments to the width the layout gives.
    void setExpanding(bool expanding);

signals:
    void currentIndexChanged(int index);

private:
    QList<KitSegment*> m_segments;
    QButtonGroup* m_group = nullptr;
};

} // namespace keypip
