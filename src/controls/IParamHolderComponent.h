#pragma once
// What a window may ask of any parameter-bound control without knowing its kind: the item it shows (the
// hint window too), the holder it looks the item up in, the event lock, and for the editing controls the
// flag of a value the item refused. The controls are freed by their owners, never through these.

class TBaseParamItem;
class TParameterHolderV3;

class IParamItemComponent {
public:
    virtual TBaseParamItem* GetParameterItem() const = 0;
    virtual void SetParameterItem(TBaseParamItem* Value) = 0;
    // Binds the item that the control's settings name (the hint window has none to look up).
    virtual void UpdateParameterItem() = 0;

protected:
    ~IParamItemComponent() = default;
};

class IParamHolderComponent : public IParamItemComponent {
public:
    virtual TParameterHolderV3* GetParameterHolder() const = 0;
    virtual void SetParameterHolder(TParameterHolderV3* Value) = 0;
    virtual bool GetEventLocked() const = 0;
    virtual void SetEventLocked(bool Value) = 0;

protected:
    ~IParamHolderComponent() = default;
};

class IParamHolderComponentRW : public IParamHolderComponent {
public:
    virtual bool GetAssigmentValueWrong() const = 0;
    virtual void SetAssigmentValueWrong(bool Value) = 0;

protected:
    ~IParamHolderComponentRW() = default;
};
