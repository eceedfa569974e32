// The ini store: sorted records, typed reads and writes, loading and saving the file.
#include "ZkIniFile.h"

#include "config/IniValues.h"
#include "utils/FileIo.h"
#include "utils/FolderHelpers.h"
#include "utils/Messages.h"
#include "utils/NumberText.h"
#include "utils/QuotedInput.h"
#include "utils/TextFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>

#include <algorithm>

namespace vq {
namespace {

QString recordName(const QString& section, const QString& ident)
{
    // Example: section "Selection" and key "From" give "Selection/From". Because keys may contain
    // "/", a section with one would collide: "A/B"+"C" and "A"+"B/C" give the same name.
    return section + QLatin1Char('/') + ident;
}

bool nameLess(const TNameValueRec& a, const TNameValueRec& b)
{
    // "General/Zoom" sorts before "General/a", since 'Z' is 0x5A and 'a' is 0x61. This must match
    // lowerBound's compare, or the binary search misses records.
    return a.FName < b.FName; // ordinal: UTF-16 code units as unsigned numbers
}

// The moment of a save in the user's short date and long time format.
QString createdAtText()
{
    // Used as the time stamp formatIniText puts in the saved file's header.
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), QLocale::LongFormat);
}

} // namespace

TZkIniFile::TZkIniFile(const QString& fileName)
{
    // A store built without a name stays unbound and keeps SaveWhenExit false, so its destructor
    // never saves.
    if (!fileName.isEmpty())
        SaveWhenExit = LoadNewIniFile(fileName, false);
}

TZkIniFile::~TZkIniFile()
{
    // An unbound store has nowhere to save, whatever its flags say.
    if (SaveWhenExit && !FFileName.isEmpty())
        SaveIfChanged();
}

bool TZkIniFile::LoadNewIniFile(const QString& fileName, bool saveCurrIniFile)
{
    // The save must come before Clear; afterwards the old records are gone.
    if (saveCurrIniFile)
        SaveIfChanged();
    Clear();
    FFileName = fileName;
    FErrorString.clear();
    // A folder, FIFO or device is no size-0 file: the read refuses it with its reason.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName) || GetFileSize64(fileName) == 0)
        return true;
    const std::optional<QByteArray> bytes = readExistingFile(fileName, &FErrorString);
    // Empty bytes count as failure too: the size check just found content.
    if (!bytes || bytes->isEmpty()) {
        // The file has content but could not be read: never write over it from this store.
        SaveWhenExit = false;
        return false;
    }
    // Only a successful read replaces the records, so a failed load leaves the store empty.
    LoadFromBytes(*bytes);
    return true;
}

void TZkIniFile::LoadFromBytes(QByteArrayView bytes)
{
    // parseIniText keeps the file's order; sorting is needed before any binary search.
    FNameValueRec = parseIniText(decodeText(bytes));
    // A stable sort keeps the file's order among equal names, so the first one survives.
    std::stable_sort(FNameValueRec.begin(), FNameValueRec.end(), nameLess);
    const auto sameName = [](const TNameValueRec& a, const TNameValueRec& b) {
        return a.FName == b.FName;
    };
    // std::unique keeps the first of each run of equal names: with "A=1" then "A=2" in one
    // section, 1 survives.
    FNameValueRec.erase(std::unique(FNameValueRec.begin(), FNameValueRec.end(), sameName),
                        FNameValueRec.end());
}

void TZkIniFile::SaveIfChanged()
{
    // With nothing changed since the last load or save, the file is left untouched.
    if (FChanged)
        SaveAnyWay();
}

bool TZkIniFile::SaveAnyWay()
{
    if (!FFileName.isEmpty())
        CheckCreateDir(QFileInfo(FFileName).absolutePath());
    const QString text = formatIniText(FNameValueRec, createdAtText());
    const bool written = WriteBufferToFile(FFileName, encodeText(text));
    // Cleared even when the write failed, so the destructor does not try again.
    FChanged = false;
    return written;
}

void TZkIniFile::Clear()
{
    FNameValueRec.clear();
}

// Binary search; needs FNameValueRec sorted by ordinal name, which loading and inserting keep.
// Returns size() when every name is smaller.
qsizetype TZkIniFile::lowerBound(const QString& name) const
{
    const auto found = std::lower_bound(
        FNameValueRec.cbegin(), FNameValueRec.cend(), name,
        [](const TNameValueRec& record, const QString& key) { return record.FName < key; });
    return found - FNameValueRec.cbegin();
}

bool TZkIniFile::GetNameIndex(const QString& Section, const QString& Ident, qsizetype& Index) const
{
    const QString name = recordName(Section, Ident);
    Index = lowerBound(name);
    // A lower bound alone is only an insertion point; the names must also be equal for a hit.
    return Index < FNameValueRec.size() && FNameValueRec[Index].FName == name;
}

void TZkIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    QMutexLocker locker(&FLock);
    qsizetype index = 0;
    if (GetNameIndex(Section, Ident, index)) {
        // Writing back the value just read leaves FChanged unset, so setting unchanged values does
        // not cause a save.
        if (FNameValueRec[index].FValue != Value) {
            FNameValueRec[index].FValue = Value;
            FChanged = true;
        }
        return;
    }
    // Inserting at the lower bound keeps the list sorted without a re-sort.
    FNameValueRec.insert(index, {recordName(Section, Ident), Value});
    FChanged = true;
}

QString TZkIniFile::ReadString(const QString& Section, const QString& Ident,
                               const QString& Default) const
{
    QMutexLocker locker(&FLock);
    // Overrides come before the records, so a key written after SetRunOverride still reads as the
    // override.
    if (!FRunOverrides.isEmpty()) {
        const auto overridden = FRunOverrides.constFind(recordName(Section, Ident));
        if (overridden != FRunOverrides.cend())
            return *overridden;
    }
    qsizetype index = 0;
    // A stored empty value is returned as it is; only a missing record gives Default.
    return GetNameIndex(Section, Ident, index) ? FNameValueRec[index].FValue : Default;
}

void TZkIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

int TZkIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default,
                            bool OutExceptInfo) const
{
    // No default is passed: a missing key and an empty value both arrive as empty text and give
    // Default.
    const QString text = ReadString(Section, Ident);
    if (text.isEmpty())
        return Default;
    if (const std::optional<int> value = parseInt(text))
        return *value;
    // The box quotes section, key and the bad text, and the caller still gets Default.
    if (OutExceptInfo)
        MSG(quotedInput(Section) + QLatin1Char(',') + quotedInput(Ident) + QStringLiteral(" = ") +
                quotedInput(text),
            kCaptionError, kMbOk);
    return Default;
}

void TZkIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
    WriteString(Section, Ident, iniBoolText(Value));
}

bool TZkIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const
{
    const QString text = ReadString(Section, Ident);
    if (text.isEmpty())
        return Default;
    // A text parseIniBool cannot read falls back to Default rather than false.
    return parseIniBool(text).value_or(Default);
}

void TZkIniFile::SetRunOverride(const QString& Section, const QString& Ident, const QString& Value)
{
    QMutexLocker locker(&FLock);
    // QHash::insert replaces an earlier override of the same name, so the last --set of a key
    // wins.
    FRunOverrides.insert(recordName(Section, Ident), Value);
}

} // namespace vq
