/*
 * Builds a modal bottom sheet on KitModalOverlay: a painted surface holding a column with a hidden
 * title and optional content. Theme changes re-run the margin and spacing setup. Each change ends
 * in relayout, which places the panel through panelGeometry.
 */
#include "presentation/widgets/kit_bottom_sheet.h"

#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_paint.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace keypip {

namespace {

constexpr int kShadow = 14;

class SheetSurface : public QWidget {
public:
    explicit SheetSurface(QWidget* parent) : QWidget(parent) { followTheme(this); }
    static double radius() { return AppTheme::current().card.radius + 12; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& t = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = radius();
        // Only the top corners are rounded: the bottom runs past the window's edge.
        const QRectF body = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, r);
        paintShadow(p, body, r, 18, QPointF(0, -2), QColor(0, 0, 0, t.isDark() ? 120 : 50));
        p.fillPath(roundedRect(body, r), t.dialog.background);
        const double hw = 36, hh = 5;
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(keypipColors(t).textSecondary, 0.45));
        // The grab handle is a 36 by 5 pill, centred, 12 px below the shadow inset.
        p.drawRoundedRect(QRectF(width() / 2.0 - hw / 2, kShadow + 12, hw, hh), hh / 2, hh / 2);
    }
};

} // namespace

KitBottomSheet::KitBottomSheet(QWidget* context) : KitModalOverlay(context)
{
    m_sheet = new SheetSurface(nullptr);
    setAccessibleRole(m_sheet, QAccessible::Dialog);
    m_column = new QVBoxLayout(m_sheet);
    m_title = new KitLabel({}, TextRole::titleLarge, KitLabel::Tone::primary);
    m_title->setBold(true);
    m_title->hide();
    m_column->addWidget(m_title);
    setPanel(m_sheet);
    const auto spacing = [this] {
        const AppTheme& t = AppTheme::current();
        const int pad = int(std::lround(t.scaled(24)));
        // The top margin leaves 32 px for the handle in addition to the shadow inset.
        m_column->setContentsMargins(kShadow + pad, kShadow + 32, kShadow + pad, pad);
        m_column->setSpacing(int(std::lround(t.scaled(12))));
        relayout();
    };
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, spacing);
    spacing();
}

void KitBottomSheet::setTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    m_sheet->setAccessibleName(title);
    relayout();
}

void KitBottomSheet::setContent(QWidget* content)
{
    // The old content is deleted on a later event loop pass; passing null only removes it.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content)
        m_column->addWidget(content, 1);
    relayout();
}

void KitBottomSheet::setMaxHeightFraction(double fraction)
{
    // Clamped to 0.2..1 so the sheet stays visible and never exceeds the window.
    m_maxFraction = std::clamp(fraction, 0.2, 1.0);
    relayout();
}

QRect KitBottomSheet::panelGeometry(double reveal) const
{
    const int w = std::min(width(), 640 + 2 * kShadow);
    const int hint = m_sheet->layout()->hasHeightForWidth() ? m_sheet->layout()->heightForWidth(w)
                                                            : m_sheet->sizeHint().height();
    const int h = std::min(hint, int(height() * m_maxFraction));
    // Example: a window of 1000 by 800, a hint of 900 and fraction 0.8 give h = 640 and width
    // min(1000, 668) = 668. At reveal 0.5, y = 800 - 320 = 480; at reveal 1 the sheet sits flush
    // with the bottom.
    const int y = height() - int(std::lround(h * reveal));
    return QRect((width() - w) / 2, y, w, h);
}

} // namespace keypip
