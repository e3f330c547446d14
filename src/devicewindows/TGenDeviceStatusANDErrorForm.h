#pragma once
// Base of the status and error windows: a device's error and status information as lists of named bits
// in roll-outs the user can collapse, "Collapse all" and "Refresh" (which asks the device object to read
// the status again). Made by the device object (its owner) on request; frees itself when closed, raising
// OnCloseing after the close handling (through its own message 8454) and OnClosed as it is destroyed.
//
// Construction: NewObject<Form>(Owner, NodeID, DeviceID), so that the virtual set-up reaches the subclass.
//
// The frame (body, "Collapse all", "Refresh") is the form TGenDeviceStatusANDErrorForm.ui; the roll-outs
// are added in code by the subclasses (AddRollOut).

#include "devicewindows/DeviceWindowInterfaces.h"
#include "devicewindows/rules/DeviceWindowColors.h"
#include "platform/TComponent.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QPushButton;
class QVBoxLayout;
class TRollOutGroup;

class TGenDeviceStatusANDErrorForm : public QDialog, public IDeviceStatusWindow {
    Q_OBJECT
public:
    // The message the window posts itself after its close handling.
    static constexpr uint32_t ClosedMessage = 8454;

    TGenDeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);
    ~TGenDeviceStatusANDErrorForm() override;
    // Caption, the refresh state and the bit colours.
    void AfterConstruction() override;

    // IDeviceStatusWindow
    QObject* WindowObject() override { return this; }
    void Show() override;
    void Close() override { close(); }
    bool IsShowing() const override { return isVisible(); }
    void SetRefreshEnabled(bool Value) override;
    bool GetRefreshEnabled() const { return FRefreshEnabled; }

    int MyNodeID() const { return FMyNodeID; }
    int MyDeviceID() const { return FMyDeviceID; }

    // Fires OnRefreshEvent(node, device) when it is bound and refreshing is enabled.
    void RefreshRequest();

    // Every roll-out collapsed (true) or expanded.
    virtual void SetAllCollapsed(bool Value);
    virtual bool IsAllCollapsed() const;
    virtual bool IsAllExpanded() const;

protected:
    // Shows a new error-and-status word.
    virtual void DeviceErrorAndStatusRefresh(const THART_ERRSTAT& Value) = 0;
    // Enables or disables "Refresh".
    virtual void RefreshEnabledChanged(bool Value);
    virtual void InitBitColors() { }

    // A roll-out placed in the window's body, in order; "Collapse all" follows them.
    TRollOutGroup* AddRollOut(const QString& Caption, QWidget* Content, bool Collapsed);
    // Runs after any roll-out collapsed or expanded (the window keeps "Collapse all" in step).
    virtual void RollOutCollapsedChanged(TRollOutGroup* RollOut, bool Collapsed);
    void SetCaptionFromOwner();

    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;
    // Escape closes the window as its close box does (and so frees it).
    void reject() override { close(); }

    std::vector<TRollOutGroup*> FRollOuts;
    QVBoxLayout* FBody = nullptr;
    QCheckBox* CollapseAllCheckBox = nullptr;
    QPushButton* RefreshGomb = nullptr;

private:
    TComponent* FOwner;
    bool FFirstStartFrissit = false;
    bool FRefreshEnabled = false;
    int FMyDeviceID;
    int FMyNodeID;
    bool FEventDisabled = false;
};
