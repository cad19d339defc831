#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace keypip {

// Icons are glyphs of the Material Icons font, named as in its catalogue ("school",
// "bar_chart", "play_arrow"). The font has one (filled) style; where an outlined form
// exists it is a separate name ("star_border").
class MaterialIcons {
public:
    static QString family() { return QStringLiteral("Material Icons"); }
    // 0 for an unknown name.
    static char32_t codePoint(const char* name);
    static int count();
    // The text to draw for a name; empty (and logged once) for an unknown name.
    static QString glyph(const QString& name);
    // The icon font at a pixel size; makes sure the font is available first.
    static QFont font(double pixelSize);
    // Centres the glyph in `rect` at `pixelSize`.
    static void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color,
                      double pixelSize);
    // True when the font can be used (installed, or loaded from the system font folder).
    static bool ensureFont();
};

} // namespace keypip
