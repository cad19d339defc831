/*
 * Shows a translucent orange warning strip above an optional child widget. The strip is visible
 * only while progressPersistenceProvider holds data that is false. A ProviderSubscription watches
 * the provider, and each change calls refresh, which shows or hides the strip. The label wraps its
 * text in a block with a CSS line height, and a theme-change connection recomputes the strip's
 * padding.
 */
#include "presentation/widgets/persistence_banner.h"

#include "application/provider_subscription.h"
#include "application/providers.h"
#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/scaled_label.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace keypip {

namespace {

constexpr double kHorizontalPadding = 16;
constexpr double kVerticalPadding = 10;
constexpr double kTextSize = 12;
constexpr double kLineHeight = 1.35;

// The orange strip itself: the fill at 35 % opacity over whatever lies beneath.
class BannerStrip : public QWidget {
public:
    explicit BannerStrip(QWidget* parent = nullptr) : QWidget(parent)
    {
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Paints the orange at 35 % alpha, so the content beneath shows through.
        p.fillRect(rect(), withAlpha(QColor(0xFB, 0x92, 0x3C), 0.35));
    }
};

} // namespace

PersistenceBanner::PersistenceBanner(QWidget* child, QWidget* parent)
    : PersistenceBanner(child, ProviderContainer::instance(), parent)
{
}

PersistenceBanner::PersistenceBanner(QWidget* child, ProviderContainer& container, QWidget* parent)
    : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("persistenceBanner"));

    m_strip = new BannerStrip;
    m_strip->setObjectName(QStringLiteral("persistenceBannerStrip"));
    // Both the strip and its label carry the same text as their accessible name.
    m_strip->setAccessibleName(text());
    auto* stripLayout = new QVBoxLayout(m_strip);
    m_text = new ScaledLabel(QString(), kTextSize);
    m_text->setObjectName(QStringLiteral("persistenceBannerText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);
    // QLabel has no line height of its own; the text block carries it.
    m_text->setText(QStringLiteral("<div style=\"line-height:%1%;\">%2</div>")
                        .arg(int(std::lround(kLineHeight * 100)))
                        .arg(text().toHtmlEscaped()));
    m_text->setAccessibleName(text());
    stripLayout->addWidget(m_text);
    const auto applyPadding = [stripLayout] {
        const AppTheme& t = AppTheme::current();
        const int h = int(std::lround(kHorizontalPadding));
        // Vertical padding shrinks with a text scale below 1 but never grows. At scale 0.8 it is 8
        // px; at scale 1.5 it stays 10 px.
        const int v = int(std::lround(kVerticalPadding * std::min(t.textScale, 1.0)));
        stripLayout->setContentsMargins(h, v, h, v);
    };
    applyPadding();
    // Uses the strip as the context object, so the connection ends when the strip is destroyed.
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, m_strip, applyPadding);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_strip);
    if (child)
        column->addWidget(child, 1);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    m_providers = new ProviderSubscription(this, container);
    connect(m_providers, &ProviderSubscription::changed, this, &PersistenceBanner::refresh);
    // Applies the provider's current state at once, without waiting for the first change.
    refresh();
}

QString PersistenceBanner::text()
{
    return tr("本地数据库未就绪：进度仅保存在本次运行。完成 Ch1 测验后解锁状态重启后会丢失。");
}

bool PersistenceBanner::isStripShown() const
{
    return !m_strip->isHidden();
}

void PersistenceBanner::refresh()
{
    const AsyncValue<bool> persistent = m_providers->watch(progressPersistenceProvider);
    // Loading or an error means no data, so the strip stays hidden; true also hides it.
    const bool inMemory = persistent.hasData() && !persistent.value();
    // Alone, the banner is only its strip: with the strip hidden it takes no room.
    m_strip->setVisible(inMemory);
}

} // namespace keypip
