/*
 * Reads the primary screen's logical dots per inch through Qt and rounds each axis to the nearest
 * whole number.
 */
#include "ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace vq {

ScreenResolution primaryScreenResolution()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {int(std::lround(screen->logicalDotsPerInchX())),
            int(std::lround(screen->logicalDotsPerInchY()))};
}

} // namespace vq
