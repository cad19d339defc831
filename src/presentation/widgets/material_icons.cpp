#include "presentation/widgets/material_icons.h"

#include "core/debug_log.h"

#include <QFontDatabase>
#include <QPainter>
#include <QSet>

#include <cmath>

namespace keypip {

bool MaterialIcons::ensureFont()
{
    static const bool available = [] {
        // The plain font file, even when the desktop lists the family: its web (WOFF2)
        // copy, which the font configuration may prefer, is decompressed in full into
        // memory on first use. Registered after the desktop's fonts are read, so that it
        // is the one used.
        const bool listed = QFontDatabase::families().contains(family());
        for (const char* path :
             {"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
              "/usr/share/fonts/opentype/material-design-icons-iconfont/MaterialIcons-Regular.otf"}) {
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(path)) >= 0)
                return true;
        }
        if (listed)
            return true;
        debugLog(QStringLiteral("MaterialIcons.ensureFont: the Material Icons font is not installed"));
        return false;
    }();
    return available;
}

QString MaterialIcons::glyph(const QString& name)
{
    const char32_t cp = codePoint(name.toLatin1().constData());
    if (cp == 0) {
        static QSet<QString> reported;
        if (!reported.contains(name)) {
            reported.insert(name);
            debugLog(QStringLiteral("MaterialIcons.glyph: unknown icon ") + name);
        }
        return {};
    }
    return QString::fromUcs4(&cp, 1);
}

QFont MaterialIcons::font(double pixelSize)
{
    ensureFont();
    QFont f(family());
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void MaterialIcons::paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color,
                          double pixelSize)
{
    const QString text = glyph(name);
    if (text.isEmpty())
        return;
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace keypip
