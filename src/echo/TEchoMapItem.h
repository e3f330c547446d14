#pragma once
// One sample of an echo-map curve: distance, amplitude, their units, the raw A/D value and a sign mark the
// device engines set. (The echo-map holder of the generic echo-map engine has an unrelated point class of
// its own.)

#include "echo/TEchoCurvePoint.h"

class TEchoMapItem : public TEchoCurvePoint {
public:
    bool GetNegativ() const { return FNegativ; }
    void SetNegativ(bool Value);

    // Into another TEchoMapItem: every value, unit and flag as it stands, then ADValue, the value-ok flag and
    // the time stamps, with one change notification of the target.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;

private:
    bool FNegativ = false;
};
