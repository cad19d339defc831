/*
 * Wraps a child widget and lays the shell's decoration layer over it. The child goes into a
 * margin-free vertical layout, and the layer is raised above it each time the child changes. The
 * layer's animation switch follows the desktop appearance.
 */
#include "presentation/widgets/playful_decor_scope.h"

#include "core/layout_child.h"
#include "core/theme/desktop_appearance.h"
#include "presentation/widgets/playful_decor_layer.h"

#include <QVBoxLayout>

namespace keypip {

PlayfulDecorScope::PlayfulDecorScope(QWidget* child, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("playfulDecorScope"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_layer = new PlayfulDecorLayer(shellDecorSpecs(), animationsEnabled(), this);
    // The layer is not added to the layout, so it overlaps the child rather than taking a row.
    m_layer->followParent();
    // With m_layer as the context, the connection ends when the layer is destroyed.
    connect(&DesktopAppearance::instance(), &DesktopAppearance::changed, m_layer,
            [this] { m_layer->setAnimate(animationsEnabled()); });
    setChild(child);
}

void PlayfulDecorScope::setChild(QWidget* child)
{
    // Raising again after a swap keeps the pictures above a newly inserted child.
    if (replaceLayoutChild(*this, m_child, child))
        m_layer->raise();
}

} // namespace keypip
