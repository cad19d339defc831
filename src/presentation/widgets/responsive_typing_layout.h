#pragma once

#include "core/layout/responsive_typing_metrics.h"

#include <QPointer>
#include <QWidget>

namespace keypip {

class VirtualKeyboard;

// The typing screen's arrangement, sized from the space it is given: inset by the
// viewport's page inset, the header on top, then (when given) a gap of 8 × scale and
// the subheader, then the prompt centred in a flexible area of weight 42 and the
// keyboard at the bottom centre of an area of weight 58, laid out with the viewport's
// keyboard metrics and the F/J dots. When the keyboard's share is too small for its
// keys, the prompt gives up room it does not need, and only then do the keys shrink,
// so nothing is ever cut off.
class ResponsiveTypingLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKeyboardFlex = 58;
    static constexpr int kPromptFlex = 42;

    explicit ResponsiveTypingLayout(QWidget* parent = nullptr);

    // The layout takes ownership of each part.
    void setHeader(QWidget* header);
    void setSubheader(QWidget* subheader);
    void setPrompt(QWidget* prompt);
    void setKeyboard(VirtualKeyboard* keyboard);

    QWidget* header() const { return m_header; }
    QWidget* subheader() const { return m_subheader; }
    QWidget* prompt() const { return m_prompt; }
    VirtualKeyboard* keyboard() const { return m_keyboard; }

    // The sizes for the current size.
    const TypingViewportMetrics& viewport() const { return m_viewport; }
    // The two flexible areas as laid out last.
    QRect promptArea() const { return m_promptArea; }
    QRect keyboardArea() const { return m_keyboardArea; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Before the parts are placed: pages size their header, subheader and prompt here.
    void viewportChanged(const TypingViewportMetrics& viewport);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void adopt(QPointer<QWidget>& slot, QWidget* widget);
    void relayout();
    static int heightOf(QWidget* widget, int width);

    QPointer<QWidget> m_header;
    QPointer<QWidget> m_subheader;
    QPointer<QWidget> m_prompt;
    QPointer<VirtualKeyboard> m_keyboard;
    TypingViewportMetrics m_viewport;
    bool m_announced = false;
    bool m_laying = false;
    QRect m_promptArea;
    QRect m_keyboardArea;
};

} // namespace keypip
