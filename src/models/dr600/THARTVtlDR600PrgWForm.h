#pragma once
// The DR600 programming window: the Dx600 window with the DR600 texts and unit tables and, on the Special
// page, the simulation group (mode, cycle time, lower and upper value; activate, disable, read). The group
// shows while the device simulates or the user level allows it; the first time it shows on the Special
// page it reads the device's simulation parameters once. THARTVtlDR600PelkorPrgWForm is the same window
// with the edition texts ("Pelkor - PYL-8").
// Construction: NewObject<THARTVtlDR600PrgWForm>(Engine, ParameterHolder).

#include "models/common/ModelEditions.h"
#include "models/common/TVtlDx600PrgWForm.h"
#include "models/dr600/DR600Identity.h"

#include <memory>

class QGroupBox;
class THART_VtlDR600;
class TSzimulaciosSettingsFrame;

namespace Ui {
class THARTVtlDR600SimulationGroup;
}

class THARTVtlDR600PrgWForm : public TVtlDx600PrgWForm {
    Q_OBJECT
public:
    THARTVtlDR600PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder);
    ~THARTVtlDR600PrgWForm() override;

    QGroupBox* SimulationGroup() const { return FSimulationGroup; }
    TSzimulaciosSettingsFrame* SimulationFrame() const;

    // The simulation buttons.
    void ActivateSimulation();
    void DisableSimulation();
    void ReadSimulationParameters();

    void ShowUserSecurityLevel(uint8_t Level) override;
    void UpdateDeviceStatusPanelFromHART_ErrANDStat() override;
    bool SimulationSettingsShown() const override;

protected:
    void UpdateParameterListFromParameters() override;
    void UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item) override;

private:
    THART_VtlDR600* DR600Engine() const;
    bool SimulationActive() const;
    // The frame from the engine's P84 to P87.
    void RefreshSimulationFrame();
    void SetSimulationGroupVisible(bool Value);

    std::unique_ptr<Ui::THARTVtlDR600SimulationGroup> FSimulationUi;
    QGroupBox* FSimulationGroup;
};

class THARTVtlDR600PelkorPrgWForm : public TModelEditionPrgWForm<THARTVtlDR600PrgWForm, DR600Identity> {
    Q_OBJECT
public:
    THARTVtlDR600PelkorPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
        : TModelEditionPrgWForm(AOwner, aParameterHolder, "HARTVtlDR600PelkorPrgWForm")
    {
    }
};
