/*
 * Tests ChapterFlowNotifier, which loads one chapter through an AcademyRepository when it is
 * constructed and tracks the current screen in the chapter's ordered list. An in-memory datasource
 * serves JSON per chapter id, so missing, malformed and wrongly typed documents can be shown to
 * end up as error text in the state rather than as exceptions. Navigation tests cover rejected
 * indices, the stateChanged count and the stop at the last screen. The last test checks that the
 * provider container keeps one flow per chapter after the watching page is gone.
 */
#include "application/academy/chapter_flow_notifier.h"
#include "application/provider_subscription.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace keypip;
using Json = nlohmann::ordered_json;

namespace {

// Answers chapters from documents given in the test; an id it does not hold fails like a missing asset.
class DocumentDatasource : public DrillAssetDatasource {
public:
    // Maps a chapter id to the raw JSON bytes returned for it.
    explicit DocumentDatasource(QHash<QString, QByteArray> docs) : m_docs(std::move(docs)) {}
    ChapterDrill loadChapter(const QString& chapterId) const override
    {
        // A missing id reproduces the asset error built from assetPathFor, e.g.
        // "assets/drills/cx_drills.json" for "cx".
        if (!m_docs.contains(chapterId))
            throw ChapterFormatError("Unable to load asset: " + assetPathFor(chapterId).toStdString());
        try {
            // JSON library errors are rethrown as ChapterFormatError with their message, so
            // callers handle a single exception type.
            return ChapterDrill::fromJson(Json::parse(m_docs.value(chapterId).toStdString()));
        } catch (const nlohmann::json::exception& e) {
            throw ChapterFormatError(e.what());
        }
    }

private:
    QHash<QString, QByteArray> m_docs;
};

std::shared_ptr<const AcademyRepository> repositoryWith(QHash<QString, QByteArray> docs)
{
    // The repository takes its datasource by shared pointer; the notifier takes the repository the
    // same way.
    return std::make_shared<const AcademyRepository>(std::make_shared<DocumentDatasource>(std::move(docs)));
}

// Screens are listed out of play order, so index 0 being drill_f shows the ordering is applied.
const QByteArray kThreeScreens =
    R"({"chapterId":"cx","title":"T","screens":{"assessment":{"text":"fj"},"drill_j":{"text":"j"},"drill_f":{"text":"f"}}})";

} // namespace

TEST(ChapterFlowTest, LoadsTheChapterAtScreenZero)
{
    // Loading happens in the constructor, so the state is settled as soon as the flow exists.
    ChapterFlowNotifier flow(repositoryWith({{"cx", kThreeScreens}}), "cx");
    const ChapterFlowState& s = flow.state();
    EXPECT_FALSE(s.isLoading);
    EXPECT_FALSE(s.error);
    ASSERT_TRUE(s.drill);
    EXPECT_EQ(s.screenIndex, 0);
    EXPECT_EQ(s.currentScreen()->key, "drill_f");
    EXPECT_TRUE(s.hasNext());
}

TEST(ChapterFlowTest, FailuresBecomeTheErrorText)
{
    struct Case {
        const char* name;
        QHash<QString, QByteArray> docs;
        const char* errorPart;
    };
    // The cases are an unknown id, truncated JSON that raises a parse error, and a screen given as
    // an array.
    const Case cases[] = {
        {"unknown id", {}, "Unable to load asset: assets/drills/cx_drills.json"},
        {"not JSON", {{"cx", "{\"chapterId\": "}}, "parse error"},
        {"wrong type", {{"cx", R"({"chapterId":"cx","screens":{"a":[]}})"}}, "must be"},
    };
    for (const Case& c : cases) {
        ChapterFlowNotifier flow(repositoryWith(c.docs), "cx");
        const ChapterFlowState& s = flow.state();
        EXPECT_FALSE(s.isLoading) << c.name;
        EXPECT_FALSE(s.drill) << c.name;
        ASSERT_TRUE(s.error) << c.name;
        EXPECT_TRUE(s.error->contains(QString::fromUtf8(c.errorPart)))
            << c.name << ": " << s.error->toStdString();
        EXPECT_FALSE(s.currentScreen()) << c.name;
        EXPECT_FALSE(s.hasNext()) << c.name;
        // Nothing to move through.
        flow.goToScreen(0);
        // With no drill, both moves are no-ops and the index stays 0.
        flow.nextScreen();
        EXPECT_EQ(s.screenIndex, 0) << c.name;
    }
}

TEST(ChapterFlowTest, GoToScreenStaysInsideTheChapter)
{
    ChapterFlowNotifier flow(repositoryWith({{"cx", kThreeScreens}}), "cx");
    QSignalSpy changed(&flow, &ChapterFlowNotifier::stateChanged);
    for (const auto& [index, expected] :
         std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {-1, 2}, {99, 2}, {1, 1}, {0, 0}}) {
        flow.goToScreen(index);
        EXPECT_EQ(flow.state().screenIndex, expected) << "goToScreen(" << index << ")";
    }
    // The moves 0→2, 2→1 and 1→0 emit; rejected requests and the repeated 2 do not.
    EXPECT_EQ(changed.count(), 3); // only the moves that changed the index
    EXPECT_EQ(flow.state().currentScreen()->key, "drill_f");
}

TEST(ChapterFlowTest, NextScreenStopsAtTheAssessment)
{
    ChapterFlowNotifier flow(repositoryWith({{"cx", kThreeScreens}}), "cx");
    flow.nextScreen();
    EXPECT_EQ(flow.state().currentScreen()->key, "drill_j");
    flow.nextScreen();
    EXPECT_EQ(flow.state().currentScreen()->key, "assessment");
    EXPECT_FALSE(flow.state().hasNext());
    // At the last screen nextScreen does nothing.
    flow.nextScreen();
    EXPECT_EQ(flow.state().screenIndex, 2);
}

TEST(ChapterFlowTest, AChapterWithoutScreensHasNothingToPlay)
{
    // A chapter without screens still loads as a drill, with no error.
    ChapterFlowNotifier flow(repositoryWith({{"cx", R"({"chapterId":"cx"})"}}), "cx");
    EXPECT_TRUE(flow.state().drill);
    EXPECT_FALSE(flow.state().currentScreen());
    EXPECT_FALSE(flow.state().hasNext());
    flow.goToScreen(0);
    EXPECT_EQ(flow.state().screenIndex, 0);
}

TEST(ChapterFlowTest, TheProviderKeepsOneFlowPerChapterForTheRun)
{
    ProviderContainer container;
    std::shared_ptr<ChapterFlowNotifier> first;
    {
        QObject page;
        // The subscription is parented to page and goes away with it at the end of the block.
        auto* subscription = new ProviderSubscription(&page, container);
        first = subscription->watch(chapterFlowProvider(QStringLiteral("ch1")));
        ASSERT_TRUE(first->state().drill);
        EXPECT_EQ(first->state().drill->chapterId, "ch1");
        // Moving the flow lets the test show that this state survives the page.
        first->goToScreen(2);
    }
    // No page watches it any more; the same flow, at the same screen, is still there.
    EXPECT_TRUE(container.contains(chapterFlowProvider(QStringLiteral("ch1"))));
    const auto again = container.read(chapterFlowProvider(QStringLiteral("ch1")));
    // The same instance is returned, not a newly loaded flow.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->state().screenIndex, 2);

    // Another chapter id gets its own flow; ch9 has no asset, so the failure is kept in its state
    // rather than thrown.
    const auto unknown = container.read(chapterFlowProvider(QStringLiteral("ch9")));
    EXPECT_NE(unknown, first);
    ASSERT_TRUE(unknown->state().error);
    EXPECT_EQ(*unknown->state().error, "Unable to load asset: assets/drills/ch9_drills.json");
}
