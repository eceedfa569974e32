/*
 * Turns the start-label field's text into a zero-based cell number, clamped to the sheet.
 */
#include "StartLabel.h"

#include "utils/NumberText.h"

#include <algorithm>

namespace vq {

int StartLabelFromText(QStringView text, int labels)
{
    const int value = parseInt(text.trimmed()).value_or(1);
    return std::clamp(value, 1, std::max(1, labels)) - 1;
}

} // namespace vq
