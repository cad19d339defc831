#pragma once

#include "core/layout/prompt_line_layout.h"
#include "domain/typing/prompt_char_state.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>

namespace keypip {

// The text to type as one flowing run of character cells, centred, 1 pixel apart and
// wrapped only by width (a line feed is a "↵" cell, not a new line). Colours follow
// each cell's status; the current cell is underlined. A new list of states that only
// changes statuses repaints just the cells that changed. Its accessible description is
// the text still to type.
class TypingPromptLine : public QWidget {
    Q_OBJECT
public:
    explicit TypingPromptLine(QWidget* parent = nullptr);

    void setStates(const QList<PromptCharState>& states);
    const QList<PromptCharState>& states() const { return m_states; }
    // Monospace size in logical pixels.
    void setFontSize(double pixelSize);
    double fontSize() const { return m_fontSize; }

    // A cell's rectangle in widget coordinates (the block is centred in the widget).
    QRectF cellRect(int index) const;
    // The text still to type: from the cursor to the end, line feeds as "\n".
    QString remainingText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont cellFont() const;
    QSizeF cellSize() const;
    PromptLineLayout layoutFor(double width) const;
    void relayout();
    QRect dirtyRect(int index) const;
    void refreshAccessibleText();

    // One pixmap per shown character and colour, drawn once at the device pixel ratio.
    const QPixmap& glyph(const QString& shown, const QColor& color);

    QList<PromptCharState> m_states;
    QHash<QString, QPixmap> m_glyphs;
    QString m_glyphKey; // font size, ratio and colours the glyphs were drawn for
    double m_fontSize = 28;
    QFont m_font;
    QSizeF m_cellSize;
    PromptLineLayout m_layout;
    QPointF m_origin;
};

} // namespace keypip
