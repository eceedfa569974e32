/*
 * Turns the printer's paper list into the page setup's choices and maps between choice indexes,
 * form names and sizes. TPaperNameSizeInfo sizes are divided by ten to give millimetres. The list
 * is the papers in order followed by kOtherFormat, so index papers.size() stands for a typed size
 * in FindPaperIndex, InitialPaperIndex and PageFormNameFor alike.
 */
#include "PaperList.h"

#include "model/PageGeometry.h"

#include <QLocale>

#include <cmath>

namespace vq {
namespace {

QString millimetres(double mm)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounding to tenths and then using 'g' with 15 digits drops trailing zeros: 210.0 gives
    // "210", 215.9 stays "215.9" and 99.96 gives "100"; with no group separator, 1189 never gets a
    // thousands separator.
    return locale.toString(std::round(mm * 10) / 10, 'g', 15);
}

} // namespace

QString PaperChoiceText(const TPaperNameSizeInfo& paper)
{
    return paper.FormName + QStringLiteral(", ") +
           PaperSizeText(QSizeF(paper.Width / 10.0, paper.Height / 10.0));
}

QString PaperSizeText(QSizeF mm)
{
    return millimetres(mm.width()) + QStringLiteral(" x ") + millimetres(mm.height()) +
           QStringLiteral(" mm");
}

QStringList PaperChoices(const QList<TPaperNameSizeInfo>& papers)
{
    QStringList choices;
    for (const TPaperNameSizeInfo& paper : papers)
        choices << PaperChoiceText(paper);
    choices << kOtherFormat;
    return choices;
}

int FindPaperIndex(const QList<TPaperNameSizeInfo>& papers, const QString& name)
{
    // Checked before the list, so even a paper literally named "Other format" maps to the
    // typed-size choice.
    if (name == kOtherFormat)
        return int(papers.size());
    for (qsizetype i = 0; i < papers.size(); ++i) {
        if (papers[i].FormName == name)
            return int(i);
    }
    return -1;
}

int InitialPaperIndex(const QList<TPaperNameSizeInfo>& papers, const QString& pageFormName)
{
    const int index = FindPaperIndex(papers, pageFormName);
    // An unknown name (-1) falls to the typed-size choice, index papers.size().
    return index < 0 ? int(papers.size()) : index;
}

QString PageFormNameFor(const QList<TPaperNameSizeInfo>& papers, int index)
{
    if (index < 0 || index >= papers.size())
        return kOtherFormat;
    // Names longer than kPageFormNameLength are cut, so two long names may share a prefix.
    return papers[index].FormName.left(kPageFormNameLength);
}

QSizeF PaperSizeMM(const TPaperNameSizeInfo& paper, bool landscape)
{
    const QSizeF portrait(paper.Width / 10.0, paper.Height / 10.0);
    return landscape ? portrait.transposed() : portrait;
}

double MinimalMarginMM(qint32 offsetDots, qint32 dotsPerInch)
{
    if (dotsPerInch <= 0)
        return 0;
    // Dots over dots per inch give inches, then kMMPerInch converts to millimetres; for example,
    // 50 dots at 300 dpi is one sixth of an inch.
    return static_cast<double>(offsetDots / static_cast<long double>(dotsPerInch) * kMMPerInch);
}

QString MinimalMarginText(double mm)
{
    // Fixed point with one decimal: 4.233 gives "4.2".
    return QLocale().toString(mm, 'f', 1);
}

} // namespace vq
