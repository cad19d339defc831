#pragma once

#include <QPixmap>
#include <QString>

namespace keypip {

// Pictures of the artwork folders, read from the resources (":/" + path), scaled once
// to fit `logicalSize` at the device pixel ratio and cached. A missing or unreadable
// picture gives a null pixmap and one log line "<owner>.load: missing picture <path>".
QPixmap decorPicture(const QString& assetPath, double logicalSize, qreal devicePixelRatio,
                     const QString& owner);

} // namespace keypip
