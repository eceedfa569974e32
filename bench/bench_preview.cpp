// The preview's paint: one page of the shipped QSL card with a card of the shipped example log,
// drawn afresh (no caching) at 100% and at "Fit To Page" in a maximised 1920 x 1080 window.
#include "model/TemplateProject.h"
#include "print/PreviewLayout.h"
#include "print/PreviewPainter.h"
#include "qso/AdifReader.h"
#include "qso/CountryDataFiles.h"
#include "qso/CountryResolver.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "render/TableCardSource.h"

#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace vq;

const QString kRuntime = QStringLiteral(VQ_RUNTIME_DIR "/");
// The preview's scroll box in a maximised 1920 x 1080 window, less its tool and status bars.
const QSize kClient(1916, 1000);

// The shipped card and log, converted once for every benchmark.
struct ShippedCards
{
    ShippedCards()
    {
        LoadCountryDataFiles(resolver, kRuntime + QStringLiteral("CountryData"));
        CreateQsoTable(table);
        AdifConversionSettings settings;
        settings.regionFile = kRuntime + QStringLiteral("oblast.dat");
        ConvertAdifFile(kRuntime + QStringLiteral("examples/example-log.adi"), table, resolver,
                        settings);
        TemplateProject project;
        OpenProject(project, kRuntime + QStringLiteral("Labels/QslCard140x90.vqt"), 96,
                    PageDefaults());
        MacroContext macros;
        macros.cards = &cards;
        macros.replacePageMacros = true;
        document = MakePrintDocument(project.page, false, macros, 96);
    }

    CountryResolver resolver;
    TZkTable table;
    TableCardSource cards{table};
    PrintDocument document;
};

ShippedCards& shipped()
{
    static ShippedCards cards;
    return cards;
}

// Argument: the zoom list's entry (0 "Fit To Page", 6 "100%").
void PreviewPaint(benchmark::State& state)
{
    const PrintDocument& document = shipped().document;
    PreviewLayoutInput input;
    input.zoomIndex = int(state.range(0));
    input.client = kClient;
    input.page =
        QSize(document.geometry.RealPrintPageWidth(), document.geometry.RealPrintPageHeight());
    const PreviewLayout layout = LayoutPreview(input);
    QImage panel(layout.panel, QImage::Format_ARGB32_Premultiplied);
    PreviewPage page;
    page.pages = PrintPageCount(document);
    page.zoom = layout.zoom;
    page.box = layout.panel;
    for (auto _ : state) {
        QPainter painter(&panel);
        PaintPreviewPage(painter, document, page);
        painter.end();
        page.pageIndex = (page.pageIndex + 1) % std::max(1, page.pages);
        benchmark::DoNotOptimize(panel.constBits());
    }
    state.counters["zoom"] = layout.zoom;
    state.counters["pages"] = page.pages;
}
BENCHMARK(PreviewPaint)->Arg(kZoom100)->Arg(kZoomFitToPage)->Unit(benchmark::kMillisecond);

} // namespace
