#pragma once
// The parameter-set viewer of the main window: the offline editor without a device connection, which
// takes the device model from each loaded file itself (or from the user's choice) and checks the file
// against that model's parameter list. It never downloads and never saves on a caller's behalf.

#include "devicewindows/TDeviceParameterEditorForm.h"
#include "platform/OwnedObject.h"

class TDev_HartVtlGeneric;

class TDeviceParameterEditorViewerForm : public TDeviceParameterEditorForm {
    Q_OBJECT
public:
    explicit TDeviceParameterEditorViewerForm(TComponent* AOwner, QWidget* Parent = nullptr);
    ~TDeviceParameterEditorViewerForm() override;

    bool GetUserSelectDeviceTypeEnabled() const { return FUserSelectDeviceTypeEnabled; }
    // True offers the model choice and its "Apply"; false takes it back (to the automatic choice).
    void SetUserSelectDeviceTypeEnabled(bool Value);
    bool GetAutomaticModel() const { return FAutomaticModel; }
    // The device object of the current model; null while none is chosen.
    TDev_HartVtlGeneric* ModelDevice() const { return FMyAktDevice.get(); }

    // Loads the file (asking for one when the name is empty) with the model picked from the file, without
    // download: 1 when the set was accepted.
    int LoadFromFile(bool DownloadMode, const QString& FileName) override;
    int SaveToFile(const QString&) override { return 0; }
    void ReadParametersFromDevice() override { }
    void DownloadParametersToDevice() override { }
    void ShowDeviceType(const TDeviceIdentData* Identity) override;
    // The model choice's "Apply".
    void DeviceTypeApplyPressed();

protected:
    void LoadedDeviceInfo(TDeviceIdentData* Loaded) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // A device object of that model takes the current one's place (the wait dialog shows meanwhile);
    // Identity, when given, goes into its engine's identity. No object for another manufacturer.
    void TakeModel(uint16_t Manufacturer, uint16_t DeviceType, const TDeviceIdentData* Identity);
    void DropModel();

    bool FUserSelectDeviceTypeEnabled = false;
    bool FAutomaticModel = true;
    // Made with this form as its owner, but freed here whenever the model changes.
    TOwnedObject<TDev_HartVtlGeneric> FMyAktDevice;
};
