#pragma once

#include <QString>

namespace keypip {

// Values fixed when the program is built, not chosen by the user.
struct BuildSettings {
    static QString defaultServerBaseUrl() { return QStringLiteral("http://127.0.0.1:8080"); }
    static QString supportEmail() { return QStringLiteral("support@keypip.app"); }
};

} // namespace keypip
