#include "hart/TBaseDevFeatureFlagsHolder.h"

TBaseDevFeatureFlagsHolder::TBaseDevFeatureFlagsHolder(TComponent* AOwner)
    : TByteWordHolder(AOwner)
{
}

void TBaseDevFeatureFlagsHolder::AfterConstruction()
{
    TByteWordHolder::AfterConstruction();
    Init();
}

void TBaseDevFeatureFlagsHolder::BeginUpdate()
{
    if (FUpdateCount == 0) {
        FAnyChanged = false;
        FValueChanged = false;
        DoBeginUpdate();
    }
    ++FUpdateCount;
}

void TBaseDevFeatureFlagsHolder::EndUpdate()
{
    if (FUpdateCount < 1)
        return;
    --FUpdateCount;
    if (FUpdateCount != 0)
        return;
    if (FAnyChanged) {
        if (FValueChanged)
            DoValueChanged();
        else
            DoChanged();
        FAnyChanged = false;
        FValueChanged = false;
    }
    DoEndUpdate();
}

void TBaseDevFeatureFlagsHolder::DoBeginUpdate()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnBeginUpdate, this);
}

void TBaseDevFeatureFlagsHolder::DoEndUpdate()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnEndUpdate, this);
}

void TBaseDevFeatureFlagsHolder::DoChanged()
{
    FAnyChanged = true;
    if (!IsUpdatingProgress())
        FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnChanged, this);
}

void TBaseDevFeatureFlagsHolder::DoValueChanged()
{
    FValueChanged = true;
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnValueChanged, this);
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::DoEnabledChanged()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnEnabledChanged, this);
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::SetUsedOn(bool Value)
{
    if (Value == FUsedOn)
        return;
    FUsedOn = Value;
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::SetEnabled(bool Value)
{
    if (Value == FEnabledState)
        return;
    FEnabledState = Value;
    DoEnabledChanged();
}

void TBaseDevFeatureFlagsHolder::SetDownloadedOk(bool Value)
{
    if (Value == FDownloadedOk)
        return;
    FDownloadedOk = Value;
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::SetValidState(bool Value)
{
    if (Value == FValid)
        return;
    FValid = Value;
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::SetChangedState(bool Value)
{
    if (Value == FChangedState)
        return;
    FChangedState = Value;
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::CopyStateFlags(const TBaseDevFeatureFlagsHolder& Source)
{
    FValid = Source.FValid;
    FUsedOn = Source.FUsedOn;
    FChangedState = Source.FChangedState;
    FEnabledState = Source.FEnabledState;
    FDownloadedOk = Source.FDownloadedOk;
}
