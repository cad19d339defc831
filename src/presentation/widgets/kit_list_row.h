#pragma once

#include <QWidget>

class QHBoxLayout;

namespace keypip {

class KitLabel;

// A list row: an optional leading icon (in a soft accent tile) or widget, a title, an
// optional supporting text (two lines; three when setThreeLine), and an optional
// trailing widget (a switch, a value) or text. A clickable row shows a chevron when
// nothing else trails, reacts to hover and press, takes focus and emits clicked().
// Accessible as a list item named by its title, described by its supporting text.
class KitListRow : public QWidget {
    Q_OBJECT
public:
    explicit KitListRow(const QString& title, const QString& subtitle = {}, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void setThreeLine(bool threeLine);
    void setLeadingIcon(const QString& iconName, const QColor& tint = {});
    void setLeadingWidget(QWidget* widget);
    void setTrailingWidget(QWidget* widget);
    void setTrailingText(const QString& text);
    void setClickable(bool clickable);
    // Tint the title in the error colour (sign out, delete).
    void setDestructive(bool destructive);
    // A divider under the row (between rows of a card).
    void setDivider(bool divider);

    QString title() const;
    int lineCount() const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

signals:
    void clicked();

public slots:
    void activate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void restyle();
    int minHeight() const;

    QHBoxLayout* m_row = nullptr;
    QWidget* m_leading = nullptr;
    QWidget* m_trailing = nullptr;
    KitLabel* m_title = nullptr;
    KitLabel* m_subtitle = nullptr;
    KitLabel* m_trailingText = nullptr;
    QWidget* m_chevron = nullptr;
    bool m_threeLine = false;
    bool m_clickable = false;
    bool m_pressed = false;
    bool m_divider = false;
};

} // namespace keypip
