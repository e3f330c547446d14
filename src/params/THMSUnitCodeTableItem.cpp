/*
 * Ties a set of manufacturer-defined units to the manufacturer and device type they belong to. The
 * item owns its unit collection for its whole life; assigning copies units into that collection
 * instead of replacing the object, so a pointer from GetTableItems stays valid.
 */
#include "params/THMSUnitCodeTableItem.h"

THMSUnitCodeTableItem::THMSUnitCodeTableItem()
    : FDevUnitCodeTableItems(std::make_unique<THMSUnitCodeTItems>(this))
{
}

void THMSUnitCodeTableItem::Init()
{
    // Only the ids are reset here; the units and the caption are not touched.
    TBaseItem::Init();
    FDevManufactoryID = 0;
    FDevTypeID = 0;
}

void THMSUnitCodeTableItem::SetDevManufactoryID(uint16_t Value)
{
    if (Value == FDevManufactoryID)
        return;
    FDevManufactoryID = Value;
    Changed(false);
}

void THMSUnitCodeTableItem::SetDevTypeID(uint16_t Value)
{
    if (Value == FDevTypeID)
        return;
    FDevTypeID = Value;
    Changed(false);
}

QString THMSUnitCodeTableItem::GetDisplayName() const
{
    // One pass over the pattern, so a caption holding "%2" stays as it is.
    if (!FCaption.isEmpty())
        return QStringLiteral("UCTableItem_%1 (DMID: %2, DTID: %3)")
            .arg(FCaption, QString::number(FDevManufactoryID), QString::number(FDevTypeID));
    // Chained calls are enough here, since digits cannot form a new place marker: ids 38 and 7
    // give "UCTableItem_MID: 38, TID: 7".
    return QStringLiteral("UCTableItem_MID: %1, TID: %2").arg(FDevManufactoryID).arg(FDevTypeID);
}

void THMSUnitCodeTableItem::AssignTo(TPersistent* Dest)
{
    if (auto* table = dynamic_cast<THMSUnitCodeTableItem*>(Dest)) {
        table->FDevManufactoryID = FDevManufactoryID;
        table->FDevTypeID = FDevTypeID;
        table->FDevUnitCodeTableItems->Assign(FDevUnitCodeTableItems.get());
        table->FCaption = FCaption;
    }
    TBaseItem::AssignTo(Dest);
}
