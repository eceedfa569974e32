#include "QrCodeDrawing.h"

#include "config/TranslateText.h"
#include "render/QrCodeMatrix.h"

#include <QPainterPath>

#include <algorithm>

namespace vq {
namespace {

// The dark modules of `matrix` as one path, a rectangle per run of dark modules in a row, the
// first module's corner at `origin`, each module `module` pixels across.
QPainterPath darkModules(const QrCodeMatrix& matrix, QPointF origin, qreal module)
{
    QPainterPath path;
    for (int y = 0; y < matrix.size; ++y) {
        for (int x = 0; x < matrix.size;) {
            if (!matrix.dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < matrix.size && matrix.dark(x, y))
                ++x;
            path.addRect(QRectF(origin.x() + start * module, origin.y() + y * module,
                                (x - start) * module, module));
        }
    }
    return path;
}

// Why a code cannot be drawn, naming the card of `call` when there is one.
QString tooLongText(const QString& call)
{
    if (call.isEmpty())
        return TranslateText(QStringLiteral("QR text too long"));
    return TranslateText(QStringLiteral("QR text too long on the card of %1")).arg(call);
}

// The sign of a code that cannot be drawn: a red frame with the reason inside.
void drawTooLongMark(GdiCanvas& canvas, const QRect& box)
{
    canvas.setBrush(Qt::white, true);
    canvas.setPen(Qt::red, 1, TLineStyle::lsLine);
    canvas.rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    canvas.drawText(tooLongText(QString()), box.left(), box.top(), box.right(), box.bottom(),
                    THAlign::haCentre, TVAlign::vaCentre);
}

void drawMatrix(GdiCanvas& canvas, const QrCodeMatrix& matrix, const QRect& box)
{
    const qreal side = std::min(box.width(), box.height());
    const qreal module = side / (matrix.size + 2 * kQrQuietZone);
    const QPointF corner(box.left() + (box.width() - side) / 2,
                         box.top() + (box.height() - side) / 2);
    QPainterPath quiet;
    quiet.addRect(QRectF(corner, QSizeF(side, side)));
    canvas.fillPath(quiet, Qt::white);
    const QPointF origin = corner + QPointF(kQrQuietZone * module, kQrQuietZone * module);
    canvas.fillPath(darkModules(matrix, origin, module), Qt::black);
}

} // namespace

bool IsQrCodeFigure(const TFigureObj& figure)
{
    return (figure.FType == TFigureType::ftSquare || figure.FType == TFigureType::ftLabel ||
            figure.FType == TFigureType::ftField) &&
           ParseQrCodeText(figure.Text).has_value();
}

bool DrawQrCodeFigure(GdiCanvas& canvas, const TFigureObj& figure, const QRect& box,
                      const QrFigureContext& context)
{
    if (!IsQrCodeFigure(figure))
        return false;
    const QrCodeText code = *ParseQrCodeText(figure.Text);
    const QString content = ExpandQrCodeContent(code.body, context.qsoCount, context.expand);
    if (content.isEmpty() || box.width() < 1 || box.height() < 1)
        return true;
    const std::optional<QrCodeMatrix> matrix = EncodeQrCode(content, code.level);
    if (matrix) {
        drawMatrix(canvas, *matrix, box);
        return true;
    }
    if (context.printedCard)
        throw QrTextTooLong(tooLongText(*context.printedCard).toStdString());
    drawTooLongMark(canvas, box);
    return true;
}

} // namespace vq
