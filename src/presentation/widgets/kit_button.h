#pragma once

#include <QPushButton>

namespace keypip {

// The kit's push button, drawn from the theme: a pill with an optional leading icon.
//   filled   — the main action (accent fill)
//   tonal    — a secondary action (soft accent fill)
//   outlined — a neutral alternative (outline)
//   text     — the lightest action (dialogs, links)
// setDestructive() turns the accent into the error colour. Accessible as a button
// named by its label; Space/Enter press it when focused.
class KitButton : public QPushButton {
    Q_OBJECT
public:
    enum class Variant { filled, tonal, outlined, text };
    enum class Size { small, regular, large };

    explicit KitButton(const QString& text = {}, Variant variant = Variant::filled,
                       QWidget* parent = nullptr);
    KitButton(const QString& iconName, const QString& text, Variant variant, QWidget* parent = nullptr);

    Variant variant() const { return m_variant; }
    void setVariant(Variant variant);
    QString iconName() const { return m_iconName; }
    void setIconName(const QString& name);
    void setButtonSize(Size size);
    void setDestructive(bool destructive);
    // Stretch to the width the layout gives (full-width buttons).
    void setExpanding(bool expanding);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void init();
    double height() const;
    QFont labelFont() const;
    int shadowPad() const;

    Variant m_variant;
    Size m_size = Size::regular;
    QString m_iconName;
    bool m_destructive = false;
};

// A round button showing only an icon (back, close, more). Its accessible name is the
// label given here, also shown as its tool tip.
class KitIconButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { plain, tonal, filled };

    KitIconButton(const QString& iconName, const QString& label, QWidget* parent = nullptr);

    void setIconName(const QString& name);
    void setStyle(Style style);
    // Diameter before the age-band icon scale (default 44).
    void setBaseDiameter(double px);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_iconName;
    Style m_style = Style::plain;
    double m_baseDiameter = 44;
};

} // namespace keypip
