// File names of saved page images: "PageN.jpg" for sheets, the card's call for QSL cards.
#pragma once

#include <QSet>
#include <QString>

namespace vq {

// "Page" + (pageIndex + 1) + ".jpg".
QString SheetImageName(int pageIndex);

// Names the images of QSL cards after their calls, never twice in one run.
class CardImageNames
{
public:
    // `call` + ".jpg", where every character that is not allowed or not safe in a file name
    // (path separators, ":", "*", "?", quotes, "<", ">", "|", control characters, a leading
    // ".") becomes "_". A name already given in this run gets "_2", "_3" ... before ".jpg", so
    // the images of two cards of one station never overwrite each other.
    QString next(const QString& call);

private:
    QSet<QString> mUsed;
};

} // namespace vq
