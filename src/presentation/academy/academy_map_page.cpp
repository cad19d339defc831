/*
 * Shows the academy's chapters as a column of cards joined by a dotted trail, and switches between
 * a status view and that list. A ProviderSubscription watches the profile, the chapter documents
 * and, once chapters have loaded, the progress list. Each change calls rebuild, which reads those
 * values and passes them to present. present discards every card and builds new ones, so each
 * state change and each scale step recreates the list. Tapping an unlocked card pushes that
 * chapter's route. A resize picks a scale between 1 and 1.5, in 0.1 steps.
 */
#include "presentation/academy/academy_map_page.h"

#include "application/family_providers.h"
#include "application/provider_subscription.h"
#include "application/providers.h"
#include "core/router/app_routes.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "presentation/academy/academy_audio.h"
#include "presentation/academy/academy_ui.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_card.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace keypip {

namespace {

// The three chapter documents, loaded once for the run.
const FutureProvider<QList<ChapterDrill>> chaptersProvider(QStringLiteral("_chaptersProvider"), [](Ref& ref) {
    return ref.read(academyRepositoryProvider)->getMvpChapters();
});

// Column width cap at scale 1. resizeEvent multiplies it, e.g. 760 × 1.5 = 1140.
constexpr int kContentMaxWidth = 760;

// The round badge at the start of a card: a white icon on the state's colour.
class ChapterBadge : public QWidget {
public:
    ChapterBadge(QString icon, QColor fill, double scale, QWidget* parent = nullptr)
        : QWidget(parent), m_icon(std::move(icon)), m_fill(std::move(fill)), m_scale(scale)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        followTheme(this);
    }
    QSize sizeHint() const override
    {
        // Diameter is 2.2 icon sizes times the scale. For example, an icon size of 24 at scale 1.5
        // gives round(79.2) = 79.
        const int d = qRound(AppTheme::current().iconSize * 2.2 * m_scale);
        return {d, d};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        // Inset by one pixel so the antialiased edge of the circle is not cut off at the widget
        // border.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.drawEllipse(r);
        // The glyph is drawn at 52% of the circle's height.
        MaterialIcons::paint(p, r, m_icon, Qt::white, r.height() * 0.52);
    }

private:
    QString m_icon;
    QColor m_fill;
    double m_scale;
};

} // namespace

// The list's column: a dotted trail runs from badge to badge behind the cards,
// so the chapters read as one path.
class ChapterTrail : public QWidget {
public:
    // The cards are held as QPointers, so cards that present has deleted read as null and are
    // skipped.
    explicit ChapterTrail(QWidget* parent = nullptr) : QWidget(parent) { followTheme(this); }
    void setCards(QList<QPointer<ChapterCard>> cards)
    {
        m_cards = std::move(cards);
        update();
    }

protected:
    // Qt paints a parent before its children, so the trail appears behind the cards. A single
    // straight line from the first badge to the last passes through the others only while every
    // badge sits at the same horizontal position.
    void paintEvent(QPaintEvent*) override
    {
        QList<QPointF> points;
        for (const QPointer<ChapterCard>& card : m_cards) {
            if (!card)
                continue;
            // Finds the badge by the object name that ChapterCard's constructor gives it. A card
            // whose badge has another name adds no point.
            if (const QWidget* badge = card->findChild<QWidget*>(QStringLiteral("chapterBadge")))
                points << QPointF(badge->mapTo(this, QPointF(badge->rect().center())));
        }
        // With fewer than two cards there is nothing to join.
        if (points.size() < 2)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A near-zero dash with round caps draws each dash as a dot. Dash units are pen widths, so
        // dots fall about 2.21 × 4 ≈ 9 px apart.
        QPen pen(withAlpha(academyMutedColor(), 0.7), 4, Qt::CustomDashLine, Qt::RoundCap);
        pen.setDashPattern({0.01, 2.2});
        p.setPen(pen);
        p.drawLine(points.first(), points.last());
    }

private:
    QList<QPointer<ChapterCard>> m_cards;
};

// Guest lock is checked before progress, then locked, then completed. Any other state shows the
// number of practice screens. A completed chapter with no bestAccuracy passes 0 to roundPercent.
QString ChapterCard::subtitleFor(const ChapterDrill& drill, const ChapterProgress& progress, bool guestLocked)
{
    if (guestLocked)
        return tr("注册后解锁（游客仅 Ch1）");
    if (progress.status == ChapterStatus::locked)
        return tr("完成上一章后解锁");
    if (progress.status == ChapterStatus::completed)
        return tr("已完成 · 最佳 ") + QString::number(roundPercent(progress.bestAccuracy.value_or(0))) +
               QStringLiteral("%");
    return QString::number(drill.screens.size()) + tr(" 个练习段");
}

// The card counts as locked when it is guest-locked or its progress says locked. The subtitle is
// computed in the initialiser so the accessible name below can include it.
ChapterCard::ChapterCard(const ChapterDrill& drill, const ChapterProgress& progress, bool guestLocked,
                         double scale, QWidget* parent)
    : QWidget(parent), m_locked(guestLocked || progress.status == ChapterStatus::locked),
      m_completed(progress.status == ChapterStatus::completed),
      m_subtitle(subtitleFor(drill, progress, guestLocked))
{
    // The chapter id makes each name distinct, e.g. chapterCard_ch2.
    setObjectName(QStringLiteral("chapterCard_") + drill.chapterId);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new KitCard;
    m_card->setObjectName(QStringLiteral("chapterCardSurface"));
    m_card->setPadding(18 * scale);
    // Locked cards are not clickable, and the handler below checks m_locked again before emitting.
    m_card->setClickable(!m_locked);
    m_card->setAccessibleName(drill.title + QStringLiteral("，") + m_subtitle);
    m_card->setCursor(m_locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    outer->addWidget(m_card);
    connect(m_card, &KitCard::clicked, this, [this] {
        if (!m_locked)
            emit tapped();
    });

    // Locked wins over completed for both the icon and the fill colour.
    const QString icon = m_locked      ? QStringLiteral("lock")
                         : m_completed ? QStringLiteral("check")
                                       : QStringLiteral("school");
    const QColor fill = m_locked ? QColor(0x9C, 0xA3, 0xAF) : m_completed ? academyGreen() : academyOrange();
    auto* row = new QHBoxLayout;
    row->setSpacing(qRound(16 * scale));
    auto* badge = new ChapterBadge(icon, fill, scale);
    badge->setObjectName(QStringLiteral("chapterBadge"));
    badge->setAccessibleName(icon);
    row->addWidget(badge, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // An invalid QColor makes AcademyText use the theme's primary text colour instead.
    auto* title = new AcademyText(drill.title, 18 * scale, true, m_locked ? academyMutedColor() : QColor());
    title->setObjectName(QStringLiteral("chapterCardTitle"));
    auto* subtitle = new AcademyText(m_subtitle, 14 * scale, false, academyMutedColor());
    subtitle->setObjectName(QStringLiteral("chapterCardSubtitle"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);

    auto* chevron = new KitIcon(QStringLiteral("chevron_right"));
    chevron->setBaseSize(24 * scale);
    chevron->setColor(m_locked ? academyMutedColor() : QColor());
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    m_card->body()->addLayout(row);
}

AcademyMapPage::AcademyMapPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("academyMapPage"));
    m_providers = new ProviderSubscription(this);
    // Any change in a watched provider rebuilds the whole list.
    connect(m_providers, &ProviderSubscription::changed, this, &AcademyMapPage::rebuild);

    auto* appBar = new AcademyAppBar(tr("指法学院"), AcademyAppBar::Leading::none);
    appBar->setObjectName(QStringLiteral("academyAppBar"));
    auto* settings = new KitIconButton(QStringLiteral("settings"), tr("设置"));
    settings->setObjectName(QStringLiteral("academySettingsButton"));
    appBar->addTrailing(settings);
    // Does nothing when no Router is found for this widget.
    connect(settings, &QAbstractButton::clicked, this, [this] {
        if (Router* router = Router::of(this))
            router->push(QString::fromLatin1(AppRoutes::settings));
    });

    m_status = AcademyStatusView::spinner();
    m_status->setObjectName(QStringLiteral("academyStatus"));

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("academyList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* listPage = new QWidget;
    listPage->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(listPage);
    // The shadow margin is subtracted so the visible card surfaces sit 24 px from the sides.
    centre->setContentsMargins(24 - KitCard::kShadowMargin, 24, 24 - KitCard::kShadowMargin, 24);
    m_column = new ChapterTrail;
    m_column->setMaximumWidth(kContentMaxWidth);
    auto* columnLayout = new QVBoxLayout(m_column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    m_intro = new AcademyText(tr("从基准键开始，循序渐进掌握盲打"), 15, false, academyMutedColor());
    m_intro->setObjectName(QStringLiteral("academyIntro"));
    // In line with the cards' surfaces, which sit inside their shadow margin.
    m_intro->setContentsMargins(KitCard::kShadowMargin, 0, 0, 0);
    columnLayout->addWidget(m_intro);
    columnLayout->addSpacing(24);
    m_cards = new QVBoxLayout;
    // Cards keep room for their shadow inside their own bounds; the visible gap is 16.
    m_cards->setSpacing(16 - 2 * KitCard::kShadowMargin);
    columnLayout->addLayout(m_cards);
    // The stretch keeps the cards at the top when they don't fill the view.
    columnLayout->addStretch(1);
    centre->addWidget(m_column, 1);
    m_scroll->setWidget(listPage);

    // present switches this stack between m_status and m_scroll.
    m_views = mountAcademyPage(this, appBar, m_status, m_scroll);

    // The first build shows whatever the providers hold at this point.
    rebuild();
}

// Skips cards that have already been deleted.
QList<ChapterCard*> AcademyMapPage::cards() const
{
    QList<ChapterCard*> out;
    for (const QPointer<ChapterCard>& card : m_cardList) {
        if (card)
            out << card;
    }
    return out;
}

void AcademyMapPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Larger windows get a larger map, in steps so that a resize rebuilds rarely.
    const double fit = std::min(width() / 960.0, height() / 640.0);
    // Example: 1200×800 gives min(1.25, 1.25) = 1.25, and 12.5 rounds to 13, so the scale is 1.3.
    // Windows below 960×640 stay at 1, and 2000×1200 gives 1.875, clamped to 1.5.
    const double scale = std::round(std::clamp(fit, 1.0, 1.5) * 10.0) / 10.0;
    // Both values come from the same rounding, so an unchanged step skips the rebuild.
    if (scale == m_scale)
        return;
    m_scale = scale;
    m_column->setMaximumWidth(qRound(kContentMaxWidth * scale));
    m_intro->setPixelSize(15 * scale);
    // Same gap rule as in the constructor, scaled. At 1.5 the visible gap is 24 px.
    m_cards->setSpacing(qRound(16 * scale) - 2 * KitCard::kShadowMargin);
    // Cards take the scale only when they are built, so they must be recreated.
    rebuild();
}

QString AcademyMapPage::statusText() const
{
    // Empty while the list shows, and while the spinner shows.
    return m_views->currentWidget() == m_status ? m_status->text() : QString();
}

void AcademyMapPage::rebuild()
{
    const AsyncValue<UserProfile> profile = m_providers->watch(userProfileProvider);
    // A missing or failed profile counts as a guest. So chapters after ch1 show as guest-locked
    // until the profile arrives.
    const bool isGuest = !profile.hasValue() || profile.value().isGuest;
    const AsyncValue<QList<ChapterDrill>> chapters = m_providers->watch(chaptersProvider);
    // The progress is asked for only once the chapters are there.
    AsyncValue<QList<ChapterProgress>> progress;
    // While chapters load or fail, progress stays default and unwatched. present returns on the
    // chapter checks before it looks at progress.
    if (chapters.hasValue() && !chapters.hasError())
        progress = m_providers->watch(chapterProgressListProvider);
    present(chapters, progress, isGuest);
}

void AcademyMapPage::present(const AsyncValue<QList<ChapterDrill>>& chapters,
                             const AsyncValue<QList<ChapterProgress>>& progress, bool isGuest)
{
    // deleteLater defers deletion to the event loop, so a card whose signal is being handled is
    // not destroyed under it.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_cardList.clear();
    // The trail is emptied before any early return, so it draws nothing while the status view
    // shows.
    m_column->setCards({});

    // Checks run in order: chapter error, chapters loading, progress error, progress loading. Only
    // the chapter error gets the "加载失败: " prefix.
    if (chapters.hasError()) {
        m_status->showMessage(tr("加载失败: ") + chapters.errorMessage());
        m_views->setCurrentWidget(m_status);
        return;
    }
    if (!chapters.hasValue()) {
        m_status->showSpinner();
        m_views->setCurrentWidget(m_status);
        return;
    }
    if (progress.hasError()) {
        m_status->showMessage(progress.errorMessage());
        m_views->setCurrentWidget(m_status);
        return;
    }
    if (!progress.hasValue()) {
        m_status->showSpinner();
        m_views->setCurrentWidget(m_status);
        return;
    }

    const QList<ChapterDrill>& drills = chapters.value();
    const QList<ChapterProgress>& rows = progress.value();
    for (qsizetype i = 0; i < drills.size(); ++i) {
        const ChapterDrill& drill = drills.at(i);
        // The list and the rows are both in ch1, ch2, ch3 order; a missing row reads as locked.
        ChapterProgress row;
        row.chapterId = drill.chapterId;
        // Rows are paired with drills by index. A present row replaces the default whole, without
        // checking its chapterId against the drill's.
        if (i < rows.size())
            row = rows.at(i);
        // Only ch1 is free for guests. Other chapters are guest-locked even when their progress
        // unlocks them.
        auto* card = new ChapterCard(drill, row, isGuest && drill.chapterId != QLatin1String("ch1"), m_scale);
        // The id is copied so the lambda doesn't depend on drill, which lives in the caller's
        // AsyncValue.
        const QString id = drill.chapterId;
        connect(card, &ChapterCard::tapped, this, [this, id] { openChapter(id); });
        m_cards->addWidget(card);
        m_cardList << card;
    }
    // Badge positions are read at paint time, after the layout has placed the new cards.
    m_column->setCards(m_cardList);
    m_views->setCurrentWidget(m_scroll);
}

void AcademyMapPage::openChapter(const QString& chapterId)
{
    if (Router* router = Router::of(this))
        router->push(AppRoutes::chapter(chapterId));
}

} // namespace keypip
