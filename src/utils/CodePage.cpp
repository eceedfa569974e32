/*
 * Converts between Unicode and an 8-bit code page through two lookup tables built once per code
 * page. The tables are published as a shared pointer guarded by a read/write lock. The default
 * code page is chosen lazily on first use, from VELLOQUART_CODEPAGE or the locale's language. Each
 * conversion keeps its own reference to the tables it started with, so a conversion already
 * running when setCodePage swaps the tables finishes with the old ones.
 */
#include "CodePage.h"

#include <QHash>
#include <QLocale>
#include <QReadWriteLock>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <memory>

namespace vq {
namespace {

// Both directions as tables, built once per code page: conversions run on hot paths
// (ADIF values, country data) and from several threads.
struct CodePageTables
{
    QString name;
    std::array<char16_t, 256> toUnicode{};
    // Each UTF-16 unit maps to the first byte that decodes to it.
    QHash<char16_t, char> fromUnicode;
};

std::shared_ptr<const CodePageTables> buildTables(const QString& name)
{
    // Stateless decoding lets each byte be decoded on its own.
    QStringDecoder decoder(name.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return nullptr;
    auto tables = std::make_shared<CodePageTables>();
    tables->name = name;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        QString decoded = decoder.decode(QByteArrayView(&c, 1));
        // Bytes the code page leaves undefined round-trip as the same code point, as on Windows.
        char16_t unit = decoded.size() == 1 ? decoded.at(0).unicode() : char16_t(byte);
        if (unit == 0xFFFD)
            unit = char16_t(byte);
        tables->toUnicode[byte] = unit;
        // When two bytes decode to the same unit, the lower byte is kept for encoding.
        if (!tables->fromUnicode.contains(unit))
            tables->fromUnicode.insert(unit, c);
    }
    return tables;
}

QString defaultCodePageName()
{
    const QByteArray fromEnv = qgetenv("VELLOQUART_CODEPAGE");
    // The variable is used only when Qt knows the name; otherwise the locale decides.
    if (!fromEnv.isEmpty()) {
        QStringDecoder probe(fromEnv.constData());
        if (probe.isValid())
            return QString::fromLatin1(fromEnv);
    }
    const int cp = windowsCodePageForLanguage(int(QLocale::system().language()));
    // E.g. the Russian language gives "windows-1251".
    return QStringLiteral("windows-%1").arg(cp);
}

QReadWriteLock gLock;
std::shared_ptr<const CodePageTables> gTables;

// The shared read lock serves the common case, where the tables already exist.
std::shared_ptr<const CodePageTables> currentTables()
{
    {
        QReadLocker reader(&gLock);
        if (gTables)
            return gTables;
    }
    QWriteLocker writer(&gLock);
    // Checked again under the write lock because another thread may have built the tables between
    // the two locks.
    if (!gTables) {
        gTables = buildTables(defaultCodePageName());
        if (!gTables)
            gTables = buildTables(QStringLiteral("windows-1252"));
    }
    return gTables;
}

} // namespace

// The int is cast back to QLocale::Language; any language not listed, such as English, gets 1252.
int windowsCodePageForLanguage(int language)
{
    switch (QLocale::Language(language)) {
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Serbian:
    case QLocale::Macedonian:
    case QLocale::Kazakh:
    case QLocale::Kyrgyz:
    case QLocale::Tatar:
    case QLocale::Mongolian:
        return 1251;
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian:
    case QLocale::Albanian:
    case QLocale::Bosnian:
        return 1250;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
        return 1254;
    case QLocale::Hebrew:
        return 1255;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
        return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    case QLocale::Thai:
        return 874;
    default:
        return 1252;
    }
}

QString codePageName()
{
    return currentTables()->name;
}

bool setCodePage(const QString& name)
{
    // The tables are built before the lock is taken, so a slow build does not block readers, and a
    // failed build leaves the current tables in place.
    auto tables = buildTables(name);
    if (!tables)
        return false;
    QWriteLocker writer(&gLock);
    gTables = std::move(tables);
    return true;
}

QString fromCodePage(QByteArrayView bytes)
{
    const auto tables = currentTables();
    // Each byte gives exactly one UTF-16 unit, so the output has the same length as the input.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = tables->toUnicode[uchar(bytes[i])];
    return text;
}

QByteArray toCodePage(QStringView text)
{
    const auto tables = currentTables();
    // The input length is an upper bound on the output; a surrogate pair produces one byte, so the
    // buffer is truncated afterwards.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i; // one character outside the code page: one "?"
        const auto found = tables->fromUnicode.constFind(unit);
        // After a pair, only the high surrogate is looked up; a lone surrogate is looked up by
        // itself.
        bytes[length++] = found != tables->fromUnicode.cend() ? *found : '?';
    }
    bytes.truncate(length);
    return bytes;
}

} // namespace vq
