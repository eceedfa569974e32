// Drawing QR code figures: a Square, Label or Group Field whose text is a QR code text draws the
// code instead of the text (a Group Field on a log page: a code per log row).
#pragma once

#include "model/Figure.h"
#include "render/GdiCanvas.h"
#include "render/QrCodeText.h"

#include <QRect>

#include <optional>
#include <stdexcept>

namespace vq {

// Modules of light margin around a code, which readers need to find it.
inline constexpr int kQrQuietZone = 4;

// Thrown while a page is printed when a QR code's content is too long for any QR code, so that
// the page fails instead of printing a card without its code.
class QrTextTooLong : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a QR code figure needs from the drawing it is part of.
struct QrFigureContext
{
    int qsoCount = 1; // the card's QSOs; 1 without a card
    QrLineExpander expand;
    // Set by print jobs: the card's call (empty for the template itself), named when its code
    // cannot be drawn. Unset on screen, where a code that is too long shows the mark "QR text too
    // long" instead.
    std::optional<QString> printedCard;
};

// Whether `figure` is drawn as a QR code: a Square, Label or Group Field with a QR code text.
bool IsQrCodeFigure(const TFigureObj& figure);

// Draws the code of a QR code figure, its content expanded for the card, as the largest square
// that fits `box` (centred in it) with a light quiet zone and dark modules as exact rectangles;
// returns false, drawing nothing, for any other figure. Throws QrTextTooLong for a content too
// long when printing. An empty content draws nothing.
bool DrawQrCodeFigure(GdiCanvas& canvas, const TFigureObj& figure, const QRect& box,
                      const QrFigureContext& context);

} // namespace vq
