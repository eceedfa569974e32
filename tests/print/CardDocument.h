// A QSL card document for the preview's tests: one text of the card's call and page numbers.
#pragma once

#include "print/PrintComposition.h"
#include "render/FakeCards.h"
#include "support/FigureBuilder.h"

namespace vq::test {

// A QSL card page of 140 x 90 mm with one text of the card's call and page numbers.
struct CardDocument
{
    explicit CardDocument(const QList<QByteArray>& calls)
    {
        for (const QByteArray& call : calls)
            cards.add(1, {{"CALL", call}});
        PageDocument page;
        ResetPage(page, PageType::QslCard, PageDefaults{});
        page.PageWidthMM = 140;
        page.PageHeightMM = 90;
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
