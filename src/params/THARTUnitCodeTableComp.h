#pragma once
// The HART unit-code table: unit text and unit class of a HART unit code, pick lists of units. Codes the
// built-in table does not know, or knows only as manufacturer-specific, are looked up in an attached
// manufacturer-specific table.

#include "foundation/TCustomUnitCodeTableComp.h"
#include "params/THARTValueUnitClassType.h"

class THMSBaseUnitCodeTable;

class THARTUnitCodeTableComp : public TCustomUnitCodeTableComp {
public:
    explicit THARTUnitCodeTableComp(TComponent* AOwner = nullptr);
    ~THARTUnitCodeTableComp() override;

    using TCustomUnitCodeTableComp::GetAndFillUnitCodeListTo;
    using TCustomUnitCodeTableComp::GetUnitStrByUnitCode;

    THART_VersionType GetHARTVersion() const { return FHARTVersionType; }
    void SetHARTVersion(THART_VersionType Value) { FHARTVersionType = Value; }
    THMSBaseUnitCodeTable* GetManufacturerSpecificUnitCodeTable() const { return FMSpecificUnitCodeTable; }
    // Not owned: the reference is dropped when the table is freed.
    void SetManufacturerSpecificUnitCodeTable(THMSBaseUnitCodeTable* Value);

    // Reserved codes (250 to 253) always succeed; a built-in code succeeds unless it is
    // manufacturer-specific; everything else is the manufacturer table's answer (false without one). A
    // built-in text stays set when the manufacturer table does not know the code.
    bool GetUnitStrByUnitCode(uint16_t aUnitCode, QString& aUnitStr) const override;
    // The same, with the manufacturer table asked only for that manufacturer and device type.
    bool GetUnitStrByUnitCode(
        uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID, QString& aUnitStr) const override;
    int32_t GetUnitClassTypeByUnitCode(uint16_t aUnitCode) const override;
    // The built-in units in table order, then (when asked and attached) the manufacturer table's.
    bool GetAndFillUnitCodeListTo(QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator,
        bool aIncludeMFSUnits, bool aClearItemsBeforeFill) const override;

    // Texts of the reserved codes: 250 and 251 empty, 252 "Unknown", 253 "Special"; false (text
    // unchanged) for any other code.
    virtual bool GetReservedUnitStrByUnitCode(uint16_t aUnitCode, QString& aUnitStr) const;
    // The class of the built-in record; for a code not in it, hvucType_ManufacturerSpecific when the
    // manufacturer table defines it, else hvucType_Unknow.
    virtual THARTValueUnitClassType GetUnitClassTypeByUnitCodeATEnumerationType(uint16_t aUnitCode) const;

    // Another HART table receives the version.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Looks aUnitCode up in the built-in table; true when it settles the answer on its own.
    bool LookUpBuiltIn(uint16_t aUnitCode, QString& aUnitStr, bool& aResult) const;

    THART_VersionType FHARTVersionType = THART_VersionType::hVerType_V5;
    THMSBaseUnitCodeTable* FMSpecificUnitCodeTable = nullptr;
};
