// Fuzz target: numbers, words, pieces, font texts and date masks read from arbitrary texts.
#include "utils/CodePage.h"
#include "utils/DateMask.h"
#include "utils/FontText.h"
#include "utils/NumberText.h"
#include "utils/Words.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Pieces put back together with the delimiter give the text (less one delimiter at the end), and
// the non-empty pieces are exactly the words.
void checkWords(const QString& text, const vq::CharSet& delims, QChar delimiter)
{
    const QStringList pieces = vq::SplitByChars(text, delims);
    QString joined = pieces.join(delimiter);
    if (text.endsWith(delimiter))
        joined += delimiter;
    check(joined == text);

    QStringList words;
    for (const QString& piece : pieces) {
        if (!piece.isEmpty())
            words << piece;
    }
    check(vq::WordCount(text, delims) == words.size());
    for (qsizetype n = 1; n <= words.size(); ++n) {
        check(vq::ExtractWord(n, text, delims) == words[n - 1]);
        check(text.mid(vq::WordPosition(n, text, delims) - 1).startsWith(words[n - 1]));
    }
    check(vq::ExtractWord(words.size() + 1, text, delims).isEmpty());

    qsizetype pos = 1;
    qsizetype count = 0;
    while (pos <= text.size()) {
        const qsizetype before = pos;
        vq::ExtractSubstr(text, pos, delims);
        check(pos > before);
        ++count;
    }
    check(count == pieces.size());
}

void checkFont(const QString& text)
{
    vq::FontInfo font;
    vq::TextToFont(text, font);
    // A font that was read writes a text that reads back to the same font (its name, a trimmed
    // field, holds no field separator).
    vq::FontInfo again;
    check(vq::TextToFont(vq::FontToText(font), again));
    check(again == font);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = vq::setCodePage(QStringLiteral("windows-1252"));
    (void)ready;
    const QString text =
        vq::fromCodePage(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));

    const std::optional<int> number = vq::parseInt(text);
    if (number)
        check(vq::parseInt(QString::number(*number)) == number);
    vq::TextToFloatDefault(text, 0);
    vq::YesNoToBool(text);

    checkWords(text, vq::CharSet(u","), QLatin1Char(','));
    checkFont(text);
    vq::FormatDateMask(text, QDateTime(QDate(2014, 3, 5), QTime(12, 0)));
    return 0;
}
