#pragma once

#include "domain/practice/practice_presets.h"
#include "domain/typing/typing_engine.h"
#include "presentation/widgets/kit_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QMenu;

namespace keypip {

class KitIconButton;
class ProviderSubscription;
class MetricsRow;
class PracticeTitleBlock;
class ResponsiveTypingLayout;
class TypingKeyboardListener;
class TypingPromptLine;
class VirtualKeyboard;

// Free practice ("/app/practice"): one of the six presets typed with the shared
// typing screen. Keys and clicks on the on-screen keyboard go to the page's engine;
// a finished text shows "练习完成" with accuracy and speed, and offers to repeat it or
// go on to the next preset. The engine comes from typingEngineProvider and lives as
// long as the page watches it; keys click, and the page plays the practice music.
class PracticePage : public QWidget {
    Q_OBJECT
public:
    explicit PracticePage(QWidget* parent = nullptr);
    // The same page over other exercises (at least one).
    explicit PracticePage(QList<PracticePreset> presets, QWidget* parent = nullptr);
    ~PracticePage() override;

    int presetIndex() const { return m_presetIndex; }
    const PracticePreset& preset() const { return m_presets.at(m_presetIndex); }
    const TypingEngine& engine() const { return *m_engine; }
    // Makes `index` the preset and starts it at once, discarding the running one.
    void choosePreset(int index);

    // The completion dialog while it is open.
    KitDialog* completionDialog() const { return m_dialog; }
    QMenu* presetMenu() const { return m_menu; }

    // "准确率 96% · 速度 84 CPM"
    static QString resultText(const TypingMetrics& metrics);

private:
    void startSession();
    void onCharacter(const QString& character);
    void rebuild();
    void openPresetMenu();
    QCoro::Task<> onSessionComplete();
    // Stores the finished exercise as a "practice" learning session with the
    // preset's id as reference; a failure must never keep the dialog away.
    void logPracticeSession(const PracticePreset& preset, const TypingMetrics& metrics);

    QList<PracticePreset> m_presets;
    int m_presetIndex = 0;
    std::shared_ptr<TypingEngine> m_engine; // from typingEngineProvider while the page is shown
    ProviderSubscription* m_providers = nullptr;
    // The figures taken when the text was finished; the row keeps showing them.
    std::optional<TypingMetrics> m_finalMetrics;

    TypingKeyboardListener* m_listener = nullptr;
    ResponsiveTypingLayout* m_layout = nullptr;
    KitIconButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    MetricsRow* m_metrics = nullptr;
    PracticeTitleBlock* m_title = nullptr;
    TypingPromptLine* m_prompt = nullptr;
    VirtualKeyboard* m_keyboard = nullptr;
    QPointer<KitDialog> m_dialog;
};

} // namespace keypip
