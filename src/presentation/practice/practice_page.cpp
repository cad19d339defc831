/*
 * Builds the free-practice screen: an app bar with a preset menu, above a responsive typing layout
 * that holds the metrics row, the title block, the prompt line and the on-screen keyboard, all
 * inside a key listener and the practice music scope. Typed characters and on-screen taps both go
 * through onCharacter to the engine, and rebuild then copies the engine's prompt states, next
 * expected key and metrics into the widgets. When the engine reports completion, the figures are
 * frozen in m_finalMetrics, the session is logged, and a coroutine waits on a dialog whose choice
 * restarts the preset or moves to the next one. startSession is the reset point for the
 * constructor, engine changes, the menu and the dialog.
 */
#include "presentation/practice/practice_page.h"

#include "application/provider_subscription.h"
#include "application/providers.h"
#include "core/audio/app_scene.h"
#include "core/feedback/typing_feedback.h"
#include "core/theme/app_theme.h"
#include "presentation/practice/practice_title_block.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/metrics_row.h"
#include "presentation/widgets/responsive_typing_layout.h"
#include "presentation/widgets/scene_music_scope.h"
#include "presentation/widgets/typing_keyboard_listener.h"
#include "presentation/widgets/typing_prompt_line.h"
#include "presentation/widgets/virtual_keyboard.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace keypip {

namespace {

// The first arg call fills %1 to %6 with surface, outline, card radius, text, hover and tonal
// colours, and the second fills the remaining %7 with the scaled item font size. The zero-sized
// indicator leaves the checked preset marked only by its background and weight.
QString menuStyleSheet(const AppTheme& t)
{
    const KeypipColors c = keypipColors(t);
    const QString radius = QString::number(int(t.card.radius));
    return QStringLiteral(
               "QMenu { background: %1; border: 1px solid %2; border-radius: %3px; padding: 6px 0; }"
               "QMenu::item { min-height: 48px; max-height: 48px; padding: 0 28px 0 20px; color: %4;"
               " font-size: %7px; }"
               "QMenu::item:selected { background: %5; }"
               "QMenu::item:checked { background: %6; font-weight: 600; }"
               "QMenu::indicator { width: 0; height: 0; }")
        .arg(c.surface.name(), t.outline().name(QColor::HexArgb), radius, c.textPrimary.name(),
             t.hoverOverlay(c.textPrimary).name(QColor::HexArgb), t.tonalFill().name(QColor::HexArgb))
        .arg(int(t.scaled(15)));
}

} // namespace

PracticePage::PracticePage(QWidget* parent) : PracticePage(practicePresets(), parent) {}

PracticePage::PracticePage(QList<PracticePreset> presets, QWidget* parent)
    : QWidget(parent), m_presets(presets.isEmpty() ? practicePresets() : std::move(presets))
{
    setObjectName(QStringLiteral("practicePage"));
    m_providers = new ProviderSubscription(this);
    m_engine = m_providers->watch(typingEngineProvider);
    connect(m_providers, &ProviderSubscription::changed, this, [this] {
        // A new engine (the old one was dropped) starts the current preset afresh.
        auto engine = m_providers->watch(typingEngineProvider);
        // Null engines and repeated notices for the same engine are skipped, so a change signal
        // that does not replace the engine keeps the text being typed.
        if (engine && engine != m_engine) {
            m_engine = std::move(engine);
            startSession();
        }
    });

    // App bar: the page title and the preset menu.
    auto* appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("practiceAppBar"));
    auto* barRow = new QHBoxLayout(appBar);
    barRow->setContentsMargins(20, 6, 12, 0);
    auto* title = new KitLabel(tr("自由练习"), TextRole::titleLarge, KitLabel::Tone::primary);
    title->setObjectName(QStringLiteral("practiceTitle"));
    m_menuButton = new KitIconButton(QStringLiteral("list"), tr("切换预设"));
    m_menuButton->setObjectName(QStringLiteral("practicePresetMenuButton"));
    m_menuButton->setToolTip(tr("切换预设"));
    barRow->addWidget(title);
    barRow->addStretch(1);
    barRow->addWidget(m_menuButton);
    // The menu itself is built only on the first click.
    connect(m_menuButton, &QAbstractButton::clicked, this, &PracticePage::openPresetMenu);

    m_metrics = new MetricsRow;
    m_title = new PracticeTitleBlock;
    m_prompt = new TypingPromptLine;
    m_keyboard = new VirtualKeyboard;
    m_keyboard->setShowZoneLegend(true);
    // On-screen taps take the same path as physical keys, so both are judged and sounded alike.
    m_keyboard->setOnKeyTap([this](const QString& key) { onCharacter(key); });

    m_layout = new ResponsiveTypingLayout;
    // The layout decides the geometry and pushes the derived donut, title and prompt sizes into
    // the three children on every viewport change.
    connect(m_layout, &ResponsiveTypingLayout::viewportChanged, this, [this](const TypingViewportMetrics& v) {
        m_metrics->setDonutSizes(
            {v.donutDiameter, v.donutIconSize, v.donutValueFontSize, v.donutLabelFontSize});
        m_title->setScale(v.scale);
        m_prompt->setFontSize(v.promptFontSize);
    });
    m_layout->setHeader(m_metrics);
    m_layout->setSubheader(m_title);
    m_layout->setPrompt(m_prompt);
    m_layout->setKeyboard(m_keyboard);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    column->addWidget(m_layout, 1);

    // The listener wraps the whole content, app bar included, so keys are caught wherever focus
    // sits inside the page.
    m_listener = new TypingKeyboardListener([this](const QString& c) { onCharacter(c); });
    m_listener->setChild(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new SceneMusicScope(AppScene::practice, m_listener));

    // The engine exists with the page, so even the first key is judged.
    startSession();
}

PracticePage::~PracticePage()
{
    // An open result dialog goes with the page; its step resumes later, finds the
    // page gone and stops.
    if (m_dialog)
        m_dialog->dismiss();
}

void PracticePage::choosePreset(int index)
{
    // Out-of-range indices change nothing: with six presets, -1 or 6 leave the running session as
    // it is.
    if (index < 0 || index >= m_presets.size())
        return;
    m_presetIndex = index;
    startSession();
}

void PracticePage::startSession()
{
    const PracticePreset& p = preset();
    // Cleared first so that rebuild below shows the new session's live figures instead of the
    // previous result.
    m_finalMetrics.reset();
    m_engine->startSession(p.config);
    m_title->setTexts(p.title, p.subtitle);
    // Only the on-screen keyboard is limited to the preset's keys; physical keys still reach the
    // engine through the listener.
    m_keyboard->setEnabledKeys(p.config.allowedKeys);
    rebuild();
}

void PracticePage::onCharacter(const QString& character)
{
    // Empty input never reaches the engine or plays a sound.
    if (character.isEmpty())
        return;
    const KeyPressResult result = m_engine->handleChar(character);
    // Sound first: it must start within a fraction of a millisecond of the key.
    TypingFeedback::playFor(result.type);
    // The metrics are frozen before onSessionComplete reads them; the coroutine runs up to the
    // dialog's await, then control returns here and rebuild shows the frozen figures.
    if (result.type == KeyPressResultType::completed) {
        m_finalMetrics = m_engine->getMetrics();
        onSessionComplete();
    }
    rebuild();
}

void PracticePage::rebuild()
{
    m_prompt->setStates(m_engine->getPromptStates());
    m_keyboard->setHighlightKey(m_engine->nextExpectedChar());
    // After completion the row keeps the frozen figures until startSession clears them, whatever
    // the engine reports meanwhile.
    const TypingMetrics m = m_finalMetrics ? *m_finalMetrics : m_engine->getMetrics();
    m_metrics->setValues(m.cpm(), m.formattedElapsed(), roundPercent(m.accuracy()));
}

void PracticePage::openPresetMenu()
{
    // Built once; the presets never change after construction, so the cached actions and their
    // captured indices stay valid.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("practicePresetMenu"));
        m_menu->setAccessibleName(tr("切换预设"));
        auto* group = new QActionGroup(m_menu);
        group->setExclusive(true);
        for (int i = 0; i < m_presets.size(); ++i) {
            QAction* action = m_menu->addAction(m_presets.at(i).title);
            action->setObjectName(QStringLiteral("practicePreset%1").arg(i));
            action->setCheckable(true);
            group->addAction(action);
            connect(action, &QAction::triggered, this, [this, i] { choosePreset(i); });
        }
    }
    // The style is reapplied on every opening so a theme change since the last one shows.
    m_menu->setStyleSheet(menuStyleSheet(AppTheme::current()));
    const QList<QAction*> actions = m_menu->actions();
    // value() gives null for an index without an action, so the checks below tolerate it.
    QAction* current = actions.value(m_presetIndex);
    if (current)
        current->setChecked(true);
    m_menu->adjustSize();
    const QPoint below = m_menuButton->mapToGlobal(QPoint(m_menuButton->width(), m_menuButton->height()));
    // Aligns the menu's right edge with the button's right edge just below it: a button ending at
    // global x 348 and a 200-pixel menu give a left edge at 148. Passing the current action makes
    // Qt place that item at this point.
    m_menu->popup(below - QPoint(m_menu->sizeHint().width(), 0), current);
    m_menu->setActiveAction(current);
}

QString PracticePage::resultText(const TypingMetrics& metrics)
{
    // Accuracy goes through roundPercent; speed is cpm() unchanged.
    return tr("准确率 %1% · 速度 %2 CPM").arg(roundPercent(metrics.accuracy())).arg(metrics.cpm());
}

void PracticePage::logPracticeSession(const PracticePreset& preset, const TypingMetrics& metrics)
{
    // read takes the value once without subscribing, unlike the engine, which the page watches.
    ProviderContainer& container = ProviderContainer::instance();
    // The repository opens synchronously, so it is there as soon as it is asked for.
    const AsyncValue<std::shared_ptr<ProgressRepository>> repository =
        container.read(progressRepositoryProvider);
    // A repository that is loading or failed means the session is simply not stored.
    if (!repository.hasData())
        return;
    repository.value()->logSession(QStringLiteral("practice"), preset.id, metrics.elapsedMs, metrics.cpm(),
                                   metrics.accuracy());
    // Today's summary, the daily statistics and the recent sessions reload.
    invalidateSessionProviders(container);
}

QCoro::Task<> PracticePage::onSessionComplete()
{
    // The figures once, as the text was finished: the row and the dialog agree.
    const TypingMetrics m = m_finalMetrics ? *m_finalMetrics : m_engine->getMetrics();
    // Any exception from storage is swallowed so the dialog below always appears.
    try {
        logPracticeSession(preset(), m);
    } catch (...) {
        // Storage trouble never keeps the result from the child.
    }

    // The page can be destroyed while the dialog is awaited; self turns null then and guards every
    // member access after the await.
    QPointer<PracticePage> self(this);
    auto* dialog = new KitDialog(this);
    dialog->setObjectName(QStringLiteral("practiceCompleteDialog"));
    dialog->setTitle(tr("练习完成"));
    dialog->setText(resultText(m));
    dialog->setIconName(QStringLiteral("emoji_events"), QColor(0xFB, 0xBF, 0x24));
    // Tapping outside cannot close it, so one of the two buttons decides what comes next.
    dialog->setBarrierDismissible(false);
    KitButton* repeat = dialog->addAction(tr("再来一次"), KitButton::Variant::text);
    repeat->setObjectName(QStringLiteral("practiceRepeatButton"));
    // With six presets, index 5 counts as last and the second button reads "完成" instead of "下一预设".
    const bool last = m_presetIndex >= int(m_presets.size()) - 1;
    KitButton* next = dialog->addAction(last ? tr("完成") : tr("下一预设"), KitButton::Variant::filled);
    next->setObjectName(QStringLiteral("practiceNextButton"));
    // Kept so completionDialog can expose it and the destructor can dismiss it.
    m_dialog = dialog;

    // The result is compared below as 0 for the first added action (repeat) and 1 for the second;
    // any other value does nothing.
    const int chosen = co_await dialog->exec();
    if (!self)
        co_return;
    // Cleared so completionDialog reports no dialog once it has closed.
    m_dialog = nullptr;
    if (chosen == 0) {
        startSession();
    } else if (chosen == 1 && m_presetIndex < int(m_presets.size()) - 1) {
        ++m_presetIndex;
        startSession();
    }
    // On the last preset "完成" only closes: the finished text stays until a preset is chosen.
}

} // namespace keypip
