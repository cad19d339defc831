#pragma once

#include "core/router/route.h"

#include <QString>
#include <optional>

namespace keypip {

// The application's paths: constants, the builders pages navigate with, and
// the readers that turn a matched route's parameters into page arguments.
class AppRoutes {
public:
    AppRoutes() = delete;

    static constexpr char root[] = "/";
    static constexpr char welcome[] = "/app";
    static constexpr char registration[] = "/app/register";
    static constexpr char academy[] = "/app/academy";
    static constexpr char adventure[] = "/app/adventure";
    static constexpr char practice[] = "/app/practice";
    static constexpr char stats[] = "/app/stats";
    static constexpr char settings[] = "/app/settings";
    static constexpr char children[] = "/app/children";
    static constexpr char mistakes[] = "/app/mistakes";
    static constexpr char parent[] = "/app/parent";
    static constexpr char about[] = "/app/about";
    static constexpr char privacy[] = "/app/privacy";
    static constexpr char feedback[] = "/app/feedback";

    // Ids are percent-encoded, so an id holding "/", "?" or "#" still lands
    // on its own route; letters, digits, "_", "-" and "." stay as they are.
    static QString chapter(const QString& chapterId);
    static QString chapterIntro(const QString& chapterId);
    static QString drill(const QString& chapterId); // always screen 0
    static QString adventureStages(const QString& unitId);
    static QString adventurePlay(const QString& unitId, int stageIndex, const QString& difficulty);

    // Query "i" as a decimal integer; 0 when absent or not a number.
    static int drillScreenIndex(const RouteState& state);
    // Query "d" as given; "normal" when absent.
    static QString adventureDifficulty(const RouteState& state);
    // Path parameter "stageIndex" as a decimal integer; none when it is not one.
    static std::optional<int> stageIndex(const RouteState& state);
    // True exactly when the navigation's extra value is the boolean true.
    static bool pinAlreadyVerified(const RouteState& state);
};

} // namespace keypip
