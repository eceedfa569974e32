// A mask of the pattern language compiled once and matched against many texts.
#pragma once

#include "utils/MaskCompiler.h"

#include <QString>

#include <span>
#include <variant>

namespace vq {

// Match flags (may be combined).
inline constexpr int kScanPrefix = 1;       // the text may go on after the mask is used up
inline constexpr int kScanPartial = 2;      // the text may end before the mask is used up
inline constexpr int kScanStarCaptures = 4; // every "*" stores the text it absorbed

// One variable a capture is stored into. %c fills a QChar; %d and %D a qint32; %l and %L a qint64;
// %f a double; %s, %w, %y and a capturing "*" a QString. A slot of another type, or a null
// pointer, is left unchanged (the capture still uses up the slot).
using ScanValue = std::variant<QChar*, qint32*, qint64*, double*, QString*>;

// Contract:
// - Construction compiles the mask; an empty or invalid mask gives an object that never matches.
// - match() returns the number of characters of `text` the match consumed (the whole length when
//   the mask ends with "*"), or 0 for no match, an empty text or an invalid mask.
// - Captures go to `values` in mask order, one slot per capturing item, while slots remain; the
//   rest are dropped. They are written as the match proceeds, so after a failed match the slots
//   hold what was read before the failure. A star that backtracks rewinds the slot counter, so
//   later captures overwrite what a failed attempt stored.
// - A captured number that cannot be converted (a lone "-" or decimal separator, a value outside
//   the 32-bit range) is reported through MSG with the caption "ScanStringZk error!" and the
//   match returns 0. Numbers are converted only when there is a slot for them. (From a worker
//   thread, MSG waits until the main thread has shown the box.)
// - Matching allocates only to convert and store captures, and never modifies the object: one
//   compiled mask may be matched from several threads at once.
// - Cost: one pass over the text for a mask without "*". Each character a star absorbs retries
//   the rest of the mask once (again at most one pass), and an earlier star is never revisited,
//   so the worst case is quadratic in the text length, never exponential.
class CompiledMask
{
public:
    CompiledMask() = default;
    explicit CompiledMask(const QString& mask);

    bool isValid() const { return mValid; }
    const QString& mask() const { return mMask; }

    // `decimalSeparator` is the character %f accepts as decimal point in the text.
    int match(QStringView text, std::span<const ScanValue> values = {}, int flags = 0,
              QChar decimalSeparator = u'.') const;

private:
    QString mMask;
    MaskProgram mProgram;
    bool mValid = false;
};

} // namespace vq
