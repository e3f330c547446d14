/*
 * Holds the data of one variable slot and reports a change only when a stored value really
 * differs. The setters compare first, through Store or, for the measured value, with a comparison
 * of their own. Init and AssignTo write the fields directly and so bypass that reporting.
 */
#include "hart/TDevSlotItem.h"

#include <cmath>

void TDevSlotItem::Init()
{
    TBaseItem::Init();
    // Written without the setters, so clearing raises no change per field. FDestroyingProgressing
    // is not reset, because it describes the object's life and not the slot's data.
    FLastUpdateTime = 0;
    FEnabled = false;
    FDevVariableCode = 0;
    FDevVariableClass = 0;
    FDevUnitCode = 0;
    FDevUnitStr.clear();
    FDevVariableValue = 0;
    FDevVariableStatus = 0;
    FDevTimeStamp = 0;
}

void TDevSlotItem::SetEnabled(bool Value)
{
    Store(FEnabled, Value);
}
void TDevSlotItem::SetVariableCode(uint8_t Value)
{
    Store(FDevVariableCode, Value);
}
void TDevSlotItem::SetVariableClass(uint8_t Value)
{
    Store(FDevVariableClass, Value);
}
void TDevSlotItem::SetVariableUnitCode(uint8_t Value)
{
    Store(FDevUnitCode, Value);
}
void TDevSlotItem::SetVariableUnitStr(const QString& Value)
{
    Store(FDevUnitStr, Value);
}
void TDevSlotItem::SetVariableStatus(uint8_t Value)
{
    Store(FDevVariableStatus, Value);
}
void TDevSlotItem::SetTimeStamp(uint32_t Value)
{
    Store(FDevTimeStamp, Value);
}

void TDevSlotItem::SetVariableValue(double Value)
{
    // A NaN never equals itself, so a second NaN still counts as a change.
    if (FDevVariableValue == Value)
        return;
    FDevVariableValue = Value;
    ValueChanged();
}

void TDevSlotItem::AssignTo(TPersistent* Dest)
{
    // Another kind of Dest gets no slot fields and goes to the base alone; a slot gets both steps.
    if (auto* slot = dynamic_cast<TDevSlotItem*>(Dest)) {
        slot->FLastUpdateTime = FLastUpdateTime;
        slot->FEnabled = FEnabled;
        slot->FDevVariableCode = FDevVariableCode;
        slot->FDevVariableClass = FDevVariableClass;
        slot->FDevUnitCode = FDevUnitCode;
        slot->FDevUnitStr = FDevUnitStr;
        slot->FDevVariableValue = FDevVariableValue;
        slot->FDevVariableStatus = FDevVariableStatus;
        slot->FDevTimeStamp = FDevTimeStamp;
    }
    TBaseItem::AssignTo(Dest);
}
