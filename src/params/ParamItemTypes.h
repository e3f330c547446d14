#pragma once
// Enumerations of the newer parameter model: value types, segments, device parameter types, groups,
// access levels of the security word and the states a control shows.

#include "platform/Events.h"

#include <cstdint>

// The value type of a parameter item.
enum class TParamValueType { pvt_Float, pvt_Integer, pvt_Byte, pvt_String };

// Whether an item is a whole device parameter or one of its digit segments (A lowest, D highest).
enum class TParamSegmentedType {
    pst_NotDefined,
    pst_NotSegmented,
    pst_SegmentedA,
    pst_SegmentedB,
    pst_SegmentedC,
    pst_SegmentedD
};

// The type of the device parameter an item belongs to.
enum class TRParamType {
    ptype_Float,
    ptype_Integer,
    ptype_Byte,
    ptype_String,
    ptype_Segmented,
    ptype_Segmented_DC_BA,
    ptype_Segmented_D_C_BA
};

enum class TParamItemGroupType {
    pt_NotDefined,
    pt_Normal,
    pt_Info,
    pt_Calibrate,
    pt_Service,
    pt_Test,
    pt_Szimulacios,
    pt_UserCalibrate,
    pt_Hidden
};
using TParamItemGroupTypes = TSet<TParamItemGroupType>;

// Members of the security word: 0 to 7 are bits 0 to 7, the two access members bits 14 and 15.
enum class TParamAccessLevel {
    pALev_NUserVisible,
    pALev_NUserEditable,
    pALev_SUserVisible,
    pALev_SUserEditable,
    pALev_CalUserVisible,
    pALev_CalUserEditable,
    pALev_ServiceUserVisible,
    pALev_ServiceUserEditable,
    paLev_AllUserWriteAccess,
    paLev_AllUserReadAccess
};
using TParamAccessLevels = TSet<TParamAccessLevel>;

// The one state a control shows: insecure before invalid before modified.
enum class TParameterModificationStates { pMSt_Insecure, pMSt_Invalid, pMSt_Modified, pMSt_NoIndication };

// Digit selector that bindings use to name an item of a device parameter.
enum class TParamDigitSType { pdst_NotSegmented, pdst_DigitA, pdst_DigitB, pdst_DigitC, pdst_DigitD };

enum class TUserTypeAccessLevel { uALev_NUser, uALev_SUser, uALev_CalUser, uALev_ServiceUser, uALev_Special };

// The digit slots of a device parameter: A (slot 0, lowest) to D (slot 3).
enum class TParamDigitType { pDigT_SegmentA, pDigT_SegmentB, pDigT_SegmentC, pDigT_SegmentD };
using TParamDigits = TSet<TParamDigitType>;

// The result of the last upload or download of a device parameter.
enum class TRealParamUploadDownloadState {
    rpUDS_NotDef,
    rpUDS_UplDwnOkSuccess,
    rpUDS_ErrorDwnUplButValueNotEq,
    rpUDS_ErrorWriteProtected,
    rpUDS_ErrorInvalidSelection,
    rpUDS_ErrorUnknownError
};
using TRealParamUploadDownloadStates = TSet<TRealParamUploadDownloadState>;

// Which item changes move a parameter collection's last-change time, and whether it takes the items'
// last-change or last-value-change time.
enum class TTimeStampModeType {
    tsmt_All,
    tsmt_ExceptReadOnly,
    tsmt_ExceptManual,
    tsmt_AllValue,
    tsmt_ExceptReadOnlyValue,
    tsmt_ExceptManualValue
};

// Bits of the security word.
namespace SecurityWord {
constexpr uint16_t VisibleBits = 0x0055; // bits 0, 2, 4, 6
constexpr uint16_t EditableBits = 0x00AA; // bits 1, 3, 5, 7
constexpr uint16_t RestrictionBits = 0x3FFF; // bits 0 to 13
constexpr uint16_t WriteAccess = 0x4000; // bit 14
constexpr uint16_t ReadAccess = 0x8000; // bit 15
} // namespace SecurityWord
