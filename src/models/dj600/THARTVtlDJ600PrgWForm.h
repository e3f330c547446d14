#pragma once
// The DJ600 programming window: the Dx600 window without simulation, bar-graph and rounding settings, with
// the fixed output current on the outputs page, the "Manual echo selection" group shown, the echo map's
// refresh period fixed and the "litre" unit names. THARTVtlDJ600PelkorPrgWForm is the same window with the
// edition texts ("Pelkor - PYL-3").
// Construction: NewObject<THARTVtlDJ600PrgWForm>(Engine, ParameterHolder).

#include "models/common/ModelEditions.h"
#include "models/common/TVtlDx600PrgWForm.h"
#include "models/dj600/DJ600Identity.h"

class TOutputsFrame_DVDJ;

class THARTVtlDJ600PrgWForm : public TVtlDx600PrgWForm {
    Q_OBJECT
public:
    THARTVtlDJ600PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder);

    TOutputsFrame_DVDJ* OutputsFrameDVDJ() const;

protected:
    void ModelExtras() override;
};

class THARTVtlDJ600PelkorPrgWForm : public TModelEditionPrgWForm<THARTVtlDJ600PrgWForm, DJ600Identity> {
    Q_OBJECT
public:
    THARTVtlDJ600PelkorPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
        : TModelEditionPrgWForm(AOwner, aParameterHolder, "HARTVtlDJ600PelkorPrgWForm")
    {
    }
};
