/*
 * Runs one chapter's drill screens. Each typed character, from the physical key listener or a tap
 * on the on-screen keyboard, goes through onCharacter to the shared typing engine, and rebuild
 * then redraws the app bar, hint, prompt, keyboard highlights and metrics from the chapter flow
 * state and the engine. When the engine reports a completed segment, the onSegmentComplete
 * coroutine freezes the metrics, saves them through the progress repository and shows a modal
 * result dialog. Depending on the answer it then restarts the screen, advances the flow, completes
 * the chapter with an optional graduation dialog, or pops the route. The flow notifier and the
 * engine come from providers watched by a subscription the page owns, and the flow's stateChanged
 * signal also triggers rebuild.
 */
#include "presentation/academy/drill_session_page.h"

#include "application/academy/chapter_flow_notifier.h"
#include "application/family_providers.h"
#include "application/provider_subscription.h"
#include "application/providers.h"
#include "core/debug_log.h"
#include "core/feedback/typing_feedback.h"
#include "core/router/app_routes.h"
#include "core/router/router.h"
#include "presentation/academy/academy_audio.h"
#include "presentation/academy/academy_ui.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/metrics_row.h"
#include "presentation/widgets/responsive_typing_layout.h"
#include "presentation/widgets/snack_bar.h"
#include "presentation/widgets/typing_keyboard_listener.h"
#include "presentation/widgets/typing_prompt_line.h"
#include "presentation/widgets/virtual_keyboard.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace keypip {

namespace {

// Dialog answers: kRetry is compared against the chosen button's result, and kOk is what
// showDialog returns when no button was chosen.
const QString kRetry = QStringLiteral("retry");
const QString kOk = QStringLiteral("ok");

// The enabled-key set is matched in lower case, so the screen's allowed keys are folded, and
// duplicates collapse in the set: {"F", "j", "f"} becomes {"f", "j"}.
QSet<QString> lowerCased(const QStringList& keys)
{
    QSet<QString> out;
    for (const QString& k : keys)
        out.insert(k.toLower());
    return out;
}

} // namespace

// The typing layout is wrapped by the key listener, which is one of the stacked views next to the
// status view. goToScreen and startCurrentDrill run only after the stateChanged connection, so any
// change they cause reaches rebuild.
DrillSessionPage::DrillSessionPage(QString chapterId, int initialScreen, QWidget* parent)
    : QWidget(parent), m_chapterId(std::move(chapterId)), m_container(&ProviderContainer::instance())
{
    setObjectName(QStringLiteral("drillSessionPage"));
    m_providers = new ProviderSubscription(this, *m_container);
    m_flow = m_providers->watch(chapterFlowProvider(m_chapterId));
    m_engine = m_providers->watch(typingEngineProvider);
    // Known before the completion step needs it.
    m_providers->watch(activeAgeBandProvider);

    m_appBar = new AcademyAppBar({}, AcademyAppBar::Leading::back);
    m_appBar->setObjectName(QStringLiteral("drillAppBar"));
    connect(m_appBar, &AcademyAppBar::leadingClicked, this, &DrillSessionPage::closePage);

    m_status = AcademyStatusView::spinner();
    m_status->setObjectName(QStringLiteral("drillStatus"));

    m_metrics = new MetricsRow;
    m_metrics->setObjectName(QStringLiteral("drillMetrics"));
    m_hint = new AcademyText({}, 14, false, academyMutedColor());
    m_hint->setObjectName(QStringLiteral("drillHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_prompt = new TypingPromptLine;
    m_prompt->setObjectName(QStringLiteral("drillPrompt"));
    m_keyboard = new VirtualKeyboard;
    m_keyboard->setObjectName(QStringLiteral("drillKeyboard"));
    m_keyboard->setShowZoneLegend(true);
    // Taps go the same way as real key presses, so both reach the engine and the feedback
    // identically.
    m_keyboard->setOnKeyTap([this](const QString& key) { onCharacter(key); });

    m_layout = new ResponsiveTypingLayout;
    // Each viewport change resizes the metric donuts, the hint and the prompt font together, so
    // they scale with the window.
    connect(m_layout, &ResponsiveTypingLayout::viewportChanged, this, [this](const TypingViewportMetrics& v) {
        m_metrics->setDonutSizes(
            {v.donutDiameter, v.donutIconSize, v.donutValueFontSize, v.donutLabelFontSize});
        m_hint->setPixelSize(v.hintFontSize);
        m_prompt->setFontSize(v.promptFontSize);
    });
    m_layout->setHeader(m_metrics);
    m_layout->setSubheader(m_hint);
    m_layout->setPrompt(m_prompt);
    m_layout->setKeyboard(m_keyboard);

    m_listener = new TypingKeyboardListener([this](const QString& c) { onCharacter(c); });
    m_listener->setObjectName(QStringLiteral("drillKeyListener"));
    m_listener->setChild(m_layout);

    // m_views switches between the status view (loading, error) and the listener that holds the
    // typing layout; rebuild picks which one is shown.
    m_views = mountAcademyPage(this, m_appBar, m_status, m_listener);

    connect(m_flow.get(), &ChapterFlowNotifier::stateChanged, this, &DrillSessionPage::rebuild);
    // The flow normally arrives loaded (the cover and the tutorial load it); a
    // screen index beyond the chapter keeps the flow where it was.
    m_flow->goToScreen(initialScreen);
    startCurrentDrill();
}

DrillSessionPage::~DrillSessionPage() = default;

KitDialog* DrillSessionPage::openDialog() const
{
    return m_dialog;
}

QString DrillSessionPage::saveFailedText()
{
    return tr("哎呀，这次的成绩没能保存好。点左上角的返回，再来一次吧！");
}

// Clears the frozen metrics so the metrics row follows the live engine again, then starts a
// session from the current screen's config. With no current screen the engine keeps its previous
// session, and rebuild still runs.
void DrillSessionPage::startCurrentDrill()
{
    m_finishedMetrics.reset();
    if (const std::optional<DrillScreen> screen = m_flow->state().currentScreen())
        m_engine->startSession(screen->toSessionConfig());
    rebuild();
}

// Empty input never reaches the engine. Feedback plays for every result type, and rebuild follows
// each key so the prompt and the keyboard highlight track the engine.
void DrillSessionPage::onCharacter(const QString& character)
{
    if (character.isEmpty())
        return;
    const KeyPressResult result = m_engine->handleChar(character);
    TypingFeedback::playFor(result.type);
    // The coroutine runs synchronously up to its first co_await, so m_finishedMetrics is already
    // set when the rebuild below reads it.
    if (result.type == KeyPressResultType::completed)
        onSegmentComplete(); // runs on by itself; the completed engine ignores further keys
    rebuild();
}

// Loading and error states take precedence and hide the typing view. Otherwise the title joins the
// drill title and the screen id around " · ", with an empty part when either one is absent.
void DrillSessionPage::rebuild()
{
    const ChapterFlowState& flow = m_flow->state();
    if (flow.isLoading) {
        m_appBar->setTitle({});
        m_status->showSpinner();
        m_views->setCurrentWidget(m_status);
        return;
    }
    if (flow.error) {
        m_appBar->setTitle({});
        m_status->showMessage(tr("加载失败: ") + *flow.error);
        m_views->setCurrentWidget(m_status);
        return;
    }
    const std::optional<DrillScreen> screen = flow.currentScreen();
    m_appBar->setTitle((flow.drill ? flow.drill->title : QString()) + QStringLiteral(" · ") +
                       (screen ? screen->screenId : QString()));
    // The text is always reset, so a previous screen's hint cannot linger; the hint is hidden when
    // it is absent or empty.
    m_hint->setText(screen && screen->hint ? *screen->hint : QString());
    m_hint->setVisible(screen && screen->hint && !screen->hint->isEmpty());

    m_prompt->setStates(m_engine->getPromptStates());
    const std::optional<QString> next = m_engine->nextExpectedChar();
    m_keyboard->setHighlightKey(next);
    // The highlight always marks the next expected key; the guide key is shown only when the
    // screen asks for a next-key hint.
    m_keyboard->setGuideKey(screen && screen->showNextKeyHint ? next : std::nullopt);
    m_keyboard->setEnabledKeys(screen ? lowerCased(screen->allowedKeys) : QSet<QString>{});
    // A finished screen keeps showing the values its result was judged on (the engine's clock runs on).
    const TypingMetrics m = m_finishedMetrics.value_or(m_engine->getMetrics());
    m_metrics->setValues(m.cpm(), m.formattedElapsed(), roundPercent(m.accuracy()));
    m_views->setCurrentWidget(m_listener);
}

QCoro::Task<> DrillSessionPage::onSegmentComplete()
{
    // Everything this step needs is taken now; after each wait only these
    // copies are used, and the page is touched only while it still exists.
    QPointer<DrillSessionPage> self(this);
    ProviderContainer& container = *m_container;
    const QString chapterId = m_chapterId;
    const std::shared_ptr<ChapterFlowNotifier> notifier = m_flow;
    const ChapterFlowState flow = notifier->state();
    const TypingMetrics m = m_engine->getMetrics();
    // Frozen here, so rebuild shows these values while the dialog is open and after it.
    m_finishedMetrics = m;
    const std::optional<DrillScreen> screen = flow.currentScreen();
    const QString screenKey = screen ? screen->key : QString();
    // Points into the local flow copy, which lives in the coroutine frame, so the pointer stays
    // valid across the waits below.
    const ChapterDrill* drill = flow.drill ? &*flow.drill : nullptr;

    DrillSegmentOutcome outcome;
    outcome.isAssessment = screenKey == QLatin1String("assessment");
    outcome.hasNext = flow.hasNext();
    outcome.accuracy = m.accuracy();
    outcome.cpm = m.cpm();
    // The pass mark depends on whether the active age band is young; the band was watched in the
    // constructor, so it is ready for this read.
    outcome.passMark = drillPassMarkPercent(drill, container.read(activeAgeBandProvider) == AgeBand::young);
    outcome.completionBadge = drill ? drill->completionBadge : std::nullopt;
    outcome.nextChapterId = nextChapterIdAfter(chapterId);
    outcome.graduates = drill && drill->graduateBadge;
    const bool passed = outcome.passed();

    // If reading the repository or saving throws, the step stops: the child gets a snack bar, no
    // dialog opens, and the page stays on the finished screen.
    try {
        const std::shared_ptr<ProgressRepository> repository =
            co_await container.readFuture(progressRepositoryProvider);
        repository->updateChapterMetrics(chapterId, m.cpm(), m.accuracy());
        repository->logSession(QStringLiteral("academy"), chapterId + QLatin1Char(':') + screenKey,
                               m.elapsedMs, m.cpm(), m.accuracy());
        invalidateSessionProviders(container);
    } catch (const std::exception& e) {
        if (self)
            self->tellSaveFailed(QStringLiteral("onSegmentComplete"), e);
        co_return;
    }

    if (!self)
        co_return;
    const bool finalAssessment = outcome.isFinalAssessment();
    // A screen that is not the final assessment gets the check icon in green; a final assessment
    // picks its icon and tint by whether it passed.
    const QString icon = !finalAssessment ? QStringLiteral("check_circle")
                         : passed         ? QStringLiteral("emoji_events")
                                          : QStringLiteral("replay");
    const QColor tint = !finalAssessment ? academyGreen()
                        : passed         ? QColor(0xFB, 0xBF, 0x24)
                                         : academyOrange();
    const QString result = co_await self->showDialog(drillResultDialog(outcome),
                                                     QStringLiteral("drillResultDialog"), icon, tint);
    if (!self)
        co_return;

    // Retry restarts only assessments; a retry answer on any other screen falls through to
    // advancing.
    if (result == kRetry && outcome.isAssessment) {
        self->startCurrentDrill(); // the pool may give another text
        co_return;
    }
    // hasNext comes from the snapshot taken before the wait; the live notifier is then advanced
    // and the new screen started.
    if (flow.hasNext()) {
        notifier->nextScreen();
        self->startCurrentDrill();
        co_return;
    }
    // Completion needs a passed assessment on the last screen and a drill. A failed final
    // assessment answered with anything but retry just closes the page below.
    if (outcome.isAssessment && passed && drill) {
        try {
            const std::shared_ptr<ProgressRepository> repository =
                co_await container.readFuture(progressRepositoryProvider);
            repository->completeChapter(chapterId, m.cpm(), m.accuracy());
            container.invalidate(chapterProgressListProvider);
        } catch (const std::exception& e) {
            if (self)
                self->tellSaveFailed(QStringLiteral("completeChapter"), e);
            co_return;
        }
        if (!self)
            co_return;
        // Only drills with a graduate badge show the graduation dialog. Its "adventure" answer
        // goes to the adventure route; any other answer pops this page.
        if (drill->graduateBadge) {
            const QString choice = co_await self->showDialog(
                drillGraduationDialog(m.accuracy(), m.cpm()), QStringLiteral("drillGraduationDialog"),
                QStringLiteral("school"), QColor(0xFB, 0xBF, 0x24));
            if (!self)
                co_return;
            if (choice == QLatin1String("adventure")) {
                if (Router* router = Router::of(self))
                    router->go(QString::fromLatin1(AppRoutes::adventure));
            } else {
                self->closePage();
            }
            co_return;
        }
    }
    self->closePage();
}

// Builds a dialog that cannot be dismissed by its barrier, with buttons in the order of
// content.buttons, so the index returned by exec maps back to a spec. Each button is named
// objectName_result. While exec runs, m_dialog exposes the dialog through openDialog.
QCoro::Task<QString> DrillSessionPage::showDialog(DialogSpec content, QString objectName, QString iconName,
                                                  QColor tint)
{
    auto* dialog = new KitDialog(this);
    dialog->setObjectName(objectName);
    dialog->setIconName(iconName, tint);
    dialog->setTitle(content.title);
    dialog->setText(content.body);
    dialog->setBarrierDismissible(false);
    for (const DialogButtonSpec& b : content.buttons) {
        KitButton* button = dialog->addAction(b.label, b.emphasised ? KitButton::Variant::filled
                                                                    : KitButton::Variant::outlined);
        button->setObjectName(objectName + QLatin1Char('_') + b.result);
    }
    m_dialog = dialog;
    // The answer is looked up by index after exec returns: with buttons [ok, retry], chosen 1
    // gives "retry", and -1 or an index out of range gives kOk.
    const QList<DialogButtonSpec> buttons = content.buttons;
    QPointer<DrillSessionPage> self(this);
    const int chosen = co_await dialog->exec();
    // m_dialog is a member, so it is cleared only while the page still exists.
    if (self)
        m_dialog = nullptr;
    // A dialog closed without a choice (its window went away) counts as the plain answer.
    co_return chosen >= 0 && chosen < buttons.size() ? buttons.at(chosen).result : kOk;
}

// Pops the route only when a router is found for this widget; otherwise closing does nothing.
void DrillSessionPage::closePage()
{
    if (Router* router = Router::of(this))
        router->pop();
}

// Logs the operation name with the exception text, then shows saveFailedText for 6000 ms.
void DrillSessionPage::tellSaveFailed(const QString& operation, const std::exception& error)
{
    debugLog(QStringLiteral("DrillSessionPage.") + operation + QStringLiteral(": ") +
             QString::fromUtf8(error.what()));
    showSnackBar(this, saveFailedText(), 6000);
}

} // namespace keypip
