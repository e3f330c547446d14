#pragma once
// One point of a device's threshold curve as the device stores it: an A/D amplitude with an offset, a
// position and a width in echo-map samples, the same position and width as distances, an amplitude with its
// unit, transfer and editing flags, and sixteen optional limits.
//
// Guarded values: ADCValue, DevADCValue, DistCoarse, WidthCoarse, DistValue, DistWidthValue, AmplValue and
// ADCOffset are each checked against their limit pair (ThresholdLimitCheck.h). A different value that fails
// the check is refused silently: the old value stays and nobody is told. Every other setter stores a
// different value; each stored value calls Changed. Enabled then tells the links (OnEnabledStateChanged),
// Selected the list (its selection notification).
//
// Links (TThresholdSettingsItemEventLink) hear OnChanged outside the point's update brackets, OnValueChanged,
// OnValidChanged, the outermost OnBeginUpdate and OnEndUpdate, and OnBeforeDestroy before the point leaves
// its list. A point can be referred to weakly (threshold-map points do).

#include "echo/TThresholdSettingsItemEventLink.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseItem.h"
#include "foundation/WeakRef.h"

#include <QString>

#include <cstdint>

class TThresholdSettingsItems;

class TThresholdSettingsItem : public TBaseItem, public TWeakReferable {
public:
    // The list the point belongs to, or null.
    TThresholdSettingsItems* GetList() const;

    void RegisterLink(TThresholdSettingsItemEventLink* aEventLink) { FEventLinkList.Register(aEventLink); }
    void UnRegisterLink(TThresholdSettingsItemEventLink* aEventLink) { FEventLinkList.Unregister(aEventLink); }

    // Checks the point's own values against their limits in the order ADCValue, DevADCValue, DistCoarse,
    // WidthCoarse, DistValue, DistWidthValue, AmplValue, ADCOffset. With aTruncTo every failing value is
    // replaced by its bound (and the point calls Changed once at the end); without it the check stops at the
    // first failing value. True when every check passed. With aSetValidValue the result becomes the point's
    // value-ok flag.
    bool SelfCheckValidityAndSetValidityTo(bool aSetValidValue, bool aTruncTo);
    // The first of those values (in the same order) that lies outside its own limits, told as its file
    // attribute name, the value and the limits; empty when every one passes.
    QString LimitFaultText() const;
    // (ADCValue + ADCOffset) and (ADCValue - ADCOffset), both modulo 65536.
    uint16_t GetAdcValueWithOffset() const;
    uint16_t GetAdcValueWithoutOffset() const;

    // Into another TThresholdSettingsItem: every value, flag, text and limit as it stands (no range checks,
    // no per-field events), then the value-ok flag and time stamps with one change of the target. Links are
    // not copied.
    void AssignTo(TPersistent* Dest) override;
    void Changed(bool AllItems) override;

    int32_t GetTag() const { return FTag; }
    void SetTag(int32_t Value) { Store(FTag, Value); }
    int32_t GetTSItemID() const { return FTSItemID; }
    void SetTSItemID(int32_t Value) { Store(FTSItemID, Value); }
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    const QString& GetCaptionName() const { return FCaptionName; }
    void SetCaptionName(const QString& Value) { Store(FCaptionName, Value); }
    bool GetModified() const { return FModified; }
    void SetModified(bool Value) { Store(FModified, Value); }
    bool GetDownloadedOk() const { return FDownloadedOk; }
    void SetDownloadedOk(bool Value) { Store(FDownloadedOk, Value); }
    bool GetSelected() const { return FSelected; }
    void SetSelected(bool Value);
    bool GetLocked() const { return FLockedOn; }
    void SetLocked(bool Value) { Store(FLockedOn, Value); }
    int32_t GetThGroupID() const { return FThGroupID; }
    void SetThGroupID(int32_t Value) { Store(FThGroupID, Value); }

    uint16_t GetADCValue() const { return FADC_Value; }
    void SetADCValue(uint16_t Value);
    uint16_t GetDevADCValue() const { return FDevADC_Value; }
    void SetDevADCValue(uint16_t Value);
    int32_t GetADCOffset() const { return FADC_OffsetValue; }
    void SetADCOffset(int32_t Value);
    double GetAmplValue() const { return FAmplValue; }
    void SetAmplValue(double Value);
    uint8_t GetAmplValueUnitCode() const { return FAmplValueUnitCode; }
    void SetAmplValueUnitCode(uint8_t Value) { Store(FAmplValueUnitCode, Value); }
    const QString& GetAmplValueUnitStr() const { return FAmplValueUnitStr; }
    void SetAmplValueUnitStr(const QString& Value) { Store(FAmplValueUnitStr, Value); }
    uint16_t GetDistCoarse() const { return FDistCoarseValue; }
    void SetDistCoarse(uint16_t Value);
    uint16_t GetWidthCoarse() const { return FWidthCoarseValue; }
    void SetWidthCoarse(uint16_t Value);
    double GetDistValue() const { return FDistValue; }
    void SetDistValue(double Value);
    uint8_t GetDistValueUnitCode() const { return FDistValueUnitCode; }
    void SetDistValueUnitCode(uint8_t Value) { Store(FDistValueUnitCode, Value); }
    const QString& GetDistValueUnitStr() const { return FDistValueUnitStr; }
    void SetDistValueUnitStr(const QString& Value) { Store(FDistValueUnitStr, Value); }
    double GetDistWidthValue() const { return FDistWidthValue; }
    void SetDistWidthValue(double Value);

    // The sixteen limits and their switches.
    uint16_t GetMax_ADC_Value() const { return FLimits.FMax_ADC_Value; }
    void SetMax_ADC_Value(uint16_t Value) { Store(FLimits.FMax_ADC_Value, Value); }
    bool GetMax_ADC_ValueCheckOn() const { return FLimits.FMax_ADC_ValueCheckOn; }
    void SetMax_ADC_ValueCheckOn(bool Value) { Store(FLimits.FMax_ADC_ValueCheckOn, Value); }
    uint16_t GetMin_ADC_Value() const { return FLimits.FMin_ADC_Value; }
    void SetMin_ADC_Value(uint16_t Value) { Store(FLimits.FMin_ADC_Value, Value); }
    bool GetMin_ADC_ValueCheckOn() const { return FLimits.FMin_ADC_ValueCheckOn; }
    void SetMin_ADC_ValueCheckOn(bool Value) { Store(FLimits.FMin_ADC_ValueCheckOn, Value); }
    uint16_t GetMax_DevADC_Value() const { return FLimits.FMax_DevADC_Value; }
    void SetMax_DevADC_Value(uint16_t Value) { Store(FLimits.FMax_DevADC_Value, Value); }
    bool GetMax_DevADC_ValueCheckOn() const { return FLimits.FMax_DevADC_ValueCheckOn; }
    void SetMax_DevADC_ValueCheckOn(bool Value) { Store(FLimits.FMax_DevADC_ValueCheckOn, Value); }
    uint16_t GetMin_DevADC_Value() const { return FLimits.FMin_DevADC_Value; }
    void SetMin_DevADC_Value(uint16_t Value) { Store(FLimits.FMin_DevADC_Value, Value); }
    bool GetMin_DevADC_ValueCheckOn() const { return FLimits.FMin_DevADC_ValueCheckOn; }
    void SetMin_DevADC_ValueCheckOn(bool Value) { Store(FLimits.FMin_DevADC_ValueCheckOn, Value); }
    int32_t GetMax_ADC_OffsetValue() const { return FLimits.FMax_ADC_OffsetValue; }
    void SetMax_ADC_OffsetValue(int32_t Value) { Store(FLimits.FMax_ADC_OffsetValue, Value); }
    bool GetMax_ADC_OffsetValueCheckOn() const { return FLimits.FMax_ADC_OffsetValueCheckOn; }
    void SetMax_ADC_OffsetValueCheckOn(bool Value) { Store(FLimits.FMax_ADC_OffsetValueCheckOn, Value); }
    int32_t GetMin_ADC_OffsetValue() const { return FLimits.FMin_ADC_OffsetValue; }
    void SetMin_ADC_OffsetValue(int32_t Value) { Store(FLimits.FMin_ADC_OffsetValue, Value); }
    bool GetMin_ADC_OffsetValueCheckOn() const { return FLimits.FMin_ADC_OffsetValueCheckOn; }
    void SetMin_ADC_OffsetValueCheckOn(bool Value) { Store(FLimits.FMin_ADC_OffsetValueCheckOn, Value); }
    double GetMax_AmplValue() const { return FLimits.FMax_AmplValue; }
    void SetMax_AmplValue(double Value) { StoreFloat(FLimits.FMax_AmplValue, Value); }
    bool GetMax_AmplValueCheckOn() const { return FLimits.FMax_AmplValueCheckOn; }
    void SetMax_AmplValueCheckOn(bool Value) { Store(FLimits.FMax_AmplValueCheckOn, Value); }
    double GetMin_AmplValue() const { return FLimits.FMin_AmplValue; }
    void SetMin_AmplValue(double Value) { StoreFloat(FLimits.FMin_AmplValue, Value); }
    bool GetMin_AmplValueCheckOn() const { return FLimits.FMin_AmplValueCheckOn; }
    void SetMin_AmplValueCheckOn(bool Value) { Store(FLimits.FMin_AmplValueCheckOn, Value); }
    uint16_t GetMax_DistCoarseValue() const { return FLimits.FMax_DistCoarseValue; }
    void SetMax_DistCoarseValue(uint16_t Value) { Store(FLimits.FMax_DistCoarseValue, Value); }
    bool GetMax_DistCoarseValueCheckOn() const { return FLimits.FMax_DistCoarseValueCheckOn; }
    void SetMax_DistCoarseValueCheckOn(bool Value) { Store(FLimits.FMax_DistCoarseValueCheckOn, Value); }
    uint16_t GetMin_DistCoarseValue() const { return FLimits.FMin_DistCoarseValue; }
    void SetMin_DistCoarseValue(uint16_t Value) { Store(FLimits.FMin_DistCoarseValue, Value); }
    bool GetMin_DistCoarseValueCheckOn() const { return FLimits.FMin_DistCoarseValueCheckOn; }
    void SetMin_DistCoarseValueCheckOn(bool Value) { Store(FLimits.FMin_DistCoarseValueCheckOn, Value); }
    uint16_t GetMax_WidthCoarseValue() const { return FLimits.FMax_WidthCoarseValue; }
    void SetMax_WidthCoarseValue(uint16_t Value) { Store(FLimits.FMax_WidthCoarseValue, Value); }
    bool GetMax_WidthCoarseValueCheckOn() const { return FLimits.FMax_WidthCoarseValueCheckOn; }
    void SetMax_WidthCoarseValueCheckOn(bool Value) { Store(FLimits.FMax_WidthCoarseValueCheckOn, Value); }
    uint16_t GetMin_WidthCoarseValue() const { return FLimits.FMin_WidthCoarseValue; }
    void SetMin_WidthCoarseValue(uint16_t Value) { Store(FLimits.FMin_WidthCoarseValue, Value); }
    bool GetMin_WidthCoarseValueCheckOn() const { return FLimits.FMin_WidthCoarseValueCheckOn; }
    void SetMin_WidthCoarseValueCheckOn(bool Value) { Store(FLimits.FMin_WidthCoarseValueCheckOn, Value); }
    double GetMax_DistValue() const { return FLimits.FMax_DistValue; }
    void SetMax_DistValue(double Value) { StoreFloat(FLimits.FMax_DistValue, Value); }
    bool GetMax_DistValueCheckOn() const { return FLimits.FMax_DistValueCheckOn; }
    void SetMax_DistValueCheckOn(bool Value) { Store(FLimits.FMax_DistValueCheckOn, Value); }
    double GetMin_DistValue() const { return FLimits.FMin_DistValue; }
    void SetMin_DistValue(double Value) { StoreFloat(FLimits.FMin_DistValue, Value); }
    bool GetMin_DistValueCheckOn() const { return FLimits.FMin_DistValueCheckOn; }
    void SetMin_DistValueCheckOn(bool Value) { Store(FLimits.FMin_DistValueCheckOn, Value); }
    double GetMax_DistWidthValue() const { return FLimits.FMax_DistWidthValue; }
    void SetMax_DistWidthValue(double Value) { StoreFloat(FLimits.FMax_DistWidthValue, Value); }
    bool GetMax_DistWidthValueCheckOn() const { return FLimits.FMax_DistWidthValueCheckOn; }
    void SetMax_DistWidthValueCheckOn(bool Value) { Store(FLimits.FMax_DistWidthValueCheckOn, Value); }
    double GetMin_DistWidthValue() const { return FLimits.FMin_DistWidthValue; }
    void SetMin_DistWidthValue(double Value) { StoreFloat(FLimits.FMin_DistWidthValue, Value); }
    bool GetMin_DistWidthValueCheckOn() const { return FLimits.FMin_DistWidthValueCheckOn; }
    void SetMin_DistWidthValueCheckOn(bool Value) { Store(FLimits.FMin_DistWidthValueCheckOn, Value); }

protected:
    void Init() override;
    void DoDestroy() override;
    void ValueChanged() override;
    void ValidChanged() override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;

private:
    void StoreFloat(double& Field, double Value);
    // Stores a different value that passes its limits without clamping.
    template <class T> void StoreGuarded(T& Field, T Value, T Max, bool MaxCheckOn, T Min, bool MinCheckOn);
    // Calls Check(Name, Value, Max, MaxCheckOn, Min, MinCheckOn) for the eight guarded values of Point in
    // check order until one answers false; answers whether all answered true.
    template <class Self, class Check> static bool CheckGuardedValues(Self& Point, Check&& check);

    TEventLinkList<TThresholdSettingsItemEventLink> FEventLinkList;
    int32_t FTag = -1;
    int32_t FTSItemID = -1;
    bool FEnabled = false;
    QString FCaptionName;
    bool FModified = false;
    bool FDownloadedOk = false;
    bool FSelected = false;
    bool FLockedOn = false;
    uint16_t FADC_Value = 0;
    uint16_t FDevADC_Value = 0;
    int32_t FADC_OffsetValue = 0;
    double FAmplValue = 0;
    uint8_t FAmplValueUnitCode = 0;
    QString FAmplValueUnitStr;
    uint16_t FDistCoarseValue = 0;
    uint16_t FWidthCoarseValue = 0;
    double FDistValue = 0;
    uint8_t FDistValueUnitCode = 45;
    QString FDistValueUnitStr = QStringLiteral("m");
    double FDistWidthValue = 0;
    int32_t FThGroupID = -1;

    // The limits, copied and reset as one.
    struct TLimits {
        uint16_t FMax_ADC_Value = 0;
        bool FMax_ADC_ValueCheckOn = false;
        uint16_t FMin_ADC_Value = 0;
        bool FMin_ADC_ValueCheckOn = false;
        uint16_t FMax_DevADC_Value = 0;
        bool FMax_DevADC_ValueCheckOn = false;
        uint16_t FMin_DevADC_Value = 0;
        bool FMin_DevADC_ValueCheckOn = false;
        int32_t FMax_ADC_OffsetValue = 0;
        bool FMax_ADC_OffsetValueCheckOn = false;
        int32_t FMin_ADC_OffsetValue = 0;
        bool FMin_ADC_OffsetValueCheckOn = false;
        double FMax_AmplValue = 0;
        bool FMax_AmplValueCheckOn = false;
        double FMin_AmplValue = 0;
        bool FMin_AmplValueCheckOn = false;
        uint16_t FMax_DistCoarseValue = 0;
        bool FMax_DistCoarseValueCheckOn = false;
        uint16_t FMin_DistCoarseValue = 0;
        bool FMin_DistCoarseValueCheckOn = false;
        uint16_t FMax_WidthCoarseValue = 0;
        bool FMax_WidthCoarseValueCheckOn = false;
        uint16_t FMin_WidthCoarseValue = 0;
        bool FMin_WidthCoarseValueCheckOn = false;
        double FMax_DistValue = 0;
        bool FMax_DistValueCheckOn = false;
        double FMin_DistValue = 0;
        bool FMin_DistValueCheckOn = false;
        double FMax_DistWidthValue = 0;
        bool FMax_DistWidthValueCheckOn = false;
        double FMin_DistWidthValue = 0;
        bool FMin_DistWidthValueCheckOn = false;
    } FLimits;
};
