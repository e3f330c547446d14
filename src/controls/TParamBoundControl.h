#pragma once
// The part every parameter-bound control shares around its binding helper: the binding's operations under
// the control's own names, and the not-valid hint that follows the mouse while the control does not hold
// the focus.

#include "controls/TParamBinding.h"

#include <memory>

template <class Base> class TParamBoundControl : public Base {
public:
    using Base::Base;
    ~TParamBoundControl() override { FBinding.reset(); }

    TParamBinding& Binding() { return *FBinding; }
    TParameterHolderV3* GetParameterHolder() const { return FBinding->GetParameterHolder(); }
    void SetParameterHolder(TParameterHolderV3* Value) { FBinding->SetParameterHolder(Value); }
    TBaseParamItem* GetParameterItem() const { return FBinding->GetParameterItem(); }
    void SetParameterItem(TBaseParamItem* Value) { FBinding->SetParameterItem(Value); }
    void UpdateParameterItem() { FBinding->UpdateParameterItem(); }
    bool GetEventLocked() const { return FBinding->GetEventLocked(); }
    void SetEventLocked(bool Value) { FBinding->SetEventLocked(Value); }
    bool GetAssigmentValueWrong() const { return FBinding->GetAssigmentValueWrong(); }
    void SetAssigmentValueWrong(bool Value) { FBinding->SetAssigmentValueWrong(Value); }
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
