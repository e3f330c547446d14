#pragma once
// The GOB900 programming window: the model window with the application, measurement configuration
// (distance and level only, one offset), outputs and damping pages; no linearisation, calibration or
// special page in the tree, and no service-level unlock. The information box shows P96 / 100 as the
// software version and P98 as the hardware version. THARTVtlGOB900PelkorPrgWForm is the same window with
// the edition texts ("Pelkor - PQT").
// Construction: NewObject<THARTVtlGOB900PrgWForm>(Engine, ParameterHolder).

#include "models/common/ModelEditions.h"
#include "models/common/TVtlModelPrgWForm.h"
#include "models/gob900/GOB900Identity.h"

class TMeasureConfigFrame_GOB900;
class TMeasureOptimalizeFrame_GOB900;
class TOutputsFrame_GOB900;

class THARTVtlGOB900PrgWForm : public TVtlModelPrgWForm {
    Q_OBJECT
public:
    THARTVtlGOB900PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder);

    // No service-level unlock; the profile presentation starts in the Advanced mode.
    void AfterConstruction() override;
    // The device object refreshes the addressing fields after a sub-command reply.
    using TVtlModelPrgWForm::UpdateAddressingFields;

    TMeasureConfigFrame_GOB900* MeasureConfigFrame() const { return FMeasureConfig; }
    TOutputsFrame_GOB900* OutputsFrame() const { return FOutputs; }
    TMeasureOptimalizeFrame_GOB900* OptimalizeFrame() const { return FOptimalize; }

protected:
    // P96 and P98 only.
    void UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item) override;
    void UpdateFramesByParameterItem(TParameterItem*) override { }

private:
    TMeasureConfigFrame_GOB900* FMeasureConfig;
    TOutputsFrame_GOB900* FOutputs;
    TMeasureOptimalizeFrame_GOB900* FOptimalize;
};

class THARTVtlGOB900PelkorPrgWForm : public TModelEditionPrgWForm<THARTVtlGOB900PrgWForm, GOB900Identity> {
    Q_OBJECT
public:
    THARTVtlGOB900PelkorPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
        : TModelEditionPrgWForm(AOwner, aParameterHolder, "HARTVtlGOB900PelkorPrgWForm")
    {
    }
};
