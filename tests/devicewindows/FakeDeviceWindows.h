#pragma once
// Stand-ins for the device windows, which belong to the window layer: each records what it was asked
// to do as one line in a shared journal ("Meas.Update", "Prog.Freed", ...) and behaves as the device
// object expects of its kind (modal runs, windows that free themselves on close).

#include "devicewindows/DeviceWindowInterfaces.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

using TJournal = std::shared_ptr<QStringList>;

// Readable texts in failure messages.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

// Common bookkeeping of the fakes.
template <class Interface> class TFakeWindow : public QObject, public Interface {
public:
    TFakeWindow(TJournal Journal, QString Kind)
        : FJournal(std::move(Journal))
        , FKind(std::move(Kind))
    {
        Note(QStringLiteral("Created"));
    }
    ~TFakeWindow() override { Note(QStringLiteral("Freed")); }
    QObject* WindowObject() override { return this; }
    void Show() override
    {
        Showing = true;
        Note(QStringLiteral("Show"));
    }
    void Close() override
    {
        Showing = false;
        Note(QStringLiteral("Close"));
    }
    bool IsShowing() const override { return Showing; }
    void Note(const QString& What) const { *FJournal << FKind + QLatin1Char('.') + What; }

    bool Showing = false;

protected:
    TJournal FJournal;
    QString FKind;
};

template <class Interface> class TFakeModalWindow : public TFakeWindow<Interface> {
public:
    using TFakeWindow<Interface>::TFakeWindow;
    bool IsModal() const override { return Modal; }
    void SetModalResult(TModalResult Value) override
    {
        Result = Value;
        this->Note(QStringLiteral("ModalResult %1").arg(static_cast<int>(Value)));
    }
    bool Modal = false;
    TModalResult Result = TModalResult::mrNone;
};

// The programming window: its modal run fires show, runs the test's script (the user's actions), then
// fires close and closed.
class FakeProgWindow : public TFakeModalWindow<IDeviceProgWindow> {
public:
    using TFakeModalWindow::TFakeModalWindow;
    uint8_t GetUserSecurityLevel() const override { return Level; }
    void SetUserSecurityLevel(uint8_t Value) override
    {
        Level = Value;
        Note(QStringLiteral("Level %1").arg(Value));
    }
    TModalResult ShowDeviceProgWindow(uint8_t DevIndex) override;
    void UpdateDeviceStatusPanelFromHART_ErrANDStat() override { Note(QStringLiteral("StatusPanel")); }
    void UpdateMessageFields() override { Note(QStringLiteral("Message")); }
    void UpdateTagAndDateFields() override { Note(QStringLiteral("TagAndDate")); }
    void UpdateSensorInfoFields() override { Note(QStringLiteral("SensorInfo")); }
    void UpdateOutputAndPVFields() override { Note(QStringLiteral("OutputAndPV")); }
    void UpdateCalibrationFields() override { Note(QStringLiteral("Calibration")); }

    uint8_t Level = 0;
    // What happens while the window runs; may free the window's device.
    std::function<void(FakeProgWindow&)> Run;
};

class FakeCalWindow : public TFakeModalWindow<IDeviceCalWindow> {
public:
    using TFakeModalWindow::TFakeModalWindow;
    TModalResult ShowDeviceCalWindow(uint8_t DevIndex) override;
    std::function<void(FakeCalWindow&)> Run;
};

class FakeMeasWindow : public TFakeWindow<IDeviceMeasWindow> {
public:
    using TFakeWindow::TFakeWindow;
    void SetMyDevHandleID(QObject* Value) override
    {
        Handle = Value;
        Note(QStringLiteral("Handle"));
    }
    void UpdateMeasValueInWindow() override { Note(QStringLiteral("Update")); }
    void SetDeviceErrorModeOn(bool Value) override { Note(QStringLiteral("ErrorMode %1").arg(Value)); }
    void RefreshDeviceStatusWinOn() override { Note(QStringLiteral("StatusWinOn")); }
    QObject* Handle = nullptr;
};

// The trend window frees itself; CloseANDFree is refused while Refuse is set (a recording runs).
class FakeTrendWindow : public TFakeWindow<IDeviceTrendWindow> {
public:
    using TFakeWindow::TFakeWindow;
    ~FakeTrendWindow() override { CallEvent(OnTrendWinClosed, this); }
    void Close() override;
    TTrendWinCloseSettings GetCloseSettings() const override { return Settings; }
    void SetCloseSettings(TTrendWinCloseSettings Value) override { Settings = Value; }
    void Hide() override
    {
        Showing = false;
        Note(QStringLiteral("Hide"));
    }
    void UpdateMeasValues() override { Note(QStringLiteral("Update")); }
    bool IsTrendEmpty() const override { return Empty; }
    QString MyConnectedIDInStr() const override { return QStringLiteral("Node [01] Device: (fake)"); }
    bool CloseANDFree() override;
    void FreeAndNotQuestion() override;

    TTrendWinCloseSettings Settings = TTrendWinCloseSettings::twcs_WinCloseMinimize;
    bool Empty = true;
    bool Refuse = false;
};

// The status window shows both kinds of status and says which one it was handed. It fires OnClosed when
// destroyed; with FreesOnClose it frees itself when closed.
class FakeStatusWindow : public TFakeWindow<IDeviceStatusWindow>,
                         public IAdditionalStatusWindow,
                         public IErrorAndStatusWindow {
public:
    using TFakeWindow::TFakeWindow;
    ~FakeStatusWindow() override { CallEvent(OnClosed, this); }
    void Close() override;
    void SetRefreshEnabled(bool Value) override
    {
        RefreshEnabled = Value;
        Note(QStringLiteral("RefreshEnabled %1").arg(Value));
    }
    void SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value) override
    {
        Holder = Value;
        Note(QStringLiteral("AdditionalStatus"));
    }
    void SetDeviceErrorAndStatus(const THART_ERRSTAT& Value) override
    {
        ErrStat = Value;
        Note(QStringLiteral("ErrorAndStatus %1 %2").arg(Value.error).arg(Value.status));
    }
    // The user presses "Refresh".
    void PressRefresh(int NodeID, int DevID) { CallEvent(OnRefreshEvent, this, NodeID, DevID); }

    bool RefreshEnabled = true;
    bool FreesOnClose = true;
    TBaseStatusAndErrorHolder* Holder = nullptr;
    THART_ERRSTAT ErrStat;
};

// The markers window frees itself when closed.
class FakeMarkersWindow : public TFakeWindow<IDeviceMarkersWindow> {
public:
    using TFakeWindow::TFakeWindow;
    void Close() override;
};

class FakeEchoMapWindow : public TFakeModalWindow<IDeviceEchoMapWindow> {
public:
    using TFakeModalWindow::TFakeModalWindow;
    void Close() override;
    void SetRefreshEnabled(bool Value) override
    {
        RefreshEnabled = Value;
        Note(QStringLiteral("RefreshEnabled %1").arg(Value));
    }
    void SetCaption(const QString& Value) override { Caption = Value; }
    bool IsMinimized() const override { return Minimized; }
    void ShowNormal() override
    {
        Minimized = false;
        Note(QStringLiteral("ShowNormal"));
    }
    bool RefreshEnabled = false;
    bool Minimized = false;
    QString Caption;
};

class FakeFactoryCalWindow : public TFakeModalWindow<IDeviceFactoryCalWindow> {
public:
    using TFakeModalWindow::TFakeModalWindow;
    void Close() override;
    TModalResult ShowModal() override;
};
