// Matches per second of prefix patterns: compiled once versus compiled on every call.
#include "utils/MaskScanner.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Call signs as they appear in logs: home calls, portable forms, prefixes before a "/".
const std::array<QString, 16> kCalls = {
    QStringLiteral("UA9ABC"),    QStringLiteral("DL1XYZ"),    QStringLiteral("W1AW"),
    QStringLiteral("JA1ABC"),    QStringLiteral("VK2DEF/P"),  QStringLiteral("KG4AB"),
    QStringLiteral("R9AA"),      QStringLiteral("UA1ABC/MM"), QStringLiteral("OH2ABC/P"),
    QStringLiteral("DL/UA1ABC"), QStringLiteral("UA90K"),     QStringLiteral("3DA0XYZ"),
    QStringLiteral("RA9AAA"),    QStringLiteral("UA9ZZ"),     QStringLiteral("EA8/G3ABC"),
    QStringLiteral("UA0FAA")};

// Prefix patterns of the country data: a plain prefix, a fixed-length star form, a brace group.
const std::array<QString, 3> kPatterns = {QStringLiteral("UA9"), QStringLiteral("KG4**"),
                                          QStringLiteral("R{0,1}9")};

void compiledPattern(benchmark::State& state)
{
    const vq::CompiledMask mask(kPatterns[size_t(state.range(0))]);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mask.match(kCalls[next], {}, vq::kScanPrefix));
        next = (next + 1) % kCalls.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kPatterns[size_t(state.range(0))].toStdString());
}

void compilePerCall(benchmark::State& state)
{
    const QString& pattern = kPatterns[size_t(state.range(0))];
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vq::ScanStringZk(kCalls[next], pattern, {}, u'.', vq::kScanPrefix));
        next = (next + 1) % kCalls.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(pattern.toStdString());
}

} // namespace

BENCHMARK(compiledPattern)->DenseRange(0, int(kPatterns.size()) - 1);
BENCHMARK(compilePerCall)->DenseRange(0, int(kPatterns.size()) - 1);
BENCHMARK_MAIN();
