// Metafiles are checked here and played by the metafile player in a process of its own.
#include "model/MetafilePicture.h"

#include "model/MetafileChecks.h"
#include "model/MetafilePlayer.h"

namespace vq {
namespace {

QImage checkedPlay(MetafileKind kind, const QByteArray& bytes, const QString& problem,
                   QString* error)
{
    // The checks refuse damaged files at once, without starting the player.
    if (problem.isEmpty())
        return PlayMetafile(kind, bytes, error);
    if (error)
        *error = problem;
    return QImage();
}

} // namespace

QImage RenderEmf(const QByteArray& emf, QString* error)
{
    return checkedPlay(MetafileKind::Emf, emf, EmfProblem(emf), error);
}

QImage RenderWmf(const QByteArray& wmf, QString* error)
{
    return checkedPlay(MetafileKind::Wmf, wmf, WmfProblem(wmf), error);
}

} // namespace vq
