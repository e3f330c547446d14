#pragma once
// Base of the settings-file components of one table holder (the level-to-volume table, the echo map): the
// holder saved (and loaded into), watched and forgotten when it goes away; the format's settings object and
// the item CRC generator, both owned as components of the loader. Which rows are saved is the format's
// ItemQualifiesForSave.

#include "params/TCRC_Generator.h"
#include "params/TSaveAndLoader.h"
#include "platform/TXmlDocument.h"

#include <utility>

template <class Holder, class Row, class Settings> class TTableSaveAndLoader : public TSaveAndLoader {
public:
    TDeviceFajlSaveLoadSettings* GetSaveAndLoadSettings() const override { return FSettings.get(); }

protected:
    // SaveProgressBase: what a writer adds to a row's index in its save progress reports.
    TTableSaveAndLoader(TComponent* AOwner, int32_t SaveProgressBase)
        : TSaveAndLoader(AOwner)
        , FSaveProgressBase(SaveProgressBase)
        , FCrcGenerator(MakeOwnedObject<TCRC_Generator>(this))
        , FSettings(MakeOwnedObject<Settings>(this))
    {
    }

    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TSaveAndLoader::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove && AComponent == FSource)
            FSource = nullptr;
    }

    // The holder; not owned.
    Holder* Source() const { return FSource; }
    void SetSource(Holder* Value) { ReplaceWatched(FSource, Value); }

    bool HasSaveSource() const override { return FSource != nullptr; }
    int32_t SourceItemCount() const override { return FSource ? FSource->GetTableSize() : 0; }
    int32_t CountItemsToSave() const override
    {
        return CountQualifyingItems(FSource, [this](const Row* Item) { return ItemQualifiesForSave(Item); });
    }
    virtual bool ItemQualifiesForSave(const Row* Item) const = 0;

    // WriteItem(Index, Row) for every row that qualifies, with the save progress after every row; returns
    // how many were written.
    template <class Write> int32_t WriteQualifyingRows(Write&& WriteItem)
    {
        return WriteQualifyingItems(
            *FSource, FSaveProgressBase, [this](const Row* Item) { return ItemQualifiesForSave(Item); },
            std::forward<Write>(WriteItem));
    }
    // The XML forms: the shared header under RootName, the data element DataName with what
    // WriteItem(Index, Row, Data element, decimal separator, running CRC) writes for every qualifying row (it
    // returns the CRC fed with the row), and the item CRC in the header when the settings ask for it.
    template <class Write>
    int32_t WriteXmlTable(bool SysDefForm, int32_t Counted, const QString& RootName, const QString& DataName,
        const QString& ModuleVersion, QByteArray& Data, Write&& WriteItem)
    {
        TXmlDocument document;
        const TXmlNode header = WriteXmlFileHeader(document, RootName, SysDefForm, ModuleVersion, Counted, false);
        TXmlNode data = document.DocumentElement().AddChild(DataName);
        const QChar separator = WriteFormatSettings().DecimalSeparator;
        uint32_t crc = 0xFFFFFFFF;
        const int32_t written = WriteQualifyingRows(
            [&](int Index, const Row* Item) { crc = WriteItem(Index, Item, data, separator, crc); });
        if (FSettings->GetCRCCheckSumOn())
            SetXmlHeaderCRC(header, crc);
        Data = document.SaveToBytes();
        return written;
    }

private:
    Holder* FSource = nullptr;
    const int32_t FSaveProgressBase;

protected:
    // Components of the loader (Owner() names it). Declared last, so they go first, while the loader's
    // Notification still finds everything it reads.
    const TOwnedObject<TCRC_Generator> FCrcGenerator;
    const TOwnedObject<Settings> FSettings;
};
