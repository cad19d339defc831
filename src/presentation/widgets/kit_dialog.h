#pragma once

#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_modal_overlay.h"

#include <QList>

class QVBoxLayout;
class QHBoxLayout;

namespace keypip {

class KitLabel;

// A modal dialog inside the window: optional icon, title, text, optional content and a
// row of actions. exec() yields the index of the chosen action (in the order added),
// or kDismissed for Escape / a scrim click (when barrier dismissal is on, the default).
// Accessible as a dialog named by its title and described by its text.
//
//   auto* dialog = new KitDialog(this);
//   dialog->setTitle(tr("章节测验通过！"));
//   dialog->setText(tr("准确率 96%"));
//   dialog->addAction(tr("再来一次"), KitButton::Variant::text);
//   dialog->addAction(tr("完成"), KitButton::Variant::filled);
//   dialog->setBarrierDismissible(false);
//   const int chosen = co_await dialog->exec();
class KitDialog : public KitModalOverlay {
    Q_OBJECT
public:
    explicit KitDialog(QWidget* context);

    void setIconName(const QString& name, const QColor& tint = {});
    void setTitle(const QString& title);
    void setText(const QString& text);
    // Extra content under the text (a field, a list); the dialog owns it.
    void setContent(QWidget* content);
    // Adds an action; returns its button (its index is the result it gives).
    KitButton* addAction(const QString& label, KitButton::Variant variant = KitButton::Variant::text);
    // Lay the actions out as full-width buttons stacked vertically (long labels, kids' pages).
    void setStackedActions(bool stacked);
    // Maximum panel width before the text scale (default 420).
    void setMaxWidth(double px);

    QList<KitButton*> actions() const { return m_actions; }

protected:
    QRect panelGeometry(double reveal) const override;

private:
    QWidget* m_card = nullptr;
    QVBoxLayout* m_column = nullptr;
    QHBoxLayout* m_actionRow = nullptr;
    QWidget* m_iconTile = nullptr;
    KitLabel* m_title = nullptr;
    KitLabel* m_text = nullptr;
    QWidget* m_content = nullptr;
    QList<KitButton*> m_actions;
    bool m_stacked = false;
    double m_maxWidth = 420;
};

// A message with actions; yields the chosen index or kDismissed.
QCoro::Task<int> showMessageDialog(QWidget* context, const QString& title, const QString& text,
                                   const QStringList& actions, bool barrierDismissible = true);
// Cancel / confirm; true only when confirmed.
QCoro::Task<bool> showConfirmDialog(QWidget* context, const QString& title, const QString& text,
                                    const QString& confirmLabel, const QString& cancelLabel,
                                    bool destructive = false);

} // namespace keypip
