/*
 * Builds the programming window from four page frames and gives the model base the GOB900's unit
 * tables, mode rule and version texts. The constructor creates the frames, puts each on a profile
 * page and registers the same pointers through SetFrames. AfterConstruction then closes the
 * service unlock and wraps the frames' change handlers, so it needs the frames registered before.
 * Version replies arrive later, one item at a time, and go to the device-information box.
 */
#include "models/gob900/THARTVtlGOB900PrgWForm.h"

#include "devicewindows/TApplication_Frame.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/rules/RowValues.h"
#include "hart/THART_VtlGenericTypes.h"
#include "models/common/rules/ModelWindowRules.h"
#include "models/gob900/GOB900Identity.h"
#include "models/gob900/TMeasureConfigFrame_GOB900.h"
#include "models/gob900/TMeasureOptimalizeFrame_GOB900.h"
#include "models/gob900/TOutputsFrame_GOB900.h"

#include <QTabWidget>

#include <cmath>

namespace {

// Positions carry the meaning: the first unit list belongs to the metric system and the second to
// the imperial, in the order of the system names. Distance and Level likewise stand at 0 and 1,
// the numbers GOB900ModeUnitSource accepts. The mode entries hold a marker for the engineering
// unit instead of a unit list of their own.
TModelUnitTables GOB900UnitTables()
{
    return {
        { THARTVtlGOB900PrgWForm::tr("Metric (EU)"), THARTVtlGOB900PrgWForm::tr("Imperial (US)") },
        { { QStringLiteral("m"), QStringLiteral("cm"), QStringLiteral("mm") },
            { QStringLiteral("ft"), QStringLiteral("inch") } },
        { THARTVtlGOB900PrgWForm::tr("Distance"), THARTVtlGOB900PrgWForm::tr("Level") },
        { { ModeUnitFromEngineeringUnit }, { ModeUnitFromEngineeringUnit } },
        { { ModeUnitFromEngineeringUnit }, { ModeUnitFromEngineeringUnit } },
        { THARTVtlGOB900PrgWForm::tr("Liquid level measurement") },
    };
}

constexpr int GOB900SoftwareVersionParam = 96;
constexpr int GOB900HardwareVersionParam = 98;

// Distance and level take the application's engineering unit; the device has no other mode.
std::optional<TModeUnitSource> GOB900ModeUnitSource(int Mode)
{
    if (Mode == 0 || Mode == 1)
        return TModeUnitSource::EngineeringUnit;
    return std::nullopt;
}

} // namespace

THARTVtlGOB900PrgWForm::THARTVtlGOB900PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : TVtlModelPrgWForm(AOwner, aParameterHolder)
    , FMeasureConfig(NewObject<TMeasureConfigFrame_GOB900>(nullptr))
    , FOutputs(NewObject<TOutputsFrame_GOB900>(nullptr))
    , FOptimalize(NewObject<TMeasureOptimalizeFrame_GOB900>(nullptr))
{
    setObjectName(QStringLiteral("HARTVtlGOB900PrgWForm"));
    SetModelTexts({ tr("Vantrel GOB900 -  MAGSTROM"), tr("Device (GOB900 - MAGSTROM)"),
        QStringLiteral("GOB900 - MAGSTROM"), QStringLiteral("Vantrel") });
    // The device has no calibration, linearisation table or special functions: the tree leaves them out.
    for (const char* name : { "CalibrationTabSheet", "VMTTabSheet", "SpecialTabSheet" })
        if (QWidget* page = DevicePrgPageControl->findChild<QWidget*>(QString::fromLatin1(name)))
            page->setProperty("Tag", -1);

    TModelFrames frames;
    // This frame has no member of its own in the class; AfterConstruction finds it again through
    // Frames().Application.
    frames.Application = NewObject<TApplication_Frame>(nullptr);
    frames.MeasureConfig = FMeasureConfig;
    frames.Outputs = FOutputs;
    frames.Optimalize = FOptimalize;
    AddProfilePage(QStringLiteral("ApplicationPage"), tr("Application"), {}, frames.Application);
    AddProfilePage(QStringLiteral("MeasureConfigPage"), tr("Measurement configuration"), {}, FMeasureConfig);
    AddProfilePage(QStringLiteral("OutputsPage"), tr("Outputs"), {}, FOutputs);
    AddProfilePage(QStringLiteral("MeasureOptimalizePage"), tr("Measurement optimalization"), {}, FOptimalize);
    SetFrames(frames);
    SetUnitTables(GOB900UnitTables());
    // Must agree with the two mode names in GOB900UnitTables.
    SetMeasureModeCount(2);
    SetModeUnitSource(GOB900ModeUnitSource);
    SetOpensInAdvancedMode(true);
}

void THARTVtlGOB900PrgWForm::AfterConstruction()
{
    // The inherited step runs first so that the settings below have the last word.
    TVtlModelPrgWForm::AfterConstruction();
    // No service-level unlock on this model (the family switches it on while it is constructed).
    SetEnabledUserSecurityLevelChange(false);
    FSuperUserSecurityLevelPossible = false;
    FCalUserSecurityLevelPossible = false;
    FServiceUserSecurityLevelPossible = false;
    // Every frame's change is followed by the unit propagation, not only the measurement configuration's.
    for (TPageFrameBase* frame :
        std::initializer_list<TPageFrameBase*> { Frames().Application, FMeasureConfig, FOutputs, FOptimalize }) {
        // The handler is copied before it is replaced. Calling the frame's handler from inside the
        // new one instead would make it call itself without end. A handler assigned to the frame
        // after this point would replace the wrapper and lose the unit propagation.
        TChange_Event bound = frame->OnChangeParamValue;
        frame->OnChangeParamValue = [this, bound](TObject* Sender, int P, int Digit, double Value) {
            // A frame without an earlier handler still gets the propagation.
            if (bound)
                bound(Sender, P, Digit, Value);
            // Runs last, so the earlier handler has already dealt with the new value when the
            // units are passed on.
            UnitPropagation();
        };
    }
}

void THARTVtlGOB900PrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    // A version sent as no number is none.
    const std::optional<double> value = ReplyRowValue(Item);
    // The value is a double, so dividing by 100 keeps the decimals: 107 is passed on as 1.07.
    // Without a number the text is empty, which replaces a version shown before. Indexes other
    // than these two change nothing.
    if (Index == GOB900SoftwareVersionParam)
        DeviceInfoBox()->SetDeviceSW_Version(value ? HZ800SoftwareVersionText(*value / 100) : QString());
    else if (Index == GOB900HardwareVersionParam)
        DeviceInfoBox()->SetDeviceHW_Version(value ? FamilyVersionText(*value) : QString());
}
