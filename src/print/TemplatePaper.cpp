/*
 * Builds the page layout a printer is asked for from the template's page size. It checks whether
 * the sheet a printer returns has that size, and words a translated warning when it does not.
 */
#include "TemplatePaper.h"

#include "config/TranslateText.h"
#include "model/PageDocument.h"
#include "print/PaperList.h"

#include <QPageSize>

#include <cmath>

namespace vq {
namespace {

constexpr double kSizeToleranceMM = 0.5;

QSizeF pageSizeMM(const PageDocument& page)
{
    return QSizeF(page.PageWidthMM, page.PageHeightMM);
}

} // namespace

QPageLayout TemplatePageLayout(const PageDocument& page)
{
    const bool landscape = page.PageWidthMM > page.PageHeightMM;
    // QPageSize takes portrait dimensions, so a 140 x 90 mm page is given as 90 x 140 with
    // landscape orientation.
    const QSizeF portrait = landscape ? pageSizeMM(page).transposed() : pageSizeMM(page);
    const QString name = page.PageFormName == kOtherFormat ? QString() : page.PageFormName;
    // FuzzyMatch lets a size close to a standard paper become that paper; kOtherFormat is passed
    // as no name, so the form name is not used for it.
    const QPageSize size(portrait, QPageSize::Millimeter, name, QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

bool HoldsTemplatePaper(const QPageLayout& layout, const PageDocument& page)
{
    const QSizeF sheet = layout.fullRect(QPageLayout::Millimeter).size();
    return std::abs(sheet.width() - page.PageWidthMM) <= kSizeToleranceMM &&
           std::abs(sheet.height() - page.PageHeightMM) <= kSizeToleranceMM;
}

QString PaperDiffersText(const QPageLayout& layout, const PageDocument& page)
{
    const QString sheet = layout.pageSize().name() + QStringLiteral(", ") +
                          PaperSizeText(layout.fullRect(QPageLayout::Millimeter).size());
    return TranslateText(QStringLiteral("Paper %1 is not the template's %2: the page is "
                                        "stretched over the sheet."))
        .arg(sheet, PaperSizeText(pageSizeMM(page)));
}

} // namespace vq
