#pragma once
// Ini files with the semantics the program's settings files were written with on Windows:
// - section and key names are compared without regard to letter case; an existing name keeps its spelling;
// - a line splits at its first "="; blanks around the name and the value are dropped; one pair of double
//   quotes around a value is taken off (no escapes), and a value is written in quotes where it has blanks
//   at either end or itself begins and ends with a quote, so that every value reads back as written;
// - Booleans are written "1"/"0" and read as an integer, non-zero being true; integers may be decimal or
//   "$"/"0x" hexadecimal; a value that is not a number of the asked kind gives the default;
// - sections, keys and comments the program does not know are kept, in their order, when the file is
//   rewritten; new sections and keys are added at the end;
// - files are UTF-8 (a byte-order mark is accepted on read and not written); writes are atomic;
// - an existing file keeps its permissions, so the other users of a shared program folder keep their
//   settings; a new file in the user's own folder is the user's alone (0600), as the settings file holds the
//   digests that unlock the user security levels; a new file in a folder of someone else's (a shared program
//   folder) gets the permissions the umask gives.
// A missing or unreadable file reads as empty; only writing raises (EIniFileException).
//
// TIniFile writes the file on every change and rereads it when another writer changed it since, as the
// Windows profile functions do; TMemIniFile keeps the changes in memory until UpdateFile.

#include "platform/TObject.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

LEVRA_EXCEPTION(EIniFileException, Exception)

class TCustomIniFile : public TObject {
public:
    explicit TCustomIniFile(const QString& FileName);
    ~TCustomIniFile() override;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& GetFileName() const { return FFileName; }
    // The decimal separator of ReadFloat and WriteFloat; "." unless the file's owner says otherwise.
    QChar GetDecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(QChar Value) { FDecimalSeparator = Value; }

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    int32_t ReadInteger(const QString& Section, const QString& Ident, int32_t Default) const;
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    double ReadFloat(const QString& Section, const QString& Ident, double Default) const;

    // Writers raise EIniFileException for a name or value the file cannot hold (a line break anywhere; a
    // section name with "]"; an empty key, a key with "=" or starting with ";", "#" or "[") and, in
    // TIniFile, when the file cannot be written.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Ident, int32_t Value);
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    void WriteFloat(const QString& Section, const QString& Ident, double Value);

    // Key names of Section in file order (empty for a missing section).
    QStringList ReadSection(const QString& Section) const;
    // Section names in file order (entries before the first section header belong to no section).
    QStringList ReadSections() const;
    // "name=value" for every entry of Section in file order.
    QStringList ReadSectionValues(const QString& Section) const;
    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Ident) const;
    void EraseSection(const QString& Section);
    void DeleteKey(const QString& Section, const QString& Ident);

    // Writes the content to the file (atomically); raises EIniFileException when it cannot.
    virtual void UpdateFile();

protected:
    // Brings the content up to date with the file before a read or write.
    virtual void Refresh() const { }
    // Called after every change of the content.
    virtual void Changed() = 0;
    // Rereads the file; a missing or unreadable file gives an empty content.
    void LoadFromFile() const;
    bool FileChangedSinceLoad() const;

private:
    struct TData;
    QString FFileName;
    QChar FDecimalSeparator = u'.';
    std::unique_ptr<TData> FData;
};

class TIniFile : public TCustomIniFile {
public:
    using TCustomIniFile::TCustomIniFile;
    // Every change is in the file already.
    void UpdateFile() override { }

protected:
    void Refresh() const override;
    // Writes the file at once; when that fails the content is reread, so it matches the file again, and
    // the failure is raised.
    void Changed() override;
};

class TMemIniFile : public TCustomIniFile {
public:
    using TCustomIniFile::TCustomIniFile;

protected:
    void Changed() override { }
};
