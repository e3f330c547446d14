#pragma once
// The FL900's programming window: the model window base with the FL900 pages (application, measurement
// configuration, outputs, measurement optimalization, tank and linearisation), its unit tables and fill
// table (opening in the Advanced tree), the unit propagation of a four-mode level transmitter, and the
// software version put together from P96 (the bracketed part) and P97. THARTVtlFL900PelkorPrgWForm is the
// edition's window: the same with the edition's captions.
//
// Construction: NewObject<THARTVtlFL900PrgWForm>(Engine, ParameterHolder).

#include "models/common/ModelEditions.h"
#include "models/common/TVtlModelPrgWForm.h"
#include "models/fl900/FL900Identity.h"

class TApplication_Frame;
class TMeasureConfigFrame_FLx00;
class TMeasureOptimalizeFrame_FL900;
class TOutputsFrame_FL900;
class TTankSiloAlakFrame;
class TVMTOnOffWithRightPanel;

class THARTVtlFL900PrgWForm : public TVtlModelPrgWForm {
    Q_OBJECT
public:
    THARTVtlFL900PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder);

    TOutputsFrame_FL900* OutputsFrame() const { return OutputsFrm; }
    TMeasureConfigFrame_FLx00* MeasureConfigFrame() const { return MeasureConfigFrm; }

protected:
    // P96 and P97 build the software version, P98 the hardware version; the others as the family.
    void UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item) override;
    // The captions of the window, its device tab and its information box.
    void SetModelCaptions(const QString& WindowCaption, const QString& DeviceName, const QString& FactoryName);

private:
    TApplication_Frame* ApplicationFrm;
    TMeasureConfigFrame_FLx00* MeasureConfigFrm;
    TOutputsFrame_FL900* OutputsFrm;
    TMeasureOptimalizeFrame_FL900* MeasureOptimalizeFrm;
    TTankSiloAlakFrame* TankSiloAlakFrm;
    TVMTOnOffWithRightPanel* VMTOnOffFrm;
};

class THARTVtlFL900PelkorPrgWForm : public TModelEditionPrgWForm<THARTVtlFL900PrgWForm, FL900Identity> {
    Q_OBJECT
public:
    THARTVtlFL900PelkorPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
        : TModelEditionPrgWForm(AOwner, aParameterHolder, "THARTVtlFL900PelkorPrgWForm")
    {
    }
};
