#pragma once
// The device values shown beside the generic engine's echo map: maximum measuring distance with its unit,
// two blocking distances, the values assigned to 4 mA and 20 mA with their unit, the threshold, the echo
// number, the measuring-window place, echo size and place in the window, the signal-to-noise ratio and the
// P75 blocking distance, each with the parameter ID the device engine fills it from.
//
// A value setter stores only a change; then the holder is told at once (its parameter-info notification)
// and, outside this object's update bracket, OnChanged(Self, ID) follows. The bracket only holds OnChanged
// back; closing it reports nothing. ID properties are stored without notification.

#include "echo/EchomapContainerTypes.h"
#include "platform/TObject.h"
#include "platform/TUpdateCount.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

class TEchoMapHolder;

class TEchoMapParametersInfos : public TPersistent {
public:
    explicit TEchoMapParametersInfos(TEchoMapHolder* Holder);

    TPersistent* GetOwner() const override;

    // Sets the first value whose parameter ID is paramID, in the order MaxDistance, BlockingValue1,
    // BlockingValue2, Assigned4mAValue, Assigned20mAValue, TresholdValue, EchoNumber, MeasureWindowPlace,
    // EchoSizeInWindow, EchoPlaceInWindow, SignalNosieRatio, BlockingValueP75. The four counts take the
    // value truncated toward zero (negative values and NaN give 0, values past the range its maximum). An
    // unknown ID changes nothing.
    void SetValueByParamID(int32_t paramID, double new_value);

    float GetMaxDistance() const { return FMaxMeresiTav; }
    void SetMaxDistance(float Value);
    uint8_t GetDistanceUnitCode() const { return FDistanceUnitCode; }
    void SetDistanceUnitCode(uint8_t Value);
    const QString& GetDistanceUnit() const { return FDistanceUnitStr; }
    void SetDistanceUnit(const QString& Value);
    // Code and text in one bracket.
    void SetDistanceUnit(uint8_t new_unit_code, const QString& new_unit_str);
    float GetBlockingValue1() const { return FBlokkolasValue1; }
    float GetBlockingValue2() const { return FBlokkolasValue2; }
    void SetBlockingValue2(float Value);
    float GetAssigned4mAValue() const { return FAssigned4mAValue; }
    void SetAssigned4mAValue(float Value);
    float GetAssigned20mAValue() const { return FAssigned20mAValue; }
    void SetAssigned20mAValue(float Value);
    // The unit of both assigned values; a change reports the 4 mA and then the 20 mA ID.
    uint8_t GetAssigned4And20mAValueUnitCode() const { return FAssigned4And20mAValueUnitCode; }
    void SetAssigned4And20mAValueUnitCode(uint8_t Value);
    const QString& GetAssigned4And20mAValueUnit() const { return FAssigned4And20mAValueUnitStr; }
    void SetAssigned4And20mAValueUnit(const QString& Value);
    void SetAssigned4And20mAValueUnit(uint8_t new_unit_code, const QString& new_unit_str);
    float GetTresholdValue() const { return FTresholdValue; }
    void SetTresholdValue(float Value);
    uint32_t GetEchoNumber() const { return FEchoNumber; }
    void SetEchoNumber(uint32_t Value);
    uint32_t GetMeasureWindowPlace() const { return FMeresiAblakHelye; }
    void SetMeasureWindowPlace(uint32_t Value);
    uint32_t GetEchoSizeInWindow() const { return FEchoSizeInWindow; }
    void SetEchoSizeInWindow(uint32_t Value);
    uint32_t GetEchoPlaceInWindow() const { return FEchoPlaceInWindow; }
    void SetEchoPlaceInWindow(uint32_t Value);
    float GetSignalNosieRatio() const { return FSignalNoiseRatio; }
    void SetSignalNosieRatio(float Value);
    float GetBlockingValueP75() const { return FBlokkolasValueP75; }
    void SetBlockingValueP75(float Value);

    uint16_t GetParamID_MaxDistance() const { return FMaxMeresiTavPId; }
    void SetParamID_MaxDistance(uint16_t Value) { FMaxMeresiTavPId = Value; }
    uint16_t GetParamID_BlockingValue1() const { return FBlokkolasValue1PId; }
    void SetParamID_BlockingValue1(uint16_t Value) { FBlokkolasValue1PId = Value; }
    uint16_t GetParamID_BlockingValue2() const { return FBlokkolasValue2PId; }
    void SetParamID_BlockingValue2(uint16_t Value) { FBlokkolasValue2PId = Value; }
    uint16_t GetParamID_Assigned4mAValue() const { return FAssigned4mAValuePId; }
    void SetParamID_Assigned4mAValue(uint16_t Value) { FAssigned4mAValuePId = Value; }
    uint16_t GetParamID_Assigned20mAValue() const { return FAssigned20mAValuePId; }
    void SetParamID_Assigned20mAValue(uint16_t Value) { FAssigned20mAValuePId = Value; }
    uint16_t GetParamID_TresholdValue() const { return FTresholdValuePId; }
    void SetParamID_TresholdValue(uint16_t Value) { FTresholdValuePId = Value; }
    uint16_t GetParamID_EchoNumber() const { return FEchoNumberPId; }
    void SetParamID_EchoNumber(uint16_t Value) { FEchoNumberPId = Value; }
    uint16_t GetParamID_MeasureWindowPlace() const { return FMeresiAblakHelyePId; }
    void SetParamID_MeasureWindowPlace(uint16_t Value) { FMeresiAblakHelyePId = Value; }
    uint16_t GetParamID_EchoSizeInWindow() const { return FEchoSizeInWindowPId; }
    void SetParamID_EchoSizeInWindow(uint16_t Value) { FEchoSizeInWindowPId = Value; }
    uint16_t GetParamID_EchoPlaceInWindow() const { return FEchoPlaceInWindowPId; }
    void SetParamID_EchoPlaceInWindow(uint16_t Value) { FEchoPlaceInWindowPId = Value; }
    uint16_t GetParamID_SignalNosieRatio() const { return FSignalNoiseRatioPId; }
    void SetParamID_SignalNosieRatio(uint16_t Value) { FSignalNoiseRatioPId = Value; }
    uint16_t GetParamID_BlockingValueP75() const { return FBlokkolasValueP75PId; }
    void SetParamID_BlockingValueP75(uint16_t Value) { FBlokkolasValueP75PId = Value; }

    void BeginUpdate();
    void EndUpdate();
    bool UpdateInProgress() const { return FUpdate.Active(); }
    void SetOnChanged(TParametersInfoChangedEvent Value) { FOnChanged = std::move(Value); }

private:
    void SetFloat(float& Field, float Value, uint16_t ID);
    void SetCount(uint32_t& Field, uint32_t Value, uint16_t ID);
    // A unit code or text shared by the values with these IDs: a change notifies each of them.
    template <class T> void SetUnitPart(T& Field, const T& Value, std::initializer_list<uint16_t> IDs);
    void Changed(uint16_t ID);

    TEchoMapHolder* FEchoMapHolder;
    TUpdateCount FUpdate;
    TParametersInfoChangedEvent FOnChanged;
    float FMaxMeresiTav = 0;
    uint16_t FMaxMeresiTavPId = 4;
    uint8_t FDistanceUnitCode = 0;
    QString FDistanceUnitStr;
    float FBlokkolasValue1 = 0;
    uint16_t FBlokkolasValue1PId = 5;
    float FBlokkolasValue2 = 0;
    uint16_t FBlokkolasValue2PId = 6;
    float FAssigned4mAValue = 0;
    uint16_t FAssigned4mAValuePId = 10;
    float FAssigned20mAValue = 0;
    uint16_t FAssigned20mAValuePId = 11;
    uint8_t FAssigned4And20mAValueUnitCode = 0;
    QString FAssigned4And20mAValueUnitStr;
    float FTresholdValue = 0;
    uint16_t FTresholdValuePId = 29;
    uint32_t FEchoNumber = 0;
    uint16_t FEchoNumberPId = 70;
    uint32_t FMeresiAblakHelye = 0;
    uint16_t FMeresiAblakHelyePId = 71;
    uint32_t FEchoSizeInWindow = 0;
    uint16_t FEchoSizeInWindowPId = 72;
    uint32_t FEchoPlaceInWindow = 0;
    uint16_t FEchoPlaceInWindowPId = 73;
    float FSignalNoiseRatio = 0;
    uint16_t FSignalNoiseRatioPId = 74;
    float FBlokkolasValueP75 = 0;
    uint16_t FBlokkolasValueP75PId = 75;
};
