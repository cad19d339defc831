#pragma once

#include <QWidget>

namespace keypip {

class PlayfulDecorLayer;

// Lays the main shell's four floating pictures over its child (playful style only),
// animated unless the desktop asks for no animations. The pictures take no input.
class PlayfulDecorScope : public QWidget {
    Q_OBJECT
public:
    explicit PlayfulDecorScope(QWidget* child = nullptr, QWidget* parent = nullptr);

    void setChild(QWidget* child);
    QWidget* child() const { return m_child; }
    PlayfulDecorLayer* layer() const { return m_layer; }

private:
    QWidget* m_child = nullptr;
    PlayfulDecorLayer* m_layer = nullptr;
};

} // namespace keypip
