#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace keypip {

// One slot of the bottom navigation bar; accessible as a page tab named by its label,
// selected when chosen.
class KitNavDestination : public QAbstractButton {
    Q_OBJECT
public:
    KitNavDestination(const QString& label, const QString& iconName, const QString& selectedIconName,
                      QWidget* parent = nullptr);

    // A picture instead of the glyph (the playful tab icons): drawn fitted in 26 × 26,
    // at 1.08 × when selected, the change animated over 180 ms.
    void setImage(const QPixmap& image);
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
    double imageScale() const { return m_imageScale; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_iconName;
    QString m_selectedIconName;
    QPixmap m_image;
    double m_indicator = 0; // 0 hidden … 1 full width
    double m_imageScale = 1.0;
    QVariantAnimation* m_indicatorAnimation = nullptr;
    QVariantAnimation* m_imageAnimation = nullptr;
};

// The bottom navigation bar: slots with icons and labels, the chosen one marked by a
// pill-shaped indicator; a disabled slot is greyed and cannot be chosen.
class KitNavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit KitNavigationBar(QWidget* parent = nullptr);

    KitNavDestination* addDestination(const QString& label, const QString& iconName,
                                      const QString& selectedIconName = {});
    QList<KitNavDestination*> destinations() const { return m_destinations; }
    int selectedIndex() const { return m_selected; }
    // Marks a slot without emitting destinationSelected (the page follows the location).
    void setSelectedIndex(int index);
    void setDestinationEnabled(int index, bool enabled);

    QSize sizeHint() const override;

signals:
    // A slot was chosen by the user.
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<KitNavDestination*> m_destinations;
    int m_selected = -1;
};

} // namespace keypip
