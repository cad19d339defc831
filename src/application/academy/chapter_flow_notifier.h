#pragma once

// Where a child is inside one chapter: the loaded chapter document and the
// index of the drill screen being played. One notifier per chapter id lives
// for the whole run, so the cover, the tutorial and the drill page share it
// and the index survives moving between them.
//
//   auto flow = m_providers->watch(chapterFlowProvider(chapterId));
//   connect(flow.get(), &ChapterFlowNotifier::stateChanged, this, &Page::rebuild);
//   const ChapterFlowState& state = flow->state();

#include "application/provider_container.h"
#include "data/repositories/academy_repository.h"
#include "domain/academy/chapter_drill.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace keypip {

struct ChapterFlowState {
    std::optional<ChapterDrill> drill;
    int screenIndex = 0;
    bool isLoading = false;
    std::optional<QString> error;

    // None without a chapter or with the index outside the screens.
    std::optional<DrillScreen> currentScreen() const;
    bool hasNext() const;
    int screenCount() const;
    // Keeps the chapter and the loading flag, moves to `index` and clears the error.
    ChapterFlowState copyWith(int index) const;

    bool operator==(const ChapterFlowState& other) const;
};

class ChapterFlowNotifier : public QObject {
    Q_OBJECT
public:
    // Starts loading at once; the repository answers synchronously, so the
    // state is loaded or failed when the constructor returns.
    ChapterFlowNotifier(std::shared_ptr<const AcademyRepository> repository, QString chapterId);

    const QString& chapterId() const { return m_chapterId; }
    const ChapterFlowState& state() const { return m_state; }

    // Moves to `index` when it names a screen; anything else changes nothing.
    void goToScreen(int index);
    // Moves to the following screen when there is one.
    void nextScreen();

signals:
    void stateChanged();

private:
    void load();
    void setState(ChapterFlowState next);

    std::shared_ptr<const AcademyRepository> m_repository;
    QString m_chapterId;
    ChapterFlowState m_state;
};

// One notifier per chapter id, created on first use and kept for the run.
extern const ProviderFamily<std::shared_ptr<ChapterFlowNotifier>, QString> chapterFlowProvider;

} // namespace keypip
