/*
 * Builds the three-state frame each statistics section uses: a centred spinner, an error label and
 * a content widget that the page fills, stacked in one column. setState shows exactly one of the
 * three, and the section starts in the loading state. showError adds a translated prefix to the
 * message and switches to the error state. errorText reports the label's text only while that
 * state holds.
 */
#include "presentation/stats/stats_section.h"

#include "presentation/widgets/kit_card.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_spinner.h"

#include <QVBoxLayout>

namespace keypip {

StatsSection::StatsSection(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_spinner = new KitSpinner;
    m_spinner->setObjectName(objectName + QStringLiteral("Spinner"));
    // A fixed base diameter for the loading indicator.
    m_spinner->setBaseDiameter(32);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);

    m_error = new KitLabel(QString(), TextRole::bodyMedium, KitLabel::Tone::error);
    m_error->setObjectName(objectName + QStringLiteral("Error"));
    // Where a card would be, the text lines up with the card's surface.
    m_error->setContentsMargins(KitCard::kShadowMargin, KitCard::kShadowMargin, KitCard::kShadowMargin,
                                KitCard::kShadowMargin);
    m_error->setWordWrap(true);
    // Selectable so the user can copy the error message.
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_error);

    m_content = new QWidget;
    m_content->setObjectName(objectName + QStringLiteral("Content"));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    column->addWidget(m_content);

    // Starts in loading, so the spinner shows until the first value arrives.
    setState(State::loading);
}

QString StatsSection::errorPrefix()
{
    return tr("加载失败: ");
}

QString StatsSection::errorText() const
{
    // Outside the error state this returns an empty string, even though the hidden label may still
    // hold an older message.
    return m_state == State::error ? m_error->text() : QString();
}

void StatsSection::setState(State state)
{
    m_state = state;
    // Exactly one of the spinner, error and content is visible after each call.
    m_spinner->setVisible(state == State::loading);
    m_error->setVisible(state == State::error);
    m_content->setVisible(state == State::content);
}

void StatsSection::showError(const QString& message)
{
    // The prefix is prepended on every call, so the message passed in should be the bare cause.
    m_error->setText(errorPrefix() + message);
    setState(State::error);
}

} // namespace keypip
