/*
 * Runs the owner's handler, if set, before the list opens.
 */
#include "config/ui/DropDownComboBox.h"

namespace vq {

void DropDownComboBox::showPopup()
{
    if (mDropDown)
        mDropDown();
    QComboBox::showPopup();
}

} // namespace vq
