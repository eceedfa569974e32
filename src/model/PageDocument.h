// The page of a template: its kind, page settings, background picture and figures.
#pragma once

#include "model/Figure.h"

#include <QImage>
#include <QString>

namespace vq {

// The kind of page, as the template file stores it.
enum class PageType : qint32 {
    QslCard = 1, // one card per printed page
    Labels = 2,  // a sheet of equal labels
    Log = 3,     // a fixed number of log rows per page
};

// Whether `value` names a page type.
bool IsPageType(qint32 value);

// Grid units of the designer's grid unit box.
inline constexpr qint32 kGridUnitMm = 0;
inline constexpr qint32 kGridUnitPixels = 1;

// Values a reset takes from outside the page: the settings and the designer's grid boxes.
struct PageDefaults
{
    qint32 QSOCountOnQSL = 1;
    qint32 QSOCountOnPaper = 30;
    qint32 PointsBetweenQSO = 0;
    qint32 GridStep = 3;
    qint32 GridUnit = kGridUnitMm;
};

// Lengths in millimetres, `PointsBetweenQSO` in page pixels at scale 1. `PageFormName` is at
// most 50 characters of the 8-bit code page.
struct PageDocument
{
    PageType pageType = PageType::QslCard;
    QString PageFormName = QStringLiteral("A4");
    quint8 PageOrientation = 0; // 0 portrait, 1 landscape
    double PageWidthMM = 210;
    double PageHeightMM = 297;
    double MarginLeftMM = 10;
    double MarginTopMM = 10;
    double MarginRightMM = 10;
    double MarginBottomMM = 5;
    qint32 QSOCountOnQSL = 1;    // QSO lines per card and per label
    qint32 QSOCountOnPaper = 30; // QSO lines per log page
    qint32 PointsBetweenQSO = 0;
    qint32 GridStep = 3;           // value of the designer's grid step box
    qint32 GridUnit = kGridUnitMm; // index of the designer's grid unit box
    QImage BackgroundPicture;      // painted under a card or log page; null for none
    double LabelLeftMarginMM = 10;
    double LabelTopMarginMM = 10;
    double LabelHorzStepMM = 95;
    double LabelVertStepMM = 30;
    double LabelWidthMM = 95;
    double LabelHeightMM = 30;
    qint32 LabelColumns = 2;
    qint32 LabelRows = 5;
    TFigureArray figures;

    friend bool operator==(const PageDocument&, const PageDocument&) = default;
};

// Starts a new page of `type` as the New commands do: every page setting back to its default
// (the orientation and the grid boxes keep their values), the counts from `defaults`, no
// background picture and no figures. A log page sets QSOCountOnQSL to 1.
void ResetPage(PageDocument& page, PageType type, const PageDefaults& defaults);

} // namespace vq
