#pragma once

#include "presentation/widgets/kit_modal_overlay.h"

class QVBoxLayout;

namespace keypip {

class KitLabel;

// A modal sheet that rises from the bottom of the window with a grab handle, an
// optional title and content. exec() yields what the content passes to done(), or
// kDismissed (scrim click, Escape). Accessible as a dialog named by its title.
//
//   auto* sheet = new KitBottomSheet(this);
//   sheet->setTitle(tr("选择词库"));
//   auto* list = ...; // rows whose clicked() call sheet->done(i)
//   sheet->setContent(list);
//   const int chosen = co_await sheet->exec();
class KitBottomSheet : public KitModalOverlay {
    Q_OBJECT
public:
    explicit KitBottomSheet(QWidget* context);

    void setTitle(const QString& title);
    void setContent(QWidget* content);
    // Most of the window's height the sheet may take (default 0.8).
    void setMaxHeightFraction(double fraction);

protected:
    QRect panelGeometry(double reveal) const override;

private:
    QWidget* m_sheet = nullptr;
    QVBoxLayout* m_column = nullptr;
    KitLabel* m_title = nullptr;
    QWidget* m_content = nullptr;
    double m_maxFraction = 0.8;
};

} // namespace keypip
