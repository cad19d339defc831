/*
 * Runs a typing drill on a fixed sample string. A keyboard listener passes each typed character to
 * onCharacter, which hands it to the TypingEngine, plays the matching feedback sound and redraws.
 * rebuild turns the engine's per-character prompt states into coloured HTML and refreshes the
 * metrics line. The constructor starts the first session and draws it. After a session completes,
 * the next key that the engine answers with "ignored" starts a new session.
 */
#include "presentation/skeleton/skeleton_typing_view.h"

#include "core/feedback/typing_feedback.h"
#include "presentation/widgets/scene_music_scope.h"
#include "presentation/widgets/typing_keyboard_listener.h"

#include <QLabel>
#include <QVBoxLayout>

namespace keypip {

namespace {

// Gives each prompt status its text colour for the HTML spans. The trailing empty return is
// reached only by a value outside the four named cases.
QString colorFor(PromptCharStatus status)
{
    switch (status) {
    case PromptCharStatus::pending: return QStringLiteral("#94A3B8");
    case PromptCharStatus::current: return QStringLiteral("#2563EB");
    case PromptCharStatus::correct: return QStringLiteral("#16A34A");
    case PromptCharStatus::wrong: return QStringLiteral("#DC2626");
    }
    return {};
}

} // namespace

QString SkeletonTypingView::sampleText()
{
    return QStringLiteral("fjfj jfjf fj jf fjjf");
}

SkeletonTypingView::SkeletonTypingView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("skeletonTypingView"));
    // Every typed character is forwarded to onCharacter through this callback.
    m_listener = new TypingKeyboardListener([this](const QString& c) { onCharacter(c); }, this);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(48, 48, 48, 48);
    column->setSpacing(24);

    auto* title = new QLabel(tr("指法练习"));
    title->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: 700;"));
    m_prompt = new QLabel;
    m_prompt->setObjectName(QStringLiteral("skeletonPrompt"));
    // Rich text is required because rebuild writes styled spans.
    m_prompt->setTextFormat(Qt::RichText);
    m_prompt->setWordWrap(true);
    m_metrics = new QLabel;
    m_metrics->setObjectName(QStringLiteral("skeletonMetrics"));
    m_metrics->setStyleSheet(QStringLiteral("font-size: 18px;"));
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("skeletonStatus"));
    m_status->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));

    column->addWidget(title);
    column->addWidget(m_prompt);
    column->addWidget(m_metrics);
    column->addWidget(m_status);
    column->addStretch(1);
    // The content is handed to the listener. The listener, not the content, is what goes into the
    // layout below, wrapped in the practice scene's music scope.
    m_listener->setChild(content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SceneMusicScope(AppScene::practice, m_listener));

    // The session starts here, so keys are judged as soon as the view is shown. rebuild then draws
    // the first prompt and the zeroed metrics.
    m_engine.startSession({sampleText(), {}, std::nullopt});
    rebuild();
}

void SkeletonTypingView::onCharacter(const QString& character)
{
    const KeyPressResult result = m_engine.handleChar(character);
    // Sound first: it must start within a fraction of a millisecond of the key.
    switch (result.type) {
    case KeyPressResultType::correct: TypingFeedback::playCorrect(); break;
    case KeyPressResultType::wrong: TypingFeedback::playWrong(); break;
    case KeyPressResultType::completed: TypingFeedback::playComplete(); break;
    case KeyPressResultType::ignored: break;
    }
    // Shows the final accuracy and speed. The early return skips the restart check below, so the
    // completing key itself cannot start a new session.
    if (result.type == KeyPressResultType::completed) {
        const TypingMetrics m = m_engine.getMetrics();
        m_status->setText(tr("完成！准确率 %1%，速度 %2 字/分 — 按任意键再来一次")
                              .arg(roundPercent(m.accuracy()))
                              .arg(m.cpm()));
        rebuild();
        return;
    }
    // Once the session is complete, any key the engine answers with "ignored" restarts the sample
    // and clears the completion message. An ignored key in the middle of a session only leads to a
    // redraw.
    if (result.type == KeyPressResultType::ignored && m_engine.isComplete()) {
        m_engine.startSession({sampleText(), {}, std::nullopt});
        m_status->clear();
    }
    rebuild();
}

void SkeletonTypingView::rebuild()
{
    QString html = QStringLiteral("<span style=\"font-family:'DejaVu Sans Mono'; font-size:40px;\">");
    for (const PromptCharState& s : m_engine.getPromptStates()) {
        // A space is shown as a middle dot so it stays visible and can take a colour. Other
        // characters are HTML-escaped because the label renders rich text.
        const QString shown = s.display == QLatin1String(" ") ? QStringLiteral("·") : s.display.toHtmlEscaped();
        // Both the current character and wrongly typed ones are underlined, so the cursor position
        // stays visible after a mistake.
        const bool underline = s.status == PromptCharStatus::current || s.status == PromptCharStatus::wrong;
        html += QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
                    .arg(colorFor(s.status),
                         underline ? QStringLiteral("text-decoration:underline;") : QString(), shown);
    }
    html += QStringLiteral("</span>");
    m_prompt->setText(html);
    // Describes the untyped rest of the sample. For example, with the cursor at 4 it is " jfjf fj
    // jf fjjf". It is empty once the session is complete.
    m_prompt->setAccessibleDescription(m_engine.isComplete() ? QString()
                                                             : sampleText().mid(m_engine.cursor()));

    const TypingMetrics m = m_engine.getMetrics();
    m_metrics->setText(tr("准确率 %1%   速度 %2 字/分   用时 %3   错误 %4")
                           .arg(roundPercent(m.accuracy()))
                           .arg(m.cpm())
                           .arg(m.formattedElapsed())
                           .arg(m.wrongCount));
}

} // namespace keypip
