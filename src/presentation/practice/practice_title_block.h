#pragma once

#include <QWidget>

namespace keypip {

// The preset's title (medium title style at 18 × scale) over its subtitle (small body
// style at 13 × scale), both centred, 4 × scale apart.
class PracticeTitleBlock : public QWidget {
    Q_OBJECT
public:
    explicit PracticeTitleBlock(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle);
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    void setScale(double scale);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    QFont subtitleFont() const;

    QString m_title;
    QString m_subtitle;
    double m_scale = 1.0;
};

} // namespace keypip
