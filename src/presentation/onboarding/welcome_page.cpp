/*
 * Paints and animates the welcome screen: a background, a painted column with a logo, a speech
 * bubble, a gradient title and a wrapped slogan, and two real buttons under it, one going to the
 * academy and one pushing registration. WelcomeColumn computes every rectangle in relayout from
 * the page size and the font metrics, and it reads the page's entrance, float and pulse values
 * each time it paints. The page drives three QVariantAnimation controllers: a one-shot entrance
 * started after the first show, and two endless loops that lift and scale the logo. Each entrance
 * frame repositions and fades the buttons through placeButtons. Theme and desktop appearance
 * changes re-run the layout, or start and stop the loops.
 */
#include "presentation/onboarding/welcome_page.h"

#include "core/brand/brand_logo.h"
#include "core/router/app_routes.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_mode_settings.h"
#include "presentation/widgets/decor_pictures.h"
#include "presentation/widgets/jelly_button.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/welcome_playful_background.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace keypip {

namespace {

// The column is at most 480 px wide and keeps 32 px from each side; the logo square's size depends
// on the visual style.
constexpr double kMaxColumnWidth = 480;
constexpr double kMargin = 32;
constexpr double kLogoPlayful = 140;
constexpr double kLogoStandard = 120;
constexpr double kButtonGap = 14;

// Turns value into 0..1 progress across [begin, end], clamped, so each part animates in its own
// slice of the shared entrance. interval(0.5, 0.1, 0.9) = 0.5 and interval(0.05, 0.1, 0.9) = 0.
// begin must differ from end.
double interval(double value, double begin, double end)
{
    return std::clamp((value - begin) / (end - begin), 0.0, 1.0);
}

// Clamps t before easing, so callers may pass raw progress.
double curve(const QEasingCurve& c, double t)
{
    return c.valueForProgress(std::clamp(t, 0.0, 1.0));
}

// A cubic Bézier easing from (0,0) to (1,1) with the two given control points, the same form as
// CSS timing functions.
QEasingCurve bezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return c;
}

const QEasingCurve& easeInOut()
{
    static const QEasingCurve c = bezier(0.42, 0, 0.58, 1);
    return c;
}
const QEasingCurve& easeOut()
{
    static const QEasingCurve c = bezier(0.25, 0.1, 0.25, 1);
    return c;
}
const QEasingCurve& easeOutCubic()
{
    static const QEasingCurve c = bezier(0.215, 0.61, 0.355, 1);
    return c;
}
const QEasingCurve& easeOutBack()
{
    // The second control point has y above 1, so the value overshoots past 1 before settling at 1;
    // callers that use it for opacity clamp it.
    static const QEasingCurve c = bezier(0.175, 0.885, 0.32, 1.275);
    return c;
}

// A looping controller that runs forward and back: 0 → 1 → 0.
double backAndForth(double phase)
{
    // Phase 0.25 and phase 0.75 both give 0.5; both branches give 1 at phase 0.5, so the loop has
    // no jump.
    return phase < 0.5 ? phase * 2 : 2 - phase * 2;
}

// Read on every call, so layout and painting follow the current style; the logo pixmap keys its
// cache on this value separately.
bool playfulStyle()
{
    return ThemeModeSettings::instance().visualStyle() == VisualThemeStyle::playful;
}

QFont titleFont()
{
    QFont font(AppTheme::fontFamily());
    font.setPixelSize(36);
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

QFont sloganFont()
{
    QFont font(AppTheme::fontFamily());
    font.setPixelSize(16);
    return font;
}

QFont bubbleFont()
{
    QFont font(AppTheme::fontFamily());
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    return font;
}

QString bubbleText()
{
    return WelcomePage::tr("一起打字，去海底冒险吧～");
}

QString sloganText()
{
    return WelcomePage::tr("让指间的乐趣尽情发挥");
}

} // namespace

// The painted column: logo, speech bubble, title and slogan, placed for the page's
// size; the two buttons are real widgets positioned under it by the page.
class WelcomeColumn : public QWidget {
public:
    // All rectangles are in column coordinates after vertical centring. The pills are the buttons'
    // visible bodies, without their shadow margins.
    struct Geometry {
        QRectF logo, bubble, title, slogan, firstPill, secondPill;
        double height = 0;                  // the column's content height
        QList<QPair<int, int>> sloganLines; // start, length
    };

    // Parented to the background widget so it sits above it; the page gives both its full rect in
    // resizeEvent.
    explicit WelcomeColumn(WelcomePage* page) : QWidget(page->m_background), m_page(page)
    {
        setObjectName(QStringLiteral("welcomeColumn"));
        setAccessibleRole(this, QAccessible::StaticText);
        setAccessibleName(QStringLiteral("Keypip"));
        setAccessibleDescription(bubbleText() + QLatin1Char(' ') + sloganText());
        followTheme(this);
    }

    const Geometry& geometry() const { return m_geometry; }

    // Stacks the parts top-down with fixed gaps (logo +20, bubble +16, title +12, slogan +44,
    // pill, +14, pill), then shifts everything down to centre it. A 400 px wide page gives cw =
    // min(480, 400 − 64) = 336 and x0 = 32; a 1000 px page gives cw = 480 and x0 = 260. The pill
    // height comes from the start button's size hint, so the button must exist before the first
    // relayout.
    void relayout()
    {
        const double w = width();
        const double cw = std::max(0.0, std::min(kMaxColumnWidth, w - 2 * kMargin));
        const double x0 = (w - cw) / 2;
        Geometry g;
        const double logo = playfulStyle() ? kLogoPlayful : kLogoStandard;
        double y = 0;
        g.logo = QRectF(x0 + (cw - logo) / 2, y, logo, logo);
        y += logo + 20;

        const QFontMetricsF bubble(bubbleFont());
        const double icon = playfulStyle() ? 28 : 20;
        // Left padding 16, icon, gap 8, text advance and right padding 18, capped at the column
        // width.
        const double bubbleW = std::min(cw, 16 + icon + 8 + bubble.horizontalAdvance(bubbleText()) + 18);
        const double bubbleH = std::max(icon, bubble.height()) + 2 * 10;
        g.bubble = QRectF(x0 + (cw - bubbleW) / 2, y, bubbleW, bubbleH);
        y += bubbleH + 16;

        const QFontMetricsF title(titleFont());
        g.title = QRectF(x0, y, cw, title.height());
        y += title.height() + 12;

        // The slogan wraps inside the column at a line height of 1.55.
        QTextLayout layout(sloganText(), sloganFont());
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(cw);
            g.sloganLines.append({line.textStart(), line.textLength()});
            ++lines;
        }
        layout.endLayout();
        // At least one line is reserved, so even an empty slogan takes 16 × 1.55 = 24.8 px.
        const double sloganH = std::max(1, lines) * 16 * 1.55;
        g.slogan = QRectF(x0, y, cw, sloganH);
        y += sloganH + 44;

        const double pill =
            m_page->m_start->sizeHint().height() - JellyButton::kShadowTop - JellyButton::kShadowBottom;
        g.firstPill = QRectF(x0, y, cw, pill);
        y += pill + kButtonGap;
        g.secondPill = QRectF(x0, y, cw, pill);
        y += pill;
        g.height = y;

        // Centred in the page, never above the margin.
        const double top = std::max(kMargin, std::floor((height() - g.height) / 2));
        for (QRectF* r : {&g.logo, &g.bubble, &g.title, &g.slogan, &g.firstPill, &g.secondPill})
            r->translate(0, top);
        m_geometry = g;
    }

    // How far the whole column sits below its place during the entrance.
    double slideOffset() const
    {
        const double slide = curve(easeOutCubic(), interval(m_page->m_entrance, 0.1, 0.9));
        return (1 - slide) * 0.12 * m_geometry.height;
    }
    double fadeIn() const { return curve(easeOut(), interval(m_page->m_entrance, 0.15, 0.85)); }
    double stagger(double begin, double end) const
    {
        return curve(easeOutBack(), interval(m_page->m_entrance, begin, end));
    }

    // Only this area is repainted on each float or pulse frame. Margins of 40 px sideways, 30
    // above and 50 below surround the logo at its current slide offset, so the area matches where
    // paint draws.
    QRect logoDirtyRect() const
    {
        // Float, pulse and the glow below the logo.
        const QRectF r = m_geometry.logo.translated(0, slideOffset());
        return r.adjusted(-40, -30, 40, 50).toAlignedRect();
    }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(0, slideOffset());
        p.setOpacity(fadeIn());
        // At zero overall opacity nothing is drawn, the logo included.
        if (p.opacity() <= 0)
            return;
        // With animations off, the title and slogan are drawn at full size. The bubble still uses
        // its stagger, and the whole column still follows slideOffset and fadeIn from the entrance
        // value.
        const bool animate = animationsEnabled();
        paintLogo(p);
        paintBubble(p, stagger(0.35, 0.75));
        paintTitle(p, animate ? stagger(0.2, 0.55) : 1.0);
        const double sloganIn = animate ? curve(easeOutBack(), interval(m_page->m_entrance, 0.45, 0.8)) : 1.0;
        paintSlogan(p, std::clamp(sloganIn, 0.0, 1.0));
    }

private:
    // Cached per style and device pixel ratio, e.g. moving the window to a 2× screen changes the
    // key and rebuilds the pixmap. Both sources are drawn at 1.1 × the logo size and fitted into
    // the box when painted.
    const QPixmap& logoPixmap()
    {
        const bool playful = playfulStyle();
        const qreal dpr = devicePixelRatioF();
        const QString key = QStringLiteral("%1/%2").arg(playful).arg(dpr);
        if (key != m_logoKey) {
            m_logoKey = key;
            if (playful) {
                m_logo = decorPicture(QStringLiteral("assets/decor/playful/icon-character-zi.png"),
                                      kLogoPlayful * 1.1, dpr, QStringLiteral("WelcomePage"));
            } else {
                // The brand logo drawn once; scaled here for the pulse.
                BrandLogo logo(kLogoStandard * 1.1, 32 * 1.1);
                logo.resize(logo.sizeHint());
                m_logo = QPixmap(logo.size() * dpr);
                m_logo.setDevicePixelRatio(dpr);
                m_logo.fill(Qt::transparent);
                logo.render(&m_logo, QPoint(), QRegion(), QWidget::DrawChildren);
            }
        }
        return m_logo;
    }

    // Drawn around the logo centre, so the pulse scales it in place, and floatY lifts it by up to
    // 10 px. In the standard style a shadow is painted under the box first.
    void paintLogo(QPainter& p)
    {
        const QRectF r = m_geometry.logo;
        const double scale = m_page->logoScale();
        p.save();
        p.translate(r.center().x(), r.center().y() + m_page->floatY());
        p.scale(scale, scale);
        const QRectF box(-r.width() / 2, -r.height() / 2, r.width(), r.height());
        if (!playfulStyle())
            paintShadow(p, box.adjusted(-2, -2, 2, 2), 34, 28, QPointF(0, 10), QColor(0x4A, 0xDE, 0x80, 89));
        const QPixmap& pixmap = logoPixmap();
        if (!pixmap.isNull()) {
            const QSizeF logical = pixmap.deviceIndependentSize();
            // The logical size is fitted into the box keeping aspect ratio, so the device pixel
            // ratio does not change the drawn size.
            const QSizeF fitted = logical.scaled(box.size(), Qt::KeepAspectRatio);
            p.drawPixmap(QRectF(QPointF(-fitted.width() / 2, -fitted.height() / 2), fitted), pixmap,
                         QRectF(QPointF(0, 0), pixmap.size()));
        }
        p.restore();
    }

    // scale is the bubble's entrance stagger; the bubble grows from its centre and can briefly
    // exceed 1 because of the overshooting curve.
    void paintBubble(QPainter& p, double scale)
    {
        if (scale <= 0)
            return;
        const KeypipColors c = keypipColors();
        const QRectF r = m_geometry.bubble;
        p.save();
        p.translate(r.center());
        p.scale(scale, scale);
        const QRectF box(-r.width() / 2, -r.height() / 2, r.width(), r.height());
        p.setPen(QPen(withAlpha(c.textSecondary, 0.25), 1));
        p.setBrush(withAlpha(c.surface, 0.92));
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);

        const bool playful = playfulStyle();
        const double icon = playful ? 28 : 20;
        const QRectF iconRect(box.left() + 16, -icon / 2, icon, icon);
        if (playful) {
            const QPixmap face = decorPicture(QStringLiteral("assets/decor/playful/icon-character-zi.png"),
                                              icon, devicePixelRatioF(), QStringLiteral("WelcomePage"));
            if (!face.isNull()) {
                const QSizeF fitted =
                    face.deviceIndependentSize().scaled(iconRect.size(), Qt::KeepAspectRatio);
                p.drawPixmap(
                    QRectF(iconRect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted),
                    face, QRectF(QPointF(0, 0), face.size()));
            }
        } else {
            QFont emoji(QStringLiteral("Noto Color Emoji"));
            emoji.setPixelSize(20);
            p.setFont(emoji);
            p.setPen(c.textPrimary);
            p.drawText(iconRect.adjusted(-4, -4, 4, 4), Qt::AlignCenter, QStringLiteral("🐠"));
        }
        p.setFont(bubbleFont());
        p.setPen(c.textSecondary);
        // The text takes the space left after the icon and an 8 px gap, keeping 12 px from the
        // right edge.
        const QRectF text(iconRect.right() + 8, box.top(), box.right() - iconRect.right() - 8 - 12,
                          box.height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, bubbleText());
        p.restore();
    }

    // The title becomes a path so a horizontal gradient can fill the glyphs: the gradient spans
    // the path's bounds, with the edge colour at 20 % and 80 % and the middle colour at 50 %. The
    // entrance scale is applied around the title rect's centre.
    void paintTitle(QPainter& p, double scale)
    {
        if (scale <= 0)
            return;
        const QRectF r = m_geometry.title;
        const QFont font = titleFont();
        const QFontMetricsF fm(font);
        const QString text = QStringLiteral("Keypip");
        const double w = fm.horizontalAdvance(text);
        QPainterPath path;
        path.addText(QPointF(r.center().x() - w / 2, r.top() + fm.ascent()), font, text);
        const QRectF bounds = path.boundingRect();
        // The bright gradient reads on dark backdrops; light ones get a deep ink with the
        // same green sheen, or the title would vanish.
        const bool dark = AppTheme::current().isDark();
        const QColor edge = dark ? QColor(0xF8, 0xFA, 0xFC) : keypipColors().textPrimary;
        const QColor middle = dark ? QColor(0x86, 0xEF, 0xAC) : QColor(0x16, 0xA3, 0x4A);
        QLinearGradient gradient(bounds.left(), 0, bounds.right(), 0);
        gradient.setColorAt(0.2, edge);
        gradient.setColorAt(0.5, middle);
        gradient.setColorAt(0.8, edge);
        p.save();
        p.translate(r.center());
        p.scale(scale, scale);
        p.translate(-r.center());
        p.fillPath(path, gradient);
        p.restore();
    }

    // Draws the line ranges found in relayout, each trimmed and centred, in 24.8 px steps. The
    // painter's opacity is multiplied rather than replaced, so the column fade still applies.
    void paintSlogan(QPainter& p, double opacity)
    {
        if (opacity <= 0)
            return;
        const KeypipColors c = keypipColors();
        p.save();
        p.setOpacity(p.opacity() * opacity);
        p.setFont(sloganFont());
        p.setPen(c.textSecondary);
        const QString text = sloganText();
        double y = m_geometry.slogan.top();
        for (const auto& [start, length] : m_geometry.sloganLines) {
            p.drawText(QRectF(m_geometry.slogan.left(), y, m_geometry.slogan.width(), 16 * 1.55),
                       Qt::AlignCenter, text.mid(start, length).trimmed());
            y += 16 * 1.55;
        }
        p.restore();
    }

    WelcomePage* m_page;
    Geometry m_geometry;
    QPixmap m_logo;
    QString m_logoKey;
};

// The buttons are created before the column because relayout reads the start button's size hint,
// then they are reparented into the column so they move with it. Each starts with a zero-opacity
// effect, so it stays hidden until placeButtons fades it in.
WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("welcomePage"));
    m_background = new WelcomePlayfulBackground(animationsEnabled(), this);

    m_start = new JellyButton(tr("开始试玩"), JellyButtonVariant::primary, QStringLiteral("play_arrow"));
    m_start->setObjectName(QStringLiteral("welcomeStartButton"));
    m_register = new JellyButton(tr("家长注册 / 创建档案"), JellyButtonVariant::secondary,
                                 QStringLiteral("family_restroom"));
    m_register->setObjectName(QStringLiteral("welcomeRegisterButton"));
    m_column = new WelcomeColumn(this);
    m_start->setParent(m_column);
    m_register->setParent(m_column);
    connect(m_start, &QAbstractButton::clicked, this, &WelcomePage::goAcademy);
    connect(m_register, &QAbstractButton::clicked, this, &WelcomePage::openRegistration);

    for (JellyButton* b : {m_start, m_register}) {
        auto* effect = new QGraphicsOpacityEffect(b);
        effect->setOpacity(0);
        b->setGraphicsEffect(effect);
    }

    m_entranceCtrl = new QVariantAnimation(this);
    m_entranceCtrl->setDuration(kEntranceMs);
    m_entranceCtrl->setStartValue(0.0);
    m_entranceCtrl->setEndValue(1.0);
    connect(m_entranceCtrl, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { onEntranceFrame(v.toDouble()); });

    // The loops run forward and back, so one period is twice the controller's time.
    m_floatCtrl = new QVariantAnimation(this);
    m_floatCtrl->setDuration(2 * kFloatMs);
    m_floatCtrl->setStartValue(0.0);
    m_floatCtrl->setEndValue(1.0);
    m_floatCtrl->setLoopCount(-1);
    connect(m_floatCtrl, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // backAndForth turns the controller's 0→1 into 0→1→0, so the loop restarts without a jump;
        // only the logo area is repainted.
        m_float = backAndForth(v.toDouble());
        m_column->update(m_column->logoDirtyRect());
    });
    m_pulseCtrl = new QVariantAnimation(this);
    m_pulseCtrl->setDuration(2 * kPulseMs);
    m_pulseCtrl->setStartValue(0.0);
    m_pulseCtrl->setEndValue(1.0);
    m_pulseCtrl->setLoopCount(-1);
    connect(m_pulseCtrl, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_pulse = backAndForth(v.toDouble());
        m_column->update(m_column->logoDirtyRect());
    });

    // A new style swaps the logo and the bubble's icon; motion follows the desktop.
    connect(&ThemeModeSettings::instance(), &ThemeModeSettings::changed, this, [this] {
        m_column->relayout();
        placeButtons();
        m_column->update();
    });
    connect(&DesktopAppearance::instance(), &DesktopAppearance::changed, this, [this] {
        m_background->setAnimate(animationsEnabled());
        // The loops restart only after the first show and while the page is visible; otherwise
        // they stop and reset. Re-applying the current entrance value updates the buttons' opacity
        // and enabled state under the new setting.
        if (animationsEnabled() && isVisible() && m_shownOnce)
            startLoops();
        else
            stopLoops();
        onEntranceFrame(m_entrance);
    });
}

WelcomePage::~WelcomePage() = default;

double WelcomePage::floatY() const
{
    // Between 0 and −10 px, eased; negative moves the logo up.
    return -10 * curve(easeInOut(), m_float);
}

double WelcomePage::logoScale() const
{
    // Between 1.0 and 1.06, eased.
    return 1.0 + 0.06 * curve(easeInOut(), m_pulse);
}

bool WelcomePage::isLooping() const
{
    // Only the float loop is checked; startLoops and stopLoops always handle both loops together.
    return m_floatCtrl->state() == QAbstractAnimation::Running;
}

void WelcomePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    m_column->setGeometry(rect());
    m_column->relayout();
    // The buttons are placed after relayout because they read its geometry.
    placeButtons();
}

void WelcomePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show schedules the entrance; later shows only resume the loops, so the entrance
    // plays once per page.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // After the first frame, and only if the page is still shown then.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                startAnimations();
        });
    } else if (animationsEnabled()) {
        startLoops();
    }
}

void WelcomePage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Stopping also resets the loop values, so the logo returns to rest while hidden.
    stopLoops();
}

// The entrance controller starts even with animations off; only the loops depend on that setting.
void WelcomePage::startAnimations()
{
    if (animationsEnabled())
        startLoops();
    m_entranceCtrl->start();
}

void WelcomePage::startLoops()
{
    if (m_floatCtrl->state() != QAbstractAnimation::Running)
        m_floatCtrl->start();
    if (m_pulseCtrl->state() != QAbstractAnimation::Running)
        m_pulseCtrl->start();
}

void WelcomePage::stopLoops()
{
    m_floatCtrl->stop();
    m_pulseCtrl->stop();
    // Zero puts the logo at rest: floatY 0 and logoScale 1.
    m_float = 0;
    m_pulse = 0;
    m_column->update(m_column->logoDirtyRect());
}

void WelcomePage::onEntranceFrame(double value)
{
    m_entrance = value;
    placeButtons();
    m_column->update();
}

// Each button slides and fades in its own window of the entrance, the register button a little
// later than the start button. At entrance 0.55 the start button's slideIn is still 0, so with
// animations on it sits 35 % of its pill height below its place, plus the column's slide. The
// widget geometry adds the shadow margins around the pill.
void WelcomePage::placeButtons()
{
    const auto& g = m_column->geometry();
    const bool animate = animationsEnabled();
    const double columnFade = m_column->fadeIn();
    const double slide = m_column->slideOffset();
    struct Part {
        JellyButton* button;
        QRectF pill;
        double slideIn, fadeIn;
    };
    const Part parts[] = {
        {m_start, g.firstPill, m_column->stagger(0.55, 0.95), m_column->stagger(0.5, 0.9)},
        {m_register, g.secondPill, m_column->stagger(0.65, 1.0), m_column->stagger(0.6, 1.0)},
    };
    for (const Part& part : parts) {
        const double height = part.pill.height();
        const double below = animate ? (1 - part.slideIn) * 0.35 * height : 0;
        // The column fade is multiplied by the button's own fade, which is clamped because
        // easeOutBack overshoots; with animations off only the column fade applies.
        const double opacity = columnFade * (animate ? std::clamp(part.fadeIn, 0.0, 1.0) : 1.0);
        const QRectF box = part.pill.adjusted(-JellyButton::kShadowSide, -JellyButton::kShadowTop,
                                              JellyButton::kShadowSide, JellyButton::kShadowBottom);
        part.button->setGeometry(box.translated(0, slide + below).toAlignedRect());
        // Fully shown buttons drop the effect, so they paint directly.
        if (opacity >= 1.0) {
            part.button->setGraphicsEffect(nullptr);
        } else {
            auto* effect = qobject_cast<QGraphicsOpacityEffect*>(part.button->graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(part.button);
                part.button->setGraphicsEffect(effect);
            }
            effect->setOpacity(opacity);
        }
        // Not clickable while invisible.
        part.button->setEnabled(opacity > 0.05);
    }
}

void WelcomePage::goAcademy()
{
    // Does nothing when no router is found for this widget; the same holds for openRegistration.
    if (Router* router = Router::of(this))
        router->go(QString::fromLatin1(AppRoutes::academy));
}

void WelcomePage::openRegistration()
{
    if (Router* router = Router::of(this))
        router->push(QString::fromLatin1(AppRoutes::registration));
}

} // namespace keypip
