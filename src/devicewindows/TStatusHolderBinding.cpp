/*
 * Keeps one observer link in step with a holder that can be swapped or destroyed from outside.
 */
#include "devicewindows/TStatusHolderBinding.h"

TStatusHolderBinding::TStatusHolderBinding()
    : TComponent(nullptr)
{
    FLink.OnEndUpdate = [this](TObject*) {
        if (OnHolderChanged)
            OnHolderChanged();
    };
}

TStatusHolderBinding::~TStatusHolderBinding()
{
    // FLink is a member, so it has to leave the holder's list before it is destroyed with this
    // object.
    SetHolder(nullptr);
}

void TStatusHolderBinding::SetHolder(TBaseStatusAndErrorHolder* Value)
{
    if (Value == FHolder)
        return;
    if (FHolder)
        FHolder->UnRegisterLink(&FLink);
    ReplaceWatched(FHolder, Value);
    if (FHolder)
        FHolder->RegisterLink(&FLink);
}

void TStatusHolderBinding::ShowHolder(TBaseStatusAndErrorHolder* Value)
{
    if (Value == FHolder)
        return;
    SetHolder(Value);
    const std::function<void()>& show = Value ? OnHolderChanged : OnHolderGone;
    if (show)
        show();
}

void TStatusHolderBinding::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove || AComponent != FHolder)
        return;
    // Cleared before the callback, so OnHolderGone already finds Holder() null. The link is not
    // unregistered, as the holder is going away.
    FHolder = nullptr;
    if (OnHolderGone)
        OnHolderGone();
}
