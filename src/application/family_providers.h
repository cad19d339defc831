#pragma once

// The family account and who is active, as providers:
//
//   familyAccountProvider   FamilyAccount or none (not registered)
//     <- activeChildIdProvider   the active child's id, or "guest"
//     <- userProfileProvider     the active child's profile, or the guest profile
//          <- activeAgeBandProvider   its age band (junior until known)
//
// Writers invalidate familyAccountProvider after changing the account; the
// rest follows through the watch graph.

#include "application/provider_container.h"
#include "domain/user/age_band.h"
#include "domain/user/family_account.h"
#include "domain/user/user_profile.h"

#include <QCoroTask>
#include <optional>

namespace keypip {

extern const FutureProvider<std::optional<FamilyAccount>> familyAccountProvider;
// The id of the latest account value's active child; "guest" while the first
// load runs, without an account, or without an active child.
extern const Provider<QString> activeChildIdProvider;
extern const FutureProvider<UserProfile> userProfileProvider;
extern const Provider<AgeBand> activeAgeBandProvider;

// Makes another child active, in this order: reads the account (no account:
// nothing happens), closes the open progress database, saves the account with
// the new active child, invalidates familyAccountProvider, then every
// child-scoped provider. An error while closing or saving reaches the caller
// and leaves the providers showing the previous child (after a failed save its
// repository is reopened over the same file, since the old handle was closed).
QCoro::Task<> switchActiveChild(ProviderContainer& container, QString childId);

// Makes every provider that holds data of the active child load it again.
void invalidateChildScopedProviders(ProviderContainer& container);

} // namespace keypip
