// A QSL card document for the preview's tests: one text of the card's call and page numbers.
#pragma once

#include "print/PrintComposition.h"
#include "render/FakeCards.h"
#include "support/FigureBuilder.h"

namespace vq::test {

// A QSL card page (140 x 90 mm unless told otherwise) with one text of the card's call and page
// numbers.
struct CardDocument
{
    explicit CardDocument(const QList<QByteArray>& calls,
                          const QString& formName = QStringLiteral("Other format"),
                          QSizeF sizeMM = QSizeF(140, 90))
    {
        for (const QByteArray& call : calls)
            cards.add(1, {{"CALL", call}});
        PageDocument page;
        ResetPage(page, PageType::QslCard, PageDefaults{});
        page.PageFormName = formName;
        page.PageWidthMM = sizeMM.width();
        page.PageHeightMM = sizeMM.height();
        TFigureObj text = figureAt(TFigureType::ftLabel, 40, 40, 300, 80);
        text.Text = "[CALL] [PAGENUM]/[PAGES]";
        text.FontName = "DejaVu Sans";
        text.FontSize = 12;
        page.figures << text;
        MacroContext macros;
        macros.cards = &cards;
        macros.replacePageMacros = true;
        document = MakePrintDocument(page, false, macros, 96);
    }

    FakeCards cards;
    PrintDocument document;
};

} // namespace vq::test
