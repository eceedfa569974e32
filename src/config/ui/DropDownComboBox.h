// A drop-down list that tells its owner before it drops down, so the items can be refreshed.
#pragma once

#include <QComboBox>

#include <functional>

namespace vq {

class DropDownComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // Called each time the list is about to drop down.
    void setDropDownHandler(std::function<void()> handler) { mDropDown = std::move(handler); }

    void showPopup() override;

private:
    std::function<void()> mDropDown;
};

} // namespace vq
