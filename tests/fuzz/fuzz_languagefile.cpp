// Fuzz target: decoding a language file's bytes, sorting its entries and looking texts up in it.
#include "config/LanguageTexts.h"
#include "config/LookupTranslation.h"
#include "utils/CodePage.h"

#include <cstdint>
#include <cstdlib>

namespace {

// An entry whose source text is already a lookup key (trimmed, without "&") must be found by
// it; texts made from the input's own lines must look up without failing.
void checkLookups(const vq::LanguageTexts& texts)
{
    for (const vq::LanguageEntry& entry : texts.entries()) {
        const QString key = vq::translationKey(entry.source);
        if (!key.isEmpty() && key == entry.source && !vq::findTranslation(texts, key))
            std::abort();
        vq::LookupTranslation(texts, entry.translation);
        vq::LookupTranslation(texts, entry.source + QStringLiteral("..."));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = vq::setCodePage(QStringLiteral("windows-1251"));
    (void)ready;
    const vq::LanguageTexts texts = vq::LanguageTexts::fromBytes(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    checkLookups(texts);
    return 0;
}
