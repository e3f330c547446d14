/*
 * Points the inherited editor at a device object built without a connection, so a parameter set
 * can be shown against its model. FAutomaticModel decides who picks the model: a loaded file
 * through LoadedDeviceInfo, or the user through DeviceTypeApplyPressed. Both end in TakeModel,
 * which creates the device, fills its identity and hands its parameter holder to SetTarget. The
 * editor works on data inside FMyAktDevice, so the target must change before that device is freed.
 */
#include "devicewindows/TDeviceParameterEditorViewerForm.h"

#include "controls/TMyBaseCustomComboBox.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/ViewerDeviceModels.h"
#include "hart/THART_Generic.h"
#include "params/DeviceIdentLookups.h"
#include "params/TDeviceIdentData.h"

#include <QPushButton>

TDeviceParameterEditorViewerForm::TDeviceParameterEditorViewerForm(TComponent* AOwner, QWidget* Parent)
    : TDeviceParameterEditorForm(AOwner, nullptr, Parent)
{
    setObjectName(QStringLiteral("TDeviceParameterEditorViewerForm"));
    setWindowTitle(tr("Device parameter Editor and Viewer"));
    FQuickMode = true;
    SetDownloadModeEnabled(false);
    SetDeviceTypeLines(ViewerDeviceTypeLines());
    DeviceType_ComboBox->SetItemIndex(0);
    // Choosing a line only arms the Apply button; the model changes when it is pressed.
    DeviceType_ComboBox->SetOnChange([this](TObject*) { DeviceTypeApplyGomb->setEnabled(true); });
    connect(DeviceTypeApplyGomb, &QPushButton::clicked, this, [this] { DeviceTypeApplyPressed(); });
}

TDeviceParameterEditorViewerForm::~TDeviceParameterEditorViewerForm()
{
    // DropModel calls the base's SetTarget, so it has to run here, while the base form still
    // exists.
    DropModel();
}

void TDeviceParameterEditorViewerForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TDeviceParameterEditorForm::Notification(AComponent, Operation);
    // Freed by someone else (its owner): the handle lets go of it.
    if (Operation == TOperation::opRemove && AComponent == FMyAktDevice.get())
        (void)FMyAktDevice.release();
}

void TDeviceParameterEditorViewerForm::ShowDeviceType(const TDeviceIdentData* Identity)
{
    if (FAutomaticModel) {
        DeviceType_ComboBox->SetItemIndex(0);
        DeviceTypeApplyGomb->setEnabled(false);
        return;
    }
    TDeviceParameterEditorForm::ShowDeviceType(Identity);
}

void TDeviceParameterEditorViewerForm::SetUserSelectDeviceTypeEnabled(bool Value)
{
    FUserSelectDeviceTypeEnabled = Value;
    DeviceType_ComboBox->setEnabled(Value);
    DeviceTypeApplyGomb->setVisible(Value);
    DeviceTypeApplyGomb->setEnabled(false);
    // Only a user's choice is undone here. In automatic mode a model already taken from a file
    // stays.
    if (!Value && !FAutomaticModel) {
        DeviceType_ComboBox->SetItemIndex(0);
        DeviceTypeApplyPressed();
    }
}

void TDeviceParameterEditorViewerForm::DeviceTypeApplyPressed()
{
    const int32_t type = DeviceType_ComboBox->GetCaptionValueInInteger();
    DeviceTypeApplyGomb->setEnabled(false);
    // The value -1 stands for automatic: the current model goes, and the next loaded file brings
    // its own.
    if (type == -1) {
        FAutomaticModel = true;
        DropModel();
        SetLoadedTypeText({ QStringLiteral("-"), true });
        return;
    }
    FAutomaticModel = false;
    TakeModel(MakerManufacturerID, static_cast<uint16_t>(type), nullptr);
    SetLoadedTypeText({ DeviceType_ComboBox->GetCaption(), true });
}

int TDeviceParameterEditorViewerForm::LoadFromFile(bool, const QString& FileName)
{
    const int result = TDeviceParameterEditorForm::LoadFromFile(false, FileName);
    // The viewer stays in quick mode: it never offers a download.
    FQuickMode = true;
    return result;
}

void TDeviceParameterEditorViewerForm::LoadedDeviceInfo(TDeviceIdentData* Loaded)
{
    SetLoadedTypeText(ViewerLoadedTypeText(Loaded));
    if (!FAutomaticModel || !Loaded)
        return;
    const TDeviceIdentData* current = FMyAktDevice ? FMyAktDevice->DeviceHARTEngine()->DeviceIdentData() : nullptr;
    // Both IDs must match to keep the device object. With factory 1 and type 5 current, a file
    // with 1 and 5 keeps it, while 1 and 6 or 2 and 5 replaces it.
    if (current && current->GetFactoryID() == Loaded->GetFactoryID() && current->GetTypeID() == Loaded->GetTypeID())
        return;
    TakeModel(Loaded->GetFactoryID(), Loaded->GetTypeID(), Loaded);
}

void TDeviceParameterEditorViewerForm::TakeModel(
    uint16_t Manufacturer, uint16_t DeviceType, const TDeviceIdentData* Identity)
{
    ShowWait(tr("Loading device type..."), 0, false, false);
    TDev_HartVtlGeneric* device = CreateViewerDeviceModel(Manufacturer, DeviceType, this);
    HideWait();
    // The previous model goes once the new one (or none) is the editor's target.
    TOwnedObject<TDev_HartVtlGeneric> previous = std::exchange(FMyAktDevice, TOwnedObject<TDev_HartVtlGeneric>(device));
    if (device) {
        // Makes Notification run if the device is freed elsewhere, so the handle does not free it
        // twice.
        FreeNotification(device);
        TDeviceIdentData* identity = device->DeviceHARTEngine()->DeviceIdentData();
        if (Identity)
            identity->Assign(const_cast<TDeviceIdentData*>(Identity));
        else {
            identity->SetFactoryID(Manufacturer);
            identity->SetTypeID(DeviceType);
        }
        device->SetUserSecurityLevel(GetUserSecurityLevel());
        SetTarget(device->DeviceParameterHolder(), identity);
    } else {
        SetTarget(nullptr, nullptr);
    }
    // FMyAktDevice already holds the new device, so the removal notice for the old one does not
    // match it in Notification.
    previous.reset();
}

void TDeviceParameterEditorViewerForm::DropModel()
{
    if (!FMyAktDevice)
        return;
    // Detached first, or the editor would keep pointers into the freed device.
    SetTarget(nullptr, nullptr);
    FMyAktDevice.reset();
}
