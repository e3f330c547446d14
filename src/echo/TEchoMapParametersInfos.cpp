/*
 * Stores the device values shown with an echo map and reports each real change under the parameter
 * ID of the value. Input arrives through a named setter or through SetValueByParamID, which picks
 * the field by ID; both end in the private setters, which compare, store and call Changed. Changed
 * tells the holder first and then raises FOnChanged unless a bracket is open. A unit has no ID of
 * its own and is reported under the IDs of the values it belongs to.
 */
#include "echo/TEchoMapParametersInfos.h"

#include "echo/EchoFloat.h"
#include "echo/TEchoMapHolder.h"
#include "platform/UpdateBracket.h"

#include <cmath>
#include <limits>

namespace {

// A device value into a count: truncated toward zero, kept inside the Cardinal range (a negative value or
// NaN has no count and gives 0).
uint32_t CountOfValue(double Value)
{
    // Written as a negated comparison because any comparison with NaN is false, so NaN also
    // returns 0 here.
    if (!(Value > 0))
        return 0;
    const double truncated = std::trunc(Value);
    // Tested before the cast, since converting a double outside the uint32_t range is undefined.
    // For example, 2.9 becomes 2 and 5e9 becomes 4294967295.
    if (truncated >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(truncated);
}

} // namespace

TEchoMapParametersInfos::TEchoMapParametersInfos(TEchoMapHolder* Holder)
    : FEchoMapHolder(Holder)
{
}

TPersistent* TEchoMapParametersInfos::GetOwner() const
{
    return FEchoMapHolder;
}

// The IDs can be changed at run time; if two values share one, only the earlier in this chain is
// set. The stored IDs are widened for the comparison, so a paramID of 65540 does not match ID 4.
void TEchoMapParametersInfos::SetValueByParamID(int32_t paramID, double new_value)
{
    // For the float fields only. The counts start from the double, because a float cannot hold
    // every integer above 16777216: 16777217 would lose its last unit.
    const auto single = static_cast<float>(new_value);
    if (paramID == FMaxMeresiTavPId)
        SetFloat(FMaxMeresiTav, single, FMaxMeresiTavPId);
    else if (paramID == FBlokkolasValue1PId)
        SetFloat(FBlokkolasValue1, single, FBlokkolasValue1PId);
    else if (paramID == FBlokkolasValue2PId)
        SetFloat(FBlokkolasValue2, single, FBlokkolasValue2PId);
    else if (paramID == FAssigned4mAValuePId)
        SetFloat(FAssigned4mAValue, single, FAssigned4mAValuePId);
    else if (paramID == FAssigned20mAValuePId)
        SetFloat(FAssigned20mAValue, single, FAssigned20mAValuePId);
    else if (paramID == FTresholdValuePId)
        SetFloat(FTresholdValue, single, FTresholdValuePId);
    else if (paramID == FEchoNumberPId)
        SetCount(FEchoNumber, CountOfValue(new_value), FEchoNumberPId);
    else if (paramID == FMeresiAblakHelyePId)
        SetCount(FMeresiAblakHelye, CountOfValue(new_value), FMeresiAblakHelyePId);
    else if (paramID == FEchoSizeInWindowPId)
        SetCount(FEchoSizeInWindow, CountOfValue(new_value), FEchoSizeInWindowPId);
    else if (paramID == FEchoPlaceInWindowPId)
        SetCount(FEchoPlaceInWindow, CountOfValue(new_value), FEchoPlaceInWindowPId);
    else if (paramID == FSignalNoiseRatioPId)
        SetFloat(FSignalNoiseRatio, single, FSignalNoiseRatioPId);
    else if (paramID == FBlokkolasValueP75PId)
        SetFloat(FBlokkolasValueP75, single, FBlokkolasValueP75PId);
}

void TEchoMapParametersInfos::SetMaxDistance(float Value)
{
    SetFloat(FMaxMeresiTav, Value, FMaxMeresiTavPId);
}

void TEchoMapParametersInfos::SetDistanceUnitCode(uint8_t Value)
{
    // Reported under the maximum distance's ID, so a listener for that value also learns of its
    // unit.
    SetUnitPart(FDistanceUnitCode, Value, { FMaxMeresiTavPId });
}

void TEchoMapParametersInfos::SetDistanceUnit(const QString& Value)
{
    SetUnitPart(FDistanceUnitStr, Value, { FMaxMeresiTavPId });
}

void TEchoMapParametersInfos::SetDistanceUnit(uint8_t new_unit_code, const QString& new_unit_str)
{
    // If both parts change, the holder is told twice with the distance ID, while FOnChanged stays
    // silent because the bracket is open.
    InUpdate(*this, [&] {
        SetDistanceUnitCode(new_unit_code);
        SetDistanceUnit(new_unit_str);
    });
}

void TEchoMapParametersInfos::SetBlockingValue2(float Value)
{
    SetFloat(FBlokkolasValue2, Value, FBlokkolasValue2PId);
}

void TEchoMapParametersInfos::SetAssigned4mAValue(float Value)
{
    SetFloat(FAssigned4mAValue, Value, FAssigned4mAValuePId);
}

void TEchoMapParametersInfos::SetAssigned20mAValue(float Value)
{
    SetFloat(FAssigned20mAValue, Value, FAssigned20mAValuePId);
}

void TEchoMapParametersInfos::SetAssigned4And20mAValueUnitCode(uint8_t Value)
{
    SetUnitPart(FAssigned4And20mAValueUnitCode, Value, { FAssigned4mAValuePId, FAssigned20mAValuePId });
}

void TEchoMapParametersInfos::SetAssigned4And20mAValueUnit(const QString& Value)
{
    SetUnitPart(FAssigned4And20mAValueUnitStr, Value, { FAssigned4mAValuePId, FAssigned20mAValuePId });
}

void TEchoMapParametersInfos::SetAssigned4And20mAValueUnit(uint8_t new_unit_code, const QString& new_unit_str)
{
    // With the default IDs and both parts new, the holder receives 10, 11, 10, 11: the code for
    // both values, then the text for both.
    InUpdate(*this, [&] {
        SetAssigned4And20mAValueUnitCode(new_unit_code);
        SetAssigned4And20mAValueUnit(new_unit_str);
    });
}

void TEchoMapParametersInfos::SetTresholdValue(float Value)
{
    SetFloat(FTresholdValue, Value, FTresholdValuePId);
}

void TEchoMapParametersInfos::SetEchoNumber(uint32_t Value)
{
    SetCount(FEchoNumber, Value, FEchoNumberPId);
}

void TEchoMapParametersInfos::SetMeasureWindowPlace(uint32_t Value)
{
    SetCount(FMeresiAblakHelye, Value, FMeresiAblakHelyePId);
}

void TEchoMapParametersInfos::SetEchoSizeInWindow(uint32_t Value)
{
    SetCount(FEchoSizeInWindow, Value, FEchoSizeInWindowPId);
}

void TEchoMapParametersInfos::SetEchoPlaceInWindow(uint32_t Value)
{
    SetCount(FEchoPlaceInWindow, Value, FEchoPlaceInWindowPId);
}

void TEchoMapParametersInfos::SetSignalNosieRatio(float Value)
{
    SetFloat(FSignalNoiseRatio, Value, FSignalNoiseRatioPId);
}

void TEchoMapParametersInfos::SetBlockingValueP75(float Value)
{
    SetFloat(FBlokkolasValueP75, Value, FBlokkolasValueP75PId);
}

void TEchoMapParametersInfos::BeginUpdate()
{
    FUpdate.Begin();
}

void TEchoMapParametersInfos::EndUpdate()
{
    // The changes went out one by one; the last end only forgets them.
    if (FUpdate.End())
        FUpdate.TakeChanged();
}

void TEchoMapParametersInfos::SetFloat(float& Field, float Value, uint16_t ID)
{
    // FloatDiffers decides what counts as a change; a value it takes as equal is neither stored
    // nor reported.
    if (!FloatDiffers(Field, Value))
        return;
    Field = Value;
    Changed(ID);
}

template <class T>
void TEchoMapParametersInfos::SetUnitPart(T& Field, const T& Value, std::initializer_list<uint16_t> IDs)
{
    if (Field == Value)
        return;
    // Stored once before the first ID goes out, so a handler for either value already reads the
    // new unit.
    Field = Value;
    for (uint16_t id : IDs)
        Changed(id);
}

void TEchoMapParametersInfos::SetCount(uint32_t& Field, uint32_t Value, uint16_t ID)
{
    // Repeated device readings stop here: with 2 stored, a reading of 2.9 truncates to 2 and
    // notifies nobody.
    if (Field == Value)
        return;
    Field = Value;
    Changed(ID);
}

void TEchoMapParametersInfos::Changed(uint16_t ID)
{
    FUpdate.Mark();
    // The holder may be null. When present it is told even inside a bracket, so the bracket does
    // not reduce the calls it gets.
    if (FEchoMapHolder)
        FEchoMapHolder->ParamInfoChanged(ID);
    if (!FUpdate.Active())
        CallEvent(FOnChanged, this, static_cast<int32_t>(ID));
}
