#include "models/k700/windows/THARTVtlK700PrgWForm.h"

#include "devicewindows/TDeviceInfoBox.h"
#include "models/common/EditionModels.h"

#include <QTabWidget>

THARTVtlK700PrgWForm::THARTVtlK700PrgWForm(
    THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder, TK700ProgWindowVariant aVariant, bool aEdition)
    : THARTVtlGenericPrgWForm(AOwner, aParameterHolder)
    , FVariant(aVariant)
    , FEdition(aEdition)
{
    setObjectName(aVariant == TK700ProgWindowVariant::K700 ? QStringLiteral("THARTVtlK700PrgWForm")
                                                           : QStringLiteral("THARTVtlKR700PrgWForm"));
    ApplyFormTexts();
}

void THARTVtlK700PrgWForm::ApplyFormTexts()
{
    QString model = K700ProgWindowModelText(FVariant);
    QString caption = model;
    QString factory = DeviceInfoBox()->GetDeviceFactoryName();
    if (FEdition) {
        model = K700EditionModelName(FVariant);
        caption = EditionWindowCaption(model);
        factory = EditionFactoryName();
    }
    setWindowTitle(caption);
    if (BasicModePageControl()->count() > 0)
        BasicModePageControl()->setTabText(0, EditionDeviceTabCaption(model));
    DeviceInfoBox()->SetDeviceName(model);
    DeviceInfoBox()->SetDeviceFactoryName(factory);
}
