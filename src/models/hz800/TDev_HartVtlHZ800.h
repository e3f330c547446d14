#pragma once
// The HZ800 device objects: the maker's generic-family device object with the HZ800 engine and the HZ800
// parameter list. The edition object (TDev_HartVtlPelkorHZ800) is the one the network's factory makes; the
// plain one serves the offline parameter editor where it offers the model. What they make is
// HZ800Descriptor's.

#include "models/common/ModelEditions.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

#include <map>
#include <utility>
#include <vector>

extern const TModelDescriptor HZ800Descriptor;

class TDev_HartVtlHZ800 : public TDev_HartVtlModel {
public:
    TDev_HartVtlHZ800(TComponent* AOwner, int DevID, int NodeID)
        : TDev_HartVtlModel(HZ800Descriptor, AOwner, DevID, NodeID)
    {
    }

    // The firmware version, the sensor's range, the unit (P10) and the assignments in millibar (P02, P03):
    // what the step before a settings download decides by.
    QList<int> ParametersReadBeforeSettingsLoad() const override;
    // A device of newer firmware (P97 from 2.0, as the device gave it) takes a set's assignments as the
    // programming window sends them: the output range check on the pair the device will hold, then the set's
    // assignments moved into P02 and P03 in millibar (the device's own value for one the set lacks); a set
    // the check refuses sends nothing and says why.
    bool CheckSettingsDownload(const TParameterItems& Items, const QList<int>& Sent) override;
    bool PrepareSettingsDownload(TParameterItems& Items) override;
    // A failed write of P02 or P03 names the assignment the set gave for it.
    QString NameSentParametersInMessage(const QString& Text) const override;

protected:
    // A moved assignment whose millibar parameter the device did not keep is the user's unsent change again.
    void SettingsDownloadNotKept(TParameterItems& Items, const QList<TParameterItem*>& NotKept) override;

private:
    void LogWarning(const QString& Line) const;

    // The set's assignments the last download moved: {assignment, the millibar parameter sent for it}.
    std::vector<std::pair<int, int>> FMovedAssignments;
    // P02 and P03 as the holder held them before that move.
    std::map<int, float> FMillibarHeldBeforeMove;
};

// Opens THARTVtlHZ800PelkorPrgWForm ("Pelkor - PWR").
class TDev_HartVtlPelkorHZ800 : public TModelEditionDevice<TDev_HartVtlHZ800> {
public:
    using TModelEditionDevice::TModelEditionDevice;
};
