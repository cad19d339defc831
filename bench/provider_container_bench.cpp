// Provider container overhead, without any I/O: the shape of a child switch
// (account -> child id -> repository -> eight derived values, read by a few
// pages) and a cached read.
#include "application/provider_subscription.h"

#include <QObject>
#include <benchmark/benchmark.h>

using namespace keypip;

namespace {

int g_child = 0;

const FutureProvider<int> account("account", [](Ref&) { return g_child; });
const Provider<QString> childId("childId", [](Ref& ref) {
    return QStringLiteral("child_%1").arg(ref.watch(account).valueOr(-1));
});
const Provider<std::shared_ptr<QString>> repository("repository", [](Ref& ref) {
    return std::make_shared<QString>(ref.watch(childId));
});
const FutureProviderFamily<int, int> derived("derived", [](Ref& ref, const int& n) {
    return int(ref.watch(repository)->size()) + n;
});

void BM_ReadCachedValue(benchmark::State& state)
{
    ProviderContainer container;
    container.read(derived(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(container.read(derived(0)));
}
BENCHMARK(BM_ReadCachedValue);

// Invalidate the account with a new child, then let five pages re-read the eight derived values.
void BM_ChildSwitchCascade(benchmark::State& state)
{
    ProviderContainer container;
    QObject pages[5];
    std::vector<ProviderSubscription*> subscriptions;
    for (QObject& page : pages) {
        auto* subscription = new ProviderSubscription(&page, container);
        QObject::connect(subscription, &ProviderSubscription::changed, [subscription] {
            for (int n = 0; n < 8; ++n)
                benchmark::DoNotOptimize(subscription->watch(derived(n)));
        });
        for (int n = 0; n < 8; ++n)
            subscription->watch(derived(n));
        subscriptions.push_back(subscription);
    }
    for (auto _ : state) {
        ++g_child;
        container.invalidate(account);
    }
}
BENCHMARK(BM_ChildSwitchCascade);

} // namespace

BENCHMARK_MAIN();
