#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace keypip {

// Reads shipped assets by their bundle path ("assets/drills/ch1_drills.json").
// Texts are cached after the first read; a missing asset gives none.
class AssetBundle {
public:
    static std::optional<QByteArray> loadBytes(const QString& assetPath);
    // Resource path for Qt APIs that take one (":/assets/...").
    static QString resourcePath(const QString& assetPath);
    static QString resourceUrl(const QString& assetPath); // "qrc:/assets/..."
};

} // namespace keypip
