#pragma once

// Internals of the provider container (included by provider_container.h):
// the per-provider state nodes and the template members.

#include "application/provider_container.h"

#include <coroutine>
#include <map>
#include <utility>
#include <vector>

namespace keypip {
namespace detail {

template <typename T> bool sameValue(const T& a, const T& b)
{
    if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return false; // values without equality always count as changed
}

template <typename T> bool sameAsyncValue(const AsyncValue<T>& a, const AsyncValue<T>& b)
{
    if (a.state() != b.state() || a.errorMessage() != b.errorMessage() || a.hasValue() != b.hasValue())
        return false;
    return !a.hasValue() || sameValue(a.value(), b.value());
}

// The state of one provider (or family member) inside one container.
class ProviderNode : public std::enable_shared_from_this<ProviderNode> {
public:
    enum class Freshness { clean, check, dirty };
    struct Dependency {
        ProviderNode* node;
        quint64 seenVersion;
    };

    ProviderNode(ProviderKey key, QString name, bool autoDispose)
        : key(std::move(key)), name(std::move(name)), autoDispose(autoDispose)
    {
    }
    virtual ~ProviderNode() = default;

    const ProviderKey key;
    const QString name;
    const bool autoDispose;
    Freshness freshness = Freshness::dirty; // check: a watched provider may have changed
    bool computing = false;                 // inside the synchronous part of its computation
    bool disposed = false;
    quint64 version = 0;    // bumped whenever the value changes (by equality)
    quint64 generation = 0; // bumped whenever a computation starts
    std::vector<Dependency> dependencies;
    std::vector<ProviderNode*> dependents;
    std::vector<ProviderSubscription*> listeners;

    // Runs the computation; sets the value and bumps version when it changed. Never throws.
    virtual void recompute(ContainerCore& core) = 0;
    // Direct invalidation.
    virtual void dropValue() {}
    // Removed from the container: whatever awaits it is woken.
    virtual void onDisposed(ContainerCore&) {}
};

class ContainerCore : public std::enable_shared_from_this<ContainerCore> {
public:
    ~ContainerCore();

    std::shared_ptr<ProviderNode> find(const ProviderKey& key) const;
    template <typename Node, typename Provider> std::shared_ptr<Node> obtain(const Provider& provider)
    {
        const ProviderKey key = provider.key();
        const auto it = m_nodes.find(key);
        if (it != m_nodes.end())
            return std::static_pointer_cast<Node>(it->second);
        auto node = std::make_shared<Node>(provider);
        m_nodes.emplace(key, node);
        return node;
    }

    // Brings the node up to date: recomputes it when it is stale and a watched provider changed.
    void ensureFresh(ProviderNode& node);
    void addDependency(ProviderNode& dependent, ProviderNode& dependency);
    void invalidate(ProviderNode& node);
    void invalidateFamily(const void* family);
    // A value set outside a computation (an asynchronous result): watchers go stale, pages are told.
    void changedOutsideComputation(ProviderNode& node);

    void subscribe(ProviderNode& node, ProviderSubscription* subscription);
    void unsubscribe(ProviderNode& node, ProviderSubscription* subscription);
    void forgetSubscription(ProviderSubscription* subscription);
    void disposeIfUnused(ProviderNode& node);

    void beginBatch() { ++m_batchDepth; }
    void endBatch();
    // Coroutines waiting for a provider to settle continue when the current batch ends.
    void deferResume(std::vector<std::coroutine_handle<>> handles);
    // The container is going away: every node is disposed, waiters are woken, nobody is told.
    void shutdown();

private:
    void refresh(ProviderNode& node);
    void markWatchers(ProviderNode& origin);
    void dispose(ProviderNode& node);
    void queue(ProviderSubscription* subscription);

    std::map<ProviderKey, std::shared_ptr<ProviderNode>> m_nodes;
    int m_batchDepth = 0;
    bool m_flushing = false;
    bool m_shutDown = false;
    std::vector<ProviderSubscription*> m_pendingSubscriptions;
    std::vector<std::coroutine_handle<>> m_pendingResumes;
};

class BatchScope {
public:
    explicit BatchScope(ContainerCore& core) : m_core(core.shared_from_this()) { m_core->beginBatch(); }
    ~BatchScope() { m_core->endBatch(); }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    std::shared_ptr<ContainerCore> m_core;
};

template <typename T> class SyncNode final : public ProviderNode {
public:
    explicit SyncNode(const Provider<T>& provider)
        : ProviderNode(provider.key(), provider.name(), provider.isAutoDispose()),
          m_compute(provider.compute())
    {
    }

    void recompute(ContainerCore& core) override
    {
        Ref ref(core.weak_from_this(), weak_from_this(), generation);
        std::optional<T> previous = std::move(m_value);
        const bool hadError = bool(m_error);
        m_value.reset();
        m_error = nullptr;
        try {
            m_value.emplace(m_compute(ref));
        } catch (...) {
            m_error = std::current_exception();
        }
        if (!previous || hadError || m_error || !sameValue(*previous, *m_value))
            ++version;
    }
    void dropValue() override
    {
        m_value.reset();
        m_error = nullptr;
    }
    // The value, or the computation's error rethrown.
    T value() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
        if (!m_value)
            throw std::logic_error("provider has no value: " + name.toStdString());
        return *m_value;
    }

private:
    typename Provider<T>::Compute m_compute;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

template <typename T> class AsyncNode final : public ProviderNode {
public:
    explicit AsyncNode(const FutureProvider<T>& provider)
        : ProviderNode(provider.key(), provider.name(), provider.isAutoDispose()),
          m_sync(provider.syncCompute()), m_task(provider.taskCompute())
    {
    }

    const AsyncValue<T>& value() const { return m_value; }

    void recompute(ContainerCore& core) override
    {
        const AsyncValue<T> before = m_value;
        if (m_sync) {
            Ref ref(core.weak_from_this(), weak_from_this(), generation);
            try {
                m_value = AsyncValue<T>::data(m_sync(ref));
            } catch (...) {
                m_value = AsyncValue<T>::error(std::current_exception(), before.latest());
            }
            core.deferResume(takeWaiters());
        } else {
            m_value = AsyncValue<T>::loading(before.latest());
            auto computation = std::make_shared<Computation>(
                core.weak_from_this(), std::static_pointer_cast<AsyncNode>(shared_from_this()), generation,
                m_task);
            m_inRecompute = true;
            run(std::move(computation)); // detached; settles right here when it never suspends
            m_inRecompute = false;
        }
        if (!sameAsyncValue(before, m_value))
            ++version;
    }

    void onDisposed(ContainerCore& core) override { core.deferResume(takeWaiters()); }

    std::vector<std::coroutine_handle<>> takeWaiters() { return std::exchange(m_waiters, {}); }

    // Suspends a coroutine until this provider's latest computation settles (or it is disposed).
    // Holds a plain pointer: the awaiting coroutine keeps the node alive, and GCC 12 may
    // destroy an awaiter temporary twice, which would release a shared_ptr twice.
    struct SettledAwaiter {
        AsyncNode* node;
        bool await_ready() const noexcept { return node->disposed || !node->m_value.isLoading(); }
        void await_suspend(std::coroutine_handle<> handle) { node->m_waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    static QCoro::Task<T> awaitSettled(std::shared_ptr<AsyncNode> node)
    {
        while (!node->disposed && node->m_value.isLoading())
            co_await SettledAwaiter{node.get()};
        if (node->m_value.isLoading())
            throw std::runtime_error("provider disposed before it settled: " + node->name.toStdString());
        if (node->m_value.hasError())
            std::rethrow_exception(node->m_value.error());
        co_return node->m_value.value();
    }

private:
    struct Computation {
        Computation(std::weak_ptr<ContainerCore> core, const std::shared_ptr<AsyncNode>& node,
                    quint64 generation, typename FutureProvider<T>::TaskCompute compute)
            : core(core), node(node), generation(generation), compute(std::move(compute)),
              ref(std::move(core), node, generation)
        {
        }
        std::weak_ptr<ContainerCore> core;
        std::weak_ptr<AsyncNode> node;
        quint64 generation;
        typename FutureProvider<T>::TaskCompute compute; // owns the closure the coroutine runs in
        Ref ref;
    };

    static QCoro::Task<> run(std::shared_ptr<Computation> computation)
    {
        std::optional<T> result;
        std::exception_ptr error;
        try {
            result.emplace(co_await computation->compute(computation->ref));
        } catch (...) {
            error = std::current_exception();
        }
        const auto node = computation->node.lock();
        const auto core = computation->core.lock();
        if (node && core)
            node->settle(*core, computation->generation, std::move(result), error);
    }

    void settle(ContainerCore& core, quint64 ofGeneration, std::optional<T> result, std::exception_ptr error)
    {
        if (disposed || ofGeneration != generation)
            return; // a newer computation owns the value
        AsyncValue<T> next =
            error ? AsyncValue<T>::error(error, m_value.latest()) : AsyncValue<T>::data(std::move(*result));
        if (m_inRecompute) {
            m_value = std::move(next);
            core.deferResume(takeWaiters());
            return;
        }
        BatchScope batch(core);
        const bool changed = !sameAsyncValue(m_value, next);
        m_value = std::move(next);
        if (changed) {
            ++version;
            core.changedOutsideComputation(*this);
        }
        core.deferResume(takeWaiters());
        core.disposeIfUnused(*this); // an auto-dispose provider only read, never watched
    }

    typename FutureProvider<T>::SyncCompute m_sync;
    typename FutureProvider<T>::TaskCompute m_task;
    AsyncValue<T> m_value;
    bool m_inRecompute = false;
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace detail

// ---- Ref ----

template <typename T> T Ref::watch(const Provider<T>& provider)
{
    const auto core = lockCore();
    detail::BatchScope batch(*core);
    const auto node = core->obtain<detail::SyncNode<T>>(provider);
    core->ensureFresh(*node);
    recordDependency(*core, *node);
    return node->value();
}

template <typename T> AsyncValue<T> Ref::watch(const FutureProvider<T>& provider)
{
    const auto core = lockCore();
    detail::BatchScope batch(*core);
    const auto node = core->obtain<detail::AsyncNode<T>>(provider);
    core->ensureFresh(*node);
    recordDependency(*core, *node);
    return node->value();
}

template <typename T> QCoro::Task<T> Ref::watchFuture(const FutureProvider<T>& provider)
{
    // Everything that touches this Ref or the provider runs before the first suspension.
    std::shared_ptr<detail::AsyncNode<T>> node;
    {
        const auto core = lockCore();
        detail::BatchScope batch(*core);
        node = core->obtain<detail::AsyncNode<T>>(provider);
        core->ensureFresh(*node);
        recordDependency(*core, *node);
    }
    QCoro::Task<T> settled = detail::AsyncNode<T>::awaitSettled(node);
    T value = co_await settled;
    co_return value;
}

template <typename T> T Ref::read(const Provider<T>& provider)
{
    const auto core = lockCore();
    detail::BatchScope batch(*core);
    const auto node = core->obtain<detail::SyncNode<T>>(provider);
    core->ensureFresh(*node);
    core->disposeIfUnused(*node);
    return node->value();
}

template <typename T> AsyncValue<T> Ref::read(const FutureProvider<T>& provider)
{
    const auto core = lockCore();
    detail::BatchScope batch(*core);
    const auto node = core->obtain<detail::AsyncNode<T>>(provider);
    core->ensureFresh(*node);
    if (!node->value().isLoading())
        core->disposeIfUnused(*node);
    return node->value();
}

// ---- ProviderContainer ----

template <typename T> T ProviderContainer::read(const Provider<T>& provider)
{
    detail::BatchScope batch(*m_core);
    const auto node = m_core->obtain<detail::SyncNode<T>>(provider);
    m_core->ensureFresh(*node);
    m_core->disposeIfUnused(*node);
    return node->value();
}

template <typename T> AsyncValue<T> ProviderContainer::read(const FutureProvider<T>& provider)
{
    detail::BatchScope batch(*m_core);
    const auto node = m_core->obtain<detail::AsyncNode<T>>(provider);
    m_core->ensureFresh(*node);
    if (!node->value().isLoading())
        m_core->disposeIfUnused(*node);
    return node->value();
}

template <typename T> QCoro::Task<T> ProviderContainer::readFuture(const FutureProvider<T>& provider)
{
    // The container may be gone when this resumes: only the weak core and the node are used after.
    const std::weak_ptr<detail::ContainerCore> weakCore = m_core;
    std::shared_ptr<detail::AsyncNode<T>> node;
    {
        detail::BatchScope batch(*m_core);
        node = m_core->obtain<detail::AsyncNode<T>>(provider);
        m_core->ensureFresh(*node);
    }
    // The provider stays alive while awaited; an auto-dispose one nobody watches goes afterwards.
    const T value = co_await detail::AsyncNode<T>::awaitSettled(node);
    if (const auto core = weakCore.lock()) {
        detail::BatchScope batch(*core);
        core->disposeIfUnused(*node);
    }
    co_return value;
}

} // namespace keypip
