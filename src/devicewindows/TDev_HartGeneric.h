#pragma once
// The device object of one HART device: it stands between a network and the device's windows. The
// network's device factory makes one for every device that detection accepts (owner = the network,
// DevID = the device's handle, NodeID = the network's number); the offline parameter-set editor makes one
// for a chosen model without a network (DevID = NodeID = -1).
//
// It owns the device's engine (made by CreateDeviceHARTEngine with the network as the engine's owner),
// its older-model parameter holder (filled from the model's parameter-list resource, named by
// GetParametersResourceName, its texts translated into the current language), a hidden message window
// and at most one window of each kind. Which engine, list and windows a device gets is decided by the
// virtual operations; TDev_HartVtlGeneric binds the maker's generic family and the model packages derive
// from it. Window factories return null while the device has no window of that kind.
//
// After each reply the engine processes, the windows named in UpdateSettingOptions follow (the engine's
// OnChange is bound to this object while any window but the status window is to follow). Polling calls
// UpdateDevMeasWinFields after every polled reply. The status window's Refresh follows the network's
// state through an observer link registered on the network.
//
// Construction: make it with NewObject<T>(owner, DevID, NodeID). A missing parameter-list resource
// raises "Parameters data Resource not found!"; the partly made object is then freed.
//
// Everything runs on the main thread.

#include "devicewindows/DeviceWindowInterfaces.h"
#include "devicewindows/TDeviceMessageWindow.h"
#include "hart/HARTCommands.h"
#include "hart/THARTDeviceObject.h"
#include "hart/THARTNetworkEventLinks.h"
#include "platform/Events.h"
#include "platform/OwnedObject.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

class TBaseHARTNetwork;
class TParameterHolder;
class TParameterItem;
class TParameterItems;

// Which windows follow the engine's replies; the bit values of the stored set are 1, 2, 4, 8 and 16.
enum class TUpdateOption : uint8_t {
    uAutoUpdateProgWinFields,
    uAutoUpdateCalWinFields,
    uAutoUpdateMeasWinFields,
    uAutoUpdateStatusWinFields,
    uAutoUpdateTrendWinFields,
};
using TUpdateOptions = TSet<TUpdateOption>;

// (Sender = the device object, its node number, its device number).
using TDevicePrgWinShowEvent = TDeviceWinNotifyEvent;
using TDevicePrgWinCloseEvent = TDeviceWinNotifyEvent;
using TDeviceCalWinShowEvent = TDeviceWinNotifyEvent;
using TDeviceCalWinCloseEvent = TDeviceWinNotifyEvent;
using TDeviceTrendWinNotifyEvent = TDeviceWinNotifyEvent;

class TDev_HartGeneric : public THARTDeviceObject {
public:
    // Programming and status windows follow the replies (9).
    static constexpr TUpdateOptions DefaultUpdateSettingOptions
        = { TUpdateOption::uAutoUpdateProgWinFields, TUpdateOption::uAutoUpdateStatusWinFields };

    TDev_HartGeneric(TComponent* AOwner, int DevID, int NodeID);
    ~TDev_HartGeneric() override;
    // Creates the engine, registers on the network, makes the hidden window, binds the updates, loads
    // the parameter list and sets the normal user's security level.
    void AfterConstruction() override;

    // ---- Properties ----

    TUpdateOptions GetUpdateSettingOptions() const { return FUpdateFieldsOption; }
    // Stores the set and binds (or clears) the engine's OnChange accordingly.
    void SetUpdateSettingOptions(TUpdateOptions Value);
    TParameterHolder* DeviceParameterHolder() const { return FDeviceParametersData.get(); }
    uint8_t GetUserSecurityLevel() const { return FUserSecurityLevel; }
    // On a change, stores the level and calls UserSecurityLevelChanged.
    void SetUserSecurityLevel(uint8_t Value);
    // The hidden message window (99545 shows or closes the status window, 99546 asks whether it shows).
    QObject* MyHandle() const { return FMyHandle.get(); }

    // The windows; null while the device has none of that kind.
    IDeviceProgWindow* GetDeviceProgWin() const { return FProgWindow.get(); }
    IDeviceMeasWindow* GetDeviceMeasWin() const { return FMeasWindow.get(); }
    IDeviceTrendWindow* GetDeviceTrendWin() const { return FTrendWindow; }
    IDeviceCalWindow* GetDeviceUserCalWin() const { return FUserCalWindow.get(); }
    IDeviceStatusWindow* DeviceStatusWin() const { return FStatusWindow.get(); }
    IDeviceMarkersWindow* MarkersWin() const { return FMarkersWindow.get(); }
    IDeviceEchoMapWindow* GetDeviceEchoMapWin() const { return FEchoMapWindow.get(); }
    IDeviceFactoryCalWindow* GetDeviceFactoryCalWin() const { return FFactoryCalWin.get(); }
    QObject* DeviceProgWin() const override;
    QObject* DeviceMeasWin() const override;
    QObject* DeviceTrendWin() const override;

    // ---- Programming and user calibration windows (modal) ----

    // Runs the programming window modally; nothing while one runs or when the device has none. However
    // the run ends, the window's security level stays with the device, the window is freed and every
    // parameter value is confirmed with its transfer mark cleared.
    void ShowDevProgWin() override;
    // Ends a running programming window with Cancel.
    void CloseDevProgWin() override;
    // Runs the user calibration window modally when the device has one; cleaned up as the programming
    // window (without taking its level).
    void ShowDevUserCalWin() override;
    void CloseDevUserCalWin();

    // ---- Measurement and trend windows ----

    // Creates and shows the measurement window once, handing it MyHandle; returns it (an existing one
    // unchanged), null when the device has none.
    QObject* ShowDevMeasWin(int mwLeft, int mwTop, int mwWidth, int mwHeight) override;
    void CloseDevMeasWin() override;
    // The measurement window's device-error mode is on unless error_str is "OK!".
    void UpdateDevMeasWinErrorMode(const QString& error_str);
    // Creates the trend window once (its close then only hides it) and shows it; null when none.
    QObject* ShowDevTrendWin() override;
    // False without a trend window. Otherwise hides it (true), or with FreeAndDestroyWindow asks it to
    // free itself: true when it did.
    bool CloseDevTrendWin(bool FreeAndDestroyWindow) override;
    bool IsTrendWinVisible() const override;
    bool TrendWinHoldsData() const override;
    TTrendWinCloseSettings TrendWinCloseSettings() const override;
    QString TrendWinConnectionText() const override;
    void SetTrendWinCloseQwery(TTrendWindowCloseQweryEvent Handler) override;

    // ---- Status and markers windows ----

    // Shows the status window when the device has one, creating it first; raises "Device Status Window
    // Create Error!" when none can be made. Its Refresh is enabled only while the network is idle. The
    // argument has no effect.
    void ShowDevStatusWin(bool aFirstRefreshDisabled);
    // Closes and frees the status window, if any.
    void CloseDevStatusWin();
    bool IsDeviceShowingMarkersWindow() const;
    // Creates (raising "Device Markers Window Create Error!" when none can be made) and shows the
    // markers window, when the device has one.
    void ShowDevMarkersWin();
    void CloseDevMarkersWin();

    // ---- Texts ----

    // Translates the parameter names and descriptions into the current language, when it changed.
    void RefreshResourceStringValues() { TranslateParameterTexts(); }

    // ---- Virtual operations the model packages override ----

    // The status window of HART 7 devices shows the additional device status.
    virtual void UpdateDevStatusWinFields();
    // Reads the device status as a single-device batch, when the network is idle.
    virtual void RefreshDevStatus();
    // Called by the echo map window's Refresh; nothing here.
    virtual void RefreshDevEchoMapWin() { }
    virtual void SetEchoMapWinRefreshEnabled(bool Value);
    // The name of the model's parameter-list resource; empty: the holder stays empty.
    virtual QString GetParametersResourceName() const { return {}; }
    virtual QString GetClassName() const { return QStringLiteral("Generic_Device"); }
    virtual QString GetDeviceLibVersion() const { return QStringLiteral("1.0.0.0"); }
    // Refresh the windows after the engine's last reply (what it changed, ReplyChanges).
    virtual void UpdateDevProgWinFields();
    void UpdateDevMeasWinFields() override;
    virtual void UpdateDevTrendWinFields();
    // The device has a status window: HART revision above 6.
    virtual bool IsDeviceHasStatusWindow() const;
    // The parameter holder holds at least one parameter.
    virtual bool IsDevicePossibleSaveANDLoadSettings() const;
    // The parameters a settings download from a file needs read from the device first (what the model's
    // step before the download decides by); none here.
    virtual QList<int> ParametersReadBeforeSettingsLoad() const { return {}; }
    // The model's check of a settings download before the user is asked to confirm it: Sent are the rows of
    // Items the download would write (the set's; a row waiting beside it is not one). False: nothing may be
    // sent, and the check has told the user why. Nothing to check here.
    virtual bool CheckSettingsDownload(const TParameterItems& Items, const QList<int>& Sent) { return true; }
    // The model's step before the parameters of Items marked for transfer are written from a settings file
    // (the parameter-set editor's download): it may change what is marked and what values go, and touches no
    // row that is not marked. False: nothing may be sent, and the step has told the user why. Nothing to do
    // here.
    virtual bool PrepareSettingsDownload(TParameterItems& Items) { return true; }
    // A message about the last settings download names the parameters the user loaded, where the step sent
    // another parameter for one (Text as it stands here).
    virtual QString NameSentParametersInMessage(const QString& Text) const { return Text; }
    // The last settings download failed or was cancelled: every row of its session says what the device kept
    // of it (TParameterTransfer::TakeFailedWrite), and a row the model's step sent another parameter for is
    // the user's unsent change again when the device did not keep that parameter. The rows changed.
    QList<TParameterItem*> TakeFailedSettingsDownload();
    virtual bool IsDeviceHasMarkersWindow() const { return false; }
    virtual bool IsDeviceHasEchoMapWindow() const { return false; }
    virtual bool IsDeviceShowingEchoMapWindow() const;
    bool IsDeviceEchoMapCreatedOk() const override { return FEchoMapWindow != nullptr; }
    // Creates (raising "Device EchoMap Window Create Error!" when none can be made), captions and shows
    // the echo map window, when the device has one.
    void ShowDevEchoMapWin() override;
    // Ends a modal run with OK or closes the window; with aFreeAndDestroyWindow also frees it.
    void CloseDevEchoMapWin(bool aFreeAndDestroyWindow) override;
    bool IsDeviceShowingFactoryCalWindow() const override;
    bool IsDeviceFactoryCalWinCreatedOk() const override { return FFactoryCalWin != nullptr; }
    // The modal result; 0 when the device has no factory calibration window.
    int ShowDeviceFactoryCalWinModal() override;
    void ShowDeviceFactoryCalWinNormal() override;
    void CloseDeviceFactoryCalWin(bool aFreeAndDestroyWindow) override;

protected:
    // Window factories: the new window, owned by this object, or null when the device has none of that
    // kind. The window layer supplies them.
    // A THARTGenericPrgWForm (owner: the engine) on the device's parameter holder.
    virtual IDeviceProgWindow* CreateProgWindow();
    // A THARTGenericMeasWForm at (mwLeft, mwTop).
    virtual IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight);
    // The HART trend window; model devices make their own.
    virtual IDeviceTrendWindow* CreateTrendWindow();
    virtual IDeviceCalWindow* CreateUserCalWindow() { return nullptr; }
    // The status window of a device of HART revision 7 or later (TH7GenAStatusForm); none below.
    virtual IDeviceStatusWindow* CreateStatusWindow();
    virtual IDeviceMarkersWindow* CreateMarkersWindow() { return nullptr; }
    virtual IDeviceEchoMapWindow* CreateEchoMapWindow() { return nullptr; }
    virtual IDeviceFactoryCalWindow* CreateFactoryCalWindow() { return nullptr; }
    // The rows NotKept of the last settings download's session are unsent changes again; the model gives
    // back what its step sent in another row's place. Nothing here.
    virtual void SettingsDownloadNotKept(TParameterItems& Items, const QList<TParameterItem*>& NotKept) { }
    // A new security level was agreed; nothing here.
    virtual void UserSecurityLevelChanged(uint8_t Level) { }

    // The owner when it is a network, else null.
    TBaseHARTNetwork* OwnerNetwork() const;
    // What the engine's last reply changed; empty without an engine.
    TReplyChanges LastReplyChanges() const;
    // Refresh rules shared by the measurement and trend updaters: always when the option is off, else
    // only after a reply that changed the measurement.
    bool FollowsReply(TUpdateOption Option) const;

    TUpdateOptions FUpdateFieldsOption;
    uint8_t FUserSecurityLevel = 0;
    TOwnedObject<TParameterHolder> FDeviceParametersData;
    int FLoadedLanguageID = 0;
    TOwnedObject<IDeviceProgWindow> FProgWindow;
    TOwnedObject<IDeviceMeasWindow> FMeasWindow;
    // The trend window frees itself (CloseANDFree, FreeAndNotQuestion); this is only its address.
    IDeviceTrendWindow* FTrendWindow = nullptr;
    TOwnedObject<IDeviceCalWindow> FUserCalWindow;
    // The status and markers windows may free themselves on closing; their closed event hands the window
    // back (release), so the handle never frees it twice.
    TOwnedObject<IDeviceStatusWindow> FStatusWindow;
    TOwnedObject<IDeviceMarkersWindow> FMarkersWindow;
    TOwnedObject<IDeviceEchoMapWindow> FEchoMapWindow;
    TOwnedObject<IDeviceFactoryCalWindow> FFactoryCalWin;

private:
    void DoUpdateFields(TObject* Sender, uint8_t Cmdcode);
    void DoSystemStateChanged(TObject* Sender, int SystemStatus);
    intptr_t DevWndProc(uint32_t Msg, intptr_t WParam, intptr_t LParam);
    void LoadParametersFromResource();
    void TranslateParameterTexts();
    // The end of a modal programming run: level taken over, window freed, values confirmed.
    void FinishProgWindow();
    void FinishUserCalWindow();
    void BindTrendWindowEvents(IDeviceTrendWindow* Window);
    void BindStatusWindowEvents(IDeviceStatusWindow* Window);
    void FollowNetworkStateInStatusWindow();
    void EnsureFactoryCalWindow();
    void FreeWindowsAtDestroy();

    std::unique_ptr<THARTNetworkEventLinks> FHARTNetworkEventsLinks;
    std::unique_ptr<TDeviceMessageWindow> FMyHandle;
    // The parameter texts as the list holds them, by parameter number: a switch back to the native
    // language restores them where no translation exists.
    QHash<int32_t, std::pair<QString, QString>> FNativeParameterTexts;
    // Expires when this object is destroyed: a modal run that returns after that must not touch it.
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
};
