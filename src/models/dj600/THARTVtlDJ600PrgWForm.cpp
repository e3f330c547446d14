/*
 * Builds the DJ600 programming window by configuring the Dx600 one. The options, including a
 * ready-made outputs page, are put together before the base constructor runs; the constructor body
 * then sets the texts and unit tables, and ModelExtras adjusts the echo map.
 */
#include "models/dj600/THARTVtlDJ600PrgWForm.h"

#include "devicewindows/TDeviceInfoBox.h"
#include "echowindows/TEchoMapFrame.h"
#include "models/dj600/DJ600Identity.h"
#include "models/dj600/TOutputsFrame_DVDJ.h"

#include <QSpinBox>
#include <QTabWidget>

namespace {

TDx600WindowOptions DJ600WindowOptions()
{
    TDx600WindowOptions options;
    options.Outputs = NewObject<TOutputsFrame_DVDJ>(nullptr);
    options.BargraphAndRounding = false;
    options.ManualEchoSelection = true;
    options.FixOutputCurrent = true;
    options.Versions = TModelVersionStyle::Family;
    return options;
}

} // namespace

THARTVtlDJ600PrgWForm::THARTVtlDJ600PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : TVtlDx600PrgWForm(AOwner, aParameterHolder, DJ600WindowOptions())
{
    setObjectName(QStringLiteral("HARTVtlDJ600PrgWForm"));
    SetModelTexts({ tr("Vantrel - DJ600 Ultra SONA"), tr("Device (DJ600 - Ultra SONA)"),
        QStringLiteral("DJ600 - Ultra SONA"), QStringLiteral("Vantrel") });
    SetUnitTables(Dx600UnitTables(QStringLiteral("litre")));
}

TOutputsFrame_DVDJ* THARTVtlDJ600PrgWForm::OutputsFrameDVDJ() const
{
    // Gives null if the outputs page is of another type.
    return dynamic_cast<TOutputsFrame_DVDJ*>(OutputsFrame());
}

// The edit is looked up by its object name, so renaming it in the echo-map frame would leave the
// period editable without any error.
void THARTVtlDJ600PrgWForm::ModelExtras()
{
    TVtlDx600PrgWForm::ModelExtras();
    // The DJ600 reads its echo map at a fixed period.
    if (TEchoMapFrame* echoMap = Frames().EchoMap)
        if (auto* period = echoMap->findChild<QSpinBox*>(QStringLiteral("AutoRefreshTimeValue_SpinEdit")))
            period->setEnabled(false);
}
