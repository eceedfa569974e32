// Reading and writing template files ("vqt"): formats 4 to 7 read, format 7 written.
#pragma once

#include "model/PageDocument.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace vq {

inline constexpr int kTemplateWriteFormat = 7;

// What a read found out besides the page itself.
struct TemplateReadInfo
{
    int format = 0;            // version of the signature; 0 when it was not recognised
    qint32 storedDpi = 0;      // the writer's resolution; -1 for formats 4 and 5
    qint32 storedQsoCount = 0; // the shared QSO count slot as read
    int selectedIndex = -1;    // last figure read with Selected set; -1 if none or after an error
    QString errorString;       // the message shown for a failure; empty after success
    // Pictures the budget refused, each as "where: why" ("Figures[2].BkgPicture: ..."); the
    // page holds no picture in their place.
    QStringList picturesLeftOut;
};

// Reads a template from the start of `device` into `page`, rescaling the figures of formats
// 6 and 7 from the stored resolution to `screenDpi`. A kind of 1 to 3 first resets the page
// with `defaults`. Failures are shown through MSG: an unknown signature ("Unknown format!")
// leaves the page untouched; any later error ("Error load from file!") empties the figures and
// keeps the settings read so far. Returns false after an error, with the message also in the
// info's errorString. No length in the file is trusted beyond the bytes that remain. Pictures are
// counted against a PictureBudget before they are decoded: those that do not fit are left out,
// the rest of the page loads, and one MSG lists what was left out.
bool LoadFromStream(QIODevice& device, PageDocument& page, int screenDpi,
                    const PageDefaults& defaults, TemplateReadInfo* info = nullptr);

// Writes `page` in format 7 at the device's position with `screenDpi` as the stored resolution.
// Returns false when the device refuses the bytes.
bool SaveToStream(QIODevice& device, const PageDocument& page, int screenDpi);

// The picture block: an 8-byte size, then the BMP file image.
QByteArray PictureBlock(const QImage& picture);

} // namespace vq
