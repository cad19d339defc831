#include "presentation/academy/academy_audio.h"

#include <QVBoxLayout>
#include <QWidget>

namespace keypip {

void playAcademyKeyFeedback(KeyPressResultType result)
{
    // Joins TypingFeedback::playCorrect / playWrong / playComplete.
    Q_UNUSED(result);
}

QWidget* academyMusicScope(QWidget* content)
{
    // Joins SceneMusicScope(AppScene::academy, content).
    auto* scope = new QWidget;
    scope->setObjectName(QStringLiteral("sceneMusicScope"));
    auto* layout = new QVBoxLayout(scope);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return scope;
}

} // namespace keypip
