// The page setup's paper choices and the values it derives from a printer.
#pragma once

#include "model/PrinterInformation.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace vq {

// The last paper choice: a size typed by the user.
inline const QString kOtherFormat = QStringLiteral("Other format");
// PageFormName holds at most this many characters.
inline constexpr int kPageFormNameLength = 50;

// The choice's text: FormName + ", " + width + " x " + height + " mm", sizes in millimetres in
// the shortest decimal form with the locale's separator ("A4, 210 x 297 mm").
QString PaperChoiceText(const TPaperNameSizeInfo& paper);
// The size part of it: "210 x 297 mm" (rounded to tenths of millimetres).
QString PaperSizeText(QSizeF mm);
// The texts of every paper in list order, then "Other format".
QStringList PaperChoices(const QList<TPaperNameSizeInfo>& papers);

// The list index of `name`: the first paper whose FormName equals it exactly; the list's length
// for "Other format"; -1 when no paper has that name.
int FindPaperIndex(const QList<TPaperNameSizeInfo>& papers, const QString& name);

// The choice a page opens with: its own paper, else "Other format" (the page keeps its own
// size rather than taking the first paper's).
int InitialPaperIndex(const QList<TPaperNameSizeInfo>& papers, const QString& pageFormName);

// PageFormName for choice `index`: "Other format" past the last paper, else the paper's
// FormName cut to 50 characters.
QString PageFormNameFor(const QList<TPaperNameSizeInfo>& papers, int index);

// The page size in millimetres a paper gives, swapped for landscape.
QSizeF PaperSizeMM(const TPaperNameSizeInfo& paper, bool landscape);

// The printer's unprintable border on one side in millimetres: offset / resolution x 25.412;
// 0 when the resolution is unknown.
double MinimalMarginMM(qint32 offsetDots, qint32 dotsPerInch);
// The "Minimal" field's text: fixed point with one decimal ("4.2").
QString MinimalMarginText(double mm);

} // namespace vq
