#pragma once
// The part every parameter-bound control shares around its binding helper: the binding's operations under
// the control's own names, and the not-valid hint that follows the mouse while the control does not hold
// the focus.

#include "controls/IParamHolderComponent.h"
#include "controls/TParamBinding.h"

#include <memory>

template <class Base> class TParamBoundControl : public Base, public IParamHolderComponentRW {
public:
    using Base::Base;
    ~TParamBoundControl() override { FBinding.reset(); }

    TParamBinding& Binding() { return *FBinding; }
    TParameterHolderV3* GetParameterHolder() const override { return FBinding->GetParameterHolder(); }
    void SetParameterHolder(TParameterHolderV3* Value) override { FBinding->SetParameterHolder(Value); }
    TBaseParamItem* GetParameterItem() const override { return FBinding->GetParameterItem(); }
    void SetParameterItem(TBaseParamItem* Value) override { FBinding->SetParameterItem(Value); }
    void UpdateParameterItem() override { FBinding->UpdateParameterItem(); }
    bool GetEventLocked() const override { return FBinding->GetEventLocked(); }
    void SetEventLocked(bool Value) override { FBinding->SetEventLocked(Value); }
    bool GetAssigmentValueWrong() const override { return FBinding->GetAssigmentValueWrong(); }
    void SetAssigmentValueWrong(bool Value) override { FBinding->SetAssigmentValueWrong(Value); }
    TCompPHSettings* GetCPHSettings() const { return FBinding->GetCPHSettings(); }
    void SetCPHSettings(TCompPHSettings* Value) { FBinding->SetCPHSettings(Value); }
    void SetUseExternalCPHSettings(bool Value) { FBinding->SetUseExternalCPHSettings(Value); }

    // Nothing refreshes until Loaded, which binds the item and refreshes with InitAtLoad.
    void BeginLoad() override
    {
        Base::BeginLoad();
        FBinding->BeginLoad();
    }

protected:
    // Whether the focus is on the control (for a row: anywhere in it); the hint then follows the focus.
    virtual bool HintFollowsFocus() const { return this->hasFocus(); }

    void MouseEnter(QWidget* Control) override
    {
        Base::MouseEnter(Control);
        if (FBinding && !HintFollowsFocus())
            FBinding->ShowNotValidParamHint();
    }
    void MouseLeave(QWidget* Control) override
    {
        Base::MouseLeave(Control);
        if (FBinding && !HintFollowsFocus())
            FBinding->HideNotValidParamHint();
    }

    std::unique_ptr<TParamBinding> FBinding;
};
