#pragma once
// Types of the older parameter model (TParameterHolder, TParameterItems, TParameterItem): value kinds,
// parameter groups, change kinds, the security attribute set, digit segmentation and time-stamp modes,
// with the event types its items and collection fire.
//
// The newer parameter model has a value-kind enumeration of the same name; this one lives in the namespace
// parametercontener so that both can be used side by side.

#include "platform/Events.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TObject;
class TParameterItem;

namespace parametercontener {

// Kind of value an item holds: a Single, an integer kept in the Single, four characters packed into the
// Single's 32 bits, or free text.
enum class TParamValueType : uint8_t { t_pvalue_single, t_pvalue_integer, t_pvalue_string4, t_pvalue_string };

constexpr int ParamValueTypeCount = 4;

} // namespace parametercontener

// Besorolas: classification.
// Parameter group ("besorolas"); the XML files carry it as its number or its name.
enum class TParamItemBesorolasType : uint8_t {
    pt_NotDefined,
    pt_Normal,
    pt_Info,
    pt_Calibrate,
    pt_Service,
    pt_Test,
    pt_Szimulacios,
    pt_UserCalibrate,
    pt_Hidden,
};

constexpr int ParamItemBesorolasTypeCount = 9;

// A set of groups (bit n = group n; files store it in 16 bits).
using TParamSortedGroupTypeSet = TSet<TParamItemBesorolasType>;

// Group names of the XML files, by group value 0 to 8.
QString ParamGroupName(TParamItemBesorolasType Group);
// The group of a name ("Normal", "Information", ...); nullopt for an unknown name.
std::optional<TParamItemBesorolasType> ParamGroupByName(const QString& Name);
// The group of a number 0 to 8; nullopt outside.
std::optional<TParamItemBesorolasType> ParamGroupByNumber(int32_t Number);

// What changed in an item.
enum class TParamChangedState : uint8_t {
    pChangedAll,
    pChangeAny,
    pChangedValue,
    pChangedName,
    pChangedDescriptor,
    pChangedDefaultValue,
    pChangedMaxValue,
    pChangedMinValue,
    pChangedStatusStr,
    pChangedStatusStateIndex,
    pChangedCheckedState,
};

// The eight facts of the security byte as a set. The enumeration order is not the bit order of the byte;
// SecurityAttributeFromByte and SecurityByteFromAttribute translate.
enum class TParamAttrTypusok : uint8_t {
    ptAttrAllUser_ReadOnlyParam,
    ptAttrServiceUser_VisibleParamANDEdit,
    ptAttrCalUser_EditParam,
    ptAttrSuperUser_EditParam,
    ptAttrNormalUser_EditParam,
    ptAttrCalUser_VisibleParam,
    ptAttrSuperUser_VisibleParam,
    ptAttrNormalUser_VisibleParam,
};
using TParamAttributeType = TSet<TParamAttrTypusok>;

// Security byte bits (bit 7 the highest): read-only for everybody, calibration / super / normal user may
// edit, service user may see and edit, calibration / super / normal user may see. 0 means no restriction.
TParamAttributeType SecurityAttributeFromByte(uint8_t SecurityByte);
uint8_t SecurityByteFromAttribute(const TParamAttributeType& Attribute);

enum class TParamDigitSegmentedType : uint8_t {
    pdst_single_not_segmented,
    pdst_integer_not_segmented,
    pdst_string4_not_segmented,
    pdst_digit_A,
    pdst_digit_B,
    pdst_digit_C,
    pdst_digit_D,
    pdst_digit4,
    pdst_digit2Lower,
    pdst_digit2LowerUSegmented,
    pdst_digit2Lower2Upper,
    pdst_digit2Center,
    pdst_digit2Upper,
    pdst_digit2UpperUSegmented,
    pdst_digit3Lower,
    pdst_digit3LowerUSegmented,
    pdst_digit3Upper,
    pdst_digit3UpperUSegmented,
};

constexpr int ParamDigitSegmentedTypeCount = 18;

enum class TParamDigitSegmentedItems : uint8_t { DigitA, DigitB, DigitC, DigitD };
using TParamDigitSegmentedSet = TSet<TParamDigitSegmentedItems>;

// The digits a segmentation type leaves free for use.
TParamDigitSegmentedSet DigitSegmentedUsedFree(TParamDigitSegmentedType Type);

// Which time stamp the collection keeps on an item change.
enum class TTimeStampMode : uint8_t {
    tsm_All,
    tsm_ExceptReadOnly,
    tsm_ExceptManual,
    tsm_AllPValue,
    tsm_ExceptReadOnlyPValue,
    tsm_ExceptManualPValue,
};

using TParamItemChangeEvent = std::function<void(TObject* Sender, int32_t ChangedItemIndexID)>;
using TParamItemValueChangeEvent = std::function<void(TObject* Sender, float NewValue, float OldValue)>;
using TParamItemValueTooBigEvent = std::function<void(TObject* Sender, float PossibleMaxValue, float SetMaxValue)>;
using TParamItemValueTooSmallEvent = std::function<void(TObject* Sender, float PossibleMinValue, float SetMinValue)>;
using TParamItemSpecChangeEvent
    = std::function<void(TObject* Sender, int32_t chindex, TParamChangedState ChangeState, bool UpdateModeOn)>;
using TParamItemsChangedEvent = std::function<void(TObject* Sender, int32_t ItemIndexID, TParameterItem* ParamItem)>;
using TParamItemDelEvent = std::function<void(TObject* Sender, int32_t ItemIndexID)>;

// The integer part of Value toward zero, or nullopt when Value is not a finite number within the 64-bit
// range (the platform's Trunc raises there; values read from devices and files may be anything).
std::optional<int64_t> TruncValue(double Value);
