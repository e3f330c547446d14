/*
 * Holds a descriptor's device values and four settings sets in memory, copies them between
 * descriptors or from set to set, and works out the gain in force. The sets are made in Created,
 * after Init has written the defaults without notification, so until then GetSet answers null and
 * the copy helpers accept null. The scalar setters, AssignTo and the set-to-set copies end in
 * Changed, which an open update bracket holds back; AssignSet alone does not tell the descriptor.
 */
#include "echo/TBaseThresholdCurveDescriptorSettings.h"

#include "echo/EchoFloat.h"
#include "echo/EchoXmlBase64.h"
#include "platform/UpdateBracket.h"

TSetTypes AllSetTypes()
{
    return { TSetType::tSType_CActiveSet, TSetType::tSType_FactDefSet, TSetType::tSType_CalSet,
        TSetType::tSType_UserSet };
}

TBaseThresholdCurveDescriptorSettings::TBaseThresholdCurveDescriptorSettings(TComponent* AOwner)
    : TBasePropertyHolderObj(AOwner)
{
}

TBaseThresholdCurveDescriptorSettings::~TBaseThresholdCurveDescriptorSettings() = default;

void TBaseThresholdCurveDescriptorSettings::Init()
{
    FInitedValue = 0;
    FTxPkAmplitude = 0;
    FGain = 0;
    FFix = 0;
    FThresholdOffsetValue = 0.0;
    FValid = false;
    FDistanceUnitCode = 0;
}

void TBaseThresholdCurveDescriptorSettings::Created()
{
    FLastLoadedItemCount = 0;
    FLastSavedItemCount = 0;
    // Each set gets this descriptor's own owner as its owner, not the descriptor, while the member
    // pointers here hold the object. A descriptor made without an owner therefore has sets without
    // one.
    const auto makeSet = [this](const char* Name) {
        TOwnedObject<TTHSettingsType> set = MakeOwnedObject<TTHSettingsType>(Owner());
        set->SetCaptionName(QString::fromLatin1(Name));
        return set;
    };
    FCurrentActiveSet = makeSet("CurrentActiveSet");
    FFactDefSettingsSet = makeSet("FactoryDefaultSet");
    FCalSettingsSet = makeSet("CalSet");
    FUserSettingsSet = makeSet("UserSet");
    FLastLoadedModuleVersion = {};
}

TTHSettingsType* TBaseThresholdCurveDescriptorSettings::GetSet(TSetType aSetType) const
{
    switch (aSetType) {
    case TSetType::tSType_CActiveSet:
        return FCurrentActiveSet.get();
    case TSetType::tSType_FactDefSet:
        return FFactDefSettingsSet.get();
    case TSetType::tSType_CalSet:
        return FCalSettingsSet.get();
    case TSetType::tSType_UserSet:
        return FUserSettingsSet.get();
    }
    // Reached only by a value that is none of the four enumerators.
    return nullptr;
}

void TBaseThresholdCurveDescriptorSettings::SetThresholdOffsetValue(double Value)
{
    // FloatDiffers decides here instead of the == that Store uses; a value it takes as equal is
    // neither stored nor announced.
    if (!FloatDiffers(FThresholdOffsetValue, Value))
        return;
    FThresholdOffsetValue = Value;
    Changed();
}

void TBaseThresholdCurveDescriptorSettings::AssignSet(TTHSettingsType* Target, TTHSettingsType* Source)
{
    if (Target && Source && Target != Source)
        Target->Assign(Source);
}

void TBaseThresholdCurveDescriptorSettings::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TBaseThresholdCurveDescriptorSettings*>(Dest);
    if (!target) {
        TBasePropertyHolderObj::AssignTo(Dest);
        return;
    }
    if (target == this)
        return;
    // The fields are written directly, because the setters would call the target's Changed for
    // each differing value. The load and save results (version, counts, CRC mark, error text) are
    // not copied, and LoadDocument relies on this when it assigns its working copy.
    target->FDistanceUnitCode = FDistanceUnitCode;
    target->FInitedValue = FInitedValue;
    target->FTxPkAmplitude = FTxPkAmplitude;
    target->FGain = FGain;
    target->FFix = FFix;
    target->FThresholdOffsetValue = FThresholdOffsetValue;
    AssignSet(target->FCurrentActiveSet.get(), FCurrentActiveSet.get());
    AssignSet(target->FFactDefSettingsSet.get(), FFactDefSettingsSet.get());
    AssignSet(target->FCalSettingsSet.get(), FCalSettingsSet.get());
    AssignSet(target->FUserSettingsSet.get(), FUserSettingsSet.get());
    target->FValid = FValid;
    target->Changed();
}

double TBaseThresholdCurveDescriptorSettings::GainOf(const TTHSettingsType* aSet) const
{
    if (!aSet)
        return 1.0;
    double value = 1.0;
    // Gain steps count from 0, the multiplier names from 1. Step 2 with GainMultipliers3 at 2.5
    // gives 2.5, the same step with 0.0 there gives 1.0, and step 4 gives 1.0 whatever the set
    // holds.
    switch (FGain) {
    case 0:
        value = aSet->GetGainMultipliers1();
        break;
    case 1:
        value = aSet->GetGainMultipliers2();
        break;
    case 2:
        value = aSet->GetGainMultipliers3();
        break;
    case 3:
        value = aSet->GetGainMultipliers4();
        break;
    default:
        return 1.0;
    }
    return value == 0.0 ? 1.0 : value;
}

bool TBaseThresholdCurveDescriptorSettings::CopySetValues(TTHSettingsType* Source, TTHSettingsType* Target)
{
    if (!Source || !Target)
        return false;
    InUpdate(*Target, [&] {
        Target->SetGainMultipliers1(Source->GetGainMultipliers1());
        Target->SetGainMultipliers2(Source->GetGainMultipliers2());
        Target->SetGainMultipliers3(Source->GetGainMultipliers3());
        Target->SetGainMultipliers4(Source->GetGainMultipliers4());
        Target->SetAut_width_rel(Source->GetAut_width_rel());
        Target->SetAut_height_rel(Source->GetAut_height_rel());
        Target->SetAut_width_abs(Source->GetAut_width_abs());
        Target->SetAut_height_abs(Source->GetAut_height_abs());
        Target->SetMainThresholdSettings(Source->GetMainThresholdSettings());
        Target->SetMaskThresholdSettings(Source->GetMaskThresholdSettings());
    });
    // Called even when both sets were already equal, so a copy always counts as a change of this
    // descriptor, apart from what the target set announces itself.
    Changed();
    return true;
}

bool TBaseThresholdCurveDescriptorSettings::CopyCurrentActiveSetToUser()
{
    return CopySetValues(FCurrentActiveSet.get(), FUserSettingsSet.get());
}

bool TBaseThresholdCurveDescriptorSettings::CopyCurrentActiveSetToCal()
{
    return CopySetValues(FCurrentActiveSet.get(), FCalSettingsSet.get());
}

bool TBaseThresholdCurveDescriptorSettings::InitCurrentActiveSetFromUser()
{
    return CopySetValues(FUserSettingsSet.get(), FCurrentActiveSet.get());
}

bool TBaseThresholdCurveDescriptorSettings::InitCurrentActiveSetFromCal()
{
    return CopySetValues(FCalSettingsSet.get(), FCurrentActiveSet.get());
}

bool TBaseThresholdCurveDescriptorSettings::EncodeXmlNodeData(TXmlNode aNode)
{
    // The leading :: selects the free function; without it the member would call itself without
    // end. SaveToStream reaches the packing through this virtual, so a subclass can replace it
    // together with its counterpart below.
    return ::EncodeXmlNodeData(aNode);
}

bool TBaseThresholdCurveDescriptorSettings::DecodeXmlNodeData(TXmlNode aNode)
{
    return ::DecodeXmlNodeData(aNode);
}
