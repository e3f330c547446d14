#pragma once
// What the maximum, minimum and equal-value dependences share: which of the owner's range limits to move
// (never the equality limit at index 0) and the offset added to the dependence parameter's value, with
// its mode and unit code. Each is switched by DependenceOn.

#include "params/DependenceTypes.h"
#include "params/TBaseDependenceSettings.h"

class TParamItemMaxMinEqBaseDependenceSettings : public TBaseDependenceSettings {
public:
    using TBaseDependenceSettings::TBaseDependenceSettings;

    void RefreshFromDependence() override;

    int32_t GetWhichLimitItem() const { return FWhichMaxMinLimitItemIndex; }
    // Accepted only above 0.
    void SetWhichLimitItem(int32_t Value);
    TDependenceMaxMinEqOffsetValueMode GetOffsetValueMode() const { return FOffsetValueMode; }
    void SetOffsetValueMode(TDependenceMaxMinEqOffsetValueMode Value);
    double GetOffsetValue() const { return FOffsetValue; }
    void SetOffsetValue(double Value);
    uint8_t GetOffsetValueUnitCode() const { return FOffsetValueUnitCode; }
    void SetOffsetValueUnitCode(uint8_t Value);
    bool IsOffsetValueModeOn() const
    {
        return FOffsetValueMode != TDependenceMaxMinEqOffsetValueMode::dpeMMEqOffsetVMode_Off;
    }

    void AssignTo(TPersistent* Dest) override;

protected:
    void SetupLinkEvents() override;
    void WriteOwnAttributes(TXmlNode& aNode) const override;
    void ReadOwnAttributes(const TXmlNode& aNode) override;
    // Moves the owner's bound from the dependence parameter's value.
    virtual bool ApplyFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner) = 0;

private:
    void OnDependenceValueChanged(TObject* Sender);

    int32_t FWhichMaxMinLimitItemIndex = 1;
    TDependenceMaxMinEqOffsetValueMode FOffsetValueMode = TDependenceMaxMinEqOffsetValueMode::dpeMMEqOffsetVMode_Off;
    double FOffsetValue = 0;
    uint8_t FOffsetValueUnitCode = 0;
};
