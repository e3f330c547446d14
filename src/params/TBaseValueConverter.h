#pragma once
// Settings of a value converter: the unit table that gives unit classes, the fixed number of decimals,
// the significant digits of the text form, the rounding switch and the two conversion events.

#include "foundation/TCustomUnitCodeTableComp.h"
#include "foundation/TMyBaseComponent.h"
#include "platform/TOwnedOrWatched.h"

#include <cstdint>
#include <functional>

// Supplies a conversion the built-in rules do not cover: sets aNewConvertedValue and
// aConvertedSuccessfull (which starts false).
using TCustomValueConvertEvent = std::function<void(TObject* Sender, double aOValue, uint16_t aOValueUnitCode,
    uint16_t aNewUnitCode, double& aNewConvertedValue, bool& aConvertedSuccessfull)>;

class TBaseValueConverter : public TMyComponent {
public:
    explicit TBaseValueConverter(TComponent* AOwner = nullptr);
    ~TBaseValueConverter() override;

    TCustomUnitCodeTableComp* GetUnitCodeTable() const { return FMyUnitCodeTable.Get(); }
    // An outside table is used, not owned (the reference is dropped when it is freed), and replaces
    // (frees) a default table of the converter's own; none brings back a default table.
    void SetUnitCodeTable(TCustomUnitCodeTableComp* Value);
    // Fixed decimals, -1 (none) to 14; other values are refused.
    int32_t GetDecimalNum() const { return FDecimalNum; }
    void SetDecimalNum(int32_t Value);
    // Significant digits of the text form, 0 to 15; other values are refused.
    int32_t GetPrecision() const { return FPrecision; }
    void SetPrecision(int32_t Value);
    bool GetRoundOn() const { return FRoundModeOn; }
    void SetRoundOn(bool Value) { FRoundModeOn = Value; }

    // Another converter receives the unit table reference, DecimalNum, Precision and RoundOn.
    void AssignTo(TPersistent* Dest) override;

    TCustomValueConvertEvent OnCustomValueConvert;
    TCustomValueConvertEvent OnManufacturerSpecificValueConvert;

protected:
    // The default unit table of this kind of converter, made with the converter as its owner; the converter
    // takes it into its owning slot at once. None in the base.
    virtual TCustomUnitCodeTableComp* CreateDefaultUnitCodeTable() { return nullptr; }
    // Makes the default table when there is no table; subclass constructors call it, since a base
    // constructor cannot reach their factory.
    void MakeDefaultUnitCodeTable();
    void Notification(TComponent* AComponent, TOperation Operation) override;

    int32_t FDecimalNum = -1;
    int32_t FPrecision = 15;
    bool FRoundModeOn = false;

private:
    // The default table (own) or an outside one (watched).
    TOwnedOrWatched<TCustomUnitCodeTableComp> FMyUnitCodeTable;
};
