#pragma once
// Level-to-volume table files: XML with the shared header under ".lin" (the SysDef form, with the device
// data), the same XML without device data, CSV, and an older plain-text form that is read only.
//
// Saving writes the rows of SavingVMTHolder that SaveAndLoadSettings selects; loading replaces all its rows.
// The table stays as it was when a load fails before its rows are reached (header, device identity, first
// line); from then on it holds what could be read.
//
// XML rows: <Item ID InputValue InputUnit InputUnitCode OutputValue OutputUnit OutputUnitCode/>; with the CRC
// switched on every written row feeds eight bytes to CRC_Checksum: its input and output values as the four
// bytes of their Singles, least significant first. CSV: "Source [unit];Output [unit]", then "input;output"
// with two decimals. Legacy text: a first line (";Levra Linarisation table ..."), then "input output" lines
// with '.' decimals.

#include "params/TTableSaveAndLoader.h"
#include "params/TVMTSaveLoadSettingsClass.h"

#include <memory>

class TVMTHolder;
class TVMTItem;

class TSettingsFileLines;

class TVMTSaveAndLoader : public TTableSaveAndLoader<TVMTHolder, TVMTItem, TVMTSaveLoadSettingsClass> {
public:
    explicit TVMTSaveAndLoader(TComponent* AOwner);

    TVMTSaveLoadSettingsClass* GetVMTSaveAndLoadSettings() const { return FSettings.get(); }

    // The table saved and loaded. Not owned; forgotten when it goes away.
    TVMTHolder* GetSavingVMTHolder() const { return Source(); }
    void SetSavingVMTHolder(TVMTHolder* Value) { SetSource(Value); }

protected:
    bool ItemQualifiesForSave(const TVMTItem* Row) const override;
    int32_t WriteFileContent(TSavedFajlTypes Form, int32_t Counted, QByteArray& Data) override;
    TLoadedFajlTypes DetectLoadFileKind(const QString& FileName, const QString& Head) const override;
    int32_t LoadFromXmlStream(bool SysDefForm, const QByteArray& Data) override;
    int32_t LoadFromCsvStream(const QByteArray& Data) override;
    int32_t LoadFromTextStream(const QByteArray& Data) override;

private:
    uint32_t FeedRowCRC(const TVMTItem* Row, uint32_t Running) const;
    int32_t SaveToXmlStream(bool SysDefForm, int32_t Counted, QByteArray& Data);
    int32_t SaveToCsvStream(QByteArray& Data);
    struct TLineForm;
    // The line forms' common course: refuses a file without lines (FileMissing, loading completed with 0),
    // one whose first line does not fit (BadFirstLine) and a missing table (NoSource); otherwise replaces
    // the table's rows by those of the further lines and checks the counts.
    // The rows after the first line, which the caller has taken and judged.
    int32_t LoadFromLines(TSettingsFileLines& Lines, bool FirstLineFits, const TLineForm& Form);
    // Reads one line as a row into the table: false when it does not hold two numbers; Added counts a
    // row the table took.
    bool LoadLineRow(TVMTHolder& Table, const QString& Line, const TLineForm& Form, int32_t& Added);
    std::unique_ptr<TVMTHolder> WorkingCopy() const;
    // The table takes Work when the whole file was read; ends the load and returns the rows taken.
    int32_t TakeWorkingCopy(TVMTHolder& Work, int32_t Added, bool CountsHeld);
    // Refuses the file for its Row-th row, which does not read (Line as the file gives it).
    int32_t RefuseRow(int32_t Row, const QString& Line);
};
