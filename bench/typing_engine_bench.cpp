/*
 * Measures two typing-engine hot paths with Google Benchmark: judging one correct keystroke, with
 * and without allowed keys, and building prompt states on a 2,000-character text typed 700
 * characters in.
 */
#include "domain/typing/typing_engine.h"

#include <benchmark/benchmark.h>

using namespace keypip;

namespace {

QString longText(int n)
{
    const QString words[] = {"fjfj", "jump", "river", "trip", "port", "mint"};
    QString out;
    // Cycles six words, breaking the line after every ninth, until at least n characters exist,
    // then cuts to exactly n; n of 0 returns an empty string.
    for (int i = 0; out.size() < n; ++i)
        out += words[i % 6] + (i % 9 == 8 ? "\n" : " ");
    return out.left(n);
}

// One correct key per iteration on a 2,000-character text, restarting when done.
void BM_HandleChar(benchmark::State& state)
{
    const QString text = longText(2000);
    TypingEngine engine;
    TypingSessionConfig config{text, {}, std::nullopt};
    // Arg 1 restricts the session to single-character allowed keys.
    if (state.range(0) == 1) {
        for (QChar c : QStringLiteral("fjumprivetpomn"))
            config.allowedKeys.insert(QString(c));
    }
    engine.startSession(config);
    QStringList keys;
    for (QChar c : text)
        keys << QString(c);
    for (auto _ : state) {
        const auto next = engine.nextExpectedChar();
        // No expected character means the session ended; the restart stays out of the timing.
        if (!next) {
            state.PauseTiming();
            engine.startSession(config);
            state.ResumeTiming();
            continue;
        }
        benchmark::DoNotOptimize(engine.handleChar(keys.at(engine.cursor())));
    }
}
BENCHMARK(BM_HandleChar)->Arg(0)->Arg(1)->ArgName("filtered");

void BM_GetPromptStates2000(benchmark::State& state)
{
    TypingEngine engine;
    engine.startSession({longText(2000), {}, std::nullopt});
    for (int i = 0; i < 700; ++i)
        engine.handleChar(*engine.nextExpectedChar());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.getPromptStates());
}
BENCHMARK(BM_GetPromptStates2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
