// A canvas target for tests that keeps the texts drawn and counts the other calls.
#pragma once

#include "render/CanvasTarget.h"

#include <QList>
#include <QPoint>

namespace vq::test {

// Records each drawText call with its baseline in call order, and the target rectangle of each
// drawImage. It counts drawLine and fillRect calls and ignores the rest.
class CallCollector : public CanvasTarget
{
public:
    struct Text
    {
        QString text;
        QPoint baseline;
    };

    void drawLine(QPoint, QPoint, const QPen&) override { ++lines; }
    void fillRect(const QRect&, const QColor&) override { ++fills; }
    void drawRoundedRect(const QRect&, qreal, qreal, const QPen&, const QBrush&) override {}
    void drawRect(const QRect&, const QPen&, const QBrush&) override {}
    void drawText(QPoint baseline, const QFont&, const QColor&, const QString& text) override
    {
        texts.append({text, baseline});
    }
    void drawImage(const QRect& target, const QImage&) override { images.append(target); }
    void combineAnd(const QImage&) override {}

    // Where `text` was drawn; (-1, -1) when it was not.
    QPoint baselineOf(const QString& text) const
    {
        for (const Text& t : texts)
            if (t.text == text)
                return t.baseline;
        return QPoint(-1, -1);
    }
    QStringList drawnTexts() const
    {
        QStringList result;
        for (const Text& t : texts)
            result << t.text;
        return result;
    }

    QList<Text> texts;
    QList<QRect> images;
    int lines = 0;
    int fills = 0;
};

} // namespace vq::test
