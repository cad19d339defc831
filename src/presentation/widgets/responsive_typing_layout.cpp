/*
 * Places a header, subheader, prompt and virtual keyboard inside its own rectangle and redoes the
 * placement on every resize or layout request. relayout first works out the viewport metrics and
 * announces them, so pages can restyle their parts. It then stacks the header parts, splits the
 * remaining height between prompt and keyboard, and shrinks the key metrics only as far as needed.
 * The setters reparent the widgets they are given and schedule the old ones for deletion.
 */
#include "presentation/widgets/responsive_typing_layout.h"

#include "presentation/widgets/virtual_keyboard.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace keypip {

namespace {

constexpr double kPromptAir = 14;

} // namespace

ResponsiveTypingLayout::ResponsiveTypingLayout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("responsiveTypingLayout"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ResponsiveTypingLayout::adopt(QPointer<QWidget>& slot, QWidget* widget)
{
    // Passing the same widget again keeps it alive; only a different previous widget is scheduled
    // for deletion.
    if (slot && slot != widget)
        slot->deleteLater();
    slot = widget;
    if (widget) {
        widget->setParent(this);
        widget->show();
    }
    relayout();
}

void ResponsiveTypingLayout::setHeader(QWidget* header)
{
    adopt(m_header, header);
}

void ResponsiveTypingLayout::setSubheader(QWidget* subheader)
{
    adopt(m_subheader, subheader);
}

void ResponsiveTypingLayout::setPrompt(QWidget* prompt)
{
    adopt(m_prompt, prompt);
}

void ResponsiveTypingLayout::setKeyboard(VirtualKeyboard* keyboard)
{
    // m_keyboard has a different pointer type from adopt's slot, so the old keyboard is copied
    // into a temporary slot for adopt to delete.
    QPointer<QWidget> slot = m_keyboard.data();
    m_keyboard = keyboard;
    adopt(slot, keyboard);
}

QSize ResponsiveTypingLayout::sizeHint() const
{
    return QSize(960, 560);
}

QSize ResponsiveTypingLayout::minimumSizeHint() const
{
    // Zero lets the layout be squeezed without limit; relayout shrinks the keys instead of cutting
    // them off.
    return QSize(0, 0);
}

bool ResponsiveTypingLayout::event(QEvent* event)
{
    // A part's size hint changed (a new font, a longer text).
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

void ResponsiveTypingLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

int ResponsiveTypingLayout::heightOf(QWidget* widget, int width)
{
    // Hidden or absent parts take no height, so their gaps collapse.
    if (!widget || widget->isHidden())
        return 0;
    // Wrapping content such as word-wrapped labels reports its height for the actual width.
    if (widget->hasHeightForWidth())
        return widget->heightForWidth(width);
    return widget->sizeHint().height();
}

void ResponsiveTypingLayout::relayout()
{
    // Handlers of viewportChanged may call setters that relayout again; the flag turns those
    // nested calls into no-ops.
    if (m_laying)
        return;
    m_laying = true;

    const TypingViewportMetrics viewport = TypingViewportMetrics::fromSize(width(), height());
    // m_announced forces the first announcement even when the metrics equal the
    // default-constructed ones.
    if (!m_announced || !(viewport == m_viewport)) {
        m_viewport = viewport;
        m_announced = true;
        emit viewportChanged(m_viewport);
    }
    const double s = m_viewport.scale;
    const QRectF inner = QRectF(rect()).adjusted(m_viewport.pageInset, m_viewport.pageInset,
                                                 -m_viewport.pageInset, -m_viewport.pageInset);
    const int innerWidth = std::max(0, int(std::floor(inner.width())));
    double y = inner.top();

    if (m_header && !m_header->isHidden()) {
        const int h = heightOf(m_header, innerWidth);
        m_header->setGeometry(QRectF(inner.left(), y, innerWidth, h).toAlignedRect());
        y += h;
    }
    if (m_subheader && !m_subheader->isHidden()) {
        y += 8 * s;
        const int h = heightOf(m_subheader, innerWidth);
        m_subheader->setGeometry(QRectF(inner.left(), y, innerWidth, h).toAlignedRect());
        y += h;
    }

    const double rest = std::max(0.0, inner.bottom() - y);
    // Example: 500 px left gives the keyboard 500 × 58 / 100 = 290 px and the prompt 210 px.
    double keyboardSlot = rest * kKeyboardFlex / (kKeyboardFlex + kPromptFlex);
    ResponsiveTypingMetrics keys = m_viewport.keyboard;
    if (m_keyboard) {
        m_keyboard->setAnchorKeys({QStringLiteral("f"), QStringLiteral("j")});
        double natural = m_keyboard->naturalHeight(keys, innerWidth);
        if (natural > keyboardSlot) {
            // Take what the prompt does not need before shrinking any key; the prompt
            // keeps a little air above and below its text.
            const double promptNeeds = heightOf(m_prompt, innerWidth) + 2 * kPromptAir * s;
            // Continuing the example: keys needing 350 px and a prompt needing 120 + 28 px give
            // max(290, 352) = 352, capped at 350, so no key shrinks.
            keyboardSlot = std::min(natural, std::max(keyboardSlot, rest - promptNeeds));
        }
        // The height is measured again after each scaling rather than assumed to scale linearly.
        // The loop stops within half a pixel or after eight passes.
        for (int i = 0; i < 8 && natural > keyboardSlot + 0.5 && natural > 0; ++i) {
            const double f = std::max(0.0, keyboardSlot / natural);
            keys.keyWidth *= f;
            keys.keyHeight *= f;
            keys.keyGap *= f;
            keys.spaceWidth *= f;
            natural = m_keyboard->naturalHeight(keys, innerWidth);
        }
        m_keyboard->setMetrics(keys);
        // Bottom centre of its area.
        m_keyboardArea =
            QRectF(inner.left(), inner.bottom() - keyboardSlot, innerWidth, keyboardSlot).toAlignedRect();
        // The keys get their natural height at the bottom of the slot; any extra slot height stays
        // empty above them.
        const double keysHeight = std::min(keyboardSlot, std::max(natural, 0.0));
        m_keyboard->setGeometry(
            QRectF(inner.left(), inner.bottom() - keysHeight, innerWidth, keysHeight).toAlignedRect());
    } else {
        m_keyboardArea = QRect();
        keyboardSlot = 0;
    }
    // The prompt takes the rest; it centres its text itself.
    m_promptArea = QRectF(inner.left(), y, innerWidth, std::max(0.0, rest - keyboardSlot)).toAlignedRect();
    if (m_prompt)
        m_prompt->setGeometry(m_promptArea);

    m_laying = false;
}

} // namespace keypip
