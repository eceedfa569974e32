// A template as a JSON object and back, keyed by the names of the page settings and figure fields.
#pragma once

#include "model/TemplateFile.h"

#include <QIODevice>
#include <QJsonObject>
#include <QString>

namespace vq {

// The page as read: `info` gives the format, the stored resolution and the QSO count slot as the
// file held them. Texts are Unicode; a picture is null or {Width, Height, BitCount, Bmp} with the
// BMP file image in base64.
QJsonObject TemplateToJson(const PageDocument& page, const TemplateReadInfo& info);

// Writes the indented JSON text of TemplateToJson to `out`, encoding one picture at a time so
// that the text of all pictures is never held at once. Returns false when `out` refuses bytes.
bool WriteTemplateJson(QIODevice& out, const PageDocument& page, const TemplateReadInfo& info);

// Fills `page` from an object of the form TemplateToJson gives. Keys that are missing keep the
// defaults of a new page; "Format" and "ScreenDpiWidth" are not read (a written file always has
// the writer's own). Returns false with `error` naming the offending key when a value has the
// wrong type or range or a picture cannot be decoded.
bool TemplateFromJson(const QJsonObject& json, PageDocument& page, QString* error);

} // namespace vq
