#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QTimer;
class QVariantAnimation;

namespace keypip {

enum class SnackBarClosedReason { timeout, action, hidden, dismissed };

// Carries one close reason to an awaiting coroutine; it outlives the host.
class SnackBarResultRelay : public QObject {
    Q_OBJECT
signals:
    void closed(SnackBarClosedReason reason);
};

// Transient messages at the bottom of a window; one host per window, created on first
// use. Messages queue and show one at a time, each for its duration (4 s by default);
// the same text sent again while it shows restarts its time instead of queueing.
// Announced to screen readers as an alert.
//
//   showSnackBar(this, tr("听写默写将在 v1.1 推出"));
class SnackBarHost : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultDurationMs = 4000;

    // The host of `context`'s window.
    static SnackBarHost* of(QWidget* context);
    ~SnackBarHost() override;

    void show(const QString& text, int durationMs = kDefaultDurationMs, const QString& actionLabel = {},
              std::function<void()> onAction = {});
    // Shows and waits until the message closes.
    QCoro::Task<SnackBarClosedReason> showAndWait(const QString& text, int durationMs = kDefaultDurationMs,
                                                  const QString& actionLabel = {});
    void hideCurrent();
    // Clears the queue and hides the current message.
    void clear();

    QString currentText() const;
    int queuedCount() const { return int(m_queue.size()); }
    // Room kept free at the bottom (a navigation bar).
    void setBottomInset(int px);

signals:
    // Emitted when a message closes, with the serial number it had when shown.
    void closed(quint64 serial, SnackBarClosedReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit SnackBarHost(QWidget* window);
    quint64 enqueue(const QString& text, int durationMs, const QString& actionLabel,
                    std::function<void()> onAction);
    void showNext();
    void close(SnackBarClosedReason reason);
    void relayout();

    struct Entry {
        quint64 serial = 0;
        QString text;
        int durationMs = kDefaultDurationMs;
        QString actionLabel;
        std::function<void()> onAction;
    };
    QList<Entry> m_queue;
    std::optional<Entry> m_current;
    QWidget* m_label = nullptr;
    QWidget* m_action = nullptr;
    QTimer* m_timer = nullptr;
    QVariantAnimation* m_reveal = nullptr;
    double m_revealValue = 1;
    int m_bottomInset = 0;
    quint64 m_nextSerial = 1;
    QHash<quint64, QPointer<SnackBarResultRelay>> m_waiting;
};

// Fire-and-forget form.
void showSnackBar(QWidget* context, const QString& text, int durationMs = SnackBarHost::kDefaultDurationMs);

} // namespace keypip
