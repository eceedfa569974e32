// Label sheets used for QSL cards that the installed catalogue lacks.
#pragma once

#include "print/labels/LabelProduct.h"

namespace vq {

// The built-in products: A4 sheets whose labels span the sheet's width and lie centred down it.
QList<LabelProduct> BuiltInLabelProducts();

} // namespace vq
