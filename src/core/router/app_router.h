#pragma once

#include "core/router/router.h"

namespace keypip {

// The application's route table: "/" redirects to "/app"; the welcome and
// registration pages stand alone; every other page lives in the main shell.
// A route without a builder shows the error page (inside the shell for the
// shell's routes) until its page is added here; an unknown location shows it
// inside a shell too.
RouterConfig appRouterConfig();

// The one router of the application, starting at "/".
Router* createAppRouter(QWidget* parent = nullptr);

// The top-level redirect: exactly "/" goes to "/app".
std::optional<QString> appRedirect(const RouteState& state);

} // namespace keypip
