// The file filter of the designer's picture dialog (figure pictures and the page background).
#pragma once

#include <QString>

namespace vq {

// The filter in Qt's form ("Description (*.a *.b);;..."): "All" the offered picture files, then
// GIF, JPEG (twice each for .jpg and .jpeg), bitmaps, icons, enhanced metafiles and metafiles.
QString PictureDialogFilter();

} // namespace vq
