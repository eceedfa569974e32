// Reads an ADX log into prepared QSOs, as the tagged form's reader does.
#pragma once

#include "qso/AdifReadLog.h"

#include <QByteArrayView>

#include <atomic>

namespace vq {

class QsoPreparation;

// The QSOs of the records read before any failure; their record offsets are the line of each
// record. `progress` gets the count of QSOs read.
AdifReadLog readAdxLog(QByteArrayView xml, QsoPreparation& preparation, std::atomic<int>& progress);

} // namespace vq
