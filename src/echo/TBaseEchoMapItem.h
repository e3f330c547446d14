#pragma once
// Base of every echo-map and threshold-map point: the raw A/D value of the sample and the switch that makes
// the point derive its unit texts from its unit codes.
//
// The unit-code table the points use is one reference shared by every point of this class and all its
// descendants (echo-map and threshold-map points alike): writing it through any point or any curve replaces
// it for all of them, the last writer wins. It is held weakly, so a table that is freed reads as none. Main
// thread only.

#include "foundation/TBaseItem.h"
#include "foundation/TCustomUnitCodeTableComp.h"

#include <cstdint>

class TBaseEchoMapItem : public TBaseItem {
public:
    uint16_t GetADValue() const { return FADValue; }
    // Stores a different value and reports it as a value change (no bracket of its own).
    void SetADValue(uint16_t Value);

    bool GetAutoUnitStrByUnitCodeOn() const { return FAutoUnitStrByUnitCodeOn; }
    // Calls DoAutoUnitStrByUnitCodeChange with the new value while the old one is still in force, then
    // stores it.
    void SetAutoUnitStrByUnitCodeOn(bool Value);

    // The class-wide unit-code table (null when none is set or it has been freed).
    static TCustomUnitCodeTableComp* GetUnitCodeTableComp();
    static void SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value);

    // Into another TBaseEchoMapItem: ADValue, then what TBaseItem copies (value-ok flag, time stamps, one
    // change of the target).
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    // Runs before the automatic-unit switch takes NewValue; empty in the base.
    virtual void DoAutoUnitStrByUnitCodeChange(bool NewValue) { }
    // The table's text for aUnitCode; false (text untouched) without a table.
    static bool UnitTextOfCode(uint8_t aUnitCode, QString& aUnitStr);

private:
    uint16_t FADValue = 0;
    bool FAutoUnitStrByUnitCodeOn = false;
};
