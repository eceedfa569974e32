// Windows metafiles (EMF and WMF) turned into pictures. Rendering needs a GUI application for
// the fonts of metafile texts; without one both give a null image.
#pragma once

#include <QByteArray>
#include <QImage>

namespace vq {

// Renders an enhanced metafile at its own size; a null image when it cannot be read.
QImage RenderEmf(const QByteArray& emf);
// Renders a Windows metafile (with or without the placeable header) at its own size; a null
// image when it cannot be read.
QImage RenderWmf(const QByteArray& wmf);

} // namespace vq
