// The window flags of the designer's tool windows: on top of their owner, a title and a close
// button (the system menu), nothing else.
#pragma once

#include <Qt>

namespace vq {

inline constexpr Qt::WindowFlags kToolWindowFlags = Qt::Tool | Qt::CustomizeWindowHint |
                                                    Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                    Qt::WindowCloseButtonHint;

} // namespace vq
