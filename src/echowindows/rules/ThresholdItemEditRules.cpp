/*
 * Copies a threshold point's values into editor fields and back, and applies edited parameters to
 * the echo information. Point fields are written as a block, whether changed or not, and the point
 * is marked modified. Parameters are handled one by one: Edit stores a value only if it differs
 * for the device, then MarkForDownload decides from the parameter's changed state whether it is
 * selected.
 */
#include "echowindows/rules/ThresholdItemEditRules.h"

#include "echo/TEchoMapInfoParamItem.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/ThresholdSetContent.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int EditorMaskGroupID = 2;

uint16_t Truncated(double Value)
{
    // The limits are those of uint16_t, so the cast cannot overflow: 12.7 gives 12, -5 gives 0 and
    // 70000 gives 65535.
    const double clamped = std::clamp(Value, 0.0, 65535.0);
    return static_cast<uint16_t>(std::trunc(clamped));
}

bool InUse(const TEchoMapInfoParamItem* Param)
{
    return Param && Param->GetUsedOn();
}

void MarkForDownload(TEchoMapInfoParamItem& Param, bool AllItem)
{
    // This also clears the selection: without AllItem an unchanged parameter that was selected
    // before is no longer so.
    Param.SetSelectedToDownload(AllItem || Param.GetValueChanged());
}

// The user's edit of Param. A value the device holds as the same single float as Param's is no edit: the
// field shows the device's value rounded to its decimals, and that must not mark the parameter for writing.
// A new value is not the one a last session's outcome speaks of: the outcome goes.
void Edit(TEchoMapInfoParamItem& Param, double Value)
{
    const double before = Param.GetValueInFloat();
    if (SameThresholdDeviceValue(before, Value))
        return;
    Param.SetValue(Value);
    // The value is read back rather than compared with the input, so the status stays when the
    // store left the parameter's value as it was.
    if (Param.GetValueInFloat() != before)
        Param.SetStatus(QString());
}
} // namespace

bool ThresholdItemHasWidth(const TThresholdSettingsItem* Point)
{
    return Point && Point->GetThGroupID() == EditorMaskGroupID;
}

TThresholdItemFields ReadThresholdItemFields(const TThresholdSettingsItem& Point)
{
    TThresholdItemFields fields;
    fields.Enabled = Point.GetEnabled();
    fields.Locked = Point.GetLocked();
    fields.CaptionName = Point.GetCaptionName();
    fields.DistCoarse = Point.GetDistCoarse();
    fields.ADCValue = Point.GetADCValue();
    fields.WidthCoarse = Point.GetWidthCoarse();
    fields.DistValue = Point.GetDistValue();
    fields.AmplValue = Point.GetAmplValue();
    fields.DistWidthValue = Point.GetDistWidthValue();
    return fields;
}

bool WriteThresholdItemFields(TThresholdSettingsItem* Point, const TThresholdItemFields& Fields, bool WithCaption)
{
    if (!Point)
        return false;
    // The destructor closes the update bracket on every way out, also when a setter throws.
    struct TBracket {
        TThresholdSettingsItem* Point;
        ~TBracket() { Point->EndUpdate(); }
    };
    // The update opens before the guard exists, so EndUpdate is never called without its
    // BeginUpdate.
    Point->BeginUpdate();
    const TBracket bracket { Point };
    Point->SetEnabled(Fields.Enabled);
    Point->SetLocked(Fields.Locked);
    if (WithCaption)
        Point->SetCaptionName(Fields.CaptionName);
    Point->SetDistCoarse(Truncated(Fields.DistCoarse));
    Point->SetADCValue(Truncated(Fields.ADCValue));
    Point->SetWidthCoarse(Truncated(Fields.WidthCoarse));
    Point->SetDistValue(Fields.DistValue);
    Point->SetAmplValue(Fields.AmplValue);
    Point->SetDistWidthValue(Fields.DistWidthValue);
    Point->SetModified(true);
    return true;
}

TThresholdParamEditEnabling ThresholdParamEditEnabling(bool EditEnabled, const TThresholdEditParams& Params)
{
    TThresholdParamEditEnabling enabling;
    // P34 is the gate for the whole group: both lines below build on this result, so Apply can
    // only be on when Offset is.
    enabling.Offset = EditEnabled && InUse(Params.P34);
    enabling.P04 = enabling.Offset && InUse(Params.P04);
    enabling.P05 = enabling.Offset && InUse(Params.P05);
    enabling.Apply = EditEnabled && (enabling.Offset || enabling.P04 || enabling.P05);
    return enabling;
}

bool ApplyThresholdParamEdits(const TThresholdEditParams& Params, const TThresholdParamEditValues& Values, bool AllItem)
{
    bool applied = false;
    const std::pair<TEchoMapInfoParamItem*, double> edits[]
        = { { Params.P04, Values.P04 }, { Params.P05, Values.P05 }, { Params.P34, Values.Offset } };
    for (const auto& [param, value] : edits) {
        if (!InUse(param))
            continue;
        Edit(*param, value);
        // Marking must follow Edit, since it reads the changed state that the edit may just have
        // set.
        MarkForDownload(*param, AllItem);
        applied = true;
    }
    // Both helper parameters must be present, but only the value of 4001 enters the calculation.
    if (InUse(Params.P35) && Params.P4000 && Params.P4001) {
        const double divisor = Params.P4001->GetValueInFloat();
        // With a divisor of 4, an offset of 10 gives 2.5 and is stored as 2, while 14 gives 3.5
        // and is stored as 4, under the default rounding mode.
        if (divisor != 0)
            Edit(*Params.P35, std::nearbyint(Values.InterfaceOffset / divisor));
        // Marking happens even when a divisor of 0 left the value alone, so AllItem still selects
        // P35 and the call counts as applied.
        MarkForDownload(*Params.P35, AllItem);
        applied = true;
    }
    return applied;
}
