#pragma once
// One complete set of threshold curve settings: the main threshold (three points, group 1), the threshold
// mask (four points, group 2), one gain multiplier per gain step 0 to 3 and the automatic width and height.
// Both point lists are created full and locked against adding, so they keep their sizes; mask points are
// switched on and off through their Enabled flag.
//
// Make sets with NewObject<TTHSettingsType>(owner). Every setter stores a differing value and calls Changed.

#include "echo/TBasePropertyHolderObj.h"
#include "echo/TThresholdSettings.h"
#include "platform/OwnedObject.h"

#include <QString>

#include <memory>

class TTHSettingsType : public TBasePropertyHolderObj {
public:
    explicit TTHSettingsType(TComponent* AOwner);
    ~TTHSettingsType() override;

    // Into another TTHSettingsType: every property and a copy of both point lists, then one Changed of the
    // destination. Other destinations raise EConvertError.
    void AssignTo(TPersistent* Dest) override;

    bool GetValid() const { return FValid; }
    void SetValid(bool Value) { Store(FValid, Value); }
    const QString& GetCaptionName() const { return FCaptionName; }
    void SetCaptionName(const QString& Value) { Store(FCaptionName, Value); }
    int32_t GetTHGroupID() const { return FTHGroupID; }
    void SetTHGroupID(int32_t Value) { Store(FTHGroupID, Value); }
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value) { Store(FEnabled, Value); }
    double GetGainMultipliers1() const { return FGainMultipliers1; }
    void SetGainMultipliers1(double Value) { StoreFloat(FGainMultipliers1, Value); }
    double GetGainMultipliers2() const { return FGainMultipliers2; }
    void SetGainMultipliers2(double Value) { StoreFloat(FGainMultipliers2, Value); }
    double GetGainMultipliers3() const { return FGainMultipliers3; }
    void SetGainMultipliers3(double Value) { StoreFloat(FGainMultipliers3, Value); }
    double GetGainMultipliers4() const { return FGainMultipliers4; }
    void SetGainMultipliers4(double Value) { StoreFloat(FGainMultipliers4, Value); }
    uint16_t GetAut_width_rel() const { return FAut_width_rel; }
    void SetAut_width_rel(uint16_t Value) { Store(FAut_width_rel, Value); }
    uint16_t GetAut_height_rel() const { return FAut_height_rel; }
    void SetAut_height_rel(uint16_t Value) { Store(FAut_height_rel, Value); }
    double GetAut_width_abs() const { return FAut_width_abs; }
    void SetAut_width_abs(double Value) { StoreFloat(FAut_width_abs, Value); }
    uint16_t GetAut_height_abs() const { return FAut_height_abs; }
    void SetAut_height_abs(uint16_t Value) { Store(FAut_height_abs, Value); }

    TThresholdSettings* GetMainThresholdSettings() const { return FMainThresholdSettings.get(); }
    // Copies Value into the owned settings and calls Changed; nothing for the owned object itself.
    void SetMainThresholdSettings(TThresholdSettings* Value);
    TThresholdSettings* GetMaskThresholdSettings() const { return FMaskThresholdSettings.get(); }
    void SetMaskThresholdSettings(TThresholdSettings* Value);

protected:
    void Init() override;
    void Created() override;

private:
    void StoreFloat(double& Field, double Value);

    bool FValid = false;
    QString FCaptionName;
    int32_t FTHGroupID = -1;
    bool FEnabled = false;
    double FGainMultipliers1 = 0.0;
    double FGainMultipliers2 = 0.0;
    double FGainMultipliers3 = 0.0;
    double FGainMultipliers4 = 0.0;
    uint16_t FAut_width_rel = 0;
    uint16_t FAut_height_rel = 0;
    double FAut_width_abs = 0.0;
    uint16_t FAut_height_abs = 0;
    std::unique_ptr<TThresholdSettings> FMainThresholdSettings;
    std::unique_ptr<TThresholdSettings> FMaskThresholdSettings;
};
