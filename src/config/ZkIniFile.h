// The settings store: an always sorted list of "Section/Key" = value records bound to an ini file.
#pragma once

#include "config/IniText.h"

#include <QHash>
#include <QList>
#include <QRecursiveMutex>
#include <QString>

namespace vq {

// Holds the records of one ini file in memory, sorted by name in ordinal (UTF-16 code unit)
// order, so section and key names are case-sensitive. Section names must not contain "/"; keys
// may. Reads never fail: a missing key gives the caller's default. The file is read with
// byte-order-mark detection (the 8-bit code page without a mark) and written in the 8-bit code
// page with CR LF line ends, replacing the old file atomically.
//
// ReadString and WriteString (and the typed reads and writes built on them) hold a re-entrant
// lock of the store; loading, saving and Clear do not and belong to one thread.
class TZkIniFile
{
public:
    // Binds the store to `fileName` and loads it when the name is not empty; SaveWhenExit is then
    // true, unless the file exists but could not be read (the read error has been shown and is
    // kept in errorString()): saving over it would lose whatever it holds.
    explicit TZkIniFile(const QString& fileName = QString());
    // Saves the store if SaveWhenExit is set, it is bound to a file and it has changed.
    virtual ~TZkIniFile();

    TZkIniFile(const TZkIniFile&) = delete;
    TZkIniFile& operator=(const TZkIniFile&) = delete;

    // Saves the current file first when `saveCurrIniFile` and the store has changed; then drops
    // every record, binds the store to `fileName` and loads that file when it exists and is not
    // empty. Returns false when an existing file could not be read: the store is then empty,
    // SaveWhenExit is cleared, so the file is not replaced at exit, and errorString() holds the
    // read error shown. The changed flag stays.
    bool LoadNewIniFile(const QString& fileName, bool saveCurrIniFile);
    // Replaces the records by those of a file's bytes (byte-order mark or code page), sorted, one
    // record per name: the first one in the text wins. Binding and changed flag stay.
    void LoadFromBytes(QByteArrayView bytes);

    void SaveIfChanged();
    // Writes the file now: the header, then all records in sorted order. Missing folders are
    // created; failures are shown as messages. The changed flag is cleared either way, so a
    // failed save is not repeated. Returns whether the file was written.
    bool SaveAnyWay();
    // Drops every record; the changed flag stays.
    void Clear();

    QString FileName() const { return FFileName; }
    // The message shown when the last load of a file failed; empty after a load that succeeded
    // (a missing or empty file included).
    QString errorString() const { return FErrorString; }
    bool Changed() const { return FChanged; }

    // True and the record's index when Section/Ident exists, else false and its insertion point.
    bool GetNameIndex(const QString& Section, const QString& Ident, qsizetype& Index) const;

    // Stores the value; the store counts as changed only when the value differs.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    // The stored value (an empty one too), else `Default`.
    QString ReadString(const QString& Section, const QString& Ident,
                       const QString& Default = QString()) const;

    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    // The stored integer (decimal, "$" or "0x" hexadecimal). An empty or missing value gives
    // `Default`; so does a bad one, which `OutExceptInfo` also reports in an "Error!" box naming
    // section, key and value.
    int ReadInteger(const QString& Section, const QString& Ident, int Default,
                    bool OutExceptInfo = true) const;

    // Written as "True" or "False".
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    // "1"/"0", any number (non-zero is true), "TRUE"/"FALSE" in any case; else `Default`.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;

    // Makes every read of Section/Ident give `Value` for the rest of this store's life without
    // touching the records: the value is never saved, and writes of that key are stored but not
    // seen by reads. Used for settings given for a single run.
    void SetRunOverride(const QString& Section, const QString& Ident, const QString& Value);

    // When set, the destructor saves a changed store. A store only read (such as a data file kept
    // in ini form) clears it.
    bool SaveWhenExit = false;

private:
    QList<TNameValueRec> FNameValueRec; // sorted by FName, one record per name
    QString FFileName;                  // empty: not bound to a file
    QString FErrorString;               // why the last load failed
    bool FChanged = false;
    QHash<QString, QString> FRunOverrides; // by record name
    mutable QRecursiveMutex FLock;

    qsizetype lowerBound(const QString& name) const;
};

} // namespace vq
