/*
 * Implements a dependency graph of providers with lazy recomputation. Ref records which nodes a
 * computation reads; ContainerCore keeps nodes by key, marks their watchers when a node is
 * invalidated or changes, and recomputes a node only when it is made fresh again. Changes are
 * gathered inside batches: when the outermost batch ends, waiting coroutines resume first and
 * subscriptions are notified after. Auto-dispose nodes go once they have no listeners and no
 * dependents, and shutdown disposes every node and resumes whatever still waits.
 */
#include "application/provider_container.h"

#include "application/provider_subscription.h"
#include "core/debug_log.h"

#include <algorithm>
#include <set>

namespace keypip {

namespace {

// The container set by setInstance; instance() prefers it over the process-wide one.
ProviderContainer* g_installed = nullptr;

// Erase-remove: drops every element equal to value.
template <typename V, typename X> void eraseValue(std::vector<V>& list, const X& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

// ---- Ref ----

Ref::Ref(std::weak_ptr<detail::ContainerCore> core, std::weak_ptr<detail::ProviderNode> node,
         quint64 generation)
    : m_core(std::move(core)), m_node(std::move(node)), m_generation(generation)
{
}

// Current while the node lives, is not disposed, has not been recomputed since this Ref was made,
// and the container core still exists.
bool Ref::isCurrent() const
{
    const auto node = m_node.lock();
    return node && !node->disposed && node->generation == m_generation && !m_core.expired();
}

std::shared_ptr<detail::ContainerCore> Ref::lockCore() const
{
    auto core = m_core.lock();
    if (!core)
        throw std::runtime_error("Ref: the provider container is gone");
    return core;
}

void Ref::recordDependency(detail::ContainerCore& core, detail::ProviderNode& dependency) const
{
    // A superseded computation records nothing: its result will be dropped anyway.
    const auto self = m_node.lock();
    if (self && !self->disposed && self->generation == m_generation)
        core.addDependency(*self, dependency);
}

// ---- ProviderContainer ----

ProviderContainer::ProviderContainer() : m_core(std::make_shared<detail::ContainerCore>()) {}

ProviderContainer::~ProviderContainer()
{
    // Keeps instance() from handing out a destroyed container.
    if (g_installed == this)
        g_installed = nullptr;
    // Disposes every node now, whoever else still holds the core.
    m_core->shutdown();
}

ProviderContainer& ProviderContainer::instance()
{
    if (g_installed)
        return *g_installed;
    // Lives for the whole run, like the other process-wide services.
    static ProviderContainer* process = new ProviderContainer;
    // Created on first use and never deleted.
    return *process;
}

void ProviderContainer::setInstance(ProviderContainer* container)
{
    // Passing nullptr returns instance() to the process-wide container.
    g_installed = container;
}

void ProviderContainer::invalidate(const ProviderBase& provider)
{
    // A provider never read has no node, so nothing is invalidated.
    if (const auto node = m_core->find(provider.key()))
        m_core->invalidate(*node);
}

void ProviderContainer::invalidate(const ProviderFamilyBase& family)
{
    m_core->invalidateFamily(family.identity());
}

bool ProviderContainer::contains(const ProviderBase& provider) const
{
    return m_core->find(provider.key()) != nullptr;
}

ProviderContainer::Batch::Batch(ProviderContainer& container) : m_core(container.m_core)
{
    m_core->beginBatch();
}

// Batches nest; only the end of the outermost one flushes.
ProviderContainer::Batch::~Batch()
{
    m_core->endBatch();
}

namespace detail {

// ---- ContainerCore ----

ContainerCore::~ContainerCore() = default;

std::shared_ptr<ProviderNode> ContainerCore::find(const ProviderKey& key) const
{
    const auto it = m_nodes.find(key);
    return it == m_nodes.end() ? nullptr : it->second;
}

void ContainerCore::ensureFresh(ProviderNode& node)
{
    // clean means the value is usable, check means something upstream may have changed, dirty
    // means it must recompute.
    if (node.freshness == ProviderNode::Freshness::clean)
        return;
    // Reached again while computing means a cycle, for example A reads B which reads A.
    if (node.computing)
        throw std::logic_error("provider depends on itself: " + node.name.toStdString());
    if (node.freshness == ProviderNode::Freshness::check) {
        const auto dependencies = node.dependencies;
        for (const auto& dependency : dependencies) {
            ensureFresh(*dependency.node);
            // A dependency seen at version 3 that is now version 4 forces a recompute; if every
            // dependency still shows the seen version, the node turns clean without recomputing.
            if (dependency.node->version != dependency.seenVersion) {
                node.freshness = ProviderNode::Freshness::dirty;
                break;
            }
        }
        if (node.freshness == ProviderNode::Freshness::check) {
            node.freshness = ProviderNode::Freshness::clean; // nothing it watched changed
            return;
        }
    }
    refresh(node);
}

void ContainerCore::refresh(ProviderNode& node)
{
    // Held so the node survives a disposal during its own computation.
    const auto keep = node.shared_from_this();
    // The previous dependencies are re-recorded by the computation; those no longer
    // watched may then be disposed.
    std::vector<std::shared_ptr<ProviderNode>> previous;
    for (const auto& dependency : node.dependencies) {
        previous.push_back(dependency.node->shared_from_this());
        // Links to the old dependencies are cut; the computation records the ones it still reads.
        eraseValue(dependency.node->dependents, &node);
    }
    node.dependencies.clear();
    node.freshness = ProviderNode::Freshness::clean;
    // The new generation makes Refs from earlier computations stale, so they record nothing.
    ++node.generation;
    node.computing = true;
    node.recompute(*this);
    node.computing = false;
    // Dependencies not read this time have lost a dependent and may now be disposed.
    for (const auto& dependency : previous)
        disposeIfUnused(*dependency);
}

void ContainerCore::addDependency(ProviderNode& dependent, ProviderNode& dependency)
{
    if (dependent.disposed || dependency.disposed)
        return;
    // A repeated read keeps the version seen first.
    for (const auto& existing : dependent.dependencies) {
        if (existing.node == &dependency)
            return;
    }
    dependent.dependencies.push_back({&dependency, dependency.version});
    dependency.dependents.push_back(&dependent);
}

void ContainerCore::invalidate(ProviderNode& node)
{
    // Marking happens inside a batch, so listeners are notified only after the whole walk.
    BatchScope batch(*this);
    node.dropValue();
    node.freshness = ProviderNode::Freshness::dirty;
    // The origin is dirty; its clean dependents become check.
    markWatchers(node);
}

void ContainerCore::invalidateFamily(const void* family)
{
    BatchScope batch(*this);
    std::vector<std::shared_ptr<ProviderNode>> members;
    for (const auto& [key, node] : m_nodes) {
        if (key.definition == family)
            members.push_back(node);
    }
    for (const auto& node : members)
        invalidate(*node);
}

// The node's own freshness stays; only its watchers are marked and their listeners queued.
void ContainerCore::changedOutsideComputation(ProviderNode& node)
{
    BatchScope batch(*this);
    markWatchers(node);
}

// Depth-first walk over dependents, visiting each node once where paths meet: for A <- B <- C,
// invalidating A marks B and C check and queues the listeners of all three.
void ContainerCore::markWatchers(ProviderNode& origin)
{
    std::vector<ProviderNode*> stack{&origin};
    std::set<ProviderNode*> seen;
    while (!stack.empty()) {
        ProviderNode* node = stack.back();
        stack.pop_back();
        if (!seen.insert(node).second)
            continue;
        // Dirty nodes stay dirty; only clean ones are downgraded to check.
        if (node != &origin && node->freshness == ProviderNode::Freshness::clean)
            node->freshness = ProviderNode::Freshness::check;
        for (ProviderSubscription* subscription : node->listeners)
            queue(subscription);
        stack.insert(stack.end(), node->dependents.begin(), node->dependents.end());
    }
}

void ContainerCore::queue(ProviderSubscription* subscription)
{
    // Each subscription is queued once per flush, however many of its nodes changed.
    if (std::find(m_pendingSubscriptions.begin(), m_pendingSubscriptions.end(), subscription) ==
        m_pendingSubscriptions.end())
        m_pendingSubscriptions.push_back(subscription);
}

void ContainerCore::subscribe(ProviderNode& node, ProviderSubscription* subscription)
{
    if (std::find(node.listeners.begin(), node.listeners.end(), subscription) == node.listeners.end())
        node.listeners.push_back(subscription);
}

void ContainerCore::unsubscribe(ProviderNode& node, ProviderSubscription* subscription)
{
    eraseValue(node.listeners, subscription);
    // Losing its last listener may dispose the node.
    disposeIfUnused(node);
}

void ContainerCore::forgetSubscription(ProviderSubscription* subscription)
{
    // A subscription going away is never notified by a later flush.
    eraseValue(m_pendingSubscriptions, subscription);
}

void ContainerCore::disposeIfUnused(ProviderNode& node)
{
    // A node in the middle of computing is never disposed.
    if (!node.autoDispose || node.disposed || node.computing || !node.listeners.empty() ||
        !node.dependents.empty())
        return;
    dispose(node);
}

void ContainerCore::dispose(ProviderNode& node)
{
    // Held because erasing the map entry may drop the last reference.
    const auto keep = node.shared_from_this();
    node.disposed = true;
    const auto it = m_nodes.find(node.key);
    // Only the entry pointing at this node is erased, so a newer node under the same key stays.
    if (it != m_nodes.end() && it->second.get() == &node)
        m_nodes.erase(it);
    std::vector<std::shared_ptr<ProviderNode>> dependencies;
    for (const auto& dependency : node.dependencies) {
        dependencies.push_back(dependency.node->shared_from_this());
        eraseValue(dependency.node->dependents, &node);
    }
    node.dependencies.clear();
    node.onDisposed(*this);
    for (const auto& dependency : dependencies)
        disposeIfUnused(*dependency);
}

void ContainerCore::deferResume(std::vector<std::coroutine_handle<>> handles)
{
    if (handles.empty())
        return;
    // Outside a batch, this scope's end flushes and resumes the handles at once.
    BatchScope batch(*this);
    m_pendingResumes.insert(m_pendingResumes.end(), handles.begin(), handles.end());
}

void ContainerCore::endBatch()
{
    // Only the outermost end flushes, never from inside a running flush or after shutdown; work
    // added during a flush is picked up by the running loop.
    if (--m_batchDepth > 0 || m_flushing || m_shutDown)
        return;
    // Keeps the core alive while callbacks may drop its other owners.
    const auto keep = shared_from_this();
    m_flushing = true;
    // Waiting computations continue first, so the pages rebuild from their results.
    while (!m_pendingResumes.empty() || !m_pendingSubscriptions.empty()) {
        if (!m_pendingResumes.empty()) {
            // Swapped out so handles queued while resuming wait for the next pass.
            const auto handles = std::exchange(m_pendingResumes, {});
            for (const auto handle : handles)
                handle.resume();
            continue;
        }
        // Subscriptions are notified in the order they were queued.
        ProviderSubscription* subscription = m_pendingSubscriptions.front();
        m_pendingSubscriptions.erase(m_pendingSubscriptions.begin());
        // A std::exception from one subscription is logged so the rest still get notified.
        try {
            subscription->notifyChanged();
        } catch (const std::exception& e) {
            debugLog(QStringLiteral("ProviderContainer.notify: ") + QString::fromUtf8(e.what()));
        }
    }
    m_flushing = false;
}

void ContainerCore::shutdown()
{
    const auto keep = shared_from_this();
    m_shutDown = true;
    // No notification runs after shutdown.
    m_pendingSubscriptions.clear();
    // The map is moved out first, so onDisposed callbacks find the container empty.
    auto nodes = std::exchange(m_nodes, {});
    for (auto& [key, node] : nodes) {
        node->disposed = true;
        node->listeners.clear();
        // Links are cleared without disposeIfUnused, since every node is disposed here anyway.
        node->dependents.clear();
        node->dependencies.clear();
        node->onDisposed(*this);
    }
    // Whatever awaited a provider continues now and finds it disposed.
    while (!m_pendingResumes.empty()) {
        const auto handles = std::exchange(m_pendingResumes, {});
        for (const auto handle : handles)
            handle.resume();
    }
}

} // namespace detail
} // namespace keypip
