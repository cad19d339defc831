/*
 * Builds the in-window modal dialog on top of KitModalOverlay. A private DialogCard panel holds
 * one column: optional icon tile, title, text, optional content, then the actions. Each setter
 * changes the column and then calls relayout(). panelGeometry() sizes the card from its layout's
 * height for the chosen width, caps it to the overlay, and slides it up as reveal grows. Each
 * action button passes its insertion index to done(), which is the value exec() yields.
 * showMessageDialog and showConfirmDialog wrap that flow, and theme changes rerun the spacing
 * lambda.
 */
#include "presentation/widgets/kit_dialog.h"

#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace keypip {

namespace {

// The painted body is inset by this margin on the sides, leaving room for paintElevation.
constexpr int kShadow = 16;

// The dialog's surface: rounded, raised, in the theme's dialog colour.
class DialogCard : public QWidget {
public:
    explicit DialogCard(QWidget* parent) : QWidget(parent) { followTheme(this); }
    static double radius() { return AppTheme::current().card.radius + 10; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& t = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The top inset is 12 and the bottom inset is 20, so the body sits 4 px high and the
        // shadow falls mainly below it.
        const QRectF body = QRectF(rect()).adjusted(kShadow, kShadow - 4, -kShadow, -kShadow - 4);
        // Fixed elevation 3, with a stronger shadow alpha in dark themes.
        paintElevation(p, body, radius(), 3, QColor(0, 0, 0, t.isDark() ? 110 : 60));
        p.fillPath(roundedRect(body, radius()), t.dialog.background);
        if (t.isDark()) {
            p.setPen(QPen(withAlpha(Qt::white, 0.06), 1));
            p.drawPath(roundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius()));
        }
    }
};

class IconTile : public QWidget {
public:
    IconTile(const QString& name, const QColor& tint, QWidget* parent)
        : QWidget(parent), m_name(name), m_tint(tint)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        followTheme(this);
    }
    QSize sizeHint() const override
    {
        // The tile diameter is 2.4 icons; an iconSize of 24 gives ceil(57.6) = 58.
        const int d = int(std::ceil(AppTheme::current().iconSize * 2.4));
        return {d, d};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& t = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tint = m_tint.isValid() ? m_tint : t.filledButton.background;
        p.setPen(Qt::NoPen);
        // The circle is the dialog background blended 26% (dark) or 18% (light) toward the tint.
        // The glyph is the tint moved 20% toward white or black.
        p.setBrush(lerpColor(t.dialog.background, tint, t.isDark() ? 0.26 : 0.18));
        p.drawEllipse(QRectF(rect()));
        MaterialIcons::paint(p, rect(), m_name,
                             t.isDark() ? lerpColor(tint, Qt::white, 0.2) : lerpColor(tint, Qt::black, 0.2),
                             t.iconSize * 1.3);
    }

private:
    QString m_name;
    QColor m_tint;
};

} // namespace

KitDialog::KitDialog(QWidget* context) : KitModalOverlay(context)
{
    m_card = new DialogCard(nullptr);
    setAccessibleRole(m_card, QAccessible::Dialog);
    m_column = new QVBoxLayout(m_card);
    m_column->setSpacing(0);
    // Title and text start hidden and only show for non-empty strings, so unused ones take no
    // column space or spacing.
    m_title = new KitLabel({}, TextRole::headlineSmall, KitLabel::Tone::primary);
    m_title->setBold(true);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->hide();
    m_text = new KitLabel({}, TextRole::bodyLarge, KitLabel::Tone::secondary);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignHCenter);
    m_text->hide();
    // Actions centred under the centred title and text, with a stretch either side.
    m_actionRow = new QHBoxLayout;
    // Buttons are always inserted before the second stretch, so the row stays centred between the
    // two stretches.
    m_actionRow->addStretch(1);
    m_actionRow->addStretch(1);
    m_column->addWidget(m_title);
    m_column->addWidget(m_text);
    m_column->addLayout(m_actionRow);
    setPanel(m_card);

    const auto spacing = [this] {
        const AppTheme& t = AppTheme::current();
        const int pad = int(std::lround(t.scaled(24)));
        // Every margin includes kShadow so content stays inside the painted body. Top minus 4 and
        // bottom plus 4 follow DialogCard's 4-px upward shift. At scale 1, pad 24 gives 40 on the
        // sides, 36 on top and 20 + 20 = 40 at the bottom.
        m_column->setContentsMargins(kShadow + pad, kShadow - 4 + pad, kShadow + pad,
                                     kShadow + 4 + int(pad * 0.85));
        m_column->setSpacing(int(std::lround(t.scaled(12))));
        m_actionRow->setSpacing(int(std::lround(t.scaled(8))));
        relayout();
    };
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, spacing);
    // Called once now, since themeChanged only covers later changes.
    spacing();
}

void KitDialog::setIconName(const QString& name, const QColor& tint)
{
    // A second call replaces the tile: the old one is deleted later and the new one goes above the
    // title at index 0.
    if (m_iconTile)
        m_iconTile->deleteLater();
    m_iconTile = new IconTile(name, tint, m_card);
    m_column->insertWidget(0, m_iconTile, 0, Qt::AlignHCenter);
    relayout();
}

void KitDialog::setTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    m_card->setAccessibleName(title);
    relayout();
}

void KitDialog::setText(const QString& text)
{
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
    m_card->setAccessibleDescription(text);
    relayout();
}

void KitDialog::setContent(QWidget* content)
{
    // The previous content is deleted. Passing nullptr only removes it; new content goes just
    // above the action row.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content)
        m_column->insertWidget(m_column->indexOf(m_actionRow), content);
    relayout();
}

KitButton* KitDialog::addAction(const QString& label, KitButton::Variant variant)
{
    auto* button = new KitButton(label, variant, m_card);
    const int index = int(m_actions.size());
    m_actions.append(button);
    // The captured index is the result exec() yields, and it matches the button's position in
    // m_actions.
    connect(button, &QPushButton::clicked, this, [this, index] { done(index); });
    // Stacked buttons are appended to the column after the action row, at full width.
    if (m_stacked) {
        button->setExpanding(true);
        m_column->addWidget(button);
    } else {
        // count() - 1 is the trailing stretch, so the button lands just before it.
        m_actionRow->insertWidget(m_actionRow->count() - 1, button);
    }
    relayout();
    return button;
}

void KitDialog::setStackedActions(bool stacked)
{
    m_stacked = stacked;
    // Existing buttons are re-added in their original order for the new mode; their result indices
    // stay as captured in addAction.
    for (KitButton* b : m_actions) {
        b->setExpanding(stacked);
        if (stacked)
            m_column->addWidget(b);
        else
            m_actionRow->insertWidget(m_actionRow->count() - 1, b);
    }
    relayout();
}

void KitDialog::setMaxWidth(double px)
{
    m_maxWidth = px;
    relayout();
}

QRect KitDialog::panelGeometry(double reveal) const
{
    const AppTheme& t = AppTheme::current();
    const int available = width() - 2 * 24;
    // The width is the scaled maximum plus both shadow margins, but no wider than the overlay
    // minus 24 per side; it never drops below 280. An 800-px overlay at scale 1 gives min(452,
    // 752) = 452.
    const int w = std::min(int(std::lround(t.scaled(m_maxWidth))) + 2 * kShadow, std::max(280, available));
    // Height-for-width is used when the layout gives a positive value, else the size hint; either
    // way it is capped at the overlay height minus 24.
    const int h = std::min(m_card->layout()->heightForWidth(w) > 0 ? m_card->layout()->heightForWidth(w)
                                                                   : m_card->sizeHint().height(),
                           height() - 24);
    // At reveal 0 the panel sits 24 px below centre; at reveal 1 it is centred.
    const int slide = int(std::lround((1.0 - reveal) * 24));
    return QRect((width() - w) / 2, (height() - h) / 2 + slide, w, h);
}

QCoro::Task<int> showMessageDialog(QWidget* context, const QString& title, const QString& text,
                                   const QStringList& actions, bool barrierDismissible)
{
    auto* dialog = new KitDialog(context);
    dialog->setTitle(title);
    dialog->setText(text);
    for (qsizetype i = 0; i < actions.size(); ++i)
        dialog->addAction(actions[i],
                          i + 1 == actions.size() ? KitButton::Variant::filled : KitButton::Variant::text);
    dialog->setBarrierDismissible(barrierDismissible);
    co_return co_await dialog->exec();
}

QCoro::Task<bool> showConfirmDialog(QWidget* context, const QString& title, const QString& text,
                                    const QString& confirmLabel, const QString& cancelLabel, bool destructive)
{
    auto* dialog = new KitDialog(context);
    dialog->setTitle(title);
    dialog->setText(text);
    // Cancel is added first (index 0) and confirm second (index 1), so only 1 means confirmed;
    // kDismissed also gives false.
    dialog->addAction(cancelLabel, KitButton::Variant::text);
    KitButton* confirm = dialog->addAction(confirmLabel, KitButton::Variant::filled);
    confirm->setDestructive(destructive);
    const int chosen = co_await dialog->exec();
    co_return chosen == 1;
}

} // namespace keypip
