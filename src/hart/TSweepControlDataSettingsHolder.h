#pragma once
// The device's sweep-control block (commands 202 and 203) with the user's copy of its editable values.
// The user copy is compared with and copied to and from the device values item by item; an editor changes
// the user copy, and the engine writes the changed items back.
//
// Make it with NewObject<TSweepControlDataSettingsHolder>(owner); the outermost EndUpdate also stamps
// LastUpdateTime.

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"
#include "hart/HARTTypes.h"
#include "hart/SweepControlTypes.h"
#include "hart/THART_Generic.h"
#include "hart/TUserSweepControlDataSettings.h"
#include "platform/TDateTime.h"

class TSweepControlDataSettingsHolder : public TBasePropertyHolderToSubCommandEngine {
public:
    explicit TSweepControlDataSettingsHolder(TComponent* AOwner);
    ~TSweepControlDataSettingsHolder() override;

    // Into another holder: every field, LastUpdateTime and UplDwlChecked, the user copy through Assign,
    // then the target's change.
    void AssignTo(TPersistent* Dest) override;

    // ---- Device values ----
    const TSweepControlValues& Values() const { return FValues; }
    double GetItemValue(TUSwChangedType Item) const { return SweepControlItemValue(FValues, Item); }
    void SetItemValue(TUSwChangedType Item, double Value);

    const THART_ERRSTAT& GetErrorAndStatusBits() const { return FErrorAndStatusBits; }
    void SetErrorAndStatusBits(const THART_ERRSTAT& Value);
    uint8_t GetSensorIndex() const { return FSensorIndex; }
    void SetSensorIndex(uint8_t Value) { Store(FSensorIndex, Value); }
    uint32_t GetFrequencyInHz() const { return FValues.FrequencyInHz; }
    uint8_t GetAverageNumber() const { return FValues.AverageNumber; }
    double GetLongSweepLengthInMSec() const { return FValues.LongSweepLengthInMSec; }
    uint32_t GetLongWindowPosInSampleCount() const { return FValues.LongWindowPosInSampleCount; }
    double GetEOLongSweepDampingInUSec() const { return FValues.EOLongSweepDampingInUSec; }
    uint8_t GetLongDrivePulseCount() const { return FValues.LongDrivePulseCount; }
    uint8_t GetLongDeplPulseCount() const { return FValues.LongDeplPulseCount; }
    uint8_t GetLongSweepEnergyInPercent() const { return FValues.LongSweepEnergyInPercent; }
    uint8_t GetLongFixGain() const { return FValues.LongFixGain; }
    double GetShortSweepLengthInMSec() const { return FValues.ShortSweepLengthInMSec; }
    uint32_t GetShortWindowPosInSampleCount() const { return FValues.ShortWindowPosInSampleCount; }
    double GetEOShortSweepDampingInUSec() const { return FValues.EOShortSweepDampingInUSec; }
    uint8_t GetShortDrivePulseCount() const { return FValues.ShortDrivePulseCount; }
    uint8_t GetShortDeplPulseCount() const { return FValues.ShortDeplPulseCount; }
    uint8_t GetShortSweepEnergyInPercent() const { return FValues.ShortSweepEnergyInPercent; }
    uint8_t GetShortFixGain() const { return FValues.ShortFixGain; }

    // Where the measuring windows start, as a distance of the LF and SF maps (valid only when the map had
    // a sample there).
    double GetLongWindowPosInDistance() const { return FLongWindowPosInDistance; }
    void SetLongWindowPosInDistance(double Value) { Store(FLongWindowPosInDistance, Value); }
    uint8_t GetLongWindowDistanceUnitCode() const { return FLongWindowPosDistanceUnitCode; }
    void SetLongWindowDistanceUnitCode(uint8_t Value) { Store(FLongWindowPosDistanceUnitCode, Value); }
    bool GetLongWindowPosDistanceValueValid() const { return FLongDistanceValueValid; }
    void SetLongWindowPosDistanceValueValid(bool Value) { Store(FLongDistanceValueValid, Value); }
    double GetShortWindowPosInDistance() const { return FShortWindowPosInDistance; }
    void SetShortWindowPosInDistance(double Value) { Store(FShortWindowPosInDistance, Value); }
    uint8_t GetShortWindowDistanceUnitCode() const { return FShortWindowPosDistanceUnitCode; }
    void SetShortWindowDistanceUnitCode(uint8_t Value) { Store(FShortWindowPosDistanceUnitCode, Value); }
    bool GetShortWindowPosDistanceValueValid() const { return FShortDistanceValueValid; }
    void SetShortWindowPosDistanceValueValid(bool Value) { Store(FShortDistanceValueValid, Value); }
    // Microseconds.
    double GetLongSamplingOffsetInUSec() const { return FLongSamplingOffseInUSec; }
    void SetLongSamplingOffsetInUSec(double Value) { Store(FLongSamplingOffseInUSec, Value); }
    double GetShortSamplingOffsetInUSec() const { return FShortSamplingOffsetInUSec; }
    void SetShortSamplingOffsetInUSec(double Value) { Store(FShortSamplingOffsetInUSec, Value); }

    TDateTime GetLastUpdateTime() const { return FLastUpdateTime; }
    bool GetUplDwlChecked() const { return FUplDwnChecked; }
    void SetUplDwlChecked(bool Value) { Store(FUplDwnChecked, Value); }

    // ---- User copy ----
    TUserSweepControlDataSettings* GetUserSweepControlSettings() const { return FUserSweepControlDataSettings.get(); }
    // Copies Value into the owned user copy (nothing for null or the copy itself).
    void SetUserSweepControlSettings(TUserSweepControlDataSettings* Value);

    // Whether the user value of item aUserSettingsID (low seven bits, 0 to 15) differs from the device's.
    bool IsThisUserSettingsChanged(int aUserSettingsID) const;
    bool IsAnyUserSettingsChanged() const { return !GetChangedUserSettingsList().Empty(); }
    TUSwChangedTypes GetChangedUserSettingsList() const;
    // One item's value copied in the named direction, through the receiving object's setters.
    void SetSelectedUserSettingsToDev(int aUserSettingsID);
    void SetSelectedDevSettingsToUser(int aUserSettingsID);
    // All sixteen, inside one update of the receiving object.
    void SetAllUserSettingsToDev();
    void SetAllDevSettingsToUser();

protected:
    // UplDwlChecked on, every device value, unit and valid flag cleared, the user copy's Init;
    // LastUpdateTime stays.
    void Init() override;
    void DoEndUpdate() override;

private:
    template <class T> void Store(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }

    THART_ERRSTAT FErrorAndStatusBits;
    uint8_t FSensorIndex = 0;
    TSweepControlValues FValues;
    double FLongWindowPosInDistance = 0;
    uint8_t FLongWindowPosDistanceUnitCode = 0;
    bool FLongDistanceValueValid = false;
    double FShortWindowPosInDistance = 0;
    uint8_t FShortWindowPosDistanceUnitCode = 0;
    bool FShortDistanceValueValid = false;
    double FLongSamplingOffseInUSec = 0;
    double FShortSamplingOffsetInUSec = 0;
    TDateTime FLastUpdateTime = 0;
    bool FUplDwnChecked = true;
    TOwnedObject<TUserSweepControlDataSettings> FUserSweepControlDataSettings;
};
