// The modules of a QR code, encoded by libqrencode.
#pragma once

#include "render/QrCodeText.h"

#include <QBitArray>

#include <optional>

namespace vq {

// A square of modules, `size` across, row by row; true is dark. No quiet zone.
struct QrCodeMatrix
{
    int size = 0;
    QBitArray modules;

    bool dark(int x, int y) const { return modules.testBit(y * size + x); }
};

// `content` as UTF-8 bytes in the smallest QR code that holds them at `level`; nothing when it
// is too long for the largest one (version 40).
std::optional<QrCodeMatrix> EncodeQrCode(const QString& content, QrErrorLevel level);

} // namespace vq
