#pragma once
// What an echo-map point and a threshold-map point share: a distance with its valid flag and unit, and an
// amplitude with its unit.
//
// Values: a different value (a NaN always counts as different) is stored inside an update bracket of the
// point and reported as a value change, so one change notification leaves the point.
// Units: a unit text is stored only while the automatic unit text is off; a unit code is stored and, with
// the automatic unit text on and a unit-code table set, its text is taken from the table. Switching the
// automatic unit text on derives the distance text (code not 0) and then the amplitude text (code not 0).
// The value-ok state is the item's own flag and the distance's valid flag together; setting it sets both.

#include "echo/TBaseEchoMapItem.h"

#include <QString>

class TEchoCurvePoint : public TBaseEchoMapItem {
public:
    double GetAmplValue() const { return FAmplValue; }
    void SetAmplValue(double Value);
    double GetDistValue() const { return FDistValue; }
    void SetDistValue(double Value);
    bool GetDistValueValid() const { return FDistValueValid; }
    void SetDistValueValid(bool Value);

    const QString& GetAmplUnitStr() const { return FAmplValueUnitStr; }
    void SetAmplUnitStr(const QString& Value);
    uint8_t GetAmplUnitCode() const { return FAmplValueUnitCode; }
    void SetAmplUnitCode(uint8_t Value);
    const QString& GetDistUnitStr() const { return FDistValueUnitStr; }
    void SetDistUnitStr(const QString& Value);
    uint8_t GetDistUnitCode() const { return FDistValueUnitCode; }
    void SetDistUnitCode(uint8_t Value);
    // Text, then code, inside one update bracket of the point.
    void SetAmplUnit(const QString& aAmplUnitStr, uint8_t aAmplUnitCode);
    void SetDistUnit(const QString& aDistUnitStr, uint8_t aDistUnitCode);

    bool GetValueOkValid() const override;
    void SetValueOkValid(bool Value) override;

protected:
    void Init() override;
    void DoAutoUnitStrByUnitCodeChange(bool NewValue) override;
    // Copies the distance, amplitude and unit fields into Dest as they are (no setters, no notification).
    void CopyCurveValuesTo(TEchoCurvePoint* Dest) const;

private:
    // Stores a new value in a bracket and reports it as one value change.
    void StoreValue(double& Field, double Value);
    void StoreUnitCode(uint8_t& Code, QString& Text, uint8_t Value);

    double FAmplValue = 0;
    double FDistValue = 0;
    bool FDistValueValid = false;
    QString FAmplValueUnitStr;
    uint8_t FAmplValueUnitCode = 0;
    QString FDistValueUnitStr;
    uint8_t FDistValueUnitCode = 0;
};
