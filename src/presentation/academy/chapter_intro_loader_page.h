#pragma once

#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace keypip {

class AcademyStatusView;
class ChapterFlowNotifier;
class ChapterIntroTutorialPage;
class ProviderSubscription;

// The intro route's page ("/app/academy/:chapterId/intro"): waits for the
// chapter flow, then shows the tutorial of the loaded chapter, or why there is
// none.
class ChapterIntroLoaderPage : public QWidget {
    Q_OBJECT
public:
    explicit ChapterIntroLoaderPage(QString chapterId, QWidget* parent = nullptr);

    ChapterIntroTutorialPage* tutorial() const { return m_tutorial; }
    QString statusText() const;

private:
    void rebuild();

    QString m_chapterId;
    ProviderSubscription* m_providers = nullptr;
    std::shared_ptr<ChapterFlowNotifier> m_flow;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_statusPage = nullptr;
    AcademyStatusView* m_status = nullptr;
    ChapterIntroTutorialPage* m_tutorial = nullptr;
};

} // namespace keypip
