// The device list and the requests for a device's windows. The network reaches the windows only through
// the device objects; it keeps the polling list in step with the measurement and trend windows, logs the
// programming and calibration windows and asks before a trend window with unsaved samples is freed.

#include "hart/TBaseHARTNetwork.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace {

// Only marked for translation here; the lookup happens at each use, in the language then active. A
// translation must keep the %s, which is filled in after the lookup.
const char* const TrendCloseQuestion = QT_TRANSLATE_NOOP("TBaseHARTNetwork",
    "Are you sure to close the window (%s)? Any unsaved data will be lost!\r\nIf you just want to hide the "
    "window, select \"No\"!");

QString TrendCloseQuestionText(const QString& ConnectionText)
{
    return Format(QCoreApplication::translate("TBaseHARTNetwork", TrendCloseQuestion), { ConnectionText });
}

} // namespace

// ---- Device list ----

THART_Generic* TBaseHARTNetwork::GetDevice(int index) const
{
    // Returns nullptr both for an index outside the list and for a device without an engine, so
    // callers need a single test for the two cases.
    THARTDeviceObject* device = GetDevice_(index);
    return device ? device->DeviceHARTEngine() : nullptr;
}

THARTDeviceObject* TBaseHARTNetwork::GetDevice_(int index) const
{
    // The index check on which the window requests below rely: with three devices, 0 to 2 are
    // valid, while -1 and 3 give nullptr.
    if (index < 0 || index >= DeviceCount())
        return nullptr;
    return FDevices[static_cast<size_t>(index)].get();
}

// Compares the device identifier alone, without manufacturer and type, and returns the first match
// in list order. FindDeviceByDevID is the one that compares the full identity.
THART_Generic* TBaseHARTNetwork::GetDeviceByDevID(uint32_t aDevID) const
{
    for (const auto& device : FDevices) {
        THART_Generic* engine = device->DeviceHARTEngine();
        if (engine && engine->DeviceIdentData()->GetDevID() == aDevID)
            return engine;
    }
    return nullptr;
}

void TBaseHARTNetwork::Devices_FreeAll()
{
    // The list is emptied first: a device's tear-down may ask the network about its devices.
    std::vector<TOwnedObject<THARTDeviceObject>> devices;
    // After the swap the network reports no devices, while the local vector still owns them and
    // frees them one by one in list order.
    devices.swap(FDevices);
    for (auto& device : devices)
        device.reset();
}

void TBaseHARTNetwork::SetDeviceIDPossibleZeroModeEnabled(bool Value)
{
    // An unchanged value is not passed on again, so settings made for single devices through
    // SetDevIDPossibleZeroModeATDevIndex survive such a call. A changed value overwrites them all.
    if (Value == FDevIDPossibleZeroModeOn)
        return;
    // Stored as well as passed on, because AddFoundDevice gives it to devices found later.
    FDevIDPossibleZeroModeOn = Value;
    for (const auto& device : FDevices)
        if (THART_Generic* engine = device->DeviceHARTEngine())
            engine->SetDevIDIsPossibleZeroModeOn(Value);
}

// Changes one device and leaves the network's own setting alone, so devices found later are not
// affected.
void TBaseHARTNetwork::SetDevIDPossibleZeroModeATDevIndex(int devIndex, bool devid_possible_zero_en)
{
    if (THART_Generic* engine = GetDevice(devIndex))
        engine->SetDevIDIsPossibleZeroModeOn(devid_possible_zero_en);
}

bool TBaseHARTNetwork::GetDevIDPossibleZeroModeATDevIndex(int devIndex) const
{
    // An unknown index gives false, which the caller cannot tell from a device whose mode is off.
    const THART_Generic* engine = GetDevice(devIndex);
    return engine && engine->GetDevIDIsPossibleZeroModeOn();
}

// AktAdr is a position in the device list, not an address. It leaves out the device being edited,
// so its own address does not count as taken. With devices 0 and 1 at addresses 3 and 5, address 5
// is used for AktAdr 0 but free for AktAdr 1.
bool TBaseHARTNetwork::DevicePollingAddressIsUsed(uint8_t KeresendoSAddress, int AktAdr) const
{
    for (int i = 0; i < DeviceCount(); ++i) {
        const THART_Generic* engine = GetDevice(i);
        if (i != AktAdr && engine && engine->DeviceIdentData()->GetShortAddress() == KeresendoSAddress)
            return true;
    }
    return false;
}

int TBaseHARTNetwork::MeasWindowNumbers() const
{
    return static_cast<int>(
        std::count_if(FDevices.begin(), FDevices.end(), [](const auto& d) { return d->DeviceMeasWin() != nullptr; }));
}

// Counts hidden trend windows too. Decisions about stopping the polling use
// VisibleTrendWindowNumbers instead.
int TBaseHARTNetwork::TrendWindowNumbers() const
{
    return static_cast<int>(
        std::count_if(FDevices.begin(), FDevices.end(), [](const auto& d) { return d->DeviceTrendWin() != nullptr; }));
}

int TBaseHARTNetwork::VisibleTrendWindowNumbers() const
{
    return static_cast<int>(std::count_if(
        FDevices.begin(), FDevices.end(), [](const auto& d) { return d->DeviceTrendWin() && d->IsTrendWinVisible(); }));
}

// Refers to the device whose programming window was last requested. Gives nullptr when that index
// is no longer in the list or the device has no such window.
QObject* TBaseHARTNetwork::DevicePrgWin() const
{
    const THARTDeviceObject* device = GetDevice_(FLasDevProgWinIndex);
    return device ? device->DeviceProgWin() : nullptr;
}

bool TBaseHARTNetwork::DeviceCalibrateIsEnabled(int dev_index) const
{
    const THARTDeviceObject* device = GetDevice_(dev_index);
    return device && device->DeviceCalibrateIsExist();
}

QString TBaseHARTNetwork::DeviceIdentText(int dev_index) const
{
    const THART_Generic* engine = GetDevice(dev_index);
    // The placeholder has the same shape as a real identity such as "12.03.000456", so log lines
    // keep their form for an unknown device.
    if (!engine)
        return QStringLiteral("??.??.??????");
    const TDeviceIdentData* id = engine->DeviceIdentData();
    return Format(
        QStringLiteral("%0.2x.%0.2x.%0.6x"), { id->GetFactoryID(), id->GetTypeID(), int64_t { id->GetDevID() } });
}

// ---- Measurement windows ----

void TBaseHARTNetwork::ShowDeviceMeroAblak(int dev_index, const QRect& myRect)
{
    THARTDeviceObject* device = GetDevice_(dev_index);
    // An open measurement window is left where it is, and its polling entry is not added a second
    // time.
    if (!device || device->DeviceMeasWin())
        return;
    // Only the top left corner of the rectangle is used; the last two arguments are passed as 0.
    device->ShowDevMeasWin(myRect.left(), myRect.top(), 0, 0);
    UpdatePollingList(static_cast<uint8_t>(dev_index), true, TPollingItemType::pit_MeasWinItem);
}

void TBaseHARTNetwork::HideDeviceMeroAblak(int dev_index)
{
    THARTDeviceObject* device = GetDevice_(dev_index);
    if (!device)
        return;
    // The device is withdrawn from the polling before its window closes.
    UpdatePollingList(static_cast<uint8_t>(dev_index), false, TPollingItemType::pit_MeasWinItem);
    device->CloseDevMeasWin();
    // Polling ends only when no measurement window exists and no trend window is visible. A trend
    // window that is merely hidden does not keep it running here.
    if (FPolling.FPollingInProgress && MeasWindowNumbers() == 0 && VisibleTrendWindowNumbers() == 0)
        DevicesPollingStop();
}

void TBaseHARTNetwork::HideAllDeviceMeroAblak()
{
    // The stop is requested once, before the loop, rather than left to the check made when the
    // last window closes.
    DevicesPollingStop();
    for (int i = 0; i < DeviceCount(); ++i)
        HideDeviceMeroAblak(i);
}

// ---- Programming and calibration windows ----

void TBaseHARTNetwork::ShowDeviceProgAblak(int dev_index)
{
    THARTDeviceObject* device = GetDevice_(dev_index);
    if (!device)
        return;
    // A silent recording yields until the window has closed.
    SuspendRecording(false);
    // Remembered for DevicePrgWin and for the log line written when the window closes.
    FLasDevProgWinIndex = dev_index;
    AddLog(QStringLiteral("SYS"), QStringLiteral("Open device prog. window... (%1)").arg(DeviceIdentText(dev_index)));
    // Both handlers are attached before the window is shown, so that its first show event already
    // reaches the network.
    device->OnPrgWinShow
        = [this](TObject*, int NodeID, int DevID) { CallEvent(OnDeviceProgWinShow, this, NodeID, DevID); };
    device->OnPrgWinClosed = [this](TObject*, int NodeID, int DevID) {
        AddLog(QStringLiteral("SYS"),
            QStringLiteral("Close device prog. window... (%1)").arg(DeviceIdentText(FLasDevProgWinIndex)));
        CallEvent(OnDeviceProgWinClose, this, NodeID, DevID);
    };
    // Recording resumes as soon as this call returns, so the pause lasts exactly as long as the
    // call blocks.
    device->ShowDevProgWin();
    ResumeRecording();
}

void TBaseHARTNetwork::ShowDeviceCalAblak(int dev_index)
{
    THARTDeviceObject* device = GetDevice_(dev_index);
    if (!device)
        return;
    // Same frame as for the programming window: recording is suspended around the show call.
    // FLasDevProgWinIndex stays unchanged, so DevicePrgWin still refers to the programming window.
    SuspendRecording(false);
    AddLog(QStringLiteral("SYS"), QStringLiteral("Open device cal. window... (%1)").arg(DeviceIdentText(dev_index)));
    device->OnCalWinShow
        = [this](TObject*, int NodeID, int DevID) { CallEvent(OnDeviceCalWinShow, this, NodeID, DevID); };
    device->OnCalWinClosed = [this](TObject*, int NodeID, int DevID) {
        // DevID is used as an index into the device list, which fits because AddFoundDevice makes
        // the handle equal to the list position.
        AddLog(QStringLiteral("SYS"), QStringLiteral("Close device cal. window... (%1)").arg(DeviceIdentText(DevID)));
        CallEvent(OnDeviceCalWinClose, this, NodeID, DevID);
    };
    device->ShowDevUserCalWin();
    ResumeRecording();
}

// ---- Trend windows ----

TModalResult TBaseHARTNetwork::AskTrendWindowClose(THARTDeviceObject* Device, bool ToAllButtons) const
{
    // The "to all" buttons are offered only when several windows are closed in one go. Other
    // callers therefore need to handle just Yes, No and Cancel.
    QList<TMsgDlgBtn> buttons = { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel };
    if (ToAllButtons)
        buttons << TMsgDlgBtn::mbNoToAll << TMsgDlgBtn::mbYesToAll;
    return UserDialogs().MessageDlg(
        TrendCloseQuestionText(Device->TrendWinConnectionText()), TMsgDlgType::mtWarning, buttons);
}

// Ties the polling list to the life of the trend window: showing it adds the device, closing it
// withdraws the device, and hiding it leaves the list alone.
void TBaseHARTNetwork::BindTrendWindowEvents(THARTDeviceObject* Device)
{
    Device->OnTrendWinShow = [this](TObject*, int, int DevID) {
        UpdatePollingList(static_cast<uint8_t>(DevID), true, TPollingItemType::pit_TrendWinItem);
    };
    Device->OnTrendWinClose = [this](TObject*, int, int DevID) {
        UpdatePollingList(static_cast<uint8_t>(DevID), false, TPollingItemType::pit_TrendWinItem);
        // Compared with 1 and not 0, because the window that is closing is still expected to count
        // as visible at this moment. The hide handler below compares with 0.
        if (FPolling.FPollingInProgress && MeasWindowNumbers() == 0 && VisibleTrendWindowNumbers() == 1)
            DevicesPollingStop();
    };
    Device->OnTrendWinClosed = [this](TObject*, int, int DevID) {
        UpdatePollingList(static_cast<uint8_t>(DevID), false, TPollingItemType::pit_TrendWinItem);
    };
    Device->OnTrendWinHide = [this](TObject*, int, int) {
        // A hidden window may keep collecting samples, so the polling stops only if the polling
        // list is empty too.
        if (MeasWindowNumbers() == 0 && VisibleTrendWindowNumbers() == 0 && FPolling.FPollingList.empty())
            PollingStop();
    };
}

void TBaseHARTNetwork::ShowDeviceTrendAblak(int dev_index)
{
    THARTDeviceObject* device = GetDevice_(dev_index);
    if (!device)
        return;
    // An existing window, possibly hidden, is only brought up again. Its handlers and close query
    // were attached when it was created.
    if (device->DeviceTrendWin()) {
        device->ShowDevTrendWin();
        return;
    }
    // Must come before the first show, because the show event is what puts the device on the
    // polling list.
    BindTrendWindowEvents(device);
    if (!device->ShowDevTrendWin())
        return;
    // Set only after the window has been created successfully. It covers a close from the window
    // itself, while CloseDeviceTrendAblak asks its own question.
    device->SetTrendWinCloseQwery([this, device](TObject*, TTrendWinCloseSettings& aCloseSettings) {
        // Asks only when samples would really be lost, that is, when the window holds data and is
        // about to be freed. Hiding it needs no question.
        if (!device->TrendWinHoldsData() || aCloseSettings != TTrendWinCloseSettings::twcs_WinCloseFree)
            return;
        switch (AskTrendWindowClose(device, false)) {
        // Cancel keeps the window open and No turns the close into a hide. Yes leaves the setting
        // as it is, so the window is freed.
        case TModalResult::mrCancel:
            aCloseSettings = TTrendWinCloseSettings::twcs_None;
            break;
        case TModalResult::mrNo:
            aCloseSettings = TTrendWinCloseSettings::twcs_WinCloseHide;
            break;
        default:
            break;
        }
    });
}

// Withdraws the device first and puts it back if the window refuses to close, so the polling list
// again matches a window that stayed open.
void TBaseHARTNetwork::CloseTrendWindow(THARTDeviceObject* Device, bool Free)
{
    const uint8_t handle = static_cast<uint8_t>(Device->GetMyDevID());
    UpdatePollingList(handle, false, TPollingItemType::pit_TrendWinItem);
    if (!Device->CloseDevTrendWin(Free))
        UpdatePollingList(handle, true, TPollingItemType::pit_TrendWinItem);
}

void TBaseHARTNetwork::CloseDeviceTrendAblak(int dev_index, bool Win_Free_AT_Close)
{
    THARTDeviceObject* device = GetDevice_(dev_index);
    if (!device || !device->DeviceTrendWin())
        return;
    bool free = Win_Free_AT_Close;
    // The question is needed if either the caller or the window's own close setting would free a
    // window that holds data.
    if (device->TrendWinHoldsData()
        && (Win_Free_AT_Close || device->TrendWinCloseSettings() == TTrendWinCloseSettings::twcs_WinCloseFree)) {
        const TModalResult answer = AskTrendWindowClose(device, false);
        if (answer == TModalResult::mrCancel)
            return;
        // The answer replaces the caller's wish. With Win_Free_AT_Close false and a window set to
        // free itself, Yes still frees it, while No hides it.
        free = answer == TModalResult::mrYes;
    }
    CloseTrendWindow(device, free);
}

void TBaseHARTNetwork::CloseAllDeviceTrendAblak(bool Win_Free_AT_Close)
{
    const bool paused = VisibleTrendWindowNumbers() > 0;
    // Polling is paused while questions may be on screen. Both ways out of the function resume it.
    if (paused)
        RequestPollingPause();
    // Set by "Yes to All" / "No to All": the decision for this and every further window.
    std::optional<bool> freeAll;
    for (int i = 0; i < DeviceCount(); ++i) {
        THARTDeviceObject* device = GetDevice_(i);
        if (!device->DeviceTrendWin())
            continue;
        bool free = Win_Free_AT_Close;
        // Windows without data are closed without a question and follow Win_Free_AT_Close, even
        // after "No to All" was chosen for the others.
        const bool ask = device->TrendWinHoldsData()
            && (Win_Free_AT_Close || device->TrendWinCloseSettings() == TTrendWinCloseSettings::twcs_WinCloseFree);
        // Tests whether an answer for all exists, not what it is. After "No to All" the optional
        // holds false, which still counts as decided, and the window is hidden without asking.
        if (ask && freeAll) {
            free = *freeAll;
        } else if (ask) {
            switch (AskTrendWindowClose(device, true)) {
            case TModalResult::mrCancel:
                // Cancel ends the whole request. Windows handled earlier in the loop stay closed
                // or hidden; this one and the later ones remain as they were.
                PollingResume();
                return;
            case TModalResult::mrYesToAll:
                freeAll = true;
                free = true;
                break;
            case TModalResult::mrNoToAll:
                freeAll = false;
                free = false;
                break;
            case TModalResult::mrYes:
                free = true;
                break;
            default:
                free = false;
                break;
            }
        }
        // If this window refuses to close, the loop still goes on with the next one.
        CloseTrendWindow(device, free);
    }
    PollingResume();
}

// ---- Echo map and factory calibration windows ----

bool TBaseHARTNetwork::IsDeviceEchoMapSupported(int aDevIndex) const
{
    // An unknown index gives false here and in the similar queries below, so a caller cannot tell
    // a missing device from a missing feature.
    const THARTDeviceObject* device = GetDevice_(aDevIndex);
    return device && device->IsDeviceSupportedEchoMapWindow();
}

bool TBaseHARTNetwork::IsDeviceEchoMapCreatedOk(int aDevIndex) const
{
    const THARTDeviceObject* device = GetDevice_(aDevIndex);
    return device && device->IsDeviceEchoMapCreatedOk();
}

void TBaseHARTNetwork::ShowDeviceEchoMapAblak(int aDevIndex)
{
    // A request for an unknown index is ignored without a message, as in the other show and close
    // calls of this group.
    if (THARTDeviceObject* device = GetDevice_(aDevIndex))
        device->ShowDevEchoMapWin();
}

void TBaseHARTNetwork::CloseDeviceEchoMapAblak(int aDevIndex, bool aWinFreeAtClose)
{
    if (THARTDeviceObject* device = GetDevice_(aDevIndex))
        device->CloseDevEchoMapWin(aWinFreeAtClose);
}

bool TBaseHARTNetwork::IsDeviceHasFactoryCalWindow(int aDevIndex) const
{
    const THARTDeviceObject* device = GetDevice_(aDevIndex);
    return device && device->IsDeviceHasFactoryCalWindow();
}

bool TBaseHARTNetwork::IsDeviceSupportedFactoryCalWindow(int aDevIndex) const
{
    const THARTDeviceObject* device = GetDevice_(aDevIndex);
    return device && device->IsDeviceSupportedFactoryCalWindow();
}

bool TBaseHARTNetwork::IsDeviceShowingFactoryCalWindow(int aDevIndex) const
{
    const THARTDeviceObject* device = GetDevice_(aDevIndex);
    return device && device->IsDeviceShowingFactoryCalWindow();
}

bool TBaseHARTNetwork::IsDeviceFactoryCalWindowShowEnabled(int aDevIndex) const
{
    const THARTDeviceObject* device = GetDevice_(aDevIndex);
    return device && device->IsDeviceFactoryCalWindowShowEnabled();
}

bool TBaseHARTNetwork::IsDeviceFactoryCalWinCreatedOk(int aDevIndex) const
{
    const THARTDeviceObject* device = GetDevice_(aDevIndex);
    return device && device->IsDeviceFactoryCalWinCreatedOk();
}

int TBaseHARTNetwork::ShowDeviceFactoryCalWinModal(int aDevIndex)
{
    THARTDeviceObject* device = GetDevice_(aDevIndex);
    // -1 means that no device has this index and no window was shown. Any other result comes from
    // the device.
    return device ? device->ShowDeviceFactoryCalWinModal() : -1;
}

void TBaseHARTNetwork::ShowDeviceFactoryCalWinNormal(int aDevIndex)
{
    if (THARTDeviceObject* device = GetDevice_(aDevIndex))
        device->ShowDeviceFactoryCalWinNormal();
}

void TBaseHARTNetwork::CloseDeviceFactoryCalWin(int aDevIndex, bool aFreeAndDestroyWindow)
{
    if (THARTDeviceObject* device = GetDevice_(aDevIndex))
        device->CloseDeviceFactoryCalWin(aFreeAndDestroyWindow);
}

// ---- Polling list ----

TPollingListItem* TBaseHARTNetwork::PollingListItem(int Index) const
{
    // Accepts the -1 that PollingListIndexOf returns for "not found" and answers nullptr, so the
    // two can be chained without a test in between.
    if (Index < 0 || Index >= PollingListCount())
        return nullptr;
    return FPolling.FPollingList[static_cast<size_t>(Index)].get();
}

// Translates a device index into a position in the polling list. The two differ: if device 2 was
// added before device 0, device 0 is at position 1.
int TBaseHARTNetwork::PollingListIndexOf(int dev_index_id) const
{
    for (int i = 0; i < PollingListCount(); ++i)
        if (FPolling.FPollingList[static_cast<size_t>(i)]->GetDev_Index() == dev_index_id)
            return i;
    return -1;
}

TPollingListItem* TBaseHARTNetwork::FoundPollingListItemByDevIndexID(int dev_index_id) const
{
    return PollingListItem(PollingListIndexOf(dev_index_id));
}

// The reasons combine: a device polled for its measurement window and for its trend window is one entry of
// type pit_MeasTrendWinItem, which withdrawing one reason turns back into the other.
bool TBaseHARTNetwork::UpdatePollingList(uint8_t device, bool add, TPollingItemType reason)
{
    using T = TPollingItemType;
    // The result says whether an entry was added or removed, not whether the call succeeded: a
    // changed reason gives false. While polling runs, the result of a withdrawal comes from
    // WithdrawFromRunningPolling.
    const int index = PollingListIndexOf(device);
    TPollingListItem* entry = PollingListItem(index);
    if (add) {
        if (entry) {
            // A device asked for again before the cycle has dropped its withdrawn entry stays on the list.
            entry->SetItem_Del(false);
            const T type = entry->GetItemType();
            // An entry without a window takes the new reason. A measurement entry asked for as a
            // trend becomes the combined type, and the other way round. Asking again for a reason
            // it already has changes nothing.
            if (type == T::pit_No_Visual_Item)
                entry->SetItemType(reason);
            else if ((type == T::pit_MeasWinItem && reason == T::pit_TrendWinItem)
                || (type == T::pit_TrendWinItem && reason == T::pit_MeasWinItem))
                entry->SetItemType(T::pit_MeasTrendWinItem);
            return false;
        }
        auto item = std::make_unique<TPollingListItem>();
        item->SetItemType(reason);
        item->SetDev_Index(device);
        // The measurement batch must be prepared before its commands are counted. A device without
        // an engine still gets an entry, but no command count.
        if (THART_Generic* engine = GetDevice(device)) {
            engine->PrepareMeasBatch();
            item->SetDev_CMD_dbNUM(static_cast<uint8_t>(engine->BatchList().size()));
        }
        FPolling.FPollingList.push_back(std::move(item));
        return true;
    }
    // While a cycle is running, entries are not erased here, because the cycle is still working
    // with the list. The index may be -1 if the device has no entry.
    if (FPolling.FPollingInProgress)
        return WithdrawFromRunningPolling(index, reason);
    if (!entry)
        return false;
    const T type = entry->GetItemType();
    if (type == T::pit_MeasTrendWinItem && (reason == T::pit_MeasWinItem || reason == T::pit_TrendWinItem)) {
        // Keeps the reason that was not withdrawn: a combined entry that loses its measurement
        // window goes on as a trend entry. The device stays on the list, so the result is false.
        entry->SetItemType(reason == T::pit_MeasWinItem ? T::pit_TrendWinItem : T::pit_MeasWinItem);
        return false;
    }
    // The index is valid here, because a missing entry has already returned above. Erasing moves
    // the later entries down by one, so positions obtained earlier no longer hold.
    FPolling.FPollingList.erase(FPolling.FPollingList.begin() + index);
    return true;
}
