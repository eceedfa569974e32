// Metafiles drawn through their libraries: EMF by libemf2svg and WMF by libwmf, both into SVG,
// and the SVG into a picture. Only the metafile player calls these, in a process of its own.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vq {

// The picture of an enhanced metafile at its own size; a null image with `reason` when the
// library cannot read it or the picture would be too large.
QImage DrawEmf(const QByteArray& emf, QString& reason);

// The picture of a Windows metafile at its own size; a null image with `reason` when the
// library cannot play it or the picture would be too large.
QImage DrawWmf(const QByteArray& wmf, QString& reason);

} // namespace vq
