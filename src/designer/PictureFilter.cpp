// The picture dialog's filter.
#include "designer/PictureFilter.h"

namespace vq {

QString PictureDialogFilter()
{
    // Qt splits the groups at ";;". The first group combines the patterns of all later ones, and
    // the duplicated JPEG groups are kept as written.
    return QStringLiteral(
        "All (*.gif *.jpg *.jpeg *.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;"
        "CompuServe GIF Image (*.gif);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
        "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;"
        "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)");
}

} // namespace vq
