#pragma once

#include <QWidget>

class QVBoxLayout;

namespace keypip {

// A rounded surface with the theme's card colour, radius and elevation. Put content in
// body() (a column with the card's padding). A clickable card reacts to hover and
// press, is focusable and emits clicked(); give it an accessible name then.
class KitCard : public QWidget {
    Q_OBJECT
public:
    enum class Style { elevated, filled, outlined };

    explicit KitCard(QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }
    void setStyle(Style style);
    // Inner padding in logical pixels before the text scale (default 20).
    void setPadding(double px);
    // A fill other than the theme's surface (invalid resets).
    void setFill(const QColor& color);
    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }

    // Room kept around the card for its shadow.
    static constexpr int kShadowMargin = 6;

signals:
    void clicked();

public slots:
    void activate(); // clicked(), for keyboard and accessibility

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyPadding();

    QVBoxLayout* m_body = nullptr;
    Style m_style = Style::elevated;
    double m_padding = 20;
    QColor m_fill;
    bool m_clickable = false;
    bool m_pressed = false;
};

} // namespace keypip
