#pragma once

#include "domain/user/user_profile.h"

namespace keypip {

// The single-user profile file of earlier versions ("user_profile.json"):
// read once for the migration to a family account, deleted when data is cleared.
class UserProfileStore {
public:
    static QString filePath();
    // The profile in the file, or the guest profile when the file is missing or unreadable.
    static UserProfile loadOrGuest();
    // Deletes the file if present; throws std::runtime_error when it cannot be removed.
    static void clear();
};

} // namespace keypip
