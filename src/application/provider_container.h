#pragma once

// The application's state container: named providers that compute their value
// lazily, cache it, record which providers they watch, and on invalidation
// drop it and tell their watchers and the pages subscribed to them.
//
//   Provider<T>                 synchronous value T; a thrown error is kept and rethrown on read
//   FutureProvider<T>           AsyncValue<T> (loading / error / data, latest value kept);
//                               computed by a function returning T or QCoro::Task<T>
//   ProviderFamily<T, Arg>,     one provider per argument: family(arg) names the member
//   FutureProviderFamily<T, Arg>
//
// Providers are constant definitions (usually globals); their state lives in a
// ProviderContainer, so tests can use a fresh container. Inside a computation
// the Ref watches (subscribes) or reads (does not) other providers. Pages
// subscribe through a ProviderSubscription (provider_subscription.h).
//
// Change propagation: invalidating a provider marks everything that watches it,
// directly or not, as possibly stale and notifies the subscribed pages once
// when the outermost operation ends (see ProviderContainer::Batch). A stale
// provider recomputes on its next read, and only when a provider it watched
// really changed: values are compared with ==, so an equal result stops the
// cascade. A synchronous provider that is invalidated drops its value; an
// asynchronous one keeps it as the latest value until the new one arrives.
//
// Lifetime: keepAlive providers live as long as the container; autoDispose
// ones are created when first watched and dropped when no page and no provider
// watches them any more (a read alone does not keep them).
//
// Everything runs on the UI thread; computations may suspend (co_await) and
// overlap, and only the latest computation of a provider sets its value.
// A coroutine computation must take its arguments by value or by the const
// reference it is given; the Ref it receives stays valid until it finishes.

#include "application/async_value.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>

namespace keypip {

class Ref;
class ProviderContainer;
class ProviderSubscription;
template <typename T, typename Arg> class ProviderFamily;
template <typename T, typename Arg> class FutureProviderFamily;

namespace detail {
class ContainerCore;
class ProviderNode;
template <typename T> class SyncNode;
template <typename T> class AsyncNode;
} // namespace detail

enum class ProviderLifetime { keepAlive, autoDispose };

// A provider's identity: its definition and, for a family member, the argument's key.
struct ProviderKey {
    const void* definition = nullptr;
    QString argument;

    bool operator==(const ProviderKey&) const = default;
    bool operator<(const ProviderKey& other) const
    {
        if (definition != other.definition)
            return std::less<const void*>()(definition, other.definition);
        return argument < other.argument;
    }
};

class ProviderBase {
public:
    const QString& name() const { return m_name; }
    ProviderKey key() const { return {m_identity, m_argument}; }
    bool isAutoDispose() const { return m_lifetime == ProviderLifetime::autoDispose; }

protected:
    // A copy names the same provider as the original.
    ProviderBase(QString name, ProviderLifetime lifetime)
        : m_identity(this), m_name(std::move(name)), m_lifetime(lifetime)
    {
    }
    ProviderBase(const void* family, QString argument, QString name, ProviderLifetime lifetime)
        : m_identity(family), m_argument(std::move(argument)), m_name(std::move(name)), m_lifetime(lifetime)
    {
    }

private:
    const void* m_identity;
    QString m_argument;
    QString m_name;
    ProviderLifetime m_lifetime;
};

template <typename T> class Provider : public ProviderBase {
public:
    using Value = T;
    using Compute = std::function<T(Ref&)>;

    Provider(QString name, Compute compute, ProviderLifetime lifetime = ProviderLifetime::keepAlive)
        : ProviderBase(std::move(name), lifetime), m_compute(std::move(compute))
    {
    }
    const Compute& compute() const { return m_compute; }

private:
    template <typename, typename> friend class ProviderFamily;
    Provider(const void* family, QString argument, QString name, Compute compute, ProviderLifetime lifetime)
        : ProviderBase(family, std::move(argument), std::move(name), lifetime), m_compute(std::move(compute))
    {
    }

    Compute m_compute;
};

template <typename T> class FutureProvider : public ProviderBase {
public:
    using Value = T;
    using SyncCompute = std::function<T(Ref&)>;
    using TaskCompute = std::function<QCoro::Task<T>(Ref&)>;

    // compute: Ref& -> T (settles at once) or Ref& -> QCoro::Task<T>.
    template <typename F>
    requires std::invocable<F&, Ref&> FutureProvider(QString name, F compute,
                                                     ProviderLifetime lifetime = ProviderLifetime::keepAlive)
        : ProviderBase(std::move(name), lifetime)
    {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, Ref&>, QCoro::Task<T>>)
            m_task = std::move(compute);
        else
            m_sync = std::move(compute);
    }
    const SyncCompute& syncCompute() const { return m_sync; }
    const TaskCompute& taskCompute() const { return m_task; }

private:
    template <typename, typename> friend class FutureProviderFamily;
    FutureProvider(const void* family, QString argument, QString name, SyncCompute sync, TaskCompute task,
                   ProviderLifetime lifetime)
        : ProviderBase(family, std::move(argument), std::move(name), lifetime), m_sync(std::move(sync)),
          m_task(std::move(task))
    {
    }

    SyncCompute m_sync;
    TaskCompute m_task;
};

// The key of a family argument: QString as is, integers in decimal; other
// argument types provide toProviderArgumentKey(const Arg&) -> QString.
template <typename Arg> QString providerArgumentKey(const Arg& argument)
{
    if constexpr (std::is_same_v<Arg, QString>)
        return argument;
    else if constexpr (std::is_integral_v<Arg>)
        return QString::number(argument);
    else
        return toProviderArgumentKey(argument);
}

class ProviderFamilyBase {
public:
    const QString& name() const { return m_name; }
    // Identity of the family; its members' keys carry it as their definition.
    const void* identity() const { return this; }

    ProviderFamilyBase(const ProviderFamilyBase&) = delete;
    ProviderFamilyBase& operator=(const ProviderFamilyBase&) = delete;

protected:
    ProviderFamilyBase(QString name, ProviderLifetime lifetime)
        : m_name(std::move(name)), m_lifetime(lifetime)
    {
    }
    QString memberName(const QString& key) const
    {
        return m_name + QLatin1Char('(') + key + QLatin1Char(')');
    }

    QString m_name;
    ProviderLifetime m_lifetime;
};

template <typename T, typename Arg> class ProviderFamily : public ProviderFamilyBase {
public:
    using Compute = std::function<T(Ref&, const Arg&)>;

    ProviderFamily(QString name, Compute compute, ProviderLifetime lifetime = ProviderLifetime::keepAlive)
        : ProviderFamilyBase(std::move(name), lifetime), m_compute(std::move(compute))
    {
    }

    Provider<T> operator()(const Arg& argument) const
    {
        const QString key = providerArgumentKey(argument);
        return Provider<T>(
            this, key, memberName(key),
            [compute = m_compute, argument](Ref& ref) { return compute(ref, argument); }, m_lifetime);
    }

private:
    Compute m_compute;
};

template <typename T, typename Arg> class FutureProviderFamily : public ProviderFamilyBase {
public:
    using SyncCompute = std::function<T(Ref&, const Arg&)>;
    using TaskCompute = std::function<QCoro::Task<T>(Ref&, const Arg&)>;

    template <typename F>
    requires std::invocable<F&, Ref&, const Arg&>
    FutureProviderFamily(QString name, F compute, ProviderLifetime lifetime = ProviderLifetime::keepAlive)
        : ProviderFamilyBase(std::move(name), lifetime)
    {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, Ref&, const Arg&>, QCoro::Task<T>>)
            m_task = std::move(compute);
        else
            m_sync = std::move(compute);
    }

    FutureProvider<T> operator()(const Arg& argument) const
    {
        const QString key = providerArgumentKey(argument);
        typename FutureProvider<T>::SyncCompute sync;
        typename FutureProvider<T>::TaskCompute task;
        // The bound argument lives in the member's computation, which outlives any suspension.
        if (m_sync)
            sync = [compute = m_sync, argument](Ref& ref) { return compute(ref, argument); };
        else
            task = [compute = m_task, argument](Ref& ref) { return compute(ref, argument); };
        return FutureProvider<T>(this, key, memberName(key), std::move(sync), std::move(task), m_lifetime);
    }

private:
    SyncCompute m_sync;
    TaskCompute m_task;
};

// A computation's handle on the container.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Current value, recorded as a dependency: this provider goes stale when that one changes.
    template <typename T> T watch(const Provider<T>& provider);
    template <typename T> AsyncValue<T> watch(const FutureProvider<T>& provider);
    // Watches and waits until the provider settles; its value, or its error thrown.
    template <typename T> QCoro::Task<T> watchFuture(const FutureProvider<T>& provider);

    // Current value without a dependency.
    template <typename T> T read(const Provider<T>& provider);
    template <typename T> AsyncValue<T> read(const FutureProvider<T>& provider);

    // False once a newer computation of the same provider has started (this one's result will be dropped).
    bool isCurrent() const;

private:
    template <typename> friend class detail::SyncNode;
    template <typename> friend class detail::AsyncNode;
    Ref(std::weak_ptr<detail::ContainerCore> core, std::weak_ptr<detail::ProviderNode> node,
        quint64 generation);

    std::shared_ptr<detail::ContainerCore> lockCore() const;
    void recordDependency(detail::ContainerCore& core, detail::ProviderNode& dependency) const;

    std::weak_ptr<detail::ContainerCore> m_core;
    std::weak_ptr<detail::ProviderNode> m_node;
    quint64 m_generation;
};

class ProviderContainer {
public:
    ProviderContainer();
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The process's container, unless another one is installed (tests).
    static ProviderContainer& instance();
    // nullptr restores the process's container.
    static void setInstance(ProviderContainer* container);

    template <typename T> T read(const Provider<T>& provider);
    template <typename T> AsyncValue<T> read(const FutureProvider<T>& provider);
    // Waits until the provider settles: its value, or its error thrown.
    template <typename T> QCoro::Task<T> readFuture(const FutureProvider<T>& provider);

    // Drops the provider's value (an asynchronous one keeps it as latest) and
    // marks its watchers stale; subscribed pages are told. A provider never
    // computed is left alone.
    void invalidate(const ProviderBase& provider);
    // Every member of the family.
    void invalidate(const ProviderFamilyBase& family);
    // Whether the provider currently holds state (auto-dispose checks, tests).
    bool contains(const ProviderBase& provider) const;

    // Groups changes: subscribed pages are told once, when the outermost batch
    // ends. Every container operation is its own batch.
    class Batch {
    public:
        explicit Batch(ProviderContainer& container);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::shared_ptr<detail::ContainerCore> m_core;
    };

private:
    friend class ProviderSubscription;
    std::shared_ptr<detail::ContainerCore> m_core;
};

} // namespace keypip

#include "application/provider_container_nodes.h"
