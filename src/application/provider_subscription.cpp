/*
 * A page's subscription to providers: it keeps a shared reference to each provider node it watches
 * and registers itself with the container core as that node's listener. It holds the core only
 * weakly, so each operation first checks that the container still exists; if it is gone,
 * unwatching just drops the nodes locally.
 */
#include "application/provider_subscription.h"

#include <algorithm>

namespace keypip {

ProviderSubscription::ProviderSubscription(QObject* owner, ProviderContainer& container)
    : QObject(owner), m_core(container.m_core)
{
}

ProviderSubscription::~ProviderSubscription()
{
    if (const auto core = m_core.lock()) {
        // One batch covers forgetting this subscription and unsubscribing all its nodes.
        detail::BatchScope batch(*core);
        core->forgetSubscription(this);
        unwatchAll();
    }
}

std::shared_ptr<detail::ContainerCore> ProviderSubscription::lockCore() const
{
    auto core = m_core.lock();
    if (!core)
        throw std::logic_error("ProviderSubscription: the provider container is gone");
    return core;
}

void ProviderSubscription::attach(detail::ContainerCore& core,
                                  const std::shared_ptr<detail::ProviderNode>& node)
{
    // A node is subscribed at most once here, so a single unwatch removes it fully.
    if (std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end())
        return;
    m_nodes.push_back(node);
    core.subscribe(*node, this);
}

void ProviderSubscription::unwatch(const ProviderBase& provider)
{
    const ProviderKey key = provider.key();
    const auto it =
        std::find_if(m_nodes.begin(), m_nodes.end(), [&key](const auto& n) { return n->key == key; });
    if (it == m_nodes.end())
        return;
    // Holds its own reference so the node outlives the erase while the core unsubscribes it.
    const std::shared_ptr<detail::ProviderNode> node = *it;
    m_nodes.erase(it);
    if (const auto core = m_core.lock()) {
        detail::BatchScope batch(*core);
        core->unsubscribe(*node, this);
    }
}

void ProviderSubscription::unwatchAll()
{
    // The list is emptied first, even when the core is already gone.
    const auto nodes = std::exchange(m_nodes, {});
    if (const auto core = m_core.lock()) {
        detail::BatchScope batch(*core);
        for (const auto& node : nodes)
            core->unsubscribe(*node, this);
    }
}

bool ProviderSubscription::isWatching(const ProviderBase& provider) const
{
    const ProviderKey key = provider.key();
    return std::any_of(m_nodes.begin(), m_nodes.end(), [&key](const auto& n) { return n->key == key; });
}

} // namespace keypip
