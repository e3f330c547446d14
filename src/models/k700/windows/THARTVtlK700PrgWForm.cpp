/*
 * Sets up the K700 programming window's identity on top of the family window: object name, title,
 * device page caption and the names in the information box, all derived from the variant and the
 * edition flag. It also hands the program's fast page choice to the engine.
 */
#include "models/k700/windows/THARTVtlK700PrgWForm.h"

#include "devicewindows/TDeviceInfoBox.h"
#include "hart/FastPageSetting.h"
#include "hart/THART_VtlGenWithRWTableCmds.h"
#include "models/common/EditionModels.h"

#include <QTabWidget>
#include <QTreeWidget>

THARTVtlK700PrgWForm::THARTVtlK700PrgWForm(
    THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder, TK700ProgWindowVariant aVariant, bool aEdition)
    : THARTVtlGenericPrgWForm(AOwner, aParameterHolder)
    , FVariant(aVariant)
    , FEdition(aEdition)
{
    // One class serves both variants, so the object name is what tells them apart.
    setObjectName(aVariant == TK700ProgWindowVariant::K700 ? QStringLiteral("THARTVtlK700PrgWForm")
                                                           : QStringLiteral("THARTVtlKR700PrgWForm"));
    // Reads FVariant and FEdition, so it has to follow their initialization.
    ApplyFormTexts();
    // The program's fast page choice, as the main window's menu last set it.
    if (auto* engine = dynamic_cast<THART_VtlGenWithRWTableCmds*>(AOwner))
        engine->SetUserFastTableByPageReadWriteModeEnabled(ProgramFastPageRWModeEnabled());
}

void THARTVtlK700PrgWForm::ApplyFormTexts()
{
    // Without the edition the title is the bare model text and the factory name is written back
    // unchanged.
    QString model = K700ProgWindowModelText(FVariant);
    QString caption = model;
    QString factory = DeviceInfoBox()->GetDeviceFactoryName();
    if (FEdition) {
        model = K700EditionModelName(FVariant);
        caption = EditionWindowCaption(model);
        factory = EditionFactoryName();
    }
    setWindowTitle(caption);
    // The device page heads the page tree, which the window builds after this constructor.
    DevicePrgPageControl->setTabText(0, EditionDeviceTabCaption(model));
    DeviceInfoBox()->SetDeviceName(model);
    DeviceInfoBox()->SetDeviceFactoryName(factory);
}

QString THARTVtlK700PrgWForm::DevicePageCaption() const
{
    // Read back from the tab, so it follows any later change of the caption.
    return DevicePrgPageControl->tabText(0);
}
