// Checks that keep damaged or hostile metafiles away from the metafile libraries: the libraries
// trust the header's offsets, every record's length and the counts inside records.
#pragma once

#include <QByteArray>
#include <QString>

namespace vq {

// Why an enhanced metafile must not be played; empty when its header and records hold together.
QString EmfProblem(const QByteArray& emf);

// Why a Windows metafile (with or without the placeable header) must not be played; empty when
// its header and records hold together.
QString WmfProblem(const QByteArray& wmf);

} // namespace vq
