#pragma once

#include "core/layout/virtual_keyboard_layout.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace keypip {

class KeyboardZoneLegend;

// The on-screen keyboard: 27 tiles (three letter rows and the space bar) coloured by
// finger zone, the next key lit and slightly enlarged, an optional dashed guide outline
// and the home-row dots on F and J. Painting and hit-testing share one layout
// (layoutVirtualKeyboard). When a tap handler is set, clicks on usable tiles report the
// normalised key (a lower-case letter or " "), so pages judge them like key presses.
// A change of highlight repaints only the tiles involved.
class VirtualKeyboard : public QWidget {
    Q_OBJECT
public:
    using KeyTapHandler = std::function<void(const QString& key)>;

    static constexpr int kScaleAnimationMs = 120;
    static constexpr double kHighlightScale = 1.06;

    explicit VirtualKeyboard(QWidget* parent = nullptr);
    ~VirtualKeyboard() override;

    // Normally the engine's next expected character; matched after lower-casing.
    void setHighlightKey(const std::optional<QString>& key);
    std::optional<QString> highlightKey() const { return m_highlightKey; }
    void setGuideKey(const std::optional<QString>& key);
    std::optional<QString> guideKey() const { return m_guideKey; }
    // Tiles that carry the home-row dot; {"f", "j"} unless changed.
    void setAnchorKeys(const QSet<QString>& keys);
    // Keys shown as usable; empty means all.
    void setEnabledKeys(const QSet<QString>& keys);
    QSet<QString> enabledKeys() const { return m_enabledKeys; }
    void setOnKeyTap(KeyTapHandler handler);
    bool hasKeyTap() const { return bool(m_onKeyTap); }
    void setShowZoneLegend(bool show);
    bool showsZoneLegend() const { return m_showLegend; }
    // Sizes to lay out with; none: the keyboard measures its own space.
    void setMetrics(const std::optional<ResponsiveTypingMetrics>& metrics);

    // True when enabledKeys is empty or holds the normalised key.
    bool isKeyEnabled(const QString& key) const;
    // Whether a click on this key would be reported.
    bool isKeyClickable(const QString& key) const;
    // " " for the space bar, otherwise the trimmed lower-cased key.
    static QString normalizeKey(const QString& key);

    const VirtualKeyboardLayout& keyLayout() const { return m_layout; }
    ResponsiveTypingMetrics effectiveMetrics() const;
    // A tile's rectangle in widget coordinates (unscaled); empty for unknown keys.
    QRectF tileRect(const QString& key) const;
    // The area a tile may paint into: its enlarged size plus the glow.
    QRect tilePaintRect(int index) const;
    // The tile's current size factor (1.0 at rest, 1.06 when lit and settled).
    double tileScale(const QString& key) const;
    // Natural height for a width: the legend (when shown) and the four rows.
    int naturalHeight(double width) const;
    // The same for given sizes, without changing the keyboard.
    int naturalHeight(const ResponsiveTypingMetrics& metrics, double width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void keyTapped(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct TileLook {
        bool highlighted = false;
        bool guide = false;
        bool enabled = true;
        bool anchor = false;
    };

    void relayout();
    void updateTile(int index);
    int tileIndex(const QString& normalisedKey) const;
    std::optional<int> tileAt(const QPointF& widgetPoint) const;
    TileLook lookOf(int index) const;
    void paintTile(QPainter& painter, int index, const TileLook& look, double scale) const;
    // A tile at rest drawn once into a pixmap at the device pixel ratio and blitted
    // afterwards; tiles in the middle of their scale animation are drawn directly.
    void drawTile(QPainter& painter, int index, const TileLook& look, double scale);
    void animateTile(int index, double target);
    void updateCursor(const QPointF& position);
    QPointF origin() const;

    std::optional<QString> m_highlightKey;
    std::optional<QString> m_guideKey;
    QSet<QString> m_anchorKeys;
    QSet<QString> m_enabledKeys;
    KeyTapHandler m_onKeyTap;
    bool m_showLegend = false;
    std::optional<ResponsiveTypingMetrics> m_metrics;

    VirtualKeyboardLayout m_layout;
    KeyboardZoneLegend* m_legend = nullptr;
    std::array<double, 27> m_scales{};
    QHash<quint32, QPixmap> m_sprites; // by tile, look and rest scale
    qreal m_spriteDpr = 0;
    QHash<int, QVariantAnimation*> m_animations;
    int m_pressedTile = -1;

    friend class VirtualKeyboardAccessible;
};

} // namespace keypip
