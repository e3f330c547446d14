#pragma once
// One device-variable slot of the replies to commands 9 and 33: code, class, unit, value, status and
// time stamp, and whether the last reply filled it.

#include "foundation/TBaseItem.h"
#include "platform/TDateTime.h"

#include <QString>

#include <cstdint>

class TDevSlotItem : public TBaseItem {
public:
    void AssignTo(TPersistent* Dest) override;

    bool Enabled() const { return FEnabled; }
    uint8_t VariableCode() const { return FDevVariableCode; }
    uint8_t VariableClass() const { return FDevVariableClass; }
    uint8_t VariableUnitCode() const { return FDevUnitCode; }
    QString VariableUnitStr() const { return FDevUnitStr; }
    double VariableValue() const { return FDevVariableValue; }
    uint8_t VariableStatus() const { return FDevVariableStatus; }
    uint32_t TimeStamp() const { return FDevTimeStamp; }
    TDateTime LastUpdateTime() const { return FLastUpdateTime; }
    bool DestroyingProgressing() const { return FDestroyingProgressing; }

    // Each stores a value only when it differs and then raises the item's change (a value change for
    // VariableValue).
    void SetEnabled(bool Value);
    void SetVariableCode(uint8_t Value);
    void SetVariableClass(uint8_t Value);
    void SetVariableUnitCode(uint8_t Value);
    void SetVariableUnitStr(const QString& Value);
    void SetVariableValue(double Value);
    void SetVariableStatus(uint8_t Value);
    void SetTimeStamp(uint32_t Value);
    void SetLastUpdateTime(TDateTime Value) { FLastUpdateTime = Value; }

protected:
    // Clears the slot's values.
    void Init() override;
    void DoDestroy() override { FDestroyingProgressing = true; }

private:
    bool FDestroyingProgressing = false;
    TDateTime FLastUpdateTime = 0;
    bool FEnabled = false;
    uint8_t FDevVariableCode = 0;
    uint8_t FDevVariableClass = 0;
    uint8_t FDevUnitCode = 0;
    QString FDevUnitStr;
    double FDevVariableValue = 0;
    uint8_t FDevVariableStatus = 0;
    uint32_t FDevTimeStamp = 0;
};
