/*
 * Fills, copies and resets one set of threshold curve settings. Init puts the plain fields back to
 * their defaults, while Created makes the two owned point lists, fills them from the tables below
 * and then closes them. The setters for double values and for the two lists end in Changed, and
 * AssignTo copies field by field and reports once at its end.
 */
#include "echo/TTHSettingsType.h"

#include "echo/EchoFloat.h"

namespace {

constexpr int32_t MainGroupID = 1;
constexpr int32_t MaskGroupID = 2;
constexpr int32_t MainItemCount = 3;
constexpr int32_t MaskItemCount = 4;

struct TDefaultPoint {
    int32_t TSItemID;
    const char* CaptionName;
};

constexpr TDefaultPoint MainPoints[] = {
    { 1, "Main threshold - Start Point" },
    { 2, "Main threshold - Mid Point" },
    { 3, "Main threshold - End Point" },
};

constexpr TDefaultPoint MaskPoints[] = {
    { 4, "Threshold mask item" },
    { 5, "Threshold mask item" },
    { 6, "Threshold mask item" },
    { 7, "Threshold mask item" },
};

// ADC 0 .. 4095 checked, coarse distance only its minimum 0 checked, distance unchecked.
void SetDefaultLimits(TThresholdSettingsItems* Items, int32_t TSItemID)
{
    Items->SetTHItemMaxMinValues(TSItemID, 4095, true, 0, true, 0, false, 0, true, 0.0, false, 0.0, false);
}

} // namespace

TTHSettingsType::TTHSettingsType(TComponent* AOwner)
    : TBasePropertyHolderObj(AOwner)
{
}

TTHSettingsType::~TTHSettingsType() = default;

void TTHSettingsType::Init()
{
    // Covers the plain fields; the two point lists are made in Created and stay untouched here.
    FValid = false;
    FCaptionName.clear();
    FTHGroupID = -1;
    FEnabled = false;
    FGainMultipliers1 = FGainMultipliers2 = FGainMultipliers3 = FGainMultipliers4 = 0.0;
    FAut_width_rel = FAut_height_rel = 0;
    FAut_width_abs = 0.0;
    FAut_height_abs = 0;
}

void TTHSettingsType::Created()
{
    FMainThresholdSettings = std::make_unique<TThresholdSettings>(nullptr);
    // FTHGroupID doubles as the running group number for the AddNewItem calls: 1 for the three
    // main points, then 2 for the four mask points. After Created the set therefore carries group
    // 2 and not the -1 from Init.
    SetTHGroupID(MainGroupID);
    TThresholdSettingsItems* main = FMainThresholdSettings->GetThresholdSettingsItems();
    for (const TDefaultPoint& point : MainPoints)
        main->AddNewItem(point.TSItemID, true, QString::fromLatin1(point.CaptionName), FTHGroupID);

    FMaskThresholdSettings = std::make_unique<TThresholdSettings>(nullptr);
    SetTHGroupID(MaskGroupID);
    TThresholdSettingsItems* mask = FMaskThresholdSettings->GetThresholdSettingsItems();
    for (const TDefaultPoint& point : MaskPoints)
        mask->AddNewItem(point.TSItemID, true, QString::fromLatin1(point.CaptionName), FTHGroupID);

    // The limits are addressed by TSItemID, so the points 1 to 7 must be in their lists before
    // this step.
    for (const TDefaultPoint& point : MainPoints)
        SetDefaultLimits(main, point.TSItemID);
    for (const TDefaultPoint& point : MaskPoints)
        SetDefaultLimits(mask, point.TSItemID);
    // Size limit and lock come last, because the lists first have to take their 3 and 4 points.
    main->SetMaxItemCount(MainItemCount);
    main->LockAddingNewItem();
    mask->SetMaxItemCount(MaskItemCount);
    mask->LockAddingNewItem();
}

// FloatDiffers decides whether Value counts as new. If it does not, Field keeps its old value and
// no Changed goes out.
void TTHSettingsType::StoreFloat(double& Field, double Value)
{
    if (!FloatDiffers(Field, Value))
        return;
    Field = Value;
    Changed();
}

void TTHSettingsType::SetMainThresholdSettings(TThresholdSettings* Value)
{
    // Null is ignored, so a caller cannot remove the owned list; the owned object itself would
    // only be copied onto itself.
    if (!Value || Value == FMainThresholdSettings.get())
        return;
    FMainThresholdSettings->Assign(Value);
    Changed();
}

void TTHSettingsType::SetMaskThresholdSettings(TThresholdSettings* Value)
{
    if (!Value || Value == FMaskThresholdSettings.get())
        return;
    FMaskThresholdSettings->Assign(Value);
    Changed();
}

void TTHSettingsType::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TTHSettingsType*>(Dest);
    if (!target) {
        TBasePropertyHolderObj::AssignTo(Dest);
        return;
    }
    if (target == this)
        return;
    // The fields are written directly and not through the setters, which would call Changed for
    // each differing value.
    target->FCaptionName = FCaptionName;
    target->FTHGroupID = FTHGroupID;
    target->FEnabled = FEnabled;
    target->FGainMultipliers1 = FGainMultipliers1;
    target->FGainMultipliers2 = FGainMultipliers2;
    target->FGainMultipliers3 = FGainMultipliers3;
    target->FGainMultipliers4 = FGainMultipliers4;
    target->FAut_width_rel = FAut_width_rel;
    target->FAut_height_rel = FAut_height_rel;
    target->FAut_width_abs = FAut_width_abs;
    target->FAut_height_abs = FAut_height_abs;
    // Both lists are dereferenced on either side, so source and target must have been through
    // Created.
    target->FMainThresholdSettings->Assign(FMainThresholdSettings.get());
    target->FMaskThresholdSettings->Assign(FMaskThresholdSettings.get());
    target->FValid = FValid;
    target->Changed();
}
