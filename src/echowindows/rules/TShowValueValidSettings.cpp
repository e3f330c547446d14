/*
 * Keeps a list's choice between showing an invalid value and showing a replacement text. Each
 * setter compares first, stores, and then calls Changed, which passes the news to the owner, so an
 * equal value causes no notification. Assign copies through these setters and can therefore notify
 * once per setting that differs.
 */
#include "echowindows/rules/TShowValueValidSettings.h"

void TCustomShowValueValidSettings::Init()
{
    FShowNotValidValue = false;
    FNotValidValueReplacmentText = QStringLiteral("-");
}

void TCustomShowValueValidSettings::Changed()
{
    // The owner is null after ClearListOwner; settings can still be changed then, without a
    // notification.
    if (FOwner)
        FOwner->ValueValidSettingsChanged();
}

void TCustomShowValueValidSettings::SetShowNotValidValue(bool Value)
{
    if (FShowNotValidValue == Value)
        return;
    FShowNotValidValue = Value;
    Changed();
}

void TCustomShowValueValidSettings::SetNotValidValueReplacmentText(const QString& Value)
{
    if (FNotValidValueReplacmentText == Value)
        return;
    FNotValidValueReplacmentText = Value;
    Changed();
}

// Asks the virtual getter, so a subclass's extra conditions count here too.
QString TCustomShowValueValidSettings::DisplayText(const QString& Text, bool Valid) const
{
    return Valid || GetShowNotValidValue() ? Text : FNotValidValueReplacmentText;
}

void TCustomShowValueValidSettings::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TCustomShowValueValidSettings*>(Source);
    // A null source, or one of another kind, is left to the TPersistent base and copies nothing
    // here.
    if (!source || !SameKind(*source)) {
        TPersistent::Assign(Source);
        return;
    }
    // The stored flag, not the derived reading, so that a subclass's extra switches are not folded in.
    SetShowNotValidValue(source->FShowNotValidValue);
    SetNotValidValueReplacmentText(source->FNotValidValueReplacmentText);
}

// The general switch alone is not enough: with it on and both separate switches off, the result is
// false.
bool TEchoListTLVShowValueValidSettings::GetShowNotValidValue() const
{
    return TCustomBaseTLVShowValueValidSettings::GetShowNotValidValue()
        && (FShowNotValidDistanceValue || FShowNotValidAmplitudeValue);
}

void TEchoListTLVShowValueValidSettings::SetShowNotValidDistanceValue(bool Value)
{
    if (FShowNotValidDistanceValue == Value)
        return;
    FShowNotValidDistanceValue = Value;
    Changed();
}

void TEchoListTLVShowValueValidSettings::SetShowNotValidAmplitudeValue(bool Value)
{
    if (FShowNotValidAmplitudeValue == Value)
        return;
    FShowNotValidAmplitudeValue = Value;
    Changed();
}

void TEchoListTLVShowValueValidSettings::Assign(TPersistent* Source)
{
    TCustomBaseTLVShowValueValidSettings::Assign(Source);
    // A plain TCustomBaseTLVShowValueValidSettings source fails this cast, and the base call has
    // already refused it through SameKind.
    if (auto* source = dynamic_cast<TEchoListTLVShowValueValidSettings*>(Source)) {
        SetShowNotValidDistanceValue(source->FShowNotValidDistanceValue);
        SetShowNotValidAmplitudeValue(source->FShowNotValidAmplitudeValue);
    }
}
