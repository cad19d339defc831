#pragma once

#include <QLayout>
#include <QList>

namespace keypip {

// Lays items left to right and wraps to a new line when the width runs out (chips,
// legends). Height follows width.
class KitFlowLayout : public QLayout {
public:
    explicit KitFlowLayout(QWidget* parent = nullptr, int margin = 0, int hSpacing = 8, int vSpacing = 8);
    ~KitFlowLayout() override;

    void setAlignmentCentered(bool centered) { m_centered = centered; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int doLayout(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_hSpacing;
    int m_vSpacing;
    bool m_centered = false;
};

} // namespace keypip
