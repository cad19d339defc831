#pragma once

#include "core/theme/app_theme.h"

#include <QLabel>

namespace keypip {

// Text in one of the theme's type roles and colours, kept in step with the theme.
class KitLabel : public QLabel {
    Q_OBJECT
public:
    enum class Tone { primary, secondary, accent, error, onAccent };

    explicit KitLabel(const QString& text = {}, TextRole role = TextRole::bodyMedium,
                      Tone tone = Tone::primary, QWidget* parent = nullptr);

    void setRole(TextRole role);
    void setTone(Tone tone);
    void setBold(bool bold);
    TextRole role() const { return m_role; }

    static QColor toneColor(const AppTheme& theme, Tone tone);

private:
    void restyle();

    TextRole m_role;
    Tone m_tone;
    bool m_bold = false;
};

// One Material icon glyph at the theme's icon size (or a fixed size), in a tone colour.
class KitIcon : public QWidget {
    Q_OBJECT
public:
    explicit KitIcon(const QString& name = {}, QWidget* parent = nullptr);

    void setName(const QString& name);
    QString name() const { return m_name; }
    // Icon size in logical pixels before the age-band icon scale; 0 follows the theme (24 × scale).
    void setBaseSize(double px);
    void setColor(const QColor& color); // invalid: the theme's text colour
    double pixelSize() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    double m_baseSize = 0;
    QColor m_color;
};

} // namespace keypip
