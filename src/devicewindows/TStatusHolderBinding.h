#pragma once
// A window's hold on an additional-status holder it does not own: its observer link registered on the
// holder (the end of each update calls OnHolderChanged) and a watch on the holder's destruction (a
// destroyed holder is forgotten and OnHolderGone is called). Freed, it unregisters.

#include "hart/TBaseStatusAndErrorHolder.h"
#include "platform/TComponent.h"

#include <functional>

class TStatusHolderBinding : public TComponent {
public:
    TStatusHolderBinding();
    ~TStatusHolderBinding() override;

    TBaseStatusAndErrorHolder* Holder() const { return FHolder; }
    // Unregisters from the old holder and registers on the new one (none: nothing is watched). Nothing
    // for the same holder. Calls no callback.
    void SetHolder(TBaseStatusAndErrorHolder* Value);
    // SetHolder, then the window shows the new state at once: OnHolderChanged with a holder, OnHolderGone
    // without. Nothing for the same holder.
    void ShowHolder(TBaseStatusAndErrorHolder* Value);

    std::function<void()> OnHolderChanged;
    std::function<void()> OnHolderGone;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TBaseStatusAndErrorHolder* FHolder = nullptr;
    TAdditionalTransStatusErrorEventLink FLink;
};
