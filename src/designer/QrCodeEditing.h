// What the editor and the figure menu do for QR code figures: the list entries after the macros,
// the error level chosen in the editor, and a figure made into a QR code.
#pragma once

#include "model/Figure.h"
#include "render/QrCodeText.h"

#include <QStringList>

#include <optional>

namespace vq {

// The entry of the editor's list that puts the ready QR content (sender, via, receiver, a line
// per QSO) in place of the text; shown translated.
inline const QString kQrPresetEntry = QStringLiteral("QR code for bureau sorting (proposal)");

// The entries the editor's list has after the macros: [QRCODE], the macros of QR contents, and
// the ready content.
const QStringList& EditorQrEntries();

// The text box's text after `entry` of the list was chosen: the ready content replaces the text;
// [QRCODE] goes in front of a text that is no QR code yet (on a line of its own); any other
// macro is appended at the end.
QString TextAfterListEntry(const QString& text, const QString& entry);

// The error level of a QR code text; nothing for another text.
std::optional<QrErrorLevel> QrLevelOfText(const QString& text);
// The QR code text with its prefix for `level`.
QString TextWithQrLevel(const QString& text, QrErrorLevel level);

// Whether the figure menu's "QR code" can make `figure` a QR code: a Square, a Label or a Group
// Field (whose code a log page draws per row).
bool CanHoldQrCode(const TFigureObj& figure);
// The figure as a QR code: a text that is no QR code yet becomes the ready content. Returns
// whether the figure changed.
bool StartQrCodeFigure(TFigureObj& figure);

} // namespace vq
