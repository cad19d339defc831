/*
 * Gives each app scene its id and the path of its background-music track.
 */
#include "core/audio/app_scene.h"

namespace keypip {

QString id(AppScene scene)
{
    switch (scene) {
    case AppScene::academy:
        return QStringLiteral("academy");
    case AppScene::adventure:
        return QStringLiteral("adventure");
    case AppScene::practice:
        return QStringLiteral("practice");
    }
    // Reached only for a value outside the enumerators; it falls back to the academy id.
    return QStringLiteral("academy");
}

QString trackAssetPath(AppScene scene)
{
    return QStringLiteral("audio/bgm/%1.wav").arg(id(scene));
}

} // namespace keypip
