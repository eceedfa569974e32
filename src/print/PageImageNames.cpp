/*
 * Makes image file names ending in ".jpg": sheet pages are numbered from one, and card calls have
 * unsafe characters replaced and are made unique against every name this CardImageNames object has
 * already handed out.
 */
#include "PageImageNames.h"

namespace vq {
namespace {

const QString kExtension = QStringLiteral(".jpg");

bool isUnsafe(QChar c)
{
    static const QString kUnsafe = QStringLiteral("/\\:*?\"<>|");
    // Control characters below 0x20 and DEL count as unsafe, along with the listed separators and
    // wildcards.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || kUnsafe.contains(c);
}

QString safeStem(const QString& call)
{
    QString stem = call;
    for (QChar& c : stem) {
        if (isUnsafe(c))
            c = QLatin1Char('_');
    }
    // A leading dot would hide the file (or, alone, name a folder); an empty call names nothing.
    if (stem.isEmpty())
        stem = QStringLiteral("_");
    else if (stem.startsWith(QLatin1Char('.')))
        stem[0] = QLatin1Char('_');
    return stem;
}

} // namespace

QString SheetImageName(int pageIndex)
{
    // The index is zero-based: 0 gives "Page1.jpg".
    return QStringLiteral("Page") + QString::number(pageIndex + 1) + kExtension;
}

QString CardImageNames::next(const QString& call)
{
    const QString stem = safeStem(call);
    QString name = stem + kExtension;
    // For example, a second "K1ABC" gives "K1ABC_2.jpg" and a third gives "K1ABC_3.jpg"; names are
    // compared exactly, so case matters.
    for (int n = 2; mUsed.contains(name); ++n)
        name = stem + QLatin1Char('_') + QString::number(n) + kExtension;
    mUsed.insert(name);
    return name;
}

} // namespace vq
