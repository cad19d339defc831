#pragma once

#include <QWidget>

namespace keypip {

// The outermost wrapper of the application view. Desktop audio needs no user
// gesture to start, so it only shows its child unchanged, filling the scope.
class WebAudioUnlockScope : public QWidget {
    Q_OBJECT
public:
    explicit WebAudioUnlockScope(QWidget* child = nullptr, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }

private:
    QWidget* m_child = nullptr;
};

} // namespace keypip
