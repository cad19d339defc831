/*
 * Looks up the finger zone, legend colour and label for keyboard keys. fingerZoneForKey checks for
 * space first, then uses a lazily built key-to-zone table shared by all calls. Keys are trimmed
 * and lower-cased before the lookup, so "F" and " f" both land in the left index zone.
 */
#include "domain/typing/keyboard_zones.h"

#include <QCoreApplication>
#include <QHash>

namespace keypip {

quint32 fingerZoneColorArgb(FingerZone zone)
{
    switch (zone) {
    case FingerZone::pinkyLeft: return 0xFFC084FC;
    case FingerZone::indexLeft: return 0xFFFB923C;
    case FingerZone::indexRight: return 0xFF4ADE80;
    case FingerZone::pinkyRight: return 0xFF60A5FA;
    case FingerZone::thumb: return 0xFF64748B;
    }
    // Fallback for a value outside the enumerators; it equals the left index colour.
    return 0xFFFB923C;
}

QString fingerZoneLabel(FingerZone zone)
{
    switch (zone) {
    case FingerZone::pinkyLeft: return QCoreApplication::translate("FingerZone", "左小指");
    case FingerZone::indexLeft: return QCoreApplication::translate("FingerZone", "左食指");
    case FingerZone::indexRight: return QCoreApplication::translate("FingerZone", "右食指");
    case FingerZone::pinkyRight: return QCoreApplication::translate("FingerZone", "右小指");
    case FingerZone::thumb: return QCoreApplication::translate("FingerZone", "拇指");
    }
    return {};
}

FingerZone fingerZoneForKey(const QString& key)
{
    // Space is tested before trimming, because trimming would remove it.
    if (key == QLatin1String(" "))
        return FingerZone::thumb;
    static const QHash<QString, FingerZone> table = [] {
        QHash<QString, FingerZone> t;
        const auto add = [&t](FingerZone zone, std::initializer_list<const char*> keys) {
            for (const char* k : keys)
                t.insert(QString::fromLatin1(k), zone);
        };
        add(FingerZone::pinkyLeft, {"q", "a", "z", "w", "s", "x", "1", "`"});
        add(FingerZone::indexLeft, {"e", "r", "t", "d", "f", "g", "c", "v", "b"});
        add(FingerZone::indexRight, {"y", "u", "i", "h", "j", "k", "n", "m"});
        add(FingerZone::pinkyRight, {"o", "p", "l", ";", "'", "/", "[", "]"});
        return t;
    }();
    // Keys absent from the table, such as "2" or "Enter", fall back to the left index zone.
    return table.value(key.trimmed().toLower(), FingerZone::indexLeft);
}

bool isHomeRowAnchor(const QString& key)
{
    const QString k = key.trimmed().toLower();
    return k == QLatin1String("f") || k == QLatin1String("j");
}

} // namespace keypip
