#pragma once
// What a device object asks of the windows it owns. A device has at most one window of each kind; the
// device object makes them through its virtual factory operations, wires their events, feeds them after
// the engine's replies and frees them. The windows themselves live in the window layer: this layer knows
// only these operations, so the device object (and the network above its engine) stays headless.
//
// Lifetime: the device object holds a window in an owning handle (freed with FreeObject) unless the
// window's kind says otherwise (the trend window frees itself through CloseANDFree / FreeAndNotQuestion).
// A window that frees itself on its own (the status window on close, the markers window) raises its
// closed event first, so the device object releases it and does not free it again. Every window must cope with being
// freed while it runs modally: the modal call then returns without touching the freed window.

#include "hart/HARTNetworkTypes.h"
#include "hart/HARTTypes.h"
#include "platform/Events.h"
#include "platform/TObject.h"
#include "platform/UserDialogs.h"

#include <QString>

#include <cstdint>
#include <functional>

class QObject;
class TBaseStatusAndErrorHolder;

// (Sender = the window, the node and device numbers the window was made for).
using TRefreshEvent = std::function<void(TObject* Sender, int NodeID, int DevID)>;

// What every device window offers. A window is an object of the program (the sender of its events)
// besides being a widget.
class IDeviceWindow : public TObject {
public:
    // The window as the network and the network window hold it (its widget).
    virtual QObject* WindowObject() = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    // The window is on screen.
    virtual bool IsShowing() const = 0;
    // Shows the device's identity and tag as they are now in the title (after the programming window).
    virtual void RefreshCaption() { }
};

// A window that may run modally.
class IDeviceModalWindow : public IDeviceWindow {
public:
    // The window runs modally at the moment.
    virtual bool IsModal() const = 0;
    // Ends a modal run with that result (the window closes on it).
    virtual void SetModalResult(TModalResult Value) = 0;
};

// The programming window: runs modally while the user reads and writes the device's parameters.
class IDeviceProgWindow : public IDeviceModalWindow {
public:
    virtual uint8_t GetUserSecurityLevel() const = 0;
    virtual void SetUserSecurityLevel(uint8_t Value) = 0;
    // Runs the window modally for the device with that handle; returns when it has closed.
    virtual TModalResult ShowDeviceProgWindow(uint8_t DevIndex) = 0;
    // Whether the window closed with the user declining the changes that waited (No to the settings
    // question): the device object then drops them, so that no later window shows or sends them.
    virtual bool ChangesDeclinedAtClose() const { return false; }

    // Refreshers the device object calls after the engine's replies.
    virtual void UpdateDeviceStatusPanelFromHART_ErrANDStat() = 0;
    virtual void UpdateMessageFields() = 0;
    virtual void UpdateTagAndDateFields() = 0;
    virtual void UpdateSensorInfoFields() = 0;
    virtual void UpdateOutputAndPVFields() = 0;
    virtual void UpdateCalibrationFields() = 0;

    TNotifyEvent OnProgWindowShow;
    TNotifyEvent OnProgWindowClose;
    TNotifyEvent OnProgWindowClosed;
};

// The user calibration window: runs modally.
class IDeviceCalWindow : public IDeviceModalWindow {
public:
    // Runs the window modally for the device with that handle; returns when it has closed.
    virtual TModalResult ShowDeviceCalWindow(uint8_t DevIndex) = 0;

    TNotifyEvent OnCalWindowShow;
    TNotifyEvent OnCalWindowClosed;
};

// The measurement window: shows the latest measured values while the device is polled.
class IDeviceMeasWindow : public IDeviceWindow {
public:
    // The device object's hidden message window, through which the measurement window shows and queries
    // the status window (SendDeviceWindowMessage with 99545 and 99546).
    virtual void SetMyDevHandleID(QObject* Handle) = 0;
    // Shows the latest values of the engine's measurement block.
    virtual void UpdateMeasValueInWindow() = 0;
    // The device reports an error: the measurement box turns red.
    virtual void SetDeviceErrorModeOn(bool Value) = 0;
    // Re-reads the status-window switch (asks the device object whether its status window shows).
    virtual void RefreshDeviceStatusWinOn() = 0;
};

// The trend window: charts the measured values and archives them. Closing it by the user hides it.
class IDeviceTrendWindow : public IDeviceWindow {
public:
    virtual TTrendWinCloseSettings GetCloseSettings() const = 0;
    virtual void SetCloseSettings(TTrendWinCloseSettings Value) = 0;
    virtual void Hide() = 0;
    // Takes the latest values of the engine's measurement block.
    virtual void UpdateMeasValues() = 0;
    // The trend holds no sample (nothing would be lost by freeing it).
    virtual bool IsTrendEmpty() const = 0;
    // "Node [..] Device: ([..] - tag)": how questions about the window name it.
    virtual QString MyConnectedIDInStr() const = 0;
    // Frees the window unless the user declines (a recording runs); true when it was freed.
    virtual bool CloseANDFree() = 0;
    // Frees the window without asking.
    virtual void FreeAndNotQuestion() = 0;

    TNotifyEvent OnTrendWinShow;
    TNotifyEvent OnTrendWinClose;
    // Fired while the window is freed.
    TNotifyEvent OnTrendWinClosed;
    TNotifyEvent OnTrendWinCloseHide;
    TTrendWindowCloseQweryEvent OnTrendWinCloseQwery;
};

// The status and error window. It frees itself when it is closed (OnClosed comes first).
class IDeviceStatusWindow : public IDeviceWindow {
public:
    // Whether the window may ask for a status read (its "Refresh").
    virtual void SetRefreshEnabled(bool Value) = 0;

    // The window asks for a status read of the device (NodeID, DevID) it was made for.
    TRefreshEvent OnRefreshEvent;
    // Fired when the window is destroyed.
    TNotifyEvent OnClosed;
    // Fired after a close request has been handled.
    TNotifyEvent OnCloseing;
};

// A status window that shows the additional device status (command 48) from its holder.
class IAdditionalStatusWindow {
public:
    virtual ~IAdditionalStatusWindow() = default;
    virtual void SetAdditionalStatusHolder(TBaseStatusAndErrorHolder* Value) = 0;
};

// A status window that shows the maker's four-byte error-and-status word.
class IErrorAndStatusWindow {
public:
    virtual ~IErrorAndStatusWindow() = default;
    virtual void SetDeviceErrorAndStatus(const THART_ERRSTAT& Value) = 0;
};

// The markers window. It forgets itself through OnWinClosed.
class IDeviceMarkersWindow : public IDeviceWindow {
public:
    TNotifyEvent OnWinClosed;
};

// The echo list and echo map window.
class IDeviceEchoMapWindow : public IDeviceModalWindow {
public:
    // Enables the window's Refresh.
    virtual void SetRefreshEnabled(bool Value) = 0;
    // Enables the window's Refresh as the network's state allows; Polling: polling is why it does not
    // (a window that says why it is greyed names it).
    virtual void SetRefreshEnabledWhilePolling(bool Value, bool Polling)
    {
        (void)Polling;
        SetRefreshEnabled(Value);
    }
    virtual void SetCaption(const QString& Value) = 0;
    virtual bool IsMinimized() const = 0;
    // Restores a minimised window to its normal size.
    virtual void ShowNormal() = 0;

    // The user asks for the echo data again.
    TNotifyEvent OnRefreshStart;
    TNotifyEvent OnWinShowEvent;
    TNotifyEvent OnWinClosedEvent;
};

// The factory calibration window.
class IDeviceFactoryCalWindow : public IDeviceModalWindow {
public:
    // Runs the window modally; returns its modal result.
    virtual TModalResult ShowModal() = 0;

    TNotifyEvent OnWinShowEvent;
    TNotifyEvent OnWinClosedEvent;
};
