// Replacing the bracketed macros of figure texts by the values of a card, the sample QSO or the
// page numbers.
#pragma once

#include "config/Settings.h"
#include "render/CardSource.h"

#include <QByteArray>
#include <QString>

namespace vq {

// The designer's sample QSO; texts in the 8-bit code page.
struct SampleQso
{
    QByteArray call;
    QByteArray date; // empty until a known date format was set
    QByteArray time;
    QByteArray frequency; // empty until a known frequency format was set
    QByteArray band;
    QByteArray mode;
    QByteArray via;
    QByteArray operatorCall;
    QByteArray report;
    QByteArray qslWord;
    QByteArray note;

    friend bool operator==(const SampleQso&, const SampleQso&) = default;
};

// Fills `sample` from the settings. A date or frequency format other than 0, 1 or 2 leaves the
// sample's date or frequency as it was.
void SetSampleQso(SampleQso& sample, const SampleQsoSettings& settings, int dateFormat,
                  int freqFormat);

// What expansion reads besides the text: the cards, the sample QSO and the run's state.
struct MacroContext
{
    const CardSource* cards = nullptr; // none: card macros stay as written
    bool UseQsoTemplate = false;       // sample values for texts drawn without a card
    SampleQso sample;
    QByteArray AdifProgramId;       // PROGRAMID of the last converted log
    QByteArray AdifProgramVersion;  // PROGRAMVERSION of the last converted log
    QByteArray programVersionText;  // this program's version text
    bool replacePageMacros = false; // "[PAGENUM]" and "[PAGES]" (as in the preview)

    // Equal contexts expand alike while the cards they point to stay the same.
    friend bool operator==(const MacroContext&, const MacroContext&) = default;
};

// The most an expansion lets a text grow to, in bytes: far beyond any real card, small enough
// that values written as macros of each other cannot multiply a text without bound. The result
// of a longer text is cut there (a text that is longer already never grows).
inline constexpr qsizetype kMaxExpandedText = 64 * 1024;

// The context of the settings' sample QSO and this program's version, without cards.
MacroContext MacroContextFromSettings(const Settings& settings);

// One line of text (or a group field's text) for row `row` of card `qsoIndex` (-1 for none);
// `card` is that card's record when the caller has it already, else it is read from the
// context's cards. Every macro is matched case-sensitively and replaced everywhere, each step
// working on the result of the one before.
QByteArray ExpandMacros(const QByteArray& text, int row, int qsoIndex, int pageIndex,
                        int lastPageIndex, const MacroContext& context,
                        const CardRecord* card = nullptr);

// The card step of ExpandMacros alone: the text unchanged when it is empty, holds no "[" or
// there is no card.
QByteArray ExpandQsoMacros(const QByteArray& text, const CardRecord* card, const CardFields& fields,
                           int row);

} // namespace vq
