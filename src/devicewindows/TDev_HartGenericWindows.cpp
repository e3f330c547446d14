// The device object's windows: creation through the virtual factories, event wiring, showing, closing
// and freeing.

#include "devicewindows/TDev_HartGeneric.h"

#include "devicewindows/TH7GenAStatusForm.h"
#include "devicewindows/THARTGenericMeasWForm.h"
#include "devicewindows/THARTGenericPrgWForm.h"

#include "hart/TBaseHARTNetwork.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterHolder.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {

const char* const StatusWindowCreateError = "Device Status Window Create Error!";
const char* const EchoMapWindowCreateError = "Device EchoMap Window Create Error!";
const char* const MarkersWindowCreateError = "Device Markers Window Create Error!";
const char* const FactoryCalWindowCreateError = "Device Factory Cal Window Create Error!";
const char* const EchoMapCaption
    = QT_TRANSLATE_NOOP("TDev_HartGeneric", "Echo map - Node [%0.2d] - [%0.2x.%0.2x.%0.6x] %s");

QObject* ObjectOf(IDeviceWindow* Window)
{
    return Window ? Window->WindowObject() : nullptr;
}

// The low byte of the device number: the handle the modal windows are run for.
uint8_t DevIndexOf(int DevID)
{
    return static_cast<uint8_t>(DevID & 0xFF);
}

// Runs a window modally, then its finish step, also when the run throws; but not when the device object
// was freed while the window ran (its network went): nothing of the object may be touched then.
template <typename Run, typename Finish>
void RunModalThenFinish(const std::weak_ptr<int>& Alive, Run RunWindow, Finish FinishWindow)
{
    try {
        RunWindow();
    } catch (...) {
        if (!Alive.expired())
            FinishWindow();
        throw;
    }
    if (!Alive.expired())
        FinishWindow();
}

// Ends a modal window's run as cancelled.
void CancelModalWindow(IDeviceModalWindow* Window)
{
    if (!Window)
        return;
    Window->SetModalResult(TModalResult::mrCancel);
    Window->Close();
}

// Ends a window's modal run or closes it when shown normally; with Free the window is unbound and freed,
// and its slot forgotten first so that a close event reaching back finds no window.
template <typename Window> void CloseModalOrNormalWindow(TOwnedObject<Window>& Slot, bool Free)
{
    Window* window = Slot.get();
    if (!window)
        return;
    if (window->IsModal())
        window->SetModalResult(TModalResult::mrOk);
    else
        window->Close();
    if (!Free)
        return;
    window->OnWinShowEvent = nullptr;
    window->OnWinClosedEvent = nullptr;
    Slot.reset();
}

} // namespace

QObject* TDev_HartGeneric::DeviceProgWin() const
{
    return ObjectOf(FProgWindow.get());
}

QObject* TDev_HartGeneric::DeviceMeasWin() const
{
    return ObjectOf(FMeasWindow.get());
}

QObject* TDev_HartGeneric::DeviceTrendWin() const
{
    return ObjectOf(FTrendWindow);
}

// ---- Programming and user calibration windows ----

IDeviceProgWindow* TDev_HartGeneric::CreateProgWindow()
{
    return NewObject<THARTGenericPrgWForm>(DeviceHARTEngine(), FDeviceParametersData.get());
}

void TDev_HartGeneric::ShowDevProgWin()
{
    if (FProgWindow)
        return;
    IDeviceProgWindow* window = CreateProgWindow();
    if (!window)
        return;
    FProgWindow.reset(window);
    window->SetUserSecurityLevel(FUserSecurityLevel);
    window->OnProgWindowShow = [this](TObject*) { CallEvent(OnPrgWinShow, this, FMyNodeID, FMyDevID); };
    window->OnProgWindowClose = [this](TObject*) { CallEvent(OnPrgWinClose, this, FMyNodeID, FMyDevID); };
    window->OnProgWindowClosed = [this](TObject*) {
        // The window may have written the tag: the open windows name the device as it is now.
        if (FMeasWindow)
            FMeasWindow->RefreshCaption();
        if (FTrendWindow)
            FTrendWindow->RefreshCaption();
        CallEvent(OnPrgWinClosed, this, FMyNodeID, FMyDevID);
    };
    RunModalThenFinish(
        FAlive, [&] { window->ShowDeviceProgWindow(DevIndexOf(FMyDevID)); }, [this] { FinishProgWindow(); });
}

void TDev_HartGeneric::FinishProgWindow()
{
    if (!FProgWindow)
        return;
    // A level unlocked in the window stays with the device for its next window.
    SetUserSecurityLevel(FProgWindow->GetUserSecurityLevel());
    const bool declined = FProgWindow->ChangesDeclinedAtClose();
    FProgWindow.reset();
    // The changes the user declined at closing are gone: each row is again what the device last said of it.
    // Dropped once the window is gone, so that no page or list of it takes the rows' return for an edit.
    if (declined)
        TParameterTransfer::DropDeclinedChanges(*FDeviceParametersData->GetParameters());
    // The values the device gave or kept are its own from now on; a row that waits to be sent (a set
    // declined before, a read cut short before it reached the row, an edit the user left unsent) is not.
    TParameterTransfer::ConfirmHeldValues(*FDeviceParametersData->GetParameters());
}

void TDev_HartGeneric::CloseDevProgWin()
{
    CancelModalWindow(FProgWindow.get());
}

void TDev_HartGeneric::ShowDevUserCalWin()
{
    if (!DeviceCalibrateIsExist() || FUserCalWindow)
        return;
    IDeviceCalWindow* window = CreateUserCalWindow();
    if (!window)
        return;
    FUserCalWindow.reset(window);
    window->OnCalWindowShow = [this](TObject*) { CallEvent(OnCalWinShow, this, FMyNodeID, FMyDevID); };
    window->OnCalWindowClosed = [this](TObject*) { CallEvent(OnCalWinClosed, this, FMyNodeID, FMyDevID); };
    RunModalThenFinish(
        FAlive, [&] { window->ShowDeviceCalWindow(DevIndexOf(FMyDevID)); }, [this] { FinishUserCalWindow(); });
}

void TDev_HartGeneric::FinishUserCalWindow()
{
    if (!FUserCalWindow)
        return;
    FUserCalWindow.reset();
    TParameterTransfer::ConfirmHeldValues(*FDeviceParametersData->GetParameters());
}

void TDev_HartGeneric::CloseDevUserCalWin()
{
    CancelModalWindow(FUserCalWindow.get());
}

// ---- Measurement window ----

QObject* TDev_HartGeneric::ShowDevMeasWin(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    if (FMeasWindow)
        return FMeasWindow->WindowObject();
    IDeviceMeasWindow* window = CreateMeasWindow(mwLeft, mwTop, mwWidth, mwHeight);
    if (!window)
        return nullptr;
    FMeasWindow.reset(window);
    window->SetMyDevHandleID(MyHandle());
    window->Show();
    return ObjectOf(FMeasWindow.get());
}

IDeviceMeasWindow* TDev_HartGeneric::CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight)
{
    return NewObject<THARTGenericMeasWForm>(DeviceHARTEngine(), FMyNodeID, FMyDevID, mwLeft, mwTop, mwWidth, mwHeight);
}

void TDev_HartGeneric::CloseDevMeasWin()
{
    FMeasWindow.reset();
}

void TDev_HartGeneric::UpdateDevMeasWinErrorMode(const QString& error_str)
{
    if (FMeasWindow)
        FMeasWindow->SetDeviceErrorModeOn(error_str != QStringLiteral("OK!"));
}

// ---- Trend window ----

QObject* TDev_HartGeneric::ShowDevTrendWin()
{
    if (!FTrendWindow) {
        IDeviceTrendWindow* window = CreateTrendWindow();
        if (!window)
            return nullptr;
        FTrendWindow = window;
        // Closed by the user, the window only hides: its samples stay.
        window->SetCloseSettings(TTrendWinCloseSettings::twcs_WinCloseHide);
        BindTrendWindowEvents(window);
    }
    FTrendWindow->Show();
    return ObjectOf(FTrendWindow);
}

void TDev_HartGeneric::BindTrendWindowEvents(IDeviceTrendWindow* Window)
{
    // A freed window goes on a later turn of the event loop: by then this object may be gone, or hold a
    // new trend window that must not be forgotten.
    const std::weak_ptr<int> alive = FAlive;
    Window->OnTrendWinShow = [this, alive](TObject*) {
        if (!alive.expired())
            CallEvent(OnTrendWinShow, this, FMyNodeID, FMyDevID);
    };
    Window->OnTrendWinClose = [this, alive](TObject*) {
        if (!alive.expired())
            CallEvent(OnTrendWinClose, this, FMyNodeID, FMyDevID);
    };
    Window->OnTrendWinClosed = [this, alive, Window](TObject*) {
        if (alive.expired())
            return;
        CallEvent(OnTrendWinClosed, this, FMyNodeID, FMyDevID);
        if (FTrendWindow == Window)
            FTrendWindow = nullptr;
    };
    Window->OnTrendWinCloseHide = [this, alive](TObject*) {
        if (!alive.expired())
            CallEvent(OnTrendWinHide, this, FMyNodeID, FMyDevID);
    };
}

bool TDev_HartGeneric::CloseDevTrendWin(bool FreeAndDestroyWindow)
{
    IDeviceTrendWindow* window = FTrendWindow;
    if (!window)
        return false;
    if (!FreeAndDestroyWindow) {
        window->Hide();
        return true;
    }
    // A window that agrees to go may be freed before CloseANDFree returns, or on a later turn of the event
    // loop, possibly after this device: it is detached first and its end is reported here. A window that
    // refuses keeps its binding.
    window->OnTrendWinShow = nullptr;
    window->OnTrendWinClose = nullptr;
    window->OnTrendWinClosed = nullptr;
    window->OnTrendWinCloseHide = nullptr;
    if (!window->CloseANDFree()) {
        BindTrendWindowEvents(window);
        return false;
    }
    FTrendWindow = nullptr;
    CallEvent(OnTrendWinClosed, this, FMyNodeID, FMyDevID);
    return true;
}

bool TDev_HartGeneric::IsTrendWinVisible() const
{
    return FTrendWindow && FTrendWindow->IsShowing();
}

bool TDev_HartGeneric::TrendWinHoldsData() const
{
    return FTrendWindow && !FTrendWindow->IsTrendEmpty();
}

TTrendWinCloseSettings TDev_HartGeneric::TrendWinCloseSettings() const
{
    return FTrendWindow ? FTrendWindow->GetCloseSettings() : TTrendWinCloseSettings::twcs_WinCloseHide;
}

QString TDev_HartGeneric::TrendWinConnectionText() const
{
    return FTrendWindow ? FTrendWindow->MyConnectedIDInStr() : QString();
}

void TDev_HartGeneric::SetTrendWinCloseQwery(TTrendWindowCloseQweryEvent Handler)
{
    if (FTrendWindow)
        FTrendWindow->OnTrendWinCloseQwery = std::move(Handler);
}

// ---- Status window ----

void TDev_HartGeneric::ShowDevStatusWin(bool)
{
    if (!IsDeviceHasStatusWindow())
        return;
    if (!FStatusWindow) {
        IDeviceStatusWindow* window = CreateStatusWindow();
        if (!window)
            throw Exception(QString::fromLatin1(StatusWindowCreateError));
        FStatusWindow.reset(window);
        BindStatusWindowEvents(window);
    }
    UpdateDevStatusWinFields();
    // No refresh request while showing: the network may be busy; it is enabled from the state below.
    FStatusWindow->SetRefreshEnabled(false);
    try {
        FStatusWindow->Show();
    } catch (...) {
        FollowNetworkStateInStatusWindow();
        throw;
    }
    FollowNetworkStateInStatusWindow();
}

IDeviceStatusWindow* TDev_HartGeneric::CreateStatusWindow()
{
    const THART_Generic* engine = DeviceHARTEngine();
    if (!engine || engine->DeviceIdentData()->GetDeviceHARTRev() <= 6)
        return nullptr;
    return NewObject<TH7GenAStatusForm>(this, FMyNodeID, FMyDevID);
}

void TDev_HartGeneric::BindStatusWindowEvents(IDeviceStatusWindow* Window)
{
    // The window is going (freed by itself or by the handle): nothing is left to free.
    Window->OnClosed = [this](TObject*) { (void)FStatusWindow.release(); };
    Window->OnCloseing = [this](TObject*) {
        if (FMeasWindow && FMeasWindow->IsShowing())
            FMeasWindow->RefreshDeviceStatusWinOn();
    };
    Window->OnRefreshEvent = [this](TObject*, int NodeID, int DevID) {
        if (NodeID == FMyNodeID && DevID == FMyDevID && FStatusWindow)
            RefreshDevStatus();
    };
}

void TDev_HartGeneric::FollowNetworkStateInStatusWindow()
{
    const TBaseHARTNetwork* network = OwnerNetwork();
    if (network && FStatusWindow)
        FStatusWindow->SetRefreshEnabled(network->GetSystemStatus() == TSystemStatus::sys_stat_IDLE);
}

void TDev_HartGeneric::CloseDevStatusWin()
{
    IDeviceStatusWindow* window = FStatusWindow.get();
    if (!window)
        return;
    window->Close();
    // A window that freed itself on closing has forgotten itself here already.
    if (FStatusWindow.get() != window)
        return;
    FStatusWindow.reset();
}

// ---- Markers window ----

bool TDev_HartGeneric::IsDeviceShowingMarkersWindow() const
{
    return IsDeviceHasMarkersWindow() && FMarkersWindow && FMarkersWindow->IsShowing();
}

void TDev_HartGeneric::ShowDevMarkersWin()
{
    if (!IsDeviceHasMarkersWindow())
        return;
    if (!FMarkersWindow) {
        IDeviceMarkersWindow* window = CreateMarkersWindow();
        if (!window)
            throw Exception(QString::fromLatin1(MarkersWindowCreateError));
        FMarkersWindow.reset(window);
        // The window frees itself once closed.
        window->OnWinClosed = [this](TObject*) { (void)FMarkersWindow.release(); };
    }
    FMarkersWindow->Show();
}

void TDev_HartGeneric::CloseDevMarkersWin()
{
    if (FMarkersWindow)
        FMarkersWindow->Close();
}

// ---- Echo map window ----

void TDev_HartGeneric::SetEchoMapWinRefreshEnabled(bool Value)
{
    if (FEchoMapWindow)
        FEchoMapWindow->SetRefreshEnabled(Value);
}

bool TDev_HartGeneric::IsDeviceShowingEchoMapWindow() const
{
    return IsDeviceHasEchoMapWindow() && FEchoMapWindow && FEchoMapWindow->IsShowing();
}

void TDev_HartGeneric::ShowDevEchoMapWin()
{
    if (!IsDeviceHasEchoMapWindow())
        return;
    if (!FEchoMapWindow) {
        IDeviceEchoMapWindow* window = CreateEchoMapWindow();
        if (!window)
            throw Exception(QString::fromLatin1(EchoMapWindowCreateError));
        FEchoMapWindow.reset(window);
        const TBaseHARTNetwork* network = OwnerNetwork();
        const THART_Generic* engine = DeviceHARTEngine();
        if (network && engine) {
            window->SetRefreshEnabled(network->GetSystemStatus() == TSystemStatus::sys_stat_IDLE);
            const TDeviceIdentData* id = engine->DeviceIdentData();
            window->SetCaption(Format(QCoreApplication::translate("TDev_HartGeneric", EchoMapCaption),
                { FMyNodeID, id->GetFactoryID(), id->GetTypeID(), id->GetDevID(), engine->GetTag() }));
        } else {
            window->SetRefreshEnabled(true);
        }
        window->OnWinShowEvent = [](TObject*) {};
        window->OnWinClosedEvent = [this](TObject*) {
            if (FEchoMapWindow && FEchoMapWindow->IsShowing())
                CloseDevEchoMapWin(false);
        };
        window->OnRefreshStart = [this](TObject*) { RefreshDevEchoMapWin(); };
    }
    FEchoMapWindow->Show();
    if (FEchoMapWindow && FEchoMapWindow->IsMinimized())
        FEchoMapWindow->ShowNormal();
}

void TDev_HartGeneric::CloseDevEchoMapWin(bool aFreeAndDestroyWindow)
{
    CloseModalOrNormalWindow(FEchoMapWindow, aFreeAndDestroyWindow);
}

// ---- Factory calibration window ----

bool TDev_HartGeneric::IsDeviceShowingFactoryCalWindow() const
{
    return IsDeviceHasFactoryCalWindow() && FFactoryCalWin && FFactoryCalWin->IsShowing();
}

void TDev_HartGeneric::EnsureFactoryCalWindow()
{
    if (FFactoryCalWin)
        return;
    IDeviceFactoryCalWindow* window = CreateFactoryCalWindow();
    if (!window)
        throw Exception(QString::fromLatin1(FactoryCalWindowCreateError));
    FFactoryCalWin.reset(window);
    window->OnWinShowEvent = [](TObject*) {};
    window->OnWinClosedEvent = [this](TObject*) {
        if (FFactoryCalWin && FFactoryCalWin->IsShowing())
            CloseDeviceFactoryCalWin(false);
    };
}

int TDev_HartGeneric::ShowDeviceFactoryCalWinModal()
{
    if (!IsDeviceHasFactoryCalWindow())
        return 0;
    EnsureFactoryCalWindow();
    return static_cast<int>(FFactoryCalWin->ShowModal());
}

void TDev_HartGeneric::ShowDeviceFactoryCalWinNormal()
{
    if (!IsDeviceHasFactoryCalWindow())
        return;
    EnsureFactoryCalWindow();
    FFactoryCalWin->Show();
}

void TDev_HartGeneric::CloseDeviceFactoryCalWin(bool aFreeAndDestroyWindow)
{
    CloseModalOrNormalWindow(FFactoryCalWin, aFreeAndDestroyWindow);
}

// ---- Destruction ----

void TDev_HartGeneric::FreeWindowsAtDestroy()
{
    // A programming window still running modally returns from its run once freed; ShowDevProgWin then
    // sees this object gone.
    FProgWindow.reset();
    if (IDeviceTrendWindow* trend = std::exchange(FTrendWindow, nullptr)) {
        trend->OnTrendWinShow = nullptr;
        trend->OnTrendWinClose = nullptr;
        trend->OnTrendWinClosed = nullptr;
        trend->OnTrendWinCloseHide = nullptr;
        trend->FreeAndNotQuestion();
    }
    FMeasWindow.reset();
    FUserCalWindow.reset();
    if (FStatusWindow) {
        FStatusWindow->OnClosed = nullptr;
        FStatusWindow->OnCloseing = nullptr;
        FStatusWindow.reset();
    }
    if (FMarkersWindow) {
        FMarkersWindow->OnWinClosed = nullptr;
        FMarkersWindow.reset();
    }
    CloseDevEchoMapWin(true);
    CloseDeviceFactoryCalWin(true);
}
