#pragma once

#include <QString>
#include <array>

namespace keypip {

// The learning areas with music of their own. The order is also the priority
// when pages of several areas are shown at once (academy first).
enum class AppScene { academy, adventure, practice };

inline constexpr std::array<AppScene, 3> kAppScenes = {AppScene::academy, AppScene::adventure,
                                                       AppScene::practice};

QString id(AppScene scene);
// "audio/bgm/academy.wav", ...
QString trackAssetPath(AppScene scene);

} // namespace keypip
