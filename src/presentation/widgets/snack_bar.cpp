/*
 * Shows queued transient messages in one host widget per window, with an optional action button
 * and a timed close. enqueue assigns each message a serial and either restarts a repeat or queues
 * it. showNext takes the next entry, reveals it with an animation and starts its timer. close ends
 * the current entry, moves to the next, and reports the reason through the closed signal and any
 * waiting relay. relayout positions the host above the window's bottom edge and reruns on window
 * resizes, theme changes and reveal steps.
 */
#include "presentation/widgets/snack_bar.h"

#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"

#include <QAccessible>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

namespace keypip {

namespace {

// Margin in pixels kept around the body for its drop shadow; the widget's geometry includes it on
// every side.
constexpr int kShadow = 10;

QColor inverseAccent(const AppTheme& t)
{
    // The accent as it reads on the inverted surface.
    return t.isDark() ? lerpColor(t.colorScheme.primary, Qt::black, 0.35)
                      : lerpColor(t.colorScheme.primary, Qt::white, 0.35);
}

class SnackAction : public QPushButton {
public:
    explicit SnackAction(QWidget* parent) : QPushButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }
    QSize sizeHint() const override
    {
        const AppTheme& t = AppTheme::current();
        QFont f = t.font(TextRole::labelLarge);
        f.setWeight(QFont::Bold);
        // The width is the bold text's advance plus 24 scaled pixels of padding; the height is 36
        // scaled pixels.
        return {int(QFontMetricsF(f).horizontalAdvance(text()) + t.scaled(24)), int(t.scaled(36))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& t = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = inverseAccent(t);
        // A pill-shaped tint appears on hover at alpha 0.1 and deepens to 0.18 while pressed.
        if (isDown() || underMouse())
            p.fillPath(roundedRect(rect(), height() / 2.0), withAlpha(c, isDown() ? 0.18 : 0.1));
        QFont f = t.font(TextRole::labelLarge);
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(c);
        p.drawText(rect(), Qt::AlignCenter, text());
        if (hasVisibleFocus(this))
            paintFocusRing(p, QRectF(rect()).adjusted(3, 3, -3, -3), height() / 2.0, c);
    }
};

} // namespace

SnackBarHost* SnackBarHost::of(QWidget* context)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    // Only direct children with this object name match, so each window has at most one host, found
    // again on later calls.
    if (auto* existing =
            window->findChild<SnackBarHost*>(QStringLiteral("snackBarHost"), Qt::FindDirectChildrenOnly))
        return existing;
    return new SnackBarHost(window);
}

SnackBarHost::SnackBarHost(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("snackBarHost"));
    setAccessibleRole(this, QAccessible::AlertMessage);
    auto* row = new QHBoxLayout(this);
    auto* label = new QLabel(this);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("snackBarText"));
    m_label = label;
    auto* action = new SnackAction(this);
    action->setObjectName(QStringLiteral("snackBarAction"));
    m_action = action;
    row->addWidget(label, 1);
    row->addWidget(action, 0, Qt::AlignVCenter);
    // The callback runs before close, while m_current still holds the entry that owns it.
    connect(action, &QPushButton::clicked, this, [this] {
        if (m_current && m_current->onAction)
            m_current->onAction();
        close(SnackBarClosedReason::action);
    });
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { close(SnackBarClosedReason::timeout); });
    m_reveal = new QVariantAnimation(this);
    m_reveal->setDuration(200);
    m_reveal->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_reveal, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_revealValue = v.toDouble();
        relayout();
    });
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        relayout();
        update();
    });
    // The window's resizes reach eventFilter, which re-centres the bar.
    window->installEventFilter(this);
    QWidget::hide();
}

void SnackBarHost::show(const QString& text, int durationMs, const QString& actionLabel,
                        std::function<void()> onAction)
{
    enqueue(text, durationMs, actionLabel, std::move(onAction));
}

quint64 SnackBarHost::enqueue(const QString& text, int durationMs, const QString& actionLabel,
                              std::function<void()> onAction)
{
    // A repeat of the showing text and label restarts the timer with the new duration and returns
    // the current serial. Its onAction is not stored.
    if (m_current && m_current->text == text && m_current->actionLabel == actionLabel) {
        m_timer->start(durationMs);
        return m_current->serial;
    }
    // Serials start at 1 and rise by one for each queued message.
    const quint64 serial = m_nextSerial++;
    m_queue.append({serial, text, durationMs, actionLabel, std::move(onAction)});
    if (!m_current)
        showNext();
    return serial;
}

QCoro::Task<SnackBarClosedReason> SnackBarHost::showAndWait(const QString& text, int durationMs,
                                                            const QString& actionLabel)
{
    // The relay lives in the coroutine frame; m_waiting holds only a guarded pointer, which is
    // null once the relay is gone.
    const auto relay = std::make_shared<SnackBarResultRelay>();
    const quint64 serial = enqueue(text, durationMs, actionLabel, {});
    // A repeat of the showing message shares its serial; the latest caller hears the close.
    m_waiting.insert(serial, relay.get());
    co_return co_await qCoro(relay.get(), &SnackBarResultRelay::closed);
}

void SnackBarHost::showNext()
{
    // An empty queue clears the current entry and hides the host.
    if (m_queue.isEmpty()) {
        m_current.reset();
        QWidget::hide();
        return;
    }
    m_current = m_queue.takeFirst();
    // m_label and m_action are stored as QWidget*, so they are cast back to their created types.
    static_cast<QLabel*>(m_label)->setText(m_current->text);
    setAccessibleName(m_current->text);
    static_cast<QPushButton*>(m_action)->setText(m_current->actionLabel);
    m_action->setVisible(!m_current->actionLabel.isEmpty());
    // The reveal is skipped when animations are off or the window is not visible; the bar then
    // appears fully shown at once.
    const bool animate = animationsEnabled() && parentWidget() && parentWidget()->isVisible();
    m_revealValue = animate ? 0.0 : 1.0;
    relayout();
    QWidget::show();
    raise();
    if (animate) {
        m_reveal->setStartValue(0.0);
        m_reveal->setEndValue(1.0);
        m_reveal->start();
    }
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // The timer starts with the reveal, so the 200 ms animation counts toward the duration.
    m_timer->start(m_current->durationMs);
}

void SnackBarHost::close(SnackBarClosedReason reason)
{
    if (!m_current)
        return;
    m_timer->stop();
    const quint64 serial = m_current->serial;
    // The entry is cleared and the next one shown before emitting, so listeners of closed already
    // see the following message or a hidden host.
    m_current.reset();
    showNext();
    emit closed(serial, reason);
    if (const QPointer<SnackBarResultRelay> relay = m_waiting.take(serial))
        emit relay->closed(reason);
}

SnackBarHost::~SnackBarHost()
{
    // The window is going away: whoever waits hears "hidden".
    const auto waiting = m_waiting;
    // The hash is copied and emptied before emitting, so waiters resumed by the signal never find
    // entries still in it.
    m_waiting.clear();
    for (const QPointer<SnackBarResultRelay>& relay : waiting) {
        if (relay)
            emit relay->closed(SnackBarClosedReason::hidden);
    }
}

void SnackBarHost::hideCurrent()
{
    close(SnackBarClosedReason::hidden);
}

void SnackBarHost::clear()
{
    const QList<Entry> dropped = m_queue;
    // With the queue already empty, close hides the host instead of promoting a queued entry.
    m_queue.clear();
    close(SnackBarClosedReason::hidden);
    // Dropped entries never showed, but their closed signal and waiters still receive hidden.
    for (const Entry& e : dropped) {
        emit closed(e.serial, SnackBarClosedReason::hidden);
        if (const QPointer<SnackBarResultRelay> relay = m_waiting.take(e.serial))
            emit relay->closed(SnackBarClosedReason::hidden);
    }
}

QString SnackBarHost::currentText() const
{
    return m_current ? m_current->text : QString();
}

void SnackBarHost::setBottomInset(int px)
{
    m_bottomInset = px;
    relayout();
}

void SnackBarHost::relayout()
{
    QWidget* window = parentWidget();
    if (!window)
        return;
    const AppTheme& t = AppTheme::current();
    auto* label = static_cast<QLabel*>(m_label);
    QFont f = t.font(TextRole::bodyLarge);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, keypipColors(t).surface);
    label->setPalette(pal);
    const int padH = int(std::lround(t.scaled(20))), padV = int(std::lround(t.scaled(12)));
    layout()->setContentsMargins(kShadow + padH, kShadow + padV, kShadow + padV, kShadow + padV);
    layout()->setSpacing(int(std::lround(t.scaled(12))));
    // Example at scale 1 with a 400 px window: min(560, 368) + 20 = 388 px wide, including the
    // shadow margins.
    const int w = std::min(int(std::lround(t.scaled(560))), window->width() - 32) + 2 * kShadow;
    const int h = std::max(layout()->heightForWidth(w), int(std::lround(t.scaled(52))) + 2 * kShadow);
    // Adding kShadow lets the shadow margin extend past the visible gap of 16 scaled pixels plus
    // the inset.
    const int bottom = window->height() - m_bottomInset - int(std::lround(t.scaled(16))) + kShadow;
    // At reveal 0 the bar sits half its height lower, and it slides up as the value reaches 1.
    const int slide = int(std::lround((1 - m_revealValue) * (h / 2.0)));
    setGeometry((window->width() - w) / 2, bottom - h + slide, w, h);
    setWindowOpacity(m_revealValue);
    update();
}

void SnackBarHost::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    const KeypipColors colors = keypipColors(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The body reaches full opacity two thirds of the way through the reveal.
    p.setOpacity(std::clamp(m_revealValue * 1.5, 0.0, 1.0));
    const QRectF body = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    const double r = std::min(t.card.radius, 16.0);
    paintShadow(p, body, r, 12, QPointF(0, 4), QColor(0, 0, 0, 70));
    p.fillPath(roundedRect(body, r),
               t.isDark() ? colors.textPrimary : lerpColor(colors.textPrimary, Qt::black, 0.1));
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void showSnackBar(QWidget* context, const QString& text, int durationMs)
{
    // With no window for the context, the message is silently dropped.
    if (SnackBarHost* host = SnackBarHost::of(context))
        host->show(text, durationMs);
}

} // namespace keypip
