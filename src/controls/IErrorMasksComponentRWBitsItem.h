#pragma once
// A control bound to one bit of an error mask: the mask holder, the bit item it shows and writes, and the
// event lock. The controls are freed by their owners, never through this.

class TDevErrorMasksHolder;
class TErrorMasksBitsItem;

class IErrorMasksComponentRWBitsItem {
public:
    virtual TDevErrorMasksHolder* GetDevErrorMasksHolder() const = 0;
    virtual void SetDevErrorMasksHolder(TDevErrorMasksHolder* Value) = 0;
    virtual bool GetEventLocked() const = 0;
    virtual void SetEventLocked(bool Value) = 0;
    virtual void SetErrorMasksBitsItem(TErrorMasksBitsItem* Value) = 0;
    virtual TErrorMasksBitsItem* GetErrorMasksBitsItem() const = 0;
    // Binds the bit item that the control's settings name.
    virtual void UpdateErrorMasksBitsItem() = 0;

protected:
    ~IErrorMasksComponentRWBitsItem() = default;
};
