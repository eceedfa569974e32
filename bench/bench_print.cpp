// Output throughput: label sheets to PDF and QSL cards to JPEG images, drawn from cards made up
// on the fly. Run with --benchmark_repetitions=5 for medians; the machine is shared.
#include "print/PdfPageSink.h"
#include "print/PrintJob.h"
#include "support/FigureBuilder.h"
#include "utils/ScreenResolution.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vq;

namespace {

// Cards whose texts follow from their number, so any count costs no memory up front.
class GeneratedCards : public CardSource
{
public:
    // Each card carries qsosPerCard QSOs, and the field list fixes the column order that record()
    // fills by index: texts[1] is CALL, texts[2] QSO_DATE, texts[6] NAME, texts[11] COUNTRY, and
    // so on.
    GeneratedCards(int count, int qsosPerCard)
        : mCount(count)
        , mQsos(qsosPerCard)
        , mFields(CardFields::fromNames({"QSOCount", "CALL", "QSO_DATE", "TIME_ON", "BAND", "MODE",
                                         "NAME", "QTH", "QSL_RCVD", "AREA", "QSL_VIA", "COUNTRY",
                                         "DATETIMEQSO"}))
    {}

    int recordCount() const override { return mCount; }
    const CardFields& fields() const override { return mFields; }
    // Builds each card afresh from its index alone, so no card is held in memory. Columns left
    // unset after the resize (QSOCount, AREA, QSL_VIA, DATETIMEQSO) stay empty.
    CardRecord record(int index) const override
    {
        CardRecord card;
        card.qsoCount = mQsos;
        card.texts.resize(mFields.names.size());
        auto lines = [this](const QByteArray& line) {
            QByteArray text = line;
            // The loop starts at 1 because text already holds one copy. With 3 QSOs, BAND becomes
            // "20M\n20M\n20M"; a count of 0 or 1 leaves a single line.
            for (int i = 1; i < mQsos; ++i)
                text += '\n' + line;
            return text;
        };
        // The call follows from the index. For index 1234, 1234 % 10 is 4 and 1234 in base 36 is
        // "ya", upper-cased to "YA", which gives "DL4QYA".
        card.texts[1] =
            "DL" + QByteArray::number(index % 10) + "Q" + QByteArray::number(index, 36).toUpper();
        // The day runs from 10 to 18 as index % 9 cycles, so the dates differ between cards while
        // staying in one month.
        card.texts[2] = lines("1" + QByteArray::number(index % 9) + " Nov 2011");
        card.texts[3] = lines("10:15");
        card.texts[4] = lines("20M");
        card.texts[5] = lines("CW");
        card.texts[6] = "Operator " + QByteArray::number(index);
        card.texts[7] = "Town " + QByteArray::number(index % 97);
        card.texts[8] = lines("Y");
        card.texts[11] = "DL";
        return card;
    }

private:
    int mCount;
    int mQsos;
    CardFields mFields;
};

// Gives every text figure the same font, border and left alignment, so the benchmarks differ only
// in the page and the card count.
TFigureObj textFigure(TFigureType type, int x, int y, int x2, int y2, const QByteArray& text)
{
    TFigureObj f = test::figureAt(type, x, y, x2, y2);
    f.Text = text;
    f.FontName = "DejaVu Sans";
    f.FontSize = 10;
    f.LineWidth = 1;
    f.HAlign = THAlign::haLeft;
    f.FillTransparent = 0;
    f.LeftLine = f.RightLine = f.TopLine = f.BottomLine = true;
    return f;
}

// Makes the printable document once, with page macros replaced from the cards at the headless
// resolution. Each benchmark then times only the output, not this setup.
PrintDocument document(const PageDocument& page, const CardSource& cards)
{
    MacroContext macros;
    macros.cards = &cards;
    macros.replacePageMacros = true;
    return MakePrintDocument(page, false, macros, kHeadlessDpi);
}

// A4 sheets of 2 x 5 labels of 95 x 30 mm, four text figures per label.
PageDocument labelSheet()
{
    PageDocument page;
    ResetPage(page, PageType::Labels, PageDefaults{});
    page.figures = {textFigure(TFigureType::ftLabel, 50, 45, 0, 0, "[CALL]"),
                    textFigure(TFigureType::ftLabel, 50, 65, 0, 0, "[NAME]"),
                    textFigure(TFigureType::ftLabel, 50, 85, 0, 0, "[QTH]"),
                    textFigure(TFigureType::ftLabel, 50, 105, 0, 0, "[QSO_DATE] [BAND] [MODE]")};
    // The call is set in 14 point, larger than the other three texts.
    page.figures[0].FontSize = 14;
    return page;
}

// A 140 x 90 mm card with a background picture and a group field of three rows.
PageDocument qslCard()
{
    PageDocument page;
    ResetPage(page, PageType::QslCard, PageDefaults{3});
    page.PageWidthMM = 140;
    page.PageHeightMM = 90;
    // Builds a 1600 x 1000 gradient: red rises from left to right and green from top to bottom. At
    // x = 1599 red is 1599 * 255 / 1600 = 254, so the picture is never one flat colour.
    QImage background(1600, 1000, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, qRgb(x * 255 / 1600, y * 255 / 1000, 200));
    page.BackgroundPicture = background;
    page.figures = {textFigure(TFigureType::ftLabel, 30, 20, 0, 0, "Q0VQ"),
                    textFigure(TFigureType::ftSquare, 300, 20, 500, 90, "To radio\r\n[CALL]"),
                    textFigure(TFigureType::ftField, 30, 150, 500, 170,
                               "[QSO_DATE] [TIME_ON] [BAND] [MODE] [QSL]"),
                    textFigure(TFigureType::ftLabel, 30, 290, 0, 0, "Card [PAGENUM] of [PAGES]")};
    // Sets the sender's call and the address box larger than the 10-point default set by
    // textFigure.
    page.figures[0].FontSize = 28;
    page.figures[1].FontSize = 16;
    return page;
}

void LabelsToPdf(benchmark::State& state)
{
    // Each iteration writes all pages into the same file name in the temporary folder, replacing
    // the previous run's PDF. A failed write marks the run as an error and reports the sink's
    // message.
    const GeneratedCards cards(int(state.range(0)), 1);
    const PrintDocument doc = document(labelSheet(), cards);
    QTemporaryDir dir;
    const int pages = PrintPageCount(doc);
    for (auto _ : state) {
        PdfPageSink sink(dir.filePath("labels.pdf"), doc.page.PageWidthMM, doc.page.PageHeightMM);
        if (!PrintPages(doc, {0, pages - 1}, sink))
            state.SkipWithError(qPrintable(sink.errorString()));
    }
    // The counter is the label count, scaled by iterations and divided by time. For example, 1000
    // labels, 10 iterations and 2 seconds give 5000 labels/s.
    state.counters["labels/s"] = benchmark::Counter(double(cards.recordCount()),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LabelsToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void CardsToJpeg(benchmark::State& state)
{
    // Three QSOs per card, so every per-QSO column holds three lines.
    const GeneratedCards cards(int(state.range(0)), 3);
    const PrintDocument doc = document(qslCard(), cards);
    QTemporaryDir dir;
    for (auto _ : state) {
        QString error;
        // Writes one JPEG per page into the temporary folder; the page range covers every page of
        // the document.
        if (!SaveJpegPages(doc, {0, PrintPageCount(doc) - 1}, dir.path(), &error))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["cards/s"] = benchmark::Counter(double(cards.recordCount()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(CardsToJpeg)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same cards to PDF: the background picture is held once by the file, not once per page.
void CardsToPdf(benchmark::State& state)
{
    const GeneratedCards cards(int(state.range(0)), 3);
    const PrintDocument doc = document(qslCard(), cards);
    QTemporaryDir dir;
    const QString file = dir.filePath("cards.pdf");
    for (auto _ : state) {
        PdfPageSink sink(file, doc.page.PageWidthMM, doc.page.PageHeightMM);
        if (!PrintPages(doc, {0, PrintPageCount(doc) - 1}, sink))
            state.SkipWithError(qPrintable(sink.errorString()));
    }
    state.counters["cards/s"] = benchmark::Counter(double(cards.recordCount()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    // Reports the size of the PDF written by the last iteration, read once the loop has ended.
    state.counters["file bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(CardsToPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
