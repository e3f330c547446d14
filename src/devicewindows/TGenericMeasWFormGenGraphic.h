#pragma once
// The standard layout of a measurement window: the device box "Device:" (shown on request), the relay
// box (shown for devices with a relay), the measurement box "Measurements:" whose rows the concrete
// windows add, and a bottom strip with the polling LED and the two switches "Show Device info window"
// and "Show Device Status window". The window has a fixed size.
//
// The layout is the form TGenericMeasWFormGenGraphic.ui; the measurement rows are added in code by the
// concrete windows (AddMeasRow).

#include "devicewindows/TGenericMeasWForm.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class TLedIndicator;

class TGenericMeasWFormGenGraphic : public TGenericMeasWForm {
    Q_OBJECT
public:
    TGenericMeasWFormGenGraphic(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    void RefreshDeviceStatusWinCheckBox(bool Value) override;
    void DeviceInfoPanelRefresh(bool state_on) override;
    void DeviceErrorStatPanelRefresh(bool) override { }
    void DeviceStatusStatPanelRefresh(bool) override { }
    void DeviceErrorModeRefresh(bool error_on) override;
    void RefreshPollingState(int p_state) override;
    void RefreshMeasWindowCaption() override;

    bool GetRelayBoxOn() const;
    // Shows or hides the relay box, then RelayBoxOnChanged.
    void SetRelayBoxOn(bool Value);

protected:
    virtual void BeforeMeasValueUpdate() { }
    virtual void AfterMeasValueUpdate() { }
    virtual void RelayBoxOnChanged(bool) { }

    // Adds a row "Caption" with a value text named Name to the measurement box; returns the value text.
    QLabel* AddMeasRow(const QString& Caption, const QString& Name);
    // Adds a row whose value part is Widget.
    void AddMeasRowWidget(const QString& Caption, QWidget* Widget);

    QGroupBox* EszkozInfo = nullptr;
    QGroupBox* RelayGroupBox = nullptr;
    QGroupBox* MeresiErtek = nullptr;
    QLabel* RelayStateStaticText = nullptr;
    QLabel* DeviceIDStaticText = nullptr;
    QLabel* FactoryIDStaticText = nullptr;
    QLabel* DeviceTypeStaticText = nullptr;
    QLabel* TagStaticText = nullptr;
    QLabel* DescriptorStaticText = nullptr;
    QLabel* LastUpdateStaticText = nullptr;
    TLedIndicator* PollingLed = nullptr;
    QCheckBox* DeviceInfoCheckBox = nullptr;
    QCheckBox* DeviceStatusWinCheckBox = nullptr;

private:
    QGridLayout* FMeasGrid = nullptr;
};
