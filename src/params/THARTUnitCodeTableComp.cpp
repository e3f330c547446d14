/*
 * Answers questions about HART unit codes by trying its sources in a fixed order. Both text
 * lookups start with LookUpBuiltIn, which tries the reserved codes and then the built-in table,
 * and they turn to the attached manufacturer table only when it leaves the answer open. The class
 * lookup skips the reserved step and goes straight to the built-in records. The manufacturer table
 * is only referenced, so Notification has to clear the pointer when that table goes away.
 */
#include "params/THARTUnitCodeTableComp.h"

#include "params/HARTUnitCodeTable.h"
#include "params/THMSBaseUnitCodeTable.h"
#include "params/THMSUnitCodeTItems.h"

namespace {

using C = THARTValueUnitClassType;

// Separator counts only in the first form: text "m", code 45 and separator "=" give "m=45",
// otherwise "m(Code: 45)".
QString UnitLine(const QString& UnitStr, uint16_t UnitCode, bool CaptionValueModeOn, QChar Separator)
{
    const QString code = QString::number(UnitCode);
    if (CaptionValueModeOn)
        return UnitStr + Separator + code;
    return UnitStr + QStringLiteral("(Code: ") + code + QLatin1Char(')');
}

} // namespace

THARTUnitCodeTableComp::THARTUnitCodeTableComp(TComponent* AOwner)
    : TCustomUnitCodeTableComp(AOwner)
{
}

THARTUnitCodeTableComp::~THARTUnitCodeTableComp()
{
    // Detaches through the setter, so the end of this object takes the same path as any other
    // change of table.
    SetManufacturerSpecificUnitCodeTable(nullptr);
}

void THARTUnitCodeTableComp::SetManufacturerSpecificUnitCodeTable(THMSBaseUnitCodeTable* Value)
{
    ReplaceWatched(FMSpecificUnitCodeTable, Value);
}

void THARTUnitCodeTableComp::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomUnitCodeTableComp::Notification(AComponent, Operation);
    // Without this the pointer would outlive the table, and the next lookup would call into a
    // freed object.
    if (Operation == TOperation::opRemove && AComponent && AComponent == FMSpecificUnitCodeTable)
        FMSpecificUnitCodeTable = nullptr;
}

bool THARTUnitCodeTableComp::GetReservedUnitStrByUnitCode(uint16_t aUnitCode, QString& aUnitStr) const
{
    switch (aUnitCode) {
    case 250: // not used
    case 251: // none
        // An empty text with a true result is a real answer: it keeps the callers from searching
        // the other tables for these codes.
        aUnitStr.clear();
        return true;
    case 252:
        aUnitStr = QStringLiteral("Unknown");
        return true;
    case 253:
        aUnitStr = QStringLiteral("Special");
        return true;
    default:
        return false;
    }
}

bool THARTUnitCodeTableComp::LookUpBuiltIn(uint16_t aUnitCode, QString& aUnitStr, bool& aResult) const
{
    // Comes before the version check, so the reserved codes are answered whatever version is set.
    if (GetReservedUnitStrByUnitCode(aUnitCode, aUnitStr)) {
        aResult = true;
        return true;
    }
    // The built-in texts apply to revision 5 only; for another version the callers go on to the
    // manufacturer table.
    if (FHARTVersionType != THART_VersionType::hVerType_V5)
        return false;
    const THARTUnitCodeTableOneItemType* item = FindHARTUnitCodeTableItem(aUnitCode);
    if (!item)
        return false;
    // A manufacturer-specific code keeps the built-in text, but only the manufacturer table can confirm it.
    aUnitStr = QString::fromUtf8(item->UnitStr);
    if (item->UnitClassType == C::hvucType_ManufacturerSpecific)
        return false;
    aResult = true;
    return true;
}

bool THARTUnitCodeTableComp::GetUnitStrByUnitCode(uint16_t aUnitCode, QString& aUnitStr) const
{
    bool result = false;
    if (LookUpBuiltIn(aUnitCode, aUnitStr, result))
        return result;
    return FMSpecificUnitCodeTable && FMSpecificUnitCodeTable->GetUnitStrByUnitCode(aUnitCode, aUnitStr);
}

bool THARTUnitCodeTableComp::GetUnitStrByUnitCode(
    uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID, QString& aUnitStr) const
{
    bool result = false;
    if (LookUpBuiltIn(aUnitCode, aUnitStr, result))
        return result;
    return FMSpecificUnitCodeTable
        && FMSpecificUnitCodeTable->GetUnitStrByUnitCode(aUnitCode, aDevManufactoryID, aDevTypeID, aUnitStr);
}

THARTValueUnitClassType THARTUnitCodeTableComp::GetUnitClassTypeByUnitCodeATEnumerationType(uint16_t aUnitCode) const
{
    // A built-in record decides here even if its own class is manufacturer-specific, and the set
    // HART version plays no part.
    if (const THARTUnitCodeTableOneItemType* item = FindHARTUnitCodeTableItem(aUnitCode))
        return item->UnitClassType;
    if (FMSpecificUnitCodeTable) {
        if (const THMSUnitCodeTItem* unit = FMSpecificUnitCodeTable->FindItemByUnitCode(aUnitCode))
            return unit->GetUnitClassType();
    }
    return C::hvucType_Unknow;
}

int32_t THARTUnitCodeTableComp::GetUnitClassTypeByUnitCode(uint16_t aUnitCode) const
{
    return static_cast<int32_t>(GetUnitClassTypeByUnitCodeATEnumerationType(aUnitCode));
}

bool THARTUnitCodeTableComp::GetAndFillUnitCodeListTo(QStringList* aStrings, bool aCaptionValueModeOn,
    QChar aCaptionValueSeparator, bool aIncludeMFSUnits, bool aClearItemsBeforeFill) const
{
    if (!aStrings)
        return false;
    if (aClearItemsBeforeFill)
        aStrings->clear();
    // Lists every built-in record, whatever its class and whatever version is set.
    for (const THARTUnitCodeTableOneItemType& item : HARTUnitCodeTableItems())
        aStrings->append(
            UnitLine(QString::fromUtf8(item.UnitStr), item.UnitCode, aCaptionValueModeOn, aCaptionValueSeparator));
    if (aIncludeMFSUnits && FMSpecificUnitCodeTable)
        FMSpecificUnitCodeTable->GetAndFillUnitCodeListTo(aStrings, aCaptionValueModeOn, aCaptionValueSeparator, false);
    // Tests the whole list, not what was added: entries kept from before the call also make the
    // result true.
    return !aStrings->isEmpty();
}

void THARTUnitCodeTableComp::AssignTo(TPersistent* Dest)
{
    if (auto* table = dynamic_cast<THARTUnitCodeTableComp*>(Dest)) {
        // Only the version is copied; the destination keeps the manufacturer table it already
        // refers to.
        table->FHARTVersionType = FHARTVersionType;
        return;
    }
    TCustomUnitCodeTableComp::AssignTo(Dest);
}
