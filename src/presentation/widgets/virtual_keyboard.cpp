/*
 * Paints and hit-tests an on-screen keyboard from one layout computed by layoutVirtualKeyboard.
 * relayout recomputes that layout from the effective metrics, the width and the legend height
 * whenever sizes or options change; paintTile and the mouse handlers read the same tile
 * rectangles, shifted by origin. Each tile has a scale in m_scales that animateTile moves between
 * 1.0 and kHighlightScale when the highlight changes. Tiles at a rest scale are cached as sprites
 * keyed by index and look, and setters repaint only the affected tiles where they can.
 */
#include "presentation/widgets/virtual_keyboard.h"

#include "core/theme/app_theme.h"
#include "core/theme/desktop_appearance.h"
#include "domain/typing/keyboard_zones.h"
#include "presentation/widgets/keyboard_zone_legend.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/virtual_keyboard_accessible.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <limits>

namespace keypip {

namespace {

// The glow's blur (8) and spread (1), and a pixel for antialiasing.
constexpr double kGlowMargin = 10;

QEasingCurve easeOut()
{
    // The usual "ease-out" cubic: fast start, gentle stop.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QRectF scaledAbout(const QRectF& rect, double scale)
{
    const QPointF c = rect.center();
    // Keeps the centre fixed: a 100×40 rect at scale 1.06 becomes 106×42.4, growing 3 pixels on
    // each side.
    return QRectF(c.x() - rect.width() * scale / 2, c.y() - rect.height() * scale / 2, rect.width() * scale,
                  rect.height() * scale);
}

} // namespace

VirtualKeyboard::VirtualKeyboard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("virtualKeyboard"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_anchorKeys = {QStringLiteral("f"), QStringLiteral("j")};
    // The array is value-initialised to 0, so without this fill every tile would have no size.
    m_scales.fill(1.0);
    installVirtualKeyboardAccessibility();
    followTheme(this);
    relayout();
}

VirtualKeyboard::~VirtualKeyboard() = default;

QString VirtualKeyboard::normalizeKey(const QString& key)
{
    // A space would trim to an empty string, so it is returned unchanged.
    if (key == QLatin1String(" "))
        return key;
    return key.trimmed().toLower();
}

void VirtualKeyboard::setHighlightKey(const std::optional<QString>& key)
{
    if (key == m_highlightKey)
        return;
    // Keys are compared before normalising, so "A" after "a" updates the stored key but maps to
    // the same tile and animates nothing. Keys with no tile map to -1 and are skipped.
    const int before = m_highlightKey ? tileIndex(normalizeKey(*m_highlightKey)) : -1;
    m_highlightKey = key;
    const int after = key ? tileIndex(normalizeKey(*key)) : -1;
    if (before == after)
        return;
    // The old tile shrinks back while the new one grows, each in its own animation.
    if (before >= 0)
        animateTile(before, 1.0);
    if (after >= 0)
        animateTile(after, kHighlightScale);
}

void VirtualKeyboard::setGuideKey(const std::optional<QString>& key)
{
    if (key == m_guideKey)
        return;
    const int before = m_guideKey ? tileIndex(normalizeKey(*m_guideKey)) : -1;
    m_guideKey = key;
    const int after = key ? tileIndex(normalizeKey(*key)) : -1;
    // The guide outline changes no size, so only the old and new tiles repaint.
    if (before >= 0)
        updateTile(before);
    if (after >= 0)
        updateTile(after);
}

void VirtualKeyboard::setAnchorKeys(const QSet<QString>& keys)
{
    if (keys == m_anchorKeys)
        return;
    m_anchorKeys = keys;
    update();
}

void VirtualKeyboard::setEnabledKeys(const QSet<QString>& keys)
{
    // Keys are normalised on the way in, so comparisons with tile keys and isKeyEnabled match
    // whatever the case or surrounding spaces.
    QSet<QString> normalised;
    for (const QString& k : keys)
        normalised.insert(normalizeKey(k));
    if (normalised == m_enabledKeys)
        return;
    m_enabledKeys = normalised;
    update();
}

void VirtualKeyboard::setOnKeyTap(KeyTapHandler handler)
{
    m_onKeyTap = std::move(handler);
    // Without a handler no tile is clickable, so a pointing cursor left over from hovering is
    // cleared.
    if (!m_onKeyTap)
        unsetCursor();
}

void VirtualKeyboard::setShowZoneLegend(bool show)
{
    if (show == m_showLegend)
        return;
    m_showLegend = show;
    // The legend is created only the first time it is shown, then kept and shown or hidden.
    if (show && !m_legend) {
        m_legend = new KeyboardZoneLegend(effectiveMetrics().scale, this);
    }
    if (m_legend)
        m_legend->setVisible(show);
    relayout();
    updateGeometry();
    update();
}

void VirtualKeyboard::setMetrics(const std::optional<ResponsiveTypingMetrics>& metrics)
{
    if (metrics == m_metrics)
        return;
    m_metrics = metrics;
    relayout();
    updateGeometry();
    update();
}

bool VirtualKeyboard::isKeyEnabled(const QString& key) const
{
    return m_enabledKeys.isEmpty() || m_enabledKeys.contains(normalizeKey(key));
}

bool VirtualKeyboard::isKeyClickable(const QString& key) const
{
    return m_onKeyTap && isKeyEnabled(key);
}

ResponsiveTypingMetrics VirtualKeyboard::effectiveMetrics() const
{
    if (m_metrics)
        return *m_metrics;
    // Before the widget has a size, a 960 by 280 area is used.
    return ResponsiveTypingMetrics::forKeyboardArea(width() > 0 ? width() : 960,
                                                    height() > 0 ? height() : 280);
}

int VirtualKeyboard::naturalHeight(double width) const
{
    // Unbounded height, so when no metrics are set only the width limits the sizes.
    return naturalHeight(
        m_metrics ? *m_metrics
                  : ResponsiveTypingMetrics::forKeyboardArea(width, std::numeric_limits<double>::infinity()),
        width);
}

int VirtualKeyboard::naturalHeight(const ResponsiveTypingMetrics& metrics, double width) const
{
    std::optional<double> legendHeight;
    if (m_showLegend && m_legend) {
        // The legend's height uses the same scale as the keys.
        legendHeight = KeyboardZoneLegend::heightFor(metrics.scale, int(width));
    }
    return int(std::ceil(layoutVirtualKeyboard(metrics, width, legendHeight).height));
}

int VirtualKeyboard::heightForWidth(int width) const
{
    return naturalHeight(width);
}

QSize VirtualKeyboard::sizeHint() const
{
    const ResponsiveTypingMetrics metrics =
        m_metrics ? *m_metrics : ResponsiveTypingMetrics::forKeyboardArea(960, 280);
    // Infinite width gives the widest layout; its content width and the height for that width form
    // the hint.
    const double w = layoutVirtualKeyboard(metrics, std::numeric_limits<double>::infinity()).contentWidth;
    return QSize(int(std::ceil(w)), naturalHeight(std::ceil(w)));
}

QSize VirtualKeyboard::minimumSizeHint() const
{
    // Zero lets layouts shrink the keyboard freely; without set metrics, effectiveMetrics then
    // follows whatever size it gets.
    return QSize(0, 0);
}

void VirtualKeyboard::relayout()
{
    const ResponsiveTypingMetrics metrics = effectiveMetrics();
    std::optional<double> legendHeight;
    if (m_showLegend && m_legend) {
        m_legend->setScale(metrics.scale);
        legendHeight = m_legend->heightForWidth(width());
    }
    const VirtualKeyboardLayout before = m_layout;
    const QPointF originBefore = origin();
    m_layout = layoutVirtualKeyboard(metrics, width(), legendHeight);
    // Sprites are drawn from the tile geometry, label size and position, so a change in any of
    // these drops them all.
    if (!(m_layout.tiles == before.tiles) || m_layout.labelFontSize != before.labelFontSize ||
        origin() != originBefore)
        m_sprites.clear();
    if (m_legend && m_showLegend)
        m_legend->setGeometry(m_layout.legendRect.translated(origin()).toAlignedRect());
}

QPointF VirtualKeyboard::origin() const
{
    // Centred vertically when the widget is taller than the keys need.
    return QPointF(0, std::max(0.0, std::floor((height() - m_layout.height) / 2)));
}

void VirtualKeyboard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

int VirtualKeyboard::tileIndex(const QString& normalisedKey) const
{
    // Linear search over the tile keys; -1 when the key has no tile.
    for (int i = 0; i < m_layout.tiles.size(); ++i) {
        if (m_layout.tiles.at(i).key == normalisedKey)
            return i;
    }
    return -1;
}

std::optional<int> VirtualKeyboard::tileAt(const QPointF& widgetPoint) const
{
    // Hit-testing works in layout coordinates, so origin is removed from the widget point first.
    const auto key = m_layout.keyAt(widgetPoint - origin());
    if (!key)
        return std::nullopt;
    return tileIndex(*key);
}

QRectF VirtualKeyboard::tileRect(const QString& key) const
{
    const KeyTileGeometry* tile = m_layout.tile(normalizeKey(key));
    return tile ? tile->rect.translated(origin()) : QRectF();
}

QRect VirtualKeyboard::tilePaintRect(int index) const
{
    if (index < 0 || index >= m_layout.tiles.size())
        return {};
    // Uses at least kHighlightScale so the area covers a tile's lit size even at rest. The sprite
    // and repaint areas then stay the same through the whole animation, and kGlowMargin adds room
    // for the glow.
    const QRectF r =
        scaledAbout(m_layout.tiles.at(index).rect, std::max(kHighlightScale, m_scales[size_t(index)]));
    return r.adjusted(-kGlowMargin, -kGlowMargin, kGlowMargin, kGlowMargin)
        .translated(origin())
        .toAlignedRect();
}

double VirtualKeyboard::tileScale(const QString& key) const
{
    const int i = tileIndex(normalizeKey(key));
    // Unknown keys report rest size.
    return i < 0 ? 1.0 : m_scales[size_t(i)];
}

void VirtualKeyboard::updateTile(int index)
{
    if (index >= 0)
        update(tilePaintRect(index));
}

VirtualKeyboard::TileLook VirtualKeyboard::lookOf(int index) const
{
    const QString& key = m_layout.tiles.at(index).key;
    TileLook look;
    look.highlighted = m_highlightKey && normalizeKey(*m_highlightKey) == key;
    look.guide = m_guideKey && normalizeKey(*m_guideKey) == key;
    look.enabled = isKeyEnabled(key);
    look.anchor = m_anchorKeys.contains(key);
    return look;
}

void VirtualKeyboard::animateTile(int index, double target)
{
    // A running animation for this tile is stopped first, and the new one starts from the scale
    // already reached, so a reversal midway continues smoothly.
    if (QVariantAnimation* running = m_animations.take(index)) {
        running->stop();
        running->deleteLater();
    }
    // With animations off or the widget hidden, the tile jumps straight to the target.
    if (!animationsEnabled() || !isVisible()) {
        m_scales[size_t(index)] = target;
        updateTile(index);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(kScaleAnimationMs);
    animation->setEasingCurve(easeOut());
    animation->setStartValue(m_scales[size_t(index)]);
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, index](const QVariant& value) {
        m_scales[size_t(index)] = value.toDouble();
        updateTile(index);
    });
    connect(animation, &QVariantAnimation::finished, this, [this, index, animation] {
        // The entry is removed only if it still points to this animation, so a newer animation for
        // the same tile stays in place.
        if (m_animations.value(index) == animation)
            m_animations.remove(index);
        animation->deleteLater();
    });
    m_animations.insert(index, animation);
    animation->start();
}

void VirtualKeyboard::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect dirty = event->rect();
    // Lit tiles last, so their glow lies over their neighbours.
    int lit = -1;
    for (int i = 0; i < m_layout.tiles.size(); ++i) {
        const TileLook look = lookOf(i);
        // A highlighted tile is held back here and drawn after the others.
        if (look.highlighted) {
            lit = i;
            continue;
        }
        // Tiles whose paint area misses the repaint area are skipped.
        if (tilePaintRect(i).intersects(dirty))
            drawTile(p, i, look, m_scales[size_t(i)]);
    }
    if (lit >= 0 && tilePaintRect(lit).intersects(dirty))
        drawTile(p, lit, lookOf(lit), m_scales[size_t(lit)]);
}

void VirtualKeyboard::drawTile(QPainter& p, int index, const TileLook& look, double scale)
{
    // Only the two rest scales are cached; scales in between change on every animation frame and
    // are drawn directly.
    const bool atRest = scale == 1.0 || scale == kHighlightScale;
    if (!atRest) {
        paintTile(p, index, look, scale);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    if (dpr != m_spriteDpr) {
        m_sprites.clear();
        m_spriteDpr = dpr;
    }
    // Packs the index from bit 8 up and one bit each for the look flags and the lit scale: index
    // 5, lit, enabled, at 1.06 gives 1280 + 16 + 4 + 1 = 1301.
    const quint32 key = quint32(index) << 8 | quint32(look.highlighted) << 4 | quint32(look.guide) << 3 |
                        quint32(look.enabled) << 2 | quint32(look.anchor) << 1 | quint32(scale != 1.0);
    // The sprite covers the tile's paint area, snapped outwards to whole pixels so the
    // blit lands exactly where direct drawing would.
    const QRect area = tilePaintRect(index);
    auto it = m_sprites.constFind(key);
    if (it == m_sprites.constEnd()) {
        if (m_sprites.size() > 160) // a few looks per tile; a new preset may bring others
            m_sprites.clear();
        // The sprite has the physical size at the current pixel ratio, and setDevicePixelRatio
        // lets painting use logical units.
        QPixmap sprite(area.size() * dpr);
        sprite.setDevicePixelRatio(dpr);
        sprite.fill(Qt::transparent);
        QPainter sp(&sprite);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setRenderHint(QPainter::TextAntialiasing);
        // paintTile draws in widget coordinates, so shifting by the area's corner places the tile
        // inside the sprite.
        sp.translate(-area.topLeft());
        paintTile(sp, index, look, scale);
        sp.end();
        it = m_sprites.insert(key, sprite);
    }
    p.drawPixmap(area.topLeft(), *it);
}

void VirtualKeyboard::paintTile(QPainter& p, int index, const TileLook& look, double scale) const
{
    const KeyTileGeometry& tile = m_layout.tiles.at(index);
    const QColor zone = QColor::fromRgba(fingerZoneColorArgb(fingerZoneForKey(tile.key)));
    // Geometry is scaled about the tile centre, and the radius and line widths scale by the same
    // factor.
    const QRectF rect = scaledAbout(tile.rect.translated(origin()), scale);
    const double radius = tile.cornerRadius * scale;
    const double unit = scale; // borders and dots grow with the tile

    // The lit tile gets a glow in its zone colour with a blur of 8 and no offset, one pixel larger
    // than the tile.
    if (look.highlighted)
        paintShadow(p, rect.adjusted(-1, -1, 1, 1), radius + 1, 8, QPointF(0, 0), withAlpha(zone, 0.6));

    // Disabled tiles get 12% opacity even when lit, other unlit tiles 50%, and a lit usable tile
    // the full zone colour.
    QColor fill = zone;
    if (!look.enabled)
        fill = withAlpha(zone, 0.12);
    else if (!look.highlighted)
        fill = withAlpha(zone, 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(roundedRect(rect, radius));

    if (look.guide) {
        // Dashes of 5 and gaps of 3 pixels; a pen's dash pattern counts in pen widths.
        QPen pen(withAlpha(Qt::white, 0.7), 2 * unit);
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({2.5, 1.5});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Inset by one unit so the 2-unit stroke stays inside the tile's edge.
        p.drawPath(roundedRect(rect.adjusted(unit, unit, -unit, -unit), radius));
    } else if (look.highlighted) {
        p.setPen(QPen(Qt::white, 2 * unit));
        p.setBrush(Qt::NoBrush);
        // The radius shrinks by the inset so the border follows the fill's corners.
        p.drawPath(roundedRect(rect.adjusted(unit, unit, -unit, -unit), std::max(0.0, radius - unit)));
    }

    const bool space = tile.key == QLatin1String(" ");
    QFont font(AppTheme::fontFamily());
    font.setBold(true);
    // The label size scales with the tile and never drops below 1 pixel; the space bar has its own
    // size.
    font.setPixelSize(std::max(
        1, int(std::lround((space ? m_layout.spaceLabelFontSize : m_layout.labelFontSize) * scale))));
    p.setFont(font);
    p.setPen(look.enabled ? QColor(Qt::white) : withAlpha(Qt::white, 0.38));
    // The space bar shows a translatable label, and letters show in upper case.
    p.drawText(rect, Qt::AlignCenter, space ? tr("空格") : tile.key.toUpper());

    if (look.anchor) {
        const QRectF dot = anchorDotRect(tile.rect);
        const QPointF c = tile.rect.center();
        // The dot is scaled about the tile centre like the tile itself, so it keeps its place on
        // the enlarged key.
        const QRectF scaledDot(c.x() + (dot.left() - c.x()) * scale, c.y() + (dot.top() - c.y()) * scale,
                               dot.width() * scale, dot.height() * scale);
        p.setPen(QPen(withAlpha(Qt::black, 0.26), unit));
        p.setBrush(Qt::white);
        // Inset by half a pen width so the outline stays within the dot rectangle.
        p.drawEllipse(
            scaledDot.translated(origin()).adjusted(0.5 * unit, 0.5 * unit, -0.5 * unit, -0.5 * unit));
    }
}

void VirtualKeyboard::updateCursor(const QPointF& position)
{
    const auto index = tileAt(position);
    // The pointing hand shows only over tiles whose click would be reported.
    if (index && isKeyClickable(m_layout.tiles.at(*index).key))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void VirtualKeyboard::mouseMoveEvent(QMouseEvent* event)
{
    updateCursor(event->position());
    QWidget::mouseMoveEvent(event);
}

void VirtualKeyboard::leaveEvent(QEvent* event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

void VirtualKeyboard::mousePressEvent(QMouseEvent* event)
{
    // Reset on every press, so a tile left from an earlier press cannot be tapped.
    m_pressedTile = -1;
    if (event->button() == Qt::LeftButton) {
        const auto index = tileAt(event->position());
        // A clickable tile accepts the press; anything else goes to QWidget and on to the parent.
        if (index && isKeyClickable(m_layout.tiles.at(*index).key)) {
            m_pressedTile = *index;
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void VirtualKeyboard::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = m_pressedTile;
    m_pressedTile = -1;
    if (event->button() == Qt::LeftButton && pressed >= 0) {
        const auto index = tileAt(event->position());
        // A tap counts only when the release lands on the same tile as the press and the key is
        // still clickable at that moment.
        if (index && *index == pressed) {
            const QString key = m_layout.tiles.at(pressed).key;
            if (isKeyClickable(key)) {
                event->accept();
                // The signal is emitted first, then the handler is called with the same normalised
                // key.
                emit keyTapped(key);
                if (m_onKeyTap)
                    m_onKeyTap(key);
                return;
            }
        }
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace keypip
