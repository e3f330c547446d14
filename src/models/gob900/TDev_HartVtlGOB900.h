#pragma once
// The GOB900 device objects: the maker's generic-family device object with the GOB900 engine (which gets
// the device's parameter holder) and the GOB900 parameter list. The edition object
// (TDev_HartVtlPelkorGOB900) is the one the network's factory makes; the offline parameter editor offers
// no GOB900. What they make is GOB900Descriptor's.

#include "models/common/ModelEditions.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

extern const TModelDescriptor GOB900Descriptor;

class TDev_HartVtlGOB900 : public TDev_HartVtlModel {
public:
    TDev_HartVtlGOB900(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(GOB900Descriptor, AOwner, DevID, NodeID)
    {
    }

    // The family's error and status word, then the engine's command 48 holder.
    void UpdateDevStatusWinFields() override;
    // The family's refresh; after a command 200 reply the window's addressing fields too.
    void UpdateDevProgWinFields() override;
};

// Opens THARTVtlGOB900PelkorPrgWForm ("Pelkor - PQT").
class TDev_HartVtlPelkorGOB900 : public TModelEditionDevice<TDev_HartVtlGOB900> {
public:
    using TModelEditionDevice::TModelEditionDevice;
};
