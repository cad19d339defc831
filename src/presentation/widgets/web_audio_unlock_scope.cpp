/*
 * Places a single child widget in a margin-free vertical layout so that it fills the scope; a null
 * child leaves the scope empty.
 */
#include "presentation/widgets/web_audio_unlock_scope.h"

#include <QVBoxLayout>

namespace keypip {

WebAudioUnlockScope::WebAudioUnlockScope(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("webAudioUnlockScope"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

} // namespace keypip
