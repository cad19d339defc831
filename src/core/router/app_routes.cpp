/*
 * Builds the application's navigation paths and reads page arguments back out of a matched route.
 * Ids are percent-encoded on the way out, and numbers are parsed as base-10 integers on the way
 * in.
 */
#include "core/router/app_routes.h"

#include <QUrl>

namespace keypip {

namespace {

QString encoded(const QString& value)
{
    // toPercentEncoding leaves only unreserved characters as they are, so "a/b" becomes "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

std::optional<int> decimal(const QString& text)
{
    bool ok = false;
    // Base 10 makes "0x10" fail, and text that is not wholly a number, such as "3a", gives none.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString AppRoutes::chapter(const QString& chapterId)
{
    return QStringLiteral("/app/academy/") + encoded(chapterId);
}

QString AppRoutes::chapterIntro(const QString& chapterId)
{
    return chapter(chapterId) + QStringLiteral("/intro");
}

QString AppRoutes::drill(const QString& chapterId)
{
    return chapter(chapterId) + QStringLiteral("/drill?i=0");
}

QString AppRoutes::adventureStages(const QString& unitId)
{
    return QStringLiteral("/app/adventure/unit/") + encoded(unitId);
}

QString AppRoutes::adventurePlay(const QString& unitId, int stageIndex, const QString& difficulty)
{
    // Unit "u1", stage 2 and difficulty "easy" give "/app/adventure/unit/u1/play/2?d=easy".
    return adventureStages(unitId) + QStringLiteral("/play/") + QString::number(stageIndex) +
           QStringLiteral("?d=") + encoded(difficulty);
}

int AppRoutes::drillScreenIndex(const RouteState& state)
{
    const std::optional<QString> i = state.queryParameter(QStringLiteral("i"));
    // A present but non-numeric "i" falls back to 0, the same as an absent one.
    return i ? decimal(*i).value_or(0) : 0;
}

QString AppRoutes::adventureDifficulty(const RouteState& state)
{
    return state.queryParameter(QStringLiteral("d")).value_or(QStringLiteral("normal"));
}

std::optional<int> AppRoutes::stageIndex(const RouteState& state)
{
    return decimal(state.pathParameter(QStringLiteral("stageIndex")));
}

bool AppRoutes::pinAlreadyVerified(const RouteState& state)
{
    // A string "true" or the number 1 is not enough: the extra value must hold a bool.
    return state.extra.typeId() == QMetaType::Bool && state.extra.toBool();
}

} // namespace keypip
