#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QButtonGroup;

namespace keypip {

// A choice chip: a pill that is either chosen (soft accent fill with a check) or not
// (outline). Checkable; accessible as a check box (or a radio button inside a
// KitChipGroup) named by its label. An optional leading icon or emoji.
class KitChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitChoiceChip(const QString& text, QWidget* parent = nullptr);

    void setIconName(const QString& name); // Material icon shown when not chosen
    void setEmoji(const QString& emoji);   // drawn instead of an icon

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    double leadingWidth() const;

    QString m_iconName;
    QString m_emoji;
};

// A wrapping row of chips where exactly one is chosen (or none when allowed).
class KitChipGroup : public QWidget {
    Q_OBJECT
public:
    explicit KitChipGroup(QWidget* parent = nullptr);

    KitChoiceChip* addChip(const QString& text);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QList<KitChoiceChip*> chips() const { return m_chips; }

signals:
    void currentIndexChanged(int index);

private:
    QList<KitChoiceChip*> m_chips;
    QButtonGroup* m_group = nullptr;
};

} // namespace keypip
