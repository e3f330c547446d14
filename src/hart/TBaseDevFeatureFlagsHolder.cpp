/*
 * Turns the byte word's update brackets and change notices into events on the registered links,
 * with the holder itself passed as the argument.
 */
#include "hart/TBaseDevFeatureFlagsHolder.h"

TBaseDevFeatureFlagsHolder::TBaseDevFeatureFlagsHolder(TComponent* AOwner)
    : TByteWordHolder(AOwner)
{
}

void TBaseDevFeatureFlagsHolder::AfterConstruction()
{
    TByteWordHolder::AfterConstruction();
    // Init is pure virtual here, so the constructor could not call it: the subclass part does not
    // exist yet at that point.
    Init();
}

void TBaseDevFeatureFlagsHolder::DoBeginUpdate()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnBeginUpdate, this);
}

void TBaseDevFeatureFlagsHolder::DoEndUpdate()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnEndUpdate, this);
}

void TBaseDevFeatureFlagsHolder::NotifyChanged()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnChanged, this);
}

void TBaseDevFeatureFlagsHolder::NotifyValueChanged()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnValueChanged, this);
}

void TBaseDevFeatureFlagsHolder::NotifyEnabledChanged()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnEnabledChanged, this);
}
