// The start label: the cell of the first sheet where printing from a log begins.
#pragma once

#include <QStringView>

namespace vq {

// The zero-based StartLabel for the start-label field's text on a sheet of `labels` cells: the
// typed number brought within 1 to `labels`, where a text that is not a number counts as 1.
int StartLabelFromText(QStringView text, int labels);

} // namespace vq
