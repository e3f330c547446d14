#pragma once
// One row of the echo list: the distance and amplitude of one echo with their units and valid flags, the
// raw A/D value of the amplitude, the selected-peak index the device reports with the row and two numbers
// users attach to it. A device table row (TBaseTableItem): it carries the row number, row state, status,
// selection and check mark of the table model.
//
// Writing a distance or amplitude: a different value (a NaN always counts as different) is stored inside one
// bracket of the row, with its valid flag switched on, the row state stepped (an uninitialised row becomes a
// new changed row, a row with a valid value a changed row) and one value change at the end.
// The row's value-ok state is its own flag and both valid flags together; setting it sets all three.
// Units follow the echo-map points, with the row's own automatic-unit switch and unit-code table.

#include "foundation/TBaseTableItem.h"

#include <QString>

#include <cstdint>

class TEchoListItem : public TBaseTableItem {
public:
    double GetDistValue() const { return FDistValue; }
    void SetDistValue(double Value);
    bool GetDistValueValid() const { return FDistValueValid; }
    void SetDistValueValid(bool Value);
    const QString& GetDistUnitStr() const { return FDistUnitStr; }
    void SetDistUnitStr(const QString& Value);
    uint8_t GetDistUnitCode() const { return FDistUnitCode; }
    void SetDistUnitCode(uint8_t Value);
    double GetAmplValue() const { return FAmplValue; }
    void SetAmplValue(double Value);
    bool GetAmplValueValid() const { return FAmplValueValid; }
    void SetAmplValueValid(bool Value);
    const QString& GetAmplUnitStr() const { return FAmplUnitStr; }
    void SetAmplUnitStr(const QString& Value);
    uint8_t GetAmplUnitCode() const { return FAmplUnitCode; }
    void SetAmplUnitCode(uint8_t Value);
    // Text, then code, inside one update bracket of the row.
    void SetDistUnit(const QString& aDistUnitStr, uint8_t aDistUnitCode);
    void SetAmplUnit(const QString& aAmplUnitStr, uint8_t aAmplUnitCode);

    int32_t GetIndexSPeak() const { return FIndexSPeak; }
    void SetIndexSPeak(int32_t Value);
    double GetExtraValue() const { return FExtraValue; }
    void SetExtraValue(double Value);
    double GetExtraValue2() const { return FExtraValue2; }
    void SetExtraValue2(double Value);
    uint16_t GetAmplADValue() const { return FAmplADValue; }
    void SetAmplADValue(uint16_t Value);

    // The row is the selected peak when IndexSPeak is its current position in the list.
    bool IsSelectedPeak() const;
    // Stores the row's position (true) or -1 (false) as IndexSPeak; nothing when already so.
    void SetSelectedPeak(bool aPeakSelected);

    bool GetValueOkValid() const override;
    void SetValueOkValid(bool Value) override;
    // Inside one bracket: the row's clearing (no valid value, empty status, uninitialised), then distance and
    // amplitude 0 and not valid and the A/D value 0. Units, IndexSPeak and the extra values stay.
    void ClearValue() override;

    // Into another TEchoListItem: distance and amplitude with valid flags, texts and codes, IndexSPeak, the
    // extra values and the A/D value, then the table-row fields.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    // The item's reaction, then the row-state step.
    void ValidChanged() override;
    void AutoUnitChanged(bool Value) override;

private:
    void StoreValue(double& Field, bool& ValidField, double Value);
    void StoreValid(bool& Field, bool Value);
    void StoreUnitCode(uint8_t& Code, QString& Text, uint8_t Value);
    // The row's table's text of aUnitCode; false without a table.
    bool UnitTextOfCode(uint8_t aUnitCode, QString& aUnitStr) const;

    double FDistValue = 0;
    bool FDistValueValid = false;
    QString FDistUnitStr;
    uint8_t FDistUnitCode = 0;
    double FAmplValue = 0;
    bool FAmplValueValid = false;
    QString FAmplUnitStr = QStringLiteral("dB");
    uint8_t FAmplUnitCode = 244;
    int32_t FIndexSPeak = -1;
    double FExtraValue = 0;
    double FExtraValue2 = 0;
    uint16_t FAmplADValue = 0;
};
