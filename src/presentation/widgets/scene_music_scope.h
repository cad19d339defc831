#pragma once

#include "core/audio/app_scene.h"

#include <QWidget>

namespace keypip {

// Declares that the page it wraps belongs to a music area: entering the area
// when made, leaving it when destroyed (neither waited for). It shows its child
// unchanged, filling the scope. A page either wraps its content in one or holds
// one as a hidden member; both count the same.
class SceneMusicScope : public QWidget {
    Q_OBJECT
public:
    explicit SceneMusicScope(AppScene scene, QWidget* child = nullptr, QWidget* parent = nullptr);
    ~SceneMusicScope() override;

    AppScene scene() const { return m_scene; }
    QWidget* child() const { return m_child; }

private:
    const AppScene m_scene;
    QWidget* m_child = nullptr;
};

} // namespace keypip
