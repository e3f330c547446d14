#pragma once
// The editor of a Modbus gateway link: device address, line settings and timing. It edits a holder the
// caller hands over (not owned) or a holder of its own; OK writes the fields back in one update. The lists
// are filled in code, as their entries carry the settings' values.

#include <QDialog>

#include <memory>

class QComboBox;
class QSpinBox;
class TMyPNModbusSettings;

class TModBusSettingsForm : public QDialog {
    Q_OBJECT

public:
    explicit TModBusSettingsForm(QWidget* AOwner);
    TModBusSettingsForm(QWidget* AOwner, TMyPNModbusSettings* Settings);
    ~TModBusSettingsForm() override;

    TMyPNModbusSettings* Settings() const { return FSettings; }
    // Fills the fields from the holder; false without one.
    bool UpdateFieldsFromHolder();
    // Writes the fields into the holder (lists without a choice are left out); false without one.
    bool ApplyTo();
    void OkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();

    std::unique_ptr<TMyPNModbusSettings> FOwnSettings;
    TMyPNModbusSettings* FSettings = nullptr;
    QSpinBox* FAddress = nullptr;
    QComboBox* FBaudRate = nullptr;
    QComboBox* FParity = nullptr;
    QComboBox* FStopBits = nullptr;
    QSpinBox* FTimeOut = nullptr;
    QSpinBox* FGapTime = nullptr;
};
