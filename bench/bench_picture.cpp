// The cost of one metafile picture played by the metafile player (a process of its own, started
// for each picture), against a BMP picture decoded in the program.
#include "model/MetafileBytes.h"

#include "model/BmpFile.h"
#include "model/MetafilePicture.h"

#include <benchmark/benchmark.h>

namespace {

void playEmf(benchmark::State& state)
{
    const QByteArray emf = vq::test::redRectangleEmf();
    for (auto _ : state)
        benchmark::DoNotOptimize(vq::RenderEmf(emf));
}

void playWmf(benchmark::State& state)
{
    const QByteArray wmf = vq::test::redRectangleWmf();
    for (auto _ : state)
        benchmark::DoNotOptimize(vq::RenderWmf(wmf));
}

void decodeBmp(benchmark::State& state)
{
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray bmp = vq::EncodeBmp(picture);
    for (auto _ : state)
        benchmark::DoNotOptimize(vq::DecodeBmp(bmp));
}

} // namespace

BENCHMARK(playEmf)->Unit(benchmark::kMillisecond);
BENCHMARK(playWmf)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeBmp)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
