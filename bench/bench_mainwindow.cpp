// The designer window's repaints: the shipped card with 200 figures redrawn into the page bitmap,
// and one ruler painted into its off-screen image (both happen on every mouse move).
#include "designer/DesignerDocument.h"
#include "designer/DesignerPageImage.h"
#include "designer/ui/Ruler.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vq;

const QString kCard = QStringLiteral(VQ_RUNTIME_DIR "/Labels/QslCard140x90.vqt");
constexpr int kFigures = 200;

// The shipped QSL card, its figures repeated (shifted down and right) up to 200, at `scale`.
void loadCard(DesignerDocument& document, int scale)
{
    document.setPageScale(scale);
    if (!document.openProject(kCard, PageDefaults()))
        return;
    document.editPage([](PageDocument& page) {
        const TFigureArray card = page.figures;
        for (int i = 0; page.figures.size() < kFigures && !card.isEmpty(); ++i) {
            TFigureObj copy = card[i % card.size()];
            const int shift = 3 * (i / card.size() + 1);
            copy.XBegin += shift;
            copy.XEnd += shift;
            copy.YBegin += shift;
            copy.YEnd += shift;
            page.figures.append(copy);
        }
    });
}

// Arguments: the page scale. Grid shown, every figure drawn with the overlay underneath: a
// whole redraw, as after a change to the page itself.
void RedrawShippedCard(benchmark::State& state)
{
    DesignerDocument document;
    loadCard(document, int(state.range(0)));
    if (document.figures().size() != kFigures) {
        state.SkipWithError("the shipped card could not be opened");
        return;
    }
    DesignerPageImage image;
    image.setResumeFromKeptPage(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(image.draw(document).constBits());
    state.counters["pixels"] = double(image.image().width()) * image.image().height();
}
BENCHMARK(RedrawShippedCard)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: the page scale and the dragged figure's place among the 200 (0 is drawn first).
// Every redraw follows a move of that figure by one page pixel, as a drag with the mouse makes.
void DragOnShippedCard(benchmark::State& state)
{
    DesignerDocument document;
    loadCard(document, int(state.range(0)));
    const int dragged = int(state.range(1));
    if (document.figures().size() != kFigures) {
        state.SkipWithError("the shipped card could not be opened");
        return;
    }
    DesignerPageImage image;
    int step = 1;
    for (auto _ : state) {
        document.editPage([&](PageDocument& page) {
            page.figures[dragged].XBegin += step;
            page.figures[dragged].XEnd += step;
        });
        step = -step;
        benchmark::DoNotOptimize(image.draw(document).constBits());
    }
}
BENCHMARK(DragOnShippedCard)
    ->Args({1, 0})
    ->Args({1, 100})
    ->Args({1, 199})
    ->Args({3, 0})
    ->Args({3, 100})
    ->Args({3, 199})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: the page scale (ticks closer or further apart). The top ruler of a window 1280
// pixels wide.
void PaintTopRuler(benchmark::State& state)
{
    QImage image(1245, 25, QImage::Format_RGB32);
    RulerLayout layout;
    layout.origin = 10;
    layout.fiveMmPixels = 19 * int(state.range(0));
    layout.pointer = 400;
    layout.background = QColor(239, 239, 239);
    for (auto _ : state) {
        PaintRuler(image, Qt::Horizontal, layout);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PaintTopRuler)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
