/*
 * Checks the family providers, which take the active child id, its age band and its profile from
 * the stored family account. They fall back to the guest when there is no account or it cannot be
 * parsed, and to the first child when the active id matches none. A ProviderSubscription owned by
 * a plain QObject watches these providers. Its changed signal is counted, so the tests see how
 * many notifications a switch or invalidation causes.
 */
#include "application/family_providers.h"
#include "application/provider_subscription.h"
#include "application/providers.h"
#include "data/local/family_account_store.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"

#include <QFile>

using namespace keypip;
using keypip::test::FakeClock;

namespace {

class FamilyProvidersTest : public keypip::test::TempAppDataTest {
protected:
    FakeClock clock{1'700'000'000'000};
    ProviderContainer container;
    QObject page;
    // The subscription is parented to page, so it lives as long as the fixture's page object.
    ProviderSubscription* subscription = new ProviderSubscription(&page, container);
    int notified = 0;

    void SetUp() override
    {
        TempAppDataTest::SetUp();
        QObject::connect(subscription, &ProviderSubscription::changed, [this] { ++notified; });
    }
    // Two children: 小幼 (young, first) and 小青 (teen, active).
    FamilyAccount twoChildren()
    {
        const FamilyAccount one = FamilyAccountStore::createWithChild(AgeBand::young, "小幼", 2);
        // Advancing the clock makes the second child's creation time differ from the first's.
        clock.advance(10);
        return FamilyAccountStore::addChild(one, AgeBand::teen, "小青", 10);
    }
    // switchActiveChild is a coroutine; waitFor runs it to completion before the checks.
    void switchTo(const QString& childId) { QCoro::waitFor(switchActiveChild(container, childId)); }
    QString activeId() { return subscription->watch(activeChildIdProvider); }
    AgeBand band() { return subscription->watch(activeAgeBandProvider); }
};

} // namespace

TEST_F(FamilyProvidersTest, WithoutAnAccountEverythingIsTheGuest)
{
    EXPECT_EQ(activeId(), "guest");
    EXPECT_EQ(band(), AgeBand::junior);
    EXPECT_EQ(container.read(userProfileProvider), AsyncValue<UserProfile>::data(UserProfile::guest()));
    EXPECT_EQ(container.read(familyAccountProvider),
              AsyncValue<std::optional<FamilyAccount>>::data(std::nullopt));

    // A damaged account file is the same as none.
    writeFile("family_account.json", "{\"children\": [");
    // Invalidating makes the provider read the damaged file again on the next watch.
    container.invalidate(familyAccountProvider);
    EXPECT_EQ(activeId(), "guest");
    EXPECT_EQ(container.read(userProfileProvider).value(), UserProfile::guest());
}

TEST_F(FamilyProvidersTest, TheActiveChildDrivesIdProfileAndBand)
{
    const FamilyAccount account = twoChildren();
    // addChild leaves the newly added second child active.
    EXPECT_EQ(activeId(), account.children[1].id);
    EXPECT_EQ(band(), AgeBand::teen);
    EXPECT_EQ(container.read(userProfileProvider).value(),
              (UserProfile{QStringLiteral("小青"), AgeBand::teen, false, false}));

    // An active id no child has: the first child is active.
    FamilyAccountStore::switchChild(account, "child_404");
    container.invalidate(familyAccountProvider);
    EXPECT_EQ(activeId(), account.children[0].id);
    EXPECT_EQ(band(), AgeBand::young);
}

TEST_F(FamilyProvidersTest, RegistrationAfterInvalidationIsSeenByWatchingPages)
{
    EXPECT_EQ(band(), AgeBand::junior);
    const FamilyAccount account = FamilyAccountStore::createWithChild(AgeBand::young, "新同学", 1);
    {
        // The two invalidations inside the Batch scope reach the page as a single notification.
        ProviderContainer::Batch batch(container);
        container.invalidate(familyAccountProvider);
        invalidateChildScopedProviders(container);
    }
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(band(), AgeBand::young);
    EXPECT_EQ(activeId(), account.children[0].id);
}

TEST_F(FamilyProvidersTest, SwitchingChildSavesTheAccountAndTellsThePagesOnce)
{
    const FamilyAccount account = twoChildren();
    const QString first = account.children[0].id;
    EXPECT_EQ(band(), AgeBand::teen);
    EXPECT_EQ(activeId(), account.children[1].id);

    switchTo(first);
    // A switch saves the new active id and notifies the watching page exactly once.
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(FamilyAccountStore::load()->activeChildId, first);
    EXPECT_EQ(activeId(), first);
    EXPECT_EQ(band(), AgeBand::young);

    // Switching to a child nobody has: saved as given, the first child stays the one shown.
    switchTo("child_404");
    EXPECT_EQ(FamilyAccountStore::load()->activeChildId, "child_404");
    EXPECT_EQ(activeId(), first);
}

TEST_F(FamilyProvidersTest, SwitchingWithoutAnAccountChangesNothing)
{
    EXPECT_EQ(activeId(), "guest");
    switchTo("child_1");
    EXPECT_EQ(notified, 0);
    // No account file is written when there is no account to switch in.
    EXPECT_FALSE(QFile::exists(dataFile("family_account.json")));
    EXPECT_EQ(activeId(), "guest");
}

TEST_F(FamilyProvidersTest, TypingEngineIsFreshAfterEveryPageThatUsedItIsGone)
{
    auto drillPage = std::make_unique<QObject>();
    auto* drill = new ProviderSubscription(drillPage.get(), container);
    const std::shared_ptr<TypingEngine> engine = drill->watch(typingEngineProvider);
    engine->startSession({QStringLiteral("asdf"), {}, std::nullopt});
    EXPECT_EQ(drill->watch(typingEngineProvider), engine);

    // Destroying the page frees its subscription, the last watcher of the engine, and the
    // container then drops the engine.
    drillPage.reset();
    EXPECT_FALSE(container.contains(typingEngineProvider));
    auto nextPage = std::make_unique<QObject>();
    const auto fresh = (new ProviderSubscription(nextPage.get(), container))->watch(typingEngineProvider);
    EXPECT_NE(fresh, engine);
    // A fresh engine has no session configuration, unlike the one started with asdf.
    EXPECT_FALSE(fresh->config().has_value());
}

TEST_F(FamilyProvidersTest, AcademyRepositoryIsSharedAndReadsTheChapters)
{
    const auto repository = container.read(academyRepositoryProvider);
    // Reading twice returns the same repository instance, and it holds three chapters.
    EXPECT_EQ(container.read(academyRepositoryProvider), repository);
    EXPECT_EQ(repository->getMvpChapters().size(), 3);
}
