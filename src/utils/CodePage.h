// The system's 8-bit code page and the conversions between it and Unicode.
#pragma once

#include <QByteArray>
#include <QString>

namespace vq {

// Name of the 8-bit code page in force (e.g. "windows-1251"): VELLOQUART_CODEPAGE when set and
// known, else chosen from the locale's language as Windows chooses its ANSI code page.
QString codePageName();

// Selects the code page by name for the rest of the run (tests; the environment variable is read
// only once). Returns false and changes nothing when the name is unknown.
bool setCodePage(const QString& name);

// 8-bit text in the code page to Unicode; every byte maps to exactly one character.
QString fromCodePage(QByteArrayView bytes);
// Unicode to the code page; a character the code page cannot hold becomes "?".
QByteArray toCodePage(QStringView text);

// Windows code page chosen for a locale language (QLocale::Language as int), e.g. 1251 for Russian.
int windowsCodePageForLanguage(int language);

} // namespace vq
