#pragma once
// The manufacturer-specific unit table of one device: manufacturer identifier, device type, a caption
// and the units.

#include "foundation/TBaseItem.h"
#include "params/THMSUnitCodeTItems.h"

#include <QString>

#include <cstdint>
#include <memory>

class THMSUnitCodeTableItem : public TBaseItem {
public:
    THMSUnitCodeTableItem();

    uint16_t GetDevManufactoryID() const { return FDevManufactoryID; }
    void SetDevManufactoryID(uint16_t Value);
    uint16_t GetDevTypeID() const { return FDevTypeID; }
    void SetDevTypeID(uint16_t Value);
    THMSUnitCodeTItems* GetTableItems() const { return FDevUnitCodeTableItems.get(); }
    // Takes a copy of the given units.
    void SetTableItems(THMSUnitCodeTItems* Value) { FDevUnitCodeTableItems->Assign(Value); }
    const QString& GetCaption() const { return FCaption; }
    // Stored without change notification.
    void SetCaption(const QString& Value) { FCaption = Value; }

    // "UCTableItem_<caption> (DMID: m, DTID: t)", or "UCTableItem_MID: m, TID: t" without a caption.
    QString GetDisplayName() const override;
    // Another table item receives the ids, the units and the caption, then what every item copies.
    void AssignTo(TPersistent* Dest) override;

protected:
    // Both ids 0.
    void Init() override;

private:
    uint16_t FDevManufactoryID = 0;
    uint16_t FDevTypeID = 0;
    std::unique_ptr<THMSUnitCodeTItems> FDevUnitCodeTableItems;
    QString FCaption;
};
