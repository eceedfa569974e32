// Playing metafiles in a process of their own: the program that runs the metafile libraries, and
// how the program reaches it. A crash, hang or runaway allocation inside a library then costs a
// refusal, not the program.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vq {

enum class MetafileKind : quint8 { Emf = 0, Wmf = 1 };

// The player program's file name, and the argument that names each kind.
inline constexpr char kMetafilePlayerName[] = "velloquart-metafile";
QString MetafileKindArgument(MetafileKind kind);

// How long the player may take, and how much memory it may map.
inline constexpr int kMetafileTimeLimitMs = 5000;
inline constexpr qint64 kMetafileMemoryLimit = qint64(1) << 30;
// The player's exit status when it runs out of memory.
inline constexpr int kMetafileOutOfMemory = 3;

// The player for a program in `programFolder`: beside it (the build tree) or in
// ../libexec/velloquart (an installed program); empty when it is in neither.
QString MetafilePlayerPath(const QString& programFolder);

// Plays `bytes` in the player and returns the picture at the metafile's own size. A null image
// when the player refuses the metafile, runs out of time or memory, stops or cannot be started,
// with the reason in `error` when given. Blocks for at most kMetafileTimeLimitMs and a moment.
QImage PlayMetafile(MetafileKind kind, const QByteArray& bytes, QString* error = nullptr);

} // namespace vq
