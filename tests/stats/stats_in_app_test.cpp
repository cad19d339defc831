#include "application/family_providers.h"
#include "application/provider_container.h"
#include "data/local/app_database.h"
#include "data/storage_test_support.h"
#include "presentation/practice/practice_page.h"
#include "presentation/stats/stats_page.h"
#include "presentation/widgets/kit_dialog.h"
#include "presentation/widgets/kit_list_row.h"
#include "presentation/widgets/metrics_row.h"
#include "presentation/widgets/persistence_banner.h"
#include "shell/app_window.h"

#include <QFile>
#include <QLabel>
#include <QTest>

using namespace keypip;
using namespace keypip::test;

namespace {

class StatsInAppTest : public ProgressStorageTest {
protected:
    FakeClock clock{localMs(2024, 5, 19, 18)};
    ProviderContainer container;

    void SetUp() override
    {
        ProgressStorageTest::SetUp();
        ProviderContainer::setInstance(&container);
    }
    void TearDown() override
    {
        ProviderContainer::setInstance(nullptr);
        ProgressStorageTest::TearDown();
    }
};

} // namespace

// The whole road in the running program: a finished practice text is logged for the
// active child and the statistics tab shows it next time it is opened.
TEST_F(StatsInAppTest, AFinishedPresetShowsOnTheStatisticsTab)
{
    {
        AppWindow window;
        window.go(QStringLiteral("/app/practice"));
        auto* practice = window.find<PracticePage>("practicePage");
        ASSERT_NE(practice, nullptr);
        practice->choosePreset(1); // "fjfj fjfj fjfj fjfj": 16 keys, spaces stepped over
        for (int i = 0; i < 16; ++i) {
            window.type(i % 2 == 0 ? QStringLiteral("f") : QStringLiteral("j"));
            clock.advance(250);
        }
        ASSERT_NE(practice->completionDialog(), nullptr);
        QTest::mouseClick(window.find<QWidget>("practiceRepeatButton"), Qt::LeftButton);
        QTRY_VERIFY(!practice->completionDialog());

        QTest::mouseClick(window.find<QWidget>("mainShellTab4"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(window.router().location(), "/app/stats");
        auto* row = window.find<MetricsRow>("statsTodayMetrics");
        ASSERT_NE(row, nullptr);
        // 16 correct keys over 15 × 250 ms.
        EXPECT_EQ(row->speed()->value(), "256");
        EXPECT_EQ(row->elapsed()->value(), "00:03");
        EXPECT_EQ(row->accuracy()->value(), "100%");
        EXPECT_EQ(window.find<QLabel>("statsTodayCount")->text(), "今日共 1 次练习");
        auto* session = window.find<KitListRow>("statsSessionRow0");
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->title(), "practice · home_row_fj");
        EXPECT_EQ(session->accessibleDescription(), "CPM 256 · 准确率 100% · 3s");
    }
}

// Around a page of its own: the strip on top while progress is in memory, the page
// taking the rest; with a database on disk the page fills the banner alone.
TEST_F(StatsInAppTest, BannerAroundAPageGivesItTheRoomLeft)
{
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory);
        AppDatabase::closeForSwitch();
        invalidateChildScopedProviders(container);
        if (inMemory)
            writeFile(QStringLiteral("keypip_guest.db"), QByteArray(4096, 'x'));
        auto* page = new QWidget;
        PersistenceBanner banner(page, container);
        banner.resize(960, 600);
        banner.show();
        QApplication::processEvents();
        EXPECT_EQ(banner.isStripShown(), inMemory);
        EXPECT_EQ(page->geometry().bottom(), 599);
        EXPECT_EQ(page->geometry().top(), inMemory ? banner.strip()->geometry().bottom() + 1 : 0);
        EXPECT_EQ(banner.strip()->findChild<QLabel*>()->accessibleName(), PersistenceBanner::text());
        banner.close();
        QFile::remove(dataFile(QStringLiteral("keypip_guest.db")));
    }
}
