/*
 * Tests a container that computes named values on first use, caches them until invalidated, and
 * records which providers and subscriptions watch which, so an invalidation tells every
 * subscription that depends on the value. The fixture owns one container and one subscription
 * parented to a QObject, and counts that subscription's changed signals in `notified`.
 * Asynchronous providers run coroutines that wait on a Latch, so each test chooses the moment a
 * computation resumes and can check the loading, refreshing, error and overlapping states in
 * between. Further tests cover argument families, auto-dispose lifetimes, a page that rebuilds
 * itself, a provider that watches itself, container destruction with work still waiting, and the
 * process-wide instance.
 */
#include "application/provider_subscription.h"

#include <QLabel>
#include <coroutine>
#include <gtest/gtest.h>
#include <memory>

using namespace keypip;

namespace {

// Holds coroutines until the test opens it: asynchronous providers finish exactly when told.
struct Latch {
    // Handles parked by wait(), kept in suspension order; open() resumes them in that same order.
    std::vector<std::coroutine_handle<>> waiting;
    auto wait()
    {
        struct Awaiter {
            Latch* latch;
            // Always false, so every co_await suspends even if open() ran just before; the latch
            // remembers nothing between openings.
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) { latch->waiting.push_back(h); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
    void open()
    {
        // std::exchange empties the list before anything resumes, so a coroutine that waits again
        // while being resumed goes into the new list and stays parked until the next open().
        for (auto h : std::exchange(waiting, {}))
            h.resume();
    }
};

// A page as the program builds them: subscribes in its constructor, rebuilds on change.
class LabelPage : public QLabel {
public:
    // m_shown is only a reference, so the provider must outlive the page.
    LabelPage(ProviderContainer& container, const Provider<QString>& shown) : m_shown(shown)
    {
        // The subscription is a child of the page, so destroying the page deletes it and drops its
        // watches; the test near the end relies on this.
        m_providers = new ProviderSubscription(this, container);
        connect(m_providers, &ProviderSubscription::changed, this, &LabelPage::rebuild);
        // Built once here so the label has text and the subscription already watches m_shown
        // before any change arrives; builds therefore starts at 1.
        rebuild();
    }
    void rebuild()
    {
        ++builds;
        // watch both returns the current value and subscribes to it, so each rebuild keeps the
        // page told about the next change.
        setText(m_providers->watch(m_shown));
    }
    int builds = 0;

private:
    const Provider<QString>& m_shown;
    ProviderSubscription* m_providers;
};

struct ProviderContainerTest : ::testing::Test {
    ProviderContainer container;
    QObject owner;
    // Initialised after container and owner, which are declared first; members are destroyed in
    // reverse order, so owner deletes the subscription while the container still exists.
    ProviderSubscription* subscription = new ProviderSubscription(&owner, container);
    int notified = 0;
    void SetUp() override
    {
        // Every changed signal during a test adds one, so tests can compare exact notification
        // counts.
        QObject::connect(subscription, &ProviderSubscription::changed, [this] { ++notified; });
    }
};

} // namespace

TEST_F(ProviderContainerTest, ComputesLazilyOnceAndAgainAfterInvalidation)
{
    int computed = 0;
    // Multiplying by zero keeps the value at 42 on every run, while computed still counts the
    // runs.
    const Provider<int> answer("answer", [&](Ref&) { return ++computed * 0 + 42; });
    EXPECT_FALSE(container.contains(answer));
    container.invalidate(answer); // never computed: nothing to do
    EXPECT_EQ(computed, 0);

    EXPECT_EQ(container.read(answer), 42);
    EXPECT_EQ(container.read(answer), 42);
    EXPECT_EQ(computed, 1);
    // Invalidation only drops the cached value; nothing is computed until the next read, which is
    // why computed is still 1 here.
    container.invalidate(answer);
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(container.read(answer), 42);
    EXPECT_EQ(computed, 2);
}

TEST_F(ProviderContainerTest, InvalidationReachesEveryWatcherAndStopsAtAnEqualValue)
{
    int source = 1;
    int counts[3] = {};
    // The comma operator counts the run and then yields source.
    const Provider<int> number("number", [&](Ref&) { return ++counts[0], source; });
    const Provider<bool> isOdd("isOdd", [&](Ref& ref) { return ++counts[1], ref.watch(number) % 2 == 1; });
    const Provider<QString> label("label", [&](Ref& ref) {
        ++counts[2];
        return ref.watch(isOdd) ? QStringLiteral("odd") : QStringLiteral("even");
    });

    // label watches isOdd, which watches number, so invalidating number walks up this chain to the
    // subscription.
    EXPECT_EQ(subscription->watch(label), "odd");
    EXPECT_EQ(notified, 0);

    struct Step {
        int source;
        const char* label;
        int numberRuns, isOddRuns, labelRuns;
    };
    // Trace of the first step: source 3 reruns number (2 runs) and isOdd (2 runs), and isOdd is
    // still true, so label keeps 1 run. In the third step label stays at 2 runs while number and
    // isOdd rerun.
    const Step steps[] = {
        {3, "odd", 2, 2, 1}, // isOdd unchanged: label is not recomputed
        {4, "even", 3, 3, 2},
        {4, "even", 4, 4, 2}, // same number: the cascade stops at once
    };
    int expectedNotifications = 0;
    for (const Step& step : steps) {
        source = step.source;
        container.invalidate(number);
        // The count is checked right after invalidate and before any watch, so the subscription is
        // told as soon as the value is invalidated, and recomputation waits for the next watch.
        EXPECT_EQ(notified, ++expectedNotifications) << "the page is told at once";
        EXPECT_EQ(subscription->watch(label), step.label);
        EXPECT_EQ(counts[0], step.numberRuns);
        EXPECT_EQ(counts[1], step.isOddRuns);
        EXPECT_EQ(counts[2], step.labelRuns);
    }

    // A batch tells the page once, however many providers changed.
    {
        // The batch holds notifications while it lives and sends a single one when it is destroyed
        // at the closing brace.
        ProviderContainer::Batch batch(container);
        container.invalidate(number);
        container.invalidate(isOdd);
        container.invalidate(label);
        EXPECT_EQ(notified, expectedNotifications);
    }
    EXPECT_EQ(notified, expectedNotifications + 1);
}

TEST_F(ProviderContainerTest, ReadDoesNotSubscribeAndUnwatchStopsNotifications)
{
    int source = 1;
    const Provider<int> number("number", [&](Ref&) { return source; });
    // ref.read takes number's value without depending on it, so invalidating number leaves twice
    // cached at 2.
    const Provider<int> twice("twice", [&](Ref& ref) { return ref.read(number) * 2; });
    EXPECT_EQ(subscription->watch(twice), 2);
    source = 5;
    container.invalidate(number);
    EXPECT_EQ(notified, 0); // twice only read number
    EXPECT_EQ(subscription->watch(twice), 2);

    EXPECT_TRUE(subscription->isWatching(twice));
    // After unwatch, invalidating twice reaches no subscription, yet a plain read still recomputes
    // it from source 5 as 10.
    subscription->unwatch(twice);
    container.invalidate(twice);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(container.read(twice), 10);
}

TEST_F(ProviderContainerTest, SynchronousErrorsAreKeptUntilInvalidatedAndReachWatchers)
{
    bool fail = true;
    int runs = 0;
    const Provider<int> flaky("flaky", [&](Ref&) {
        ++runs;
        if (fail)
            throw std::runtime_error("boom");
        return 7;
    });
    const Provider<int> plusOne("plusOne", [&](Ref& ref) { return ref.watch(flaky) + 1; });
    // The exception passes through plusOne, and flaky keeps the error: the second read throws
    // again without rerunning, so runs stays 1.
    EXPECT_THROW(container.read(plusOne), std::runtime_error);
    EXPECT_THROW(container.read(flaky), std::runtime_error);
    EXPECT_EQ(runs, 1);
    fail = false;
    // Invalidating only flaky is enough, because plusOne watches it and is invalidated in turn,
    // then recomputes to 7 + 1 = 8.
    container.invalidate(flaky);
    EXPECT_EQ(container.read(plusOne), 8);
}

TEST_F(ProviderContainerTest, AsyncValuesKeepTheLatestValueThroughLoadingAndErrors)
{
    Latch latch;
    int next = 1;
    bool fail = false;
    // next is read before suspending, so each run returns the value that was current when it
    // began, which lets the overlapping case tell the runs apart.
    const FutureProvider<int> slow("slow", [&](Ref&) -> QCoro::Task<int> {
        const int mine = next; // what this computation was asked for
        co_await latch.wait();
        if (fail)
            throw std::runtime_error("offline");
        co_return mine;
    });

    // The first watch starts the coroutine, which parks on the latch, so the value is loading with
    // no data yet.
    AsyncValue<int> v = subscription->watch(slow);
    EXPECT_TRUE(v.isLoading());
    EXPECT_FALSE(v.hasValue());
    // Opening the latch finishes the run; the stored result notifies the subscription once.
    latch.open();
    EXPECT_EQ(notified, 1);
    v = subscription->watch(slow);
    ASSERT_TRUE(v.hasData());
    EXPECT_EQ(v.value(), 1);

    next = 2;
    // While recomputing, the value reports refreshing and still carries the previous data, 1.
    container.invalidate(slow);
    v = subscription->watch(slow);
    EXPECT_TRUE(v.isRefreshing());
    EXPECT_EQ(v.value(), 1);
    latch.open();
    EXPECT_EQ(subscription->watch(slow), AsyncValue<int>::data(2));

    fail = true;
    container.invalidate(slow);
    // This watch starts the recomputation, so the latch has a coroutine to resume.
    subscription->watch(slow);
    latch.open();
    v = subscription->watch(slow);
    EXPECT_TRUE(v.hasError());
    EXPECT_EQ(v.errorMessage(), "offline");
    // An error keeps the last good value, 2, alongside the message.
    EXPECT_EQ(v.value(), 2);

    // Two overlapping computations: only the latest one sets the value.
    fail = false;
    next = 5;
    container.invalidate(slow);
    subscription->watch(slow);
    next = 6;
    container.invalidate(slow);
    subscription->watch(slow);
    // Two runs are parked: the one started with 5 resumes first and the one started with 6 resumes
    // second.
    ASSERT_EQ(latch.waiting.size(), 2u);
    latch.open();
    EXPECT_EQ(subscription->watch(slow), AsyncValue<int>::data(6));
}

TEST_F(ProviderContainerTest, AnAsyncProviderAwaitsTheOneItWatches)
{
    Latch latch;
    int next = 1;
    const FutureProvider<int> slow("slow", [&](Ref&) -> QCoro::Task<int> {
        const int mine = next;
        co_await latch.wait();
        co_return mine;
    });
    // doubled awaits slow through watchFuture, which both waits for slow's data and makes doubled
    // depend on it.
    const FutureProvider<int> doubled(
        "doubled", [&](Ref& ref) -> QCoro::Task<int> { co_return 2 * co_await ref.watchFuture(slow); });

    EXPECT_TRUE(subscription->watch(doubled).isLoading());
    latch.open();
    EXPECT_EQ(subscription->watch(doubled), AsyncValue<int>::data(2));

    next = 5;
    container.invalidate(slow);
    // Invalidating slow reaches the subscription through doubled, which watches it, bringing the
    // count to 2.
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(subscription->watch(doubled).isRefreshing());
    latch.open();
    EXPECT_EQ(subscription->watch(doubled), AsyncValue<int>::data(10));

    // Awaiting from outside a provider.
    next = 7;
    container.invalidate(slow);
    std::optional<int> awaited;
    // The reader is started by calling it; it suspends inside readFuture, so awaited stays empty
    // until the latch opens and slow finishes with 7.
    auto reader = [&]() -> QCoro::Task<> { awaited = co_await container.readFuture(slow); };
    reader();
    EXPECT_FALSE(awaited);
    latch.open();
    EXPECT_EQ(awaited, 7);
}

TEST_F(ProviderContainerTest, FamiliesKeepOneValuePerArgument)
{
    int runs = 0;
    const ProviderFamily<QString, QString> greeting(
        "greeting", [&](Ref&, const QString& name) { return ++runs, QStringLiteral("hi ") + name; });
    // The family returns a plain int, yet reading a member gives an async value whose data is
    // already there.
    const FutureProviderFamily<int, int> square("square", [](Ref&, const int& n) { return n * n; });

    // Calling a family with an argument gives a provider for that argument, named as the family
    // followed by the argument in parentheses; "a" and "b" are cached apart, so the third read
    // does not rerun.
    EXPECT_EQ(container.read(greeting("a")), "hi a");
    EXPECT_EQ(container.read(greeting("b")), "hi b");
    EXPECT_EQ(container.read(greeting("a")), "hi a");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(greeting("a").name(), "greeting(a)");

    // Invalidating one member reruns only that member (runs 3); invalidating the whole family
    // reruns both (runs 5).
    container.invalidate(greeting("a"));
    container.read(greeting("a"));
    container.read(greeting("b"));
    EXPECT_EQ(runs, 3);
    container.invalidate(greeting);
    container.read(greeting("a"));
    container.read(greeting("b"));
    EXPECT_EQ(runs, 5);

    EXPECT_EQ(container.read(square(3)).value(), 9);
    EXPECT_EQ(container.read(square(4)).value(), 16);
}

TEST_F(ProviderContainerTest, AutoDisposeProvidersLiveWhileSomethingWatchesThem)
{
    // created numbers each new instance, so the int inside the shared pointer shows which creation
    // a watcher got.
    int created = 0;
    const Provider<std::shared_ptr<int>> engine(
        "engine", [&](Ref&) { return std::make_shared<int>(++created); }, ProviderLifetime::autoDispose);

    auto pageA = std::make_unique<QObject>();
    auto pageB = std::make_unique<QObject>();
    // Each subscription is a child of its page, so resetting the page deletes the subscription and
    // its watch.
    const auto first = (new ProviderSubscription(pageA.get(), container))->watch(engine);
    EXPECT_EQ((new ProviderSubscription(pageB.get(), container))->watch(engine), first);
    pageA.reset();
    EXPECT_TRUE(container.contains(engine));
    // With the last watcher gone, the auto-dispose value is dropped from the container.
    pageB.reset();
    EXPECT_FALSE(container.contains(engine));

    auto pageC = std::make_unique<QObject>();
    const auto second = (new ProviderSubscription(pageC.get(), container))->watch(engine);
    EXPECT_NE(second, first);
    EXPECT_EQ(*second, 2);
    pageC.reset();

    // A read alone does not keep it; a provider watching it does.
    container.read(engine);
    // The read built instance 3 and did not keep it; the watch inside user then builds instance 4
    // and keeps it alive.
    EXPECT_FALSE(container.contains(engine));
    const Provider<int> user("user", [&](Ref& ref) { return *ref.watch(engine); });
    EXPECT_EQ(container.read(user), 4);
    EXPECT_TRUE(container.contains(engine));
}

TEST_F(ProviderContainerTest, APageRebuildsOnChangeAndLetsGoWhenDestroyed)
{
    QString name = QStringLiteral("小明");
    const Provider<QString> nickname("nickname", [&](Ref&) { return name; });
    // The page's constructor builds it once, and each invalidation of nickname rebuilds it once,
    // giving builds == 2 after one change.
    auto page = std::make_unique<LabelPage>(container, nickname);
    EXPECT_EQ(page->text(), QStringLiteral("小明"));
    name = QStringLiteral("小红");
    container.invalidate(nickname);
    EXPECT_EQ(page->text(), QStringLiteral("小红"));
    EXPECT_EQ(page->builds, 2);
    page.reset();
    // The page and its child subscription are gone, so the value is still recomputed on the read
    // that follows.
    container.invalidate(nickname); // nobody left to tell
    EXPECT_EQ(container.read(nickname), QStringLiteral("小红"));
}

TEST_F(ProviderContainerTest, AProviderWatchingItselfFailsInsteadOfLooping)
{
    const Provider<int>* selfRef = nullptr;
    // The pointer is filled in after construction so the lambda can reach its own provider;
    // reading it then throws logic_error instead of recursing.
    const Provider<int> loop("loop", [&](Ref& ref) { return ref.watch(*selfRef) + 1; });
    selfRef = &loop;
    EXPECT_THROW(container.read(loop), std::logic_error);
}

TEST(ProviderContainerLifetime, WaitingComputationsEndQuietlyWithTheContainer)
{
    Latch latch;
    QObject owner;
    std::optional<std::string> failure;
    {
        // The container lives only in this scope, so it is destroyed while slow is parked on the
        // latch and the reader is waiting in readFuture.
        ProviderContainer container;
        const FutureProvider<int> slow("slow", [&](Ref&) -> QCoro::Task<int> {
            co_await latch.wait();
            co_return 1;
        });
        auto* subscription = new ProviderSubscription(&owner, container);
        subscription->watch(slow);
        auto reader = [&]() -> QCoro::Task<> {
            try {
                co_await container.readFuture(slow);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        };
        // latch outlives the container, so the parked handle can still be resumed after the scope
        // ends.
        reader();
    }
    EXPECT_TRUE(failure.has_value()); // the awaiting reader was told, not left hanging
    latch.open();                     // the orphaned computation finishes into nothing
}

TEST(ProviderContainerInstance, InstallAndRestore)
{
    // With nothing installed, instance() gives a process-wide container; the test compares
    // addresses to see it come back.
    ProviderContainer& process = ProviderContainer::instance();
    {
        ProviderContainer mine;
        // Installing mine makes instance() return it until mine is destroyed.
        ProviderContainer::setInstance(&mine);
        EXPECT_EQ(&ProviderContainer::instance(), &mine);
    }
    EXPECT_EQ(&ProviderContainer::instance(), &process); // a destroyed container uninstalls itself
}
