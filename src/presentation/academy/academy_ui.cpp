/*
 * Implements the academy's shared widgets: self-restyling text, the app bar, a spinner-or-message
 * status view and a goal line. AcademyText stores its wanted size, weight and colour and reapplies
 * them in restyle when the theme or a setter changes. The other widgets use it for all their text,
 * so they follow theme switches too. AcademyGoalLine re-fits its icon after each font change to
 * keep the check on the first text line.
 */
#include "presentation/academy/academy_ui.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_button.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_spinner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace keypip {

AcademyText::AcademyText(const QString& text, double pixelSize, bool bold, const QColor& color,
                         QWidget* parent)
    : QLabel(text, parent), m_pixelSize(pixelSize), m_bold(bold), m_color(color)
{
    setWordWrap(true);
    // The label is the connection's context, so the connection ends when the label is destroyed.
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &AcademyText::restyle);
    restyle();
}

void AcademyText::setPixelSize(double px)
{
    m_pixelSize = px;
    restyle();
}

void AcademyText::setColor(const QColor& color)
{
    m_color = color;
    restyle();
}

void AcademyText::restyle()
{
    const AppTheme& theme = AppTheme::current();
    QFont f = theme.font(TextRole::bodyLarge);
    // theme.scaled applies the theme's text scale. qMax keeps the size at least 1 px, so a zero or
    // negative size still yields a valid font.
    f.setPixelSize(qMax(1, qRound(theme.scaled(m_pixelSize))));
    f.setWeight(m_bold ? QFont::Bold : QFont::Normal);
    // Font and palette are set only when they differ, which avoids needless restyles and
    // relayouts.
    if (font() != f)
        setFont(f);
    // The theme colour is re-read on each restyle, so labels without their own colour follow theme
    // switches.
    const QColor c = m_color.isValid() ? m_color : keypipColors(theme).textPrimary;
    QPalette p = palette();
    if (p.color(QPalette::WindowText) != c) {
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        setPalette(p);
    }
}

AcademyAppBar::AcademyAppBar(const QString& title, Leading leading, QWidget* parent) : QWidget(parent)
{
    m_row = new QHBoxLayout(this);
    // The left margin is 24 px without a leading button and 12 px with one.
    m_row->setContentsMargins(leading == Leading::none ? 24 : 12, 8, 12, 4);
    m_row->setSpacing(4);
    if (leading != Leading::none) {
        const bool back = leading == Leading::back;
        m_leading = new KitIconButton(back ? QStringLiteral("arrow_back") : QStringLiteral("close"),
                                      back ? tr("返回") : tr("关闭"));
        m_leading->setObjectName(QStringLiteral("appBarLeading"));
        // The click is only forwarded; the bar does not navigate on its own.
        connect(m_leading, &QAbstractButton::clicked, this, &AcademyAppBar::leadingClicked);
        m_row->addWidget(m_leading);
    }
    m_title = new AcademyText(title, 22, true);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    // Unlike other AcademyText, the title stays on one line.
    m_title->setWordWrap(false);
    m_title->setTextInteractionFlags(Qt::NoTextInteraction);
    m_row->addWidget(m_title, 1);
}

void AcademyAppBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString AcademyAppBar::title() const
{
    return m_title->text();
}

void AcademyAppBar::addTrailing(QWidget* widget)
{
    // Trailing widgets go after the title, which has stretch 1, so they sit at the right in the
    // order added.
    m_row->addWidget(widget);
}

AcademyStatusView::AcademyStatusView(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    auto* spinner = new KitSpinner;
    spinner->setObjectName(QStringLiteral("statusSpinner"));
    m_spinner = spinner;
    // Empty text and an invalid colour, so the message uses the theme's primary text colour.
    m_message = new AcademyText({}, 16, false, {});
    m_message->setObjectName(QStringLiteral("statusMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    // Selectable so the error text can be copied.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stretches above and below centre the spinner or message vertically.
    column->addStretch(1);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    column->addWidget(m_message);
    column->addStretch(1);
}

// The constructor is private. These two factories create the view and set its first mode.
AcademyStatusView* AcademyStatusView::spinner(QWidget* parent)
{
    auto* view = new AcademyStatusView(parent);
    view->showSpinner();
    return view;
}

AcademyStatusView* AcademyStatusView::message(const QString& text, QWidget* parent)
{
    auto* view = new AcademyStatusView(parent);
    view->showMessage(text);
    return view;
}

void AcademyStatusView::showSpinner()
{
    m_message->clear();
    m_message->hide();
    m_spinner->show();
}

void AcademyStatusView::showMessage(const QString& text)
{
    m_spinner->hide();
    m_message->setText(text);
    m_message->show();
}

QString AcademyStatusView::text() const
{
    // isVisibleTo(this) reads the hidden state relative to this view, so it works before the view
    // is on screen.
    return m_message->isVisibleTo(this) ? m_message->text() : QString();
}

AcademyGoalLine::AcademyGoalLine(const QString& text, double fontSize, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(10);
    m_icon = new KitIcon(QStringLiteral("check_circle"));
    m_icon->setColor(academyGreen());
    // The icon is 4 px larger than the text.
    m_icon->setBaseSize(fontSize + 4);
    m_text = new AcademyText(text, fontSize);
    // AlignTop keeps the check level with the first line when the text wraps.
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    alignIcon();
}

void AcademyGoalLine::alignIcon()
{
    // The check sits in the middle of the first line, also when the goal wraps.
    const int line = QFontMetrics(m_text->font()).height();
    const QSize icon = m_icon->sizeHint();
    // The icon box is at least one text line tall, e.g. a 20×20 icon and a 22 px line give 20×22,
    // centring the glyph on that line.
    m_icon->setFixedSize(icon.width(), std::max(icon.height(), line));
}

QString AcademyGoalLine::text() const
{
    return m_text->text();
}

void AcademyGoalLine::setFontSize(double px)
{
    // The text is resized first so alignIcon measures the new font.
    m_text->setPixelSize(px);
    m_icon->setBaseSize(px + 4);
    alignIcon();
}

} // namespace keypip
