/*
 * Holds where a child is within one chapter's drill screens and reports each change. The notifier
 * loads the chapter from the repository in its constructor, turning any exception into an error
 * text, and afterwards only moves the screen index through goToScreen and nextScreen. Every change
 * passes through setState, which drops a state equal to the current one, so stateChanged fires
 * only on a real change. chapterFlowProvider builds one notifier per chapter id over the shared
 * academy repository.
 */
#include "application/academy/chapter_flow_notifier.h"

#include "application/providers.h"

namespace keypip {

std::optional<DrillScreen> ChapterFlowState::currentScreen() const
{
    if (!drill)
        return std::nullopt;
    const QList<DrillScreen> screens = drill->orderedScreens();
    if (screenIndex < 0 || screenIndex >= screens.size())
        return std::nullopt;
    return screens.at(screenIndex);
}

bool ChapterFlowState::hasNext() const
{
    return drill && screenIndex < screenCount() - 1;
}

int ChapterFlowState::screenCount() const
{
    return drill ? int(drill->screens.size()) : 0;
}

ChapterFlowState ChapterFlowState::copyWith(int index) const
{
    return ChapterFlowState{drill, index, isLoading, std::nullopt};
}

bool ChapterFlowState::operator==(const ChapterFlowState& other) const
{
    // A chapter document never changes during a run, so its id stands for it.
    const auto id = [](const std::optional<ChapterDrill>& d) {
        return d ? std::optional(d->chapterId) : std::nullopt;
    };
    return id(drill) == id(other.drill) && screenIndex == other.screenIndex && isLoading == other.isLoading &&
           error == other.error;
}

ChapterFlowNotifier::ChapterFlowNotifier(std::shared_ptr<const AcademyRepository> repository,
                                         QString chapterId)
    : m_repository(std::move(repository)), m_chapterId(std::move(chapterId))
{
    m_state.isLoading = true;
    load();
}

void ChapterFlowNotifier::load()
{
    // A fresh state has isLoading false and index 0, so the loading flag the constructor set is
    // cleared on success and on failure alike.
    ChapterFlowState next;
    try {
        next.drill = m_repository->getChapter(m_chapterId);
    } catch (const std::exception& e) {
        // A failed load leaves drill empty, so screenCount is 0 and goToScreen and nextScreen then
        // change nothing.
        next.error = QString::fromUtf8(e.what());
    } catch (...) {
        next.error = QStringLiteral("unknown error");
    }
    setState(std::move(next));
}

void ChapterFlowNotifier::goToScreen(int index)
{
    // With three screens only 0, 1 and 2 are accepted; -1 or 3 are ignored.
    if (index >= 0 && index < m_state.screenCount())
        setState(m_state.copyWith(index));
}

void ChapterFlowNotifier::nextScreen()
{
    if (m_state.hasNext())
        setState(m_state.copyWith(m_state.screenIndex + 1));
}

void ChapterFlowNotifier::setState(ChapterFlowState next)
{
    // Equal states emit nothing, for example goToScreen with the current index.
    if (next == m_state)
        return;
    m_state = std::move(next);
    emit stateChanged();
}

const ProviderFamily<std::shared_ptr<ChapterFlowNotifier>, QString>
    chapterFlowProvider(QStringLiteral("chapterFlowProvider"), [](Ref& ref, const QString& chapterId) {
        return std::make_shared<ChapterFlowNotifier>(ref.read(academyRepositoryProvider), chapterId);
    });

} // namespace keypip
