#pragma once
// A component that binds several parameters of one holder at once (a calibration table, an error mask):
// the holder, and whether the component uses it at all.

class TParameterHolderV3;

class IParamHolderMultiParamToComponent {
public:
    virtual TParameterHolderV3* GetParameterHolder() const = 0;
    virtual void SetParameterHolder(TParameterHolderV3* Value) = 0;
    virtual bool GetParameterHolderUsedOn() const = 0;
    virtual void SetParameterHolderUsedOn(bool Value) = 0;

protected:
    ~IParamHolderMultiParamToComponent() = default;
};
