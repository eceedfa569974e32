// Windows metafiles (EMF and WMF) turned into pictures, by the metafile player in a process of
// its own (see MetafilePlayer.h).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vq {

// Renders an enhanced metafile at its own size; a null image when it cannot be read, with the
// reason in `error` when given.
QImage RenderEmf(const QByteArray& emf, QString* error = nullptr);
// Renders a Windows metafile (with or without the placeable header) at its own size; a null
// image when it cannot be read, with the reason in `error` when given.
QImage RenderWmf(const QByteArray& wmf, QString* error = nullptr);

} // namespace vq
