#pragma once

// Small pieces shared by the academy pages: the app bar, the centred status
// views (spinner, message) and a goal line with its green check.

#include <QColor>
#include <QLabel>
#include <QWidget>

class QHBoxLayout;

namespace keypip {

class KitIconButton;
class KitIcon;

// Text of lesser importance on academy pages, in both light and dark themes.
inline QColor academyMutedColor()
{
    return QColor(0x94, 0xA3, 0xB8);
}
inline QColor academyGreen()
{
    return QColor(0x4A, 0xDE, 0x80);
}
inline QColor academyOrange()
{
    return QColor(0xFB, 0x92, 0x3C);
}
inline QColor academyBlue()
{
    return QColor(0x60, 0xA5, 0xFA);
}

// Text at a fixed size (before the age band's text scale), following the theme:
// in the given colour, or the theme's primary text colour when none is given.
class AcademyText : public QLabel {
    Q_OBJECT
public:
    AcademyText(const QString& text, double pixelSize, bool bold = false, const QColor& color = {},
                QWidget* parent = nullptr);

    void setPixelSize(double px);
    double pixelSize() const { return m_pixelSize; }
    void setColor(const QColor& color);

private:
    void restyle();

    double m_pixelSize;
    bool m_bold;
    QColor m_color;
};

// A page's top bar: an optional leading icon button (back arrow, close), the
// title, and room for trailing buttons.
class AcademyAppBar : public QWidget {
    Q_OBJECT
public:
    enum class Leading { none, back, close };

    AcademyAppBar(const QString& title, Leading leading, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    KitIconButton* leadingButton() const { return m_leading; }
    void addTrailing(QWidget* widget);

signals:
    void leadingClicked();

private:
    QHBoxLayout* m_row = nullptr;
    KitIconButton* m_leading = nullptr;
    AcademyText* m_title = nullptr;
};

// A page body that shows one thing centred: a spinner, or a message.
class AcademyStatusView : public QWidget {
    Q_OBJECT
public:
    static AcademyStatusView* spinner(QWidget* parent = nullptr);
    static AcademyStatusView* message(const QString& text, QWidget* parent = nullptr);

    void showSpinner();
    void showMessage(const QString& text);
    // The message shown; empty while the spinner shows.
    QString text() const;

private:
    explicit AcademyStatusView(QWidget* parent);

    QWidget* m_spinner = nullptr;
    AcademyText* m_message = nullptr;
};

// One learning goal: a green check-circle and the text.
class AcademyGoalLine : public QWidget {
    Q_OBJECT
public:
    AcademyGoalLine(const QString& text, double fontSize, QWidget* parent = nullptr);
    QString text() const;
    void setFontSize(double px);

private:
    void alignIcon();

    KitIcon* m_icon = nullptr;
    AcademyText* m_text = nullptr;
};

} // namespace keypip
