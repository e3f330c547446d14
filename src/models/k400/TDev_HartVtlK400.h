#pragma once
// The K400 device objects: the maker's generic-family device object with the K400 engine and the K400
// parameter list. The edition object (TDev_HartVtlPelkorK400) is the one the network's factory makes; the
// plain one serves the offline parameter editor where it offers the model. What they make is
// K400Descriptor's.

#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

extern const TModelDescriptor K400Descriptor;

class TDev_HartVtlK400 : public TDev_HartVtlModel {
public:
    TDev_HartVtlK400(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(K400Descriptor, AOwner, DevID, NodeID)
    {
    }
};

class TDev_HartVtlPelkorK400 : public TDev_HartVtlK400 {
public:
    using TDev_HartVtlK400::TDev_HartVtlK400;

protected:
    // THARTVtlK400PelkorPrgWForm ("Pelkor - PHX").
    bool EditionWindows() const override { return true; }
};
