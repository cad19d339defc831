/*
 * Implements an in-window modal layer: a widget parented to a window that paints a scrim, places a
 * panel through the subclass's panelGeometry and blocks input to everything beneath it. A shared
 * list of open overlays, kept in opening order, lets topmost find the overlay on top of a window,
 * so only that one filters events. open records the focus widget, registers the overlay, installs
 * an application-wide event filter and starts the reveal. done undoes this, restores focus,
 * schedules deletion and emits the result both on finished and on the relay that exec awaits.
 */
#include "presentation/widgets/kit_modal_overlay.h"

#include "core/theme/app_theme.h"
#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_accessibility.h"

#include <QApplication>
#include <QCoroSignal>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <memory>

namespace keypip {

namespace {

QList<QPointer<KitModalOverlay>>& openOverlays()
{
    // A function-local static, so the list exists from its first use; QPointer entries become null
    // when an overlay is destroyed.
    static QList<QPointer<KitModalOverlay>> list;
    return list;
}

} // namespace

KitModalOverlay::KitModalOverlay(QWidget* context)
    : QWidget(context ? context->window() : nullptr), m_window(context ? context->window() : nullptr)
{
    ensureKitInstalled();
    setObjectName(QStringLiteral("kitModalOverlay"));
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    m_reveal = new QVariantAnimation(this);
    m_reveal->setDuration(220);
    m_reveal->setEasingCurve(QEasingCurve::OutCubic);
    // Each reveal step moves the panel and fades the scrim in.
    connect(m_reveal, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_revealValue = v.toDouble();
        relayout();
        update();
    });
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        relayout();
        update();
    });
    // Filtering the window tracks its resizes for the overlay's whole lifetime, not only while it
    // is open.
    if (m_window)
        m_window->installEventFilter(this);
}

KitModalOverlay::~KitModalOverlay()
{
    if (m_open && !m_finished) {
        m_finished = true;
        m_open = false;
        openOverlays().removeAll(this);
        emit finished(kDismissed);
        if (m_relay)
            emit m_relay->finished(kDismissed);
    }
    // Drops entries for overlays that have already been destroyed.
    openOverlays().removeAll(nullptr);
}

KitModalOverlay* KitModalOverlay::topmost(const QWidget* window)
{
    // Scans from the end so the most recently opened overlay wins.
    for (qsizetype i = openOverlays().size() - 1; i >= 0; --i) {
        KitModalOverlay* o = openOverlays().at(i);
        if (o && o->m_open && o->m_window == window)
            return o;
    }
    return nullptr;
}

void KitModalOverlay::setPanel(QWidget* panel)
{
    m_panel = panel;
    panel->setParent(this);
    relayout();
}

void KitModalOverlay::relayout()
{
    if (m_window)
        setGeometry(m_window->rect());
    if (m_panel)
        m_panel->setGeometry(panelGeometry(m_revealValue));
}

QCoro::Task<int> KitModalOverlay::exec()
{
    if (m_finished)
        co_return kDismissed;
    // The coroutine frame holds the relay, so the relay outlives the overlay's deletion; m_relay
    // only points to it.
    const auto relay = std::make_shared<OverlayResultRelay>();
    m_relay = relay.get();
    open();
    const int result = co_await qCoro(relay.get(), &OverlayResultRelay::finished);
    co_return result;
}

void KitModalOverlay::open()
{
    if (m_open || m_finished)
        return;
    m_open = true;
    m_previousFocus = QApplication::focusWidget();
    openOverlays().append(this);
    qApp->installEventFilter(this);
    // The reveal animates only when animations are enabled and the window is visible; otherwise
    // the overlay shows fully revealed at once.
    m_revealValue = animationsEnabled() && m_window && m_window->isVisible() ? 0.0 : 1.0;
    relayout();
    show();
    raise();
    if (m_revealValue < 1.0) {
        m_reveal->setStartValue(0.0);
        m_reveal->setEndValue(1.0);
        m_reveal->start();
    }
    focusFirst();
}

void KitModalOverlay::done(int result)
{
    if (m_finished)
        return;
    // Set first so that re-entrant calls and the destructor see the overlay as finished.
    m_finished = true;
    m_open = false;
    m_reveal->stop();
    qApp->removeEventFilter(this);
    openOverlays().removeAll(this);
    hide();
    if (m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    // Deletion is deferred, so the signals below are still emitted from a live object.
    deleteLater();
    emit finished(result);
    if (m_relay)
        emit m_relay->finished(result);
}

void KitModalOverlay::focusFirst()
{
    QWidget* first = nullptr;
    if (m_panel) {
        for (QWidget* w : m_panel->findChildren<QWidget*>()) {
            if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                first = w;
                break;
            }
        }
    }
    (first ? first : static_cast<QWidget*>(this))->setFocus(Qt::OtherFocusReason);
}

void KitModalOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor scrim = AppTheme::current().scrim();
    scrim.setAlphaF(scrim.alphaF() * float(m_revealValue));
    p.fillRect(rect(), scrim);
}

void KitModalOverlay::mousePressEvent(QMouseEvent* event)
{
    m_pressOnScrim = !(m_panel && m_panel->geometry().contains(event->position().toPoint()));
    event->accept();
}

void KitModalOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool onScrim = !(m_panel && m_panel->geometry().contains(event->position().toPoint()));
    // Dismisses only when both press and release land on the scrim, so a drag that starts in the
    // panel does not close it.
    if (m_pressOnScrim && onScrim && m_barrierDismissible)
        dismiss();
    m_pressOnScrim = false;
}

void KitModalOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_barrierDismissible)
            dismiss();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool KitModalOverlay::focusNextPrevChild(bool next)
{
    // Tab cycles inside the overlay only.
    QList<QWidget*> chain;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    }
    if (chain.isEmpty())
        return true;
    qsizetype i = chain.indexOf(QApplication::focusWidget());
    // Wraps around: with three focusable widgets, Tab from index 2 goes to (2+1)%3 = 0 and Backtab
    // from 0 goes to (0+2)%3 = 2. When focus is outside the chain, it starts at index 0.
    i = i < 0 ? 0 : (i + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[i]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool KitModalOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        relayout();
        return false;
    }
    // Only the topmost open overlay of this window intercepts, so stacked overlays do not block
    // each other.
    if (!m_open || topmost(m_window) != this)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events for other windows, for the overlay itself or for anything inside it pass through
    // untouched.
    if (!widget || widget->window() != m_window || widget == this || isAncestorOf(widget))
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Something below took focus (a page's timer): bring it back inside.
        QTimer::singleShot(0, this, [this] {
            if (m_open)
                focusFirst();
        });
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // The window widget itself is not blocked; every other widget beneath the overlay is.
        return widget != m_window; // nothing below the overlay reacts while it is open
    default:
        return false;
    }
}

} // namespace keypip
