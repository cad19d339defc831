#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QPointer>

namespace keypip {

class VirtualKeyboard;

// Installs, once, the accessibility factory that shows every key tile of a
// VirtualKeyboard as a button named by its key ("F", "空格").
void installVirtualKeyboardAccessibility();

// The keyboard as a grouping whose children are its 27 tiles (then the legend).
class VirtualKeyboardAccessible : public QAccessibleWidget {
public:
    explicit VirtualKeyboardAccessible(VirtualKeyboard* keyboard);
    ~VirtualKeyboardAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

private:
    VirtualKeyboard* keyboard() const;
    QAccessibleInterface* legendInterface() const;

    mutable QList<QAccessible::Id> m_tileIds;
};

} // namespace keypip
