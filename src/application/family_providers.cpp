#include "application/family_providers.h"

#include "application/providers.h"
#include "data/local/app_database.h"
#include "data/local/family_account_store.h"
#include "domain/user/child_profile.h"

namespace keypip {

const FutureProvider<std::optional<FamilyAccount>>
    familyAccountProvider(QStringLiteral("familyAccountProvider"),
                          [](Ref&) { return FamilyAccountStore::load(); });

const Provider<QString> activeChildIdProvider(QStringLiteral("activeChildIdProvider"), [](Ref& ref) {
    const AsyncValue<std::optional<FamilyAccount>> account = ref.watch(familyAccountProvider);
    if (!account.hasValue() || !account.value())
        return guestChildId();
    const std::optional<ChildProfile> child = account.value()->activeChild();
    return child ? child->id : guestChildId();
});

const FutureProvider<UserProfile>
    userProfileProvider(QStringLiteral("userProfileProvider"), [](Ref& ref) -> QCoro::Task<UserProfile> {
        const std::optional<FamilyAccount> account = co_await ref.watchFuture(familyAccountProvider);
        const std::optional<ChildProfile> child = account ? account->activeChild() : std::nullopt;
        co_return child ? child->toUserProfile() : UserProfile::guest();
    });

const Provider<AgeBand> activeAgeBandProvider(QStringLiteral("activeAgeBandProvider"), [](Ref& ref) {
    const AsyncValue<UserProfile> profile = ref.watch(userProfileProvider);
    return profile.hasValue() ? profile.value().ageBand : AgeBand::junior;
});

namespace {

// The open progress database closes here, before the account names another
// child, so nothing keeps writing into the previous child's file.
QCoro::Task<> closeProgressDatabaseForSwitch()
{
    AppDatabase::closeForSwitch();
    co_return;
}

} // namespace

QCoro::Task<> switchActiveChild(ProviderContainer& container, QString childId)
{
    const std::optional<FamilyAccount> account = co_await container.readFuture(familyAccountProvider);
    if (!account)
        co_return;
    co_await closeProgressDatabaseForSwitch();
    // The mistake books of the other children are dropped from memory here (evictExcept(childId))
    // once the mistake book joins.
    try {
        FamilyAccountStore::switchChild(*account, childId);
    } catch (...) {
        // The account still names the previous child, whose database was just
        // closed under the pages showing it: give them a repository over it again.
        container.invalidate(progressRepositoryProvider);
        throw;
    }
    ProviderContainer::Batch batch(container);
    container.invalidate(familyAccountProvider);
    invalidateChildScopedProviders(container);
}

void invalidateChildScopedProviders(ProviderContainer& container)
{
    ProviderContainer::Batch batch(container);
    // 1. Mistake books of every child but the active one leave memory:
    //    evictExcept(container.read(activeChildIdProvider)) once the mistake book joins.
    // 2. The providers holding the child's data, in this order.
    invalidateProgressProviders(container);
}

} // namespace keypip
