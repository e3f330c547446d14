#pragma once
// Types of the parameter-set files (TParameterSaveAndLoader): which parameters a save writes, the optional
// attributes of the XML items, the status index the matching check leaves in each loaded item, the answer
// to a failed check, and the events of the check.

#include "params/ParameterContainerTypes.h"

#include <cstdint>
#include <functional>

class TObject;
class TParameterHolder;
class TParameterItem;

// Which parameters a save writes (always only used ones).
enum class TParamSLSSet : uint8_t {
    SL_All_param,
    SL_All_NotReadOnly_param,
    SL_Checked_param,
    SL_Changed_param,
    SL_DownloadUploadSelected_param,
    SL_SortedParamByGroupType_param,
};

// Optional attributes of the XML items.
enum class TFieldType : uint8_t { ftParameterNames, ftParameterDescriptor, ftParameterUnit, ftParameterUnitCode };
using TFieldTypes = TSet<TFieldType>;

// The status index the checks leave in a parameter item; -1 means no status.
enum class TParamStatusIndexek : int32_t {
    pstOk = 0,
    pstNotFound = 1,
    pstTooLow = 2,
    pstTooHigh = 3,
    pstValueError = 4,
    pstTypeNotMatch = 5,
    pstClassNotMatch = 6,
    pstReadOnly = 7,
    pstValidated = 8,
    pstSavedOk = 9,
    // The user's access level does not allow writing the parameter (a service or calibration parameter at
    // a lower level): a file must not write what the windows would not let the user write.
    pstNotPermitted = 10,
};

// A loaded item's status that no correction of its value can mend: the device has no such parameter, it
// is read-only, or the user's access level does not allow writing it. Such an item is never applied.
constexpr bool LoadedStatusRefusedForGood(int32_t StatusIndex)
{
    return StatusIndex == static_cast<int32_t>(TParamStatusIndexek::pstNotFound)
        || StatusIndex == static_cast<int32_t>(TParamStatusIndexek::pstReadOnly)
        || StatusIndex == static_cast<int32_t>(TParamStatusIndexek::pstNotPermitted);
}

// Answer of OnParameterMatchingError: apply what fits, keep the loaded set for correction without
// applying anything, or drop it.
enum class TApplyParameters : uint8_t { mApplyParameter, mCancelParameter, mEmptyParameter };

using TParamItemsStartMatchingCheckEvent = std::function<void(TObject* Sender, int32_t ElemekMaxSzama)>;
using TParamItemsEndMatchingCheckEvent = std::function<void(TObject* Sender, bool SuccessedOK)>;
using TParamItemMatchingCheckProgressEvent
    = std::function<void(TObject* Sender, int32_t ElemekMaxSzama, int32_t AktPosIndex)>;
using TParamItemMatchingCheckEvent = std::function<void(TObject* Sender, TParameterItem* aParamItem,
    TParameterItem* bParamItem, TParamStatusIndexek& ParamItemMathingState)>;
using TParamItemsUserMachingEvent = std::function<void(TObject* Sender, TParameterHolder* AktDeviceParameterHolder,
    TParameterHolder* LoadedParametersHolder, bool& ParametersOK)>;
using TParameterMatchingErrorEvent = std::function<void(TObject* Sender, TParameterHolder* SaveLoadParameterHolder,
    TParameterHolder* FoundParametersHolder, TApplyParameters& ApplyParameters)>;
