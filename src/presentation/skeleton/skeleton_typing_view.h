#pragma once

#include "domain/typing/typing_engine.h"

#include <QWidget>

class QLabel;

namespace keypip {

class TypingKeyboardListener;

// A plain typing area on a fixed text, judged by the engine: the first thing
// the program can do before the routed pages stand.
class SkeletonTypingView : public QWidget {
    Q_OBJECT
public:
    explicit SkeletonTypingView(QWidget* parent = nullptr);

    const TypingEngine& engine() const { return m_engine; }
    static QString sampleText();

private:
    void onCharacter(const QString& character);
    void rebuild();

    TypingEngine m_engine;
    TypingKeyboardListener* m_listener = nullptr;
    QLabel* m_prompt = nullptr;
    QLabel* m_metrics = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace keypip
