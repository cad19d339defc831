#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace keypip {

// Carries one result to an awaiting coroutine; it outlives the overlay, so a result
// given while the overlay is being destroyed still arrives.
class OverlayResultRelay : public QObject {
    Q_OBJECT
signals:
    void finished(int result);
};

// Base of the in-window modal layers (dialogs, bottom sheets): covers the whole window
// with a scrim, holds a panel, keeps keyboard focus inside while open and hands the
// result to whoever awaits exec(). A click on the scrim or Escape dismisses it (result
// kDismissed) unless barrier dismissal is off. Destroying an open overlay (the window
// goes away) also finishes it with kDismissed, so an awaiting page never hangs.
class KitModalOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDismissed = -1;

    // Attaches to `context`'s window.
    explicit KitModalOverlay(QWidget* context);
    ~KitModalOverlay() override;

    void setBarrierDismissible(bool dismissible) { m_barrierDismissible = dismissible; }
    bool isBarrierDismissible() const { return m_barrierDismissible; }

    // Opens and waits for the result (done(result), or kDismissed). The overlay deletes
    // itself after finishing; check the calling page is still shown after co_await.
    QCoro::Task<int> exec();
    void open();
    bool isOpen() const { return m_open; }
    QWidget* panel() const { return m_panel; }

    // The open overlay on top of `window`, if any.
    static KitModalOverlay* topmost(const QWidget* window);

public slots:
    void done(int result);
    void dismiss() { done(kDismissed); }

signals:
    void finished(int result);

protected:
    // Where the panel goes inside the overlay for a given reveal progress 0..1.
    virtual QRect panelGeometry(double reveal) const = 0;
    // Sets the panel; the overlay owns it.
    void setPanel(QWidget* panel);
    void relayout();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusFirst();

    QPointer<OverlayResultRelay> m_relay;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_previousFocus;
    QWidget* m_panel = nullptr;
    QVariantAnimation* m_reveal = nullptr;
    double m_revealValue = 1.0;
    bool m_barrierDismissible = true;
    bool m_open = false;
    bool m_finished = false;
    bool m_pressOnScrim = false;
};

} // namespace keypip
