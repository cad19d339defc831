#pragma once

#include "domain/academy/drill_outcome.h"
#include "domain/typing/typing_engine.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

class QStackedWidget;

namespace keypip {

class AcademyAppBar;
class AcademyStatusView;
class AcademyText;
class ChapterFlowNotifier;
class KitDialog;
class MetricsRow;
class ProviderContainer;
class ProviderSubscription;
class ResponsiveTypingLayout;
class TypingKeyboardListener;
class TypingPromptLine;
class VirtualKeyboard;

// One chapter played screen by screen ("/app/academy/:chapterId/drill?i=n").
// Each finished screen keeps the chapter's best values, logs a session and
// shows its result; the assessment at the end decides, with the child's
// age-dependent pass mark, whether the chapter is completed (which unlocks
// the next one) and, for the last chapter, the graduation.
class DrillSessionPage : public QWidget {
    Q_OBJECT
public:
    DrillSessionPage(QString chapterId, int initialScreen, QWidget* parent = nullptr);
    ~DrillSessionPage() override;

    const QString& chapterId() const { return m_chapterId; }
    const TypingEngine& engine() const { return *m_engine; }
    ChapterFlowNotifier& flow() const { return *m_flow; }
    // The result or graduation dialog while one is open.
    KitDialog* openDialog() const;
    // What the child is told when the results could not be stored.
    static QString saveFailedText();

private:
    void startCurrentDrill();
    void onCharacter(const QString& character);
    QCoro::Task<> onSegmentComplete();
    // The modal result of one step: the chosen button's result.
    QCoro::Task<QString> showDialog(DialogSpec content, QString objectName, QString iconName, QColor tint);
    void rebuild();
    void closePage();
    void tellSaveFailed(const QString& operation, const std::exception& error);

    QString m_chapterId;
    ProviderContainer* m_container;
    ProviderSubscription* m_providers = nullptr;
    std::shared_ptr<ChapterFlowNotifier> m_flow;
    std::shared_ptr<TypingEngine> m_engine;
    std::optional<TypingMetrics> m_finishedMetrics; // of the screen just finished

    QStackedWidget* m_views = nullptr;
    AcademyAppBar* m_appBar = nullptr;
    AcademyStatusView* m_status = nullptr;
    QWidget* m_typing = nullptr;
    TypingKeyboardListener* m_listener = nullptr;
    ResponsiveTypingLayout* m_layout = nullptr;
    MetricsRow* m_metrics = nullptr;
    AcademyText* m_hint = nullptr;
    TypingPromptLine* m_prompt = nullptr;
    VirtualKeyboard* m_keyboard = nullptr;
    QPointer<KitDialog> m_dialog;
};

} // namespace keypip
