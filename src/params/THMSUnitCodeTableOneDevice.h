#pragma once
// The manufacturer-specific unit table of one device (manufacturer identifier and device type), with its
// XML document "Manufacturer_Specific_Unit_CODE_Table_Data_Block".

#include "params/THMSBaseUnitCodeTable.h"
#include "params/THMSUnitCodeTableItem.h"

#include <memory>

class THMSUnitCodeTableOneDevice : public THMSBaseUnitCodeTable {
public:
    explicit THMSUnitCodeTableOneDevice(TComponent* AOwner = nullptr);

    THMSUnitCodeTableItem* GetUnitCodeTable() const { return FHMSUnitCodeTable.get(); }
    // Takes a copy of the given table.
    void SetUnitCodeTable(THMSUnitCodeTableItem* Value) { FHMSUnitCodeTable->Assign(Value); }

    THMSUnitCodeTItem* FindItemByUnitCode(uint16_t aUnitCode) override;
    // None unless both ids are the table's.
    THMSUnitCodeTItem* FindItemByUnitCode(uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID) override;
    bool GetUnitStrByUnitCode(uint16_t aUnitCode, QString& aUnitStr) override;
    bool GetUnitStrByUnitCode(
        uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID, QString& aUnitStr) override;
    int32_t SaveToStream(QIODevice* aStream) override;
    int32_t LoadFromStream(QIODevice* aStream) override;
    // The units' lines only when both ids are the table's; false (the list untouched) otherwise.
    bool GetAndFillUnitCodeListTo(QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator,
        bool aClearItemsBeforeFill, uint16_t aDevManufactoryID, uint16_t aDevTypeID) override;
    bool GetAndFillUnitCodeListTo(QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator,
        bool aClearItemsBeforeFill) override;
    // Caption-value lines with "=", the list kept.
    bool GetAndFillUnitCodeListTo(QStringList* aStrings) override;

    // From another one-device table: its table item. Anything else raises a conversion error.
    void Assign(TPersistent* Source) override;

private:
    bool IsThisDevice(uint16_t aDevManufactoryID, uint16_t aDevTypeID) const;
    int32_t LoadDocument(QIODevice* aStream);

    std::unique_ptr<THMSUnitCodeTableItem> FHMSUnitCodeTable;
};
