/*
 * Holds the rules behind the settings: which default types are accepted, what a copy carries over,
 * and whether the version text comes from the program or from the stored field.
 */
#include "params/TDeviceFajlSaveLoadSettings.h"

#include "foundation/ProgramFile.h"

TDeviceFajlSaveLoadSettings::TDeviceFajlSaveLoadSettings(TComponent* AOwner)
    : TComponent(AOwner)
{
}

void TDeviceFajlSaveLoadSettings::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TDeviceFajlSaveLoadSettings*>(Dest);
    if (!dest) {
        TComponent::AssignTo(Dest);
        return;
    }
    // Copied field to field, so the setters' type checks do not run on the destination.
    dest->FTitle = FTitle;
    dest->FDefaultSaveFileType = FDefaultSaveFileType;
    dest->FDefaultLoadFileType = FDefaultLoadFileType;
    dest->FSysDefFileExt = FSysDefFileExt;
    dest->FCRCCheckSumOn = FCRCCheckSumOn;
}

bool TDeviceFajlSaveLoadSettings::IsValidDefaultSaveFileType(TDefaultSaveFajlTypes Value) const
{
    return static_cast<uint8_t>(Value) <= static_cast<uint8_t>(TDefaultSaveFajlTypes::dsft_TEXTFile);
}

bool TDeviceFajlSaveLoadSettings::IsValidDefaultLoadFileType(TDefaultLoadFajlTypes Value) const
{
    return static_cast<uint8_t>(Value) <= static_cast<uint8_t>(TDefaultLoadFajlTypes::dlft_TEXTFile);
}

void TDeviceFajlSaveLoadSettings::SetDefaultSaveFileType(TDefaultSaveFajlTypes Value)
{
    // The check is virtual, so a derived format narrows the choice here without replacing the
    // setter; a refused type leaves the old one in place.
    if (FDefaultSaveFileType != Value && IsValidDefaultSaveFileType(Value))
        FDefaultSaveFileType = Value;
}

void TDeviceFajlSaveLoadSettings::SetDefaultLoadFileType(TDefaultLoadFajlTypes Value)
{
    if (FDefaultLoadFileType != Value && IsValidDefaultLoadFileType(Value))
        FDefaultLoadFileType = Value;
}

QString TDeviceFajlSaveLoadSettings::GetVersionNumber() const
{
    if (!FAutoVersionNum)
        return FVersionNum;
    // In the designer the automatic version is an empty text, and the program file is not asked.
    if (ComponentState().Contains(TComponentStateFlag::csDesigning))
        return {};
    return GetProgramFileVersion();
}

void TDeviceFajlSaveLoadSettings::SetVersionNumber(const QString& Value)
{
    // Automatic mode must be switched off before a text is set. A text stored earlier survives
    // automatic mode and shows again once it is off.
    if (!FAutoVersionNum)
        FVersionNum = Value;
}
