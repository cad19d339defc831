/*
 * Stands in for the intro route until the chapter flow has a drill, showing a spinner or a failure
 * message under a closable app bar. Each flow state change runs rebuild, which puts the tutorial
 * page in place the first time a drill is present. The tutorial is kept for the page's whole
 * lifetime, so later flow changes do not touch it.
 */
#include "presentation/academy/chapter_intro_loader_page.h"

#include "application/academy/chapter_flow_notifier.h"
#include "application/provider_subscription.h"
#include "core/router/router.h"
#include "presentation/academy/academy_ui.h"
#include "presentation/academy/chapter_intro_tutorial_page.h"

#include <QVBoxLayout>

namespace keypip {

// The page watches the same chapter flow provider as the cover, keyed by chapter id.
ChapterIntroLoaderPage::ChapterIntroLoaderPage(QString chapterId, QWidget* parent)
    : QWidget(parent), m_chapterId(std::move(chapterId))
{
    setObjectName(QStringLiteral("chapterIntroLoaderPage"));
    m_providers = new ProviderSubscription(this);
    m_flow = m_providers->watch(chapterFlowProvider(m_chapterId));
    connect(m_flow.get(), &ChapterFlowNotifier::stateChanged, this, &ChapterIntroLoaderPage::rebuild);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    // Loading and failure share one page with a way back.
    m_statusPage = new QWidget;
    auto* column = new QVBoxLayout(m_statusPage);
    column->setContentsMargins(0, 0, 0, 0);
    // The close button pops the route, so the user can leave while loading or after a failure.
    auto* appBar = new AcademyAppBar({}, AcademyAppBar::Leading::close);
    connect(appBar, &AcademyAppBar::leadingClicked, this, [this] {
        if (Router* router = Router::of(this))
            router->pop();
    });
    m_status = AcademyStatusView::spinner();
    m_status->setObjectName(QStringLiteral("introStatus"));
    column->addWidget(appBar);
    column->addWidget(m_status, 1);
    m_layout->addWidget(m_statusPage);

    // Called once up front so a flow that already holds a drill shows the tutorial at once.
    rebuild();
}

QString ChapterIntroLoaderPage::statusText() const
{
    // isVisibleTo reports the status page as hidden once rebuild has swapped in the tutorial, and
    // the text is then empty.
    return m_statusPage->isVisibleTo(this) ? m_status->text() : QString();
}

void ChapterIntroLoaderPage::rebuild()
{
    const ChapterFlowState& flow = m_flow->state();
    // Checked before the loading flag, so a later reload does not bring back the spinner over a
    // running tutorial.
    if (m_tutorial)
        return; // the tutorial, once shown, stays for the page's life
    if (flow.isLoading) {
        m_status->showSpinner();
        return;
    }
    if (!flow.drill) {
        // A non-empty error message follows the failure prefix; otherwise the chapter is reported
        // as not found.
        m_status->showMessage(flow.error && !flow.error->isEmpty() ? tr("加载失败: ") + *flow.error
                                                                   : tr("章节不存在"));
        return;
    }
    // The tutorial receives a copy of the drill, so later flow changes cannot alter it.
    m_tutorial = new ChapterIntroTutorialPage(*flow.drill);
    // The status page is hidden rather than deleted, which statusText depends on.
    m_statusPage->hide();
    m_layout->addWidget(m_tutorial);
}

} // namespace keypip
