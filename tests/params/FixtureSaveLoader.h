#pragma once
// A small settings-file format over the shared framework, for the framework's tests: a list of numbers
// written as the SysDef form (root "FixtureFile", data element "Items" of "Item" elements with a "Value"
// attribute), the XML form, and a CSV form ("Value" and "Index" columns). The item CRC covers each value's
// text as UTF-16.

#include "params/TSaveAndLoader.h"

#include <vector>

struct TFixtureItem {
    double Value = 0;
    bool Selected = true;
};

class TFixtureSaveLoader : public TSaveAndLoader {
public:
    explicit TFixtureSaveLoader(TComponent* AOwner);

    TDeviceFajlSaveLoadSettings* GetSaveAndLoadSettings() const override { return FSettings; }

    // The items to save (null: no source) and what loading produced.
    const std::vector<TFixtureItem>* Source = nullptr;
    std::vector<double> Loaded;
    // Loading takes at most this many items.
    size_t TargetCapacity = 1000;
    // Writer faults: items left out of the file, and items written twice.
    int32_t SkipItems = 0;
    int32_t RepeatItems = 0;

    using TSaveAndLoader::CheckLoadedItemCounts;
    using TSaveAndLoader::CheckLoadedItemCountsWithoutRecordCount;
    using TSaveAndLoader::SetLastErrorCodeATLoad;

protected:
    bool HasSaveSource() const override { return Source != nullptr; }
    int32_t SourceItemCount() const override;
    int32_t CountItemsToSave() const override;
    int32_t WriteFileContent(TSavedFajlTypes Form, int32_t Counted, QByteArray& Data) override;
    TLoadedFajlTypes DetectLoadFileKind(const QString& FileName, const QString& Head) const override;
    int32_t ReadFileContent(TLoadedFajlTypes Kind, const QByteArray& Data) override;

private:
    std::vector<double> ItemsToWrite() const;
    int32_t WriteXml(bool SysDefForm, int32_t Counted, QByteArray& Data);
    int32_t WriteCsv(QByteArray& Data);
    int32_t ReadXml(bool SysDefForm, const QByteArray& Data);
    int32_t ReadCsv(const QByteArray& Data);
    QString CsvHeaderLine() const;

    TDeviceFajlSaveLoadSettings* FSettings;
};

// CRC-32 running value of a text's UTF-16LE bytes.
uint32_t FixtureTextCRC(const QString& Text, uint32_t Running);
