#pragma once

#include "application/provider_container.h"

#include <QObject>

namespace keypip {

// A page's link to the providers it shows. Create it in the page's constructor
// with the page as owner: it is released with the page, and an auto-dispose
// provider it watched is dropped when nothing else watches it.
//
//   m_providers = new ProviderSubscription(this);
//   connect(m_providers, &ProviderSubscription::changed, this, &StatsPage::rebuild);
//   rebuild();
//   ...
//   void StatsPage::rebuild() {
//       const AsyncValue<TodaySummary> today = m_providers->watch(todaySummaryProvider);
//       ...
//   }
//
// changed() is emitted once per batch of changes, however many watched providers
// changed; the page then reads the current values again (watch is idempotent).
class ProviderSubscription : public QObject {
    Q_OBJECT
public:
    explicit ProviderSubscription(QObject* owner,
                                  ProviderContainer& container = ProviderContainer::instance());
    ~ProviderSubscription() override;

    // Subscribes (once) and answers the current value; a synchronous provider's error is rethrown.
    template <typename T> T watch(const Provider<T>& provider);
    template <typename T> AsyncValue<T> watch(const FutureProvider<T>& provider);

    void unwatch(const ProviderBase& provider);
    void unwatchAll();
    bool isWatching(const ProviderBase& provider) const;

signals:
    void changed();

private:
    friend class detail::ContainerCore;
    std::shared_ptr<detail::ContainerCore> lockCore() const;
    void attach(detail::ContainerCore& core, const std::shared_ptr<detail::ProviderNode>& node);
    void notifyChanged() { emit changed(); }

    std::weak_ptr<detail::ContainerCore> m_core;
    std::vector<std::shared_ptr<detail::ProviderNode>> m_nodes;
};

template <typename T> T ProviderSubscription::watch(const Provider<T>& provider)
{
    const auto core = lockCore();
    detail::BatchScope batch(*core);
    const auto node = core->obtain<detail::SyncNode<T>>(provider);
    attach(*core, node);
    core->ensureFresh(*node);
    return node->value();
}

template <typename T> AsyncValue<T> ProviderSubscription::watch(const FutureProvider<T>& provider)
{
    const auto core = lockCore();
    detail::BatchScope batch(*core);
    const auto node = core->obtain<detail::AsyncNode<T>>(provider);
    attach(*core, node);
    core->ensureFresh(*node);
    return node->value();
}

} // namespace keypip
