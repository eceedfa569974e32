// The selection options of print and cards: which QSOs of the log go onto cards.
#pragma once

#include "qso/QsoSelection.h"

#include <QString>

namespace vq::cli {

// Takes --qsl-sent LIST, --via LIST, --no-electronic, --from DATE, --to DATE, --band LIST,
// --mode LIST and --station-call CALL out of `args` into `selection`; the other arguments stay in
// their order. False after a usage message naming the bad value.
bool takeSelectionOptions(QStringList& args, QsoSelection& selection);

} // namespace vq::cli
