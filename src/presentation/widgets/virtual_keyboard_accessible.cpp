/*
 * Exposes the on-screen keyboard to accessibility tools as a grouping whose children are one
 * button per key tile, followed by the zone legend when it is shown.
 * installVirtualKeyboardAccessibility registers a factory once, and Qt then asks it for the
 * keyboard's interface. That interface creates tile interfaces lazily in child() and keeps their
 * registered ids so its destructor can delete them. Each tile holds only a guarded keyboard
 * pointer and its index into keyLayout().tiles, so its name, rect and state are read fresh on
 * every query. A press action is replayed as a synthetic left mouse press and release at the tile
 * centre.
 */
#include "presentation/widgets/virtual_keyboard_accessible.h"

#include "presentation/widgets/keyboard_zone_legend.h"
#include "presentation/widgets/virtual_keyboard.h"

#include <QCoreApplication>

namespace keypip {

namespace {

// One key tile: a button that presses like a click on it.
class KeyTileAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds the keyboard through a QPointer and the tile by its position in keyLayout().tiles;
    // nothing about the key is cached, so every query reads the current layout.
    KeyTileAccessible(VirtualKeyboard* keyboard, int index) : m_keyboard(keyboard), m_index(index) {}

    // False once the keyboard is destroyed, or once the layout has no tile at this index; the
    // grouping never removes registered tiles, so a shrunken layout can leave such tiles behind.
    bool isValid() const override { return m_keyboard && m_index < m_keyboard->keyLayout().tiles.size(); }
    // No QObject backs a tile, so it is reached through the id registered in the grouping's
    // child() rather than through queryAccessibleInterface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_keyboard ? m_keyboard->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_keyboard);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        const QString key = m_keyboard->keyLayout().tiles.at(m_index).key;
        // The space tile gets a spoken word instead of a blank name; other keys are read
        // upper-cased, so "f" is announced as "F".
        return key == QLatin1String(" ") ? VirtualKeyboard::tr("空格") : key.toUpper();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // Accessibility rects are in screen coordinates, so the tile's widget-local rect is moved
        // by mapToGlobal and keeps its size.
        const QRect local = m_keyboard->tileRect(key()).toAlignedRect();
        return QRect(m_keyboard->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Disabled mirrors isKeyEnabled, and hotTracked marks the tile the keyboard currently
        // highlights, compared after normalizeKey so the highlight's spelling need not match the
        // tile's.
        s.disabled = !m_keyboard->isKeyEnabled(key());
        s.invisible = !m_keyboard->isVisible();
        const auto lit = m_keyboard->highlightKey();
        s.hotTracked = lit && VirtualKeyboard::normalizeKey(*lit) == key();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; every other interface type gets null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        // A tile that cannot be clicked offers no action, and doAction repeats the same check so a
        // stale action name cannot press it.
        return isValid() && m_keyboard->isKeyClickable(key()) ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !isValid() || !m_keyboard->isKeyClickable(key()))
            return;
        // Through the mouse path, so an accessibility press is judged like a click.
        const QPointF centre = m_keyboard->tileRect(key()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, m_keyboard->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_keyboard, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, m_keyboard->mapToGlobal(centre),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // Handling the press may destroy the keyboard; the QPointer is then null and the release
        // is not sent.
        if (m_keyboard)
            QCoreApplication::sendEvent(m_keyboard, &release);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QString key() const { return m_keyboard->keyLayout().tiles.at(m_index).key; }

    QPointer<VirtualKeyboard> m_keyboard;
    int m_index;
};

QAccessibleInterface* keyboardFactory(const QString& className, QObject* object)
{
    // Matched first by class name and then confirmed with qobject_cast; any other object falls
    // through to null, leaving it to Qt's other factories.
    if (className == QLatin1String("keypip::VirtualKeyboard")) {
        if (auto* keyboard = qobject_cast<VirtualKeyboard*>(object))
            return new VirtualKeyboardAccessible(keyboard);
    }
    return nullptr;
}

} // namespace

void installVirtualKeyboardAccessibility()
{
    // Guarded so repeated calls do not install the same factory more than once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(keyboardFactory);
}

VirtualKeyboardAccessible::VirtualKeyboardAccessible(VirtualKeyboard* keyboard)
    : QAccessibleWidget(keyboard, QAccessible::Grouping)
{
}

VirtualKeyboardAccessible::~VirtualKeyboardAccessible()
{
    // Registered interfaces belong to QAccessible, so the tile interfaces end here, together with
    // the grouping that created them.
    for (QAccessible::Id id : std::as_const(m_tileIds))
        QAccessible::deleteAccessibleInterface(id);
}

VirtualKeyboard* VirtualKeyboardAccessible::keyboard() const
{
    return static_cast<VirtualKeyboard*>(widget());
}

QAccessibleInterface* VirtualKeyboardAccessible::legendInterface() const
{
    KeyboardZoneLegend* legend = keyboard()->m_legend;
    if (!legend || !keyboard()->m_showLegend)
        return nullptr;
    return QAccessible::queryAccessibleInterface(legend);
}

int VirtualKeyboardAccessible::childCount() const
{
    // Tiles come first; a shown legend adds one child at index tiles.size().
    return int(keyboard()->keyLayout().tiles.size()) + (legendInterface() ? 1 : 0);
}

QAccessibleInterface* VirtualKeyboardAccessible::child(int index) const
{
    const int tiles = int(keyboard()->keyLayout().tiles.size());
    if (index < 0)
        return nullptr;
    if (index >= tiles)
        return index == tiles ? legendInterface() : nullptr;
    // Registers every tile up to the current count on first use, so each position in m_tileIds
    // equals its tile index; a first child(5) on 27 tiles registers ids for 0 to 26.
    while (m_tileIds.size() < tiles) {
        auto* tile = new KeyTileAccessible(keyboard(), int(m_tileIds.size()));
        m_tileIds.append(QAccessible::registerAccessibleInterface(tile));
    }
    return QAccessible::accessibleInterface(m_tileIds.at(index));
}

int VirtualKeyboardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child == legendInterface())
        return int(keyboard()->keyLayout().tiles.size());
    // Only tiles already registered by child() can match; any other interface gives -1.
    for (int i = 0; i < m_tileIds.size(); ++i) {
        if (QAccessible::accessibleInterface(m_tileIds.at(i)) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* VirtualKeyboardAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates; the first tile whose rect holds the point wins, and the legend
    // is never hit-tested here.
    const QPoint local = keyboard()->mapFromGlobal(QPoint(x, y));
    const auto& tiles = keyboard()->keyLayout().tiles;
    for (int i = 0; i < tiles.size(); ++i) {
        if (keyboard()->tileRect(tiles.at(i).key).contains(local))
            return child(i);
    }
    return nullptr;
}

QString VirtualKeyboardAccessible::text(QAccessible::Text t) const
{
    // Falls back to a fixed name only when the widget has no accessible name of its own.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return VirtualKeyboard::tr("屏幕键盘");
    return QAccessibleWidget::text(t);
}

} // namespace keypip
