// The designer's hot path: one mouse move of a figure drag plus the full redraw of the page.
#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerPageImage.h"
#include "render/Macros.h"
#include "support/FigureBuilder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vq;

// 200 figures of every kind spread over the card, texts with macros among them.
TFigureArray cardFigures(int count)
{
    static const TFigureType kinds[] = {TFigureType::ftSquare, TFigureType::ftLine,
                                        TFigureType::ftRoundRect, TFigureType::ftLabel,
                                        TFigureType::ftField};
    TFigureArray figures;
    for (int i = 0; i < count; ++i) {
        const int x = 20 + (i % 10) * 48;
        const int y = 20 + (i / 10) * 15;
        TFigureObj f = vq::test::figureAt(kinds[i % 5], x, y, x + 40, y + 12);
        f.FontName = "DejaVu Sans";
        f.FontSize = 8;
        f.LineWidth = 1;
        f.LeftLine = f.RightLine = f.TopLine = f.BottomLine = true;
        f.FillTransparent = kFillNotTransparent;
        f.BrushColor = 0xF0F0F0;
        if (f.FType != TFigureType::ftLine)
            f.Text = i % 2 ? QByteArray("[CALL]") : QByteArray("QSL 73");
        figures.append(f);
    }
    return figures;
}

// Arguments: the page scale. The page is a QSL card of 140 by 90 mm with 200 figures; the
// figure at index 100 is dragged back and forth while every step redraws the whole page.
void DragOneFigure(benchmark::State& state)
{
    DesignerDocument document;
    document.setPageScale(int(state.range(0)));
    document.editPage([](PageDocument& page) {
        page.PageWidthMM = 140;
        page.PageHeightMM = 90;
        page.MarginLeftMM = page.MarginTopMM = page.MarginRightMM = page.MarginBottomMM = 5;
        page.figures = cardFigures(200);
    });
    DesignerPageImage image;
    const TFigureObj& dragged = document.figures()[100];
    const QPoint grip((dragged.XBegin + dragged.XEnd) / 2, (dragged.YBegin + dragged.YEnd) / 2);
    document.mousePress(Qt::LeftButton, Qt::NoModifier, grip);
    int step = 0;
    for (auto _ : state) {
        const QPoint to = grip + QPoint((step++ % 2) ? 0 : 40, 0);
        document.mouseMove(Qt::LeftButton, to);
        benchmark::DoNotOptimize(image.draw(document).constBits());
    }
    document.mouseRelease(Qt::LeftButton, grip);
    state.counters["pixels"] = double(image.image().width()) * image.image().height();
}
BENCHMARK(DragOneFigure)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// What every redraw of the designer's page adds to the drawing: the settings read from the store
// and the sample QSO's macro values formatted.
void PageMacroValues(benchmark::State& state)
{
    TZkIniFile ini;
    for (auto _ : state)
        benchmark::DoNotOptimize(MacroContextFromSettings(readSettings(ini)));
}
BENCHMARK(PageMacroValues)->Unit(benchmark::kMicrosecond);

} // namespace
