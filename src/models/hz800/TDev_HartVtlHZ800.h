#pragma once
// The HZ800 device objects: the maker's generic-family device object with the HZ800 engine and the HZ800
// parameter list. The edition object (TDev_HartVtlPelkorHZ800) is the one the network's factory makes; the
// plain one serves the offline parameter editor where it offers the model. What they make is
// HZ800Descriptor's.

#include "models/common/ModelEditions.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

extern const TModelDescriptor HZ800Descriptor;

class TDev_HartVtlHZ800 : public TDev_HartVtlModel {
public:
    TDev_HartVtlHZ800(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(HZ800Descriptor, AOwner, DevID, NodeID)
    {
    }

    // The firmware version and the sensor's range: what the step before a settings download decides by.
    QList<int> ParametersReadBeforeSettingsLoad() const override;
    // A device of newer firmware (P97 from 2.0, as the device gave it) takes the set's assignments as the
    // programming window sends them: the output range check of P00 and P01 (in the unit they are held in),
    // then the move into P02 and P03 in millibar; a set the check refuses sends nothing and says why.
    bool PrepareSettingsDownload(TParameterItems& Items) override;
};

// Opens THARTVtlHZ800PelkorPrgWForm ("Pelkor - PWR").
class TDev_HartVtlPelkorHZ800 : public TModelEditionDevice<TDev_HartVtlHZ800> {
public:
    using TModelEditionDevice::TModelEditionDevice;
};
