// Detection: walks the polling addresses with a detection engine of its own, asks each address for its
// identity (command 0) and, for a device that answers, for its tag, descriptor, date (13) and message
// (12). Every new device becomes a device object made by the device factory.

#include "hart/TBaseHARTNetwork.h"
#include "hart/THARTVtlDeviceObject.h"
#include "hart/THART_VtlGenWithRWTableCmds.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

#include <algorithm>

namespace {

// Decides how DetectionReceived treats a reply. A good reply to one of these three commands
// carries an identity and goes to AddFoundDevice, while a failed one marks the address as not
// found. Replies to other commands only report progress.
bool IsIdentityCommand(uint16_t Cmd)
{
    return Cmd == HARTCmd::ReadUniqueIdentifier || Cmd == HARTCmd::ReadUniqueIdentifierByTag
        || Cmd == HARTCmd::ReadUniqueIdentifierByLongTag;
}

// Reads both pointers without a null test, so the caller must already hold two existing engines,
// as FindDeviceByDevID does.
bool SameUniqueIdentity(const TDeviceIdentData* A, const TDeviceIdentData* B)
{
    return A->GetFactoryID() == B->GetFactoryID() && A->GetTypeID() == B->GetTypeID() && A->GetDevID() == B->GetDevID();
}

// Outcomes of AddFoundDevice. DetectionReceived handles NoDeviceObject in its default branch, as a
// device that was found but is not supported.
enum TAddResult { AddedNew = 0, NoDeviceObject = 1, AlreadyListed = 2 };

} // namespace

// ---- Entry points ----

void TBaseHARTNetwork::Detect(uint8_t aMaxAddress)
{
    // Only the upper limit is set here. The start address, retry number and special mode are taken
    // as they stand, which works because EndDetectionCore puts them back to the values of a plain
    // search after each detection.
    FDetection.FMaxDetectIndex = std::min(aMaxAddress, MaxPollingAddress);
    // EndDetectionCore does not reset this flag, so a plain search has to clear it itself.
    // Otherwise a preceding SpecialDetect that kept the list would make this search keep it too.
    FDetection.FSpecialDetectModeNoClearDevList = false;
    StartDetection();
}

// Searches only the addresses start_cim to end_cim, both included. The settings hold for one
// detection, apart from the keep-list flag, which stays until the next Detect or SpecialDetect
// writes it.
void TBaseHARTNetwork::SpecialDetect(uint8_t MaxRetryNum, bool OnlyFirstDetectOn, uint8_t start_cim, uint8_t end_cim,
    bool aNoClearDeviceListBeforeStarDetect)
{
    // A reversed range, or one that starts beyond the last polling address, is refused before any
    // field changes, so a refused call leaves the stored settings alone.
    if (end_cim < start_cim || start_cim > MaxPollingAddress)
        return;
    // Shortening the end cannot reverse the range, because the start has already been checked
    // against the same limit.
    end_cim = std::min(end_cim, MaxPollingAddress);
    FDetection.FSpecialDetectKezdoCim = start_cim;
    FDetection.FSpecialDetectVegCim = end_cim;
    FDetection.FMaxDetectIndex = end_cim;
    FDetection.FSpecialDetectMetodOn = true;
    FDetection.FSpecialDetectMaxRetryNum = MaxRetryNum;
    FDetection.FSpecialDetectOnlyFirstDetectOn = OnlyFirstDetectOn;
    FDetection.FSpecialDetectModeNoClearDevList = aNoClearDeviceListBeforeStarDetect;
    StartDetection();
}

void TBaseHARTNetwork::DetectCancel()
{
    // Nothing is broken off here. The exchange under way runs to its end, and DetectNextAddress
    // acts on the flag before it moves on. Until then ReportDetectProgress stays silent.
    FDetection.FDetectStopRequest = true;
    StartCancelTimeOut(FTimeOutTimer_TimeOutValue);
}

// Common start of both searches. The line must be free and the handlers in place before the first
// request goes out, and the settings from Detect or SpecialDetect must already be stored.
void TBaseHARTNetwork::StartDetection()
{
    // Comes before the devices are freed, because StopAutoRepeat looks up the repeated device by
    // its index to clear its batch list.
    StopAutoRepeat();
    StopRecording();
    FDetection.FDetectStopRequest = false;
    if (!FDetection.FSpecialDetectModeNoClearDevList) {
        // Polling entries refer to devices by list index, so they are dropped together with the
        // devices. A search that keeps the device list keeps the polling list as well.
        FPolling.FPollingList.clear();
        Devices_FreeAll();
    }
    detectindex = 0;
    batchcmdindex = 0;
    SetTransportRetries(FDetection.FSpecialDetectMaxRetryNum);
    InstallHandlers([this](const QByteArray& Buffer) { DetectionReceived(Buffer); },
        [this](const QString& Text, TComErrorKind Kind) { DetectionError(Text, Kind); },
        [this](const QString& Text) { DetectionSendError(Text); });
    TakeLine();
    // Each detection gets an engine of its own, separate from those of the listed devices.
    // EndDetectionCore destroys it again.
    FDetection.HART_DeviceForDetection.reset(NewObject<THART_Generic>(this));
    detectindex = FDetection.FSpecialDetectKezdoCim;
    // Set before the start events, because the reply and error handlers ignore whatever arrives
    // while this flag is false.
    FDetection.FDetectInProgress = true;
    SetSystemStatus(TSystemStatus::sys_stat_DETECTING);
    FireLinksSafely(&THARTNetworkEventLinks::GetOnDeviceSearchingStart, static_cast<TObject*>(this),
        static_cast<int>(FDetection.FSpecialDetectKezdoCim), FDetection.FSpecialDetectMetodOn);
    CallEvent(OnDeviceSearchingStart, this, static_cast<int>(FDetection.FSpecialDetectKezdoCim),
        FDetection.FSpecialDetectMetodOn);
    // The flag is tested again because a start handler may have ended the detection. If the first
    // address declines its batch, the search moves on at once instead of waiting for a reply that
    // will not come.
    if (FDetection.FDetectInProgress && !DetectSendFirstRequest())
        DetectNextAddress();
}

// Prepares the batch for the address in detectindex and sends its first command. False means that
// nothing was sent, so no reply or timeout will follow and the caller has to move on itself.
bool TBaseHARTNetwork::DetectSendFirstRequest()
{
    THART_Generic* engine = FDetection.HART_DeviceForDetection.get();
    if (!engine)
        return false;
    // Fills the engine's batch list, so it must precede the command count, the PreCheck and the
    // access to the first entry below.
    engine->PrepareReadCmd000AndDevIDInfos(detectindex, FDetection.FMaxDetectIndex);
    ReportDetectProgress(detectindex, TFoundTypes::f_searching);
    FAktCmdBatchCommandNum = static_cast<int32_t>(engine->BatchList().size());
    FAktCmdBatchIndexNum = 0;
    batchcmdindex = 0;
    TBatchWalkPolicy walk = DetectionWalkPolicy();
    if (!TBatchWalker(walk).PreCheck())
        return false;
    // The query function of a batch entry is optional. When there is one, it runs before the
    // engine is handed to the transport.
    if (const auto query = engine->BatchList()[batchcmdindex].QueryFnc)
        query();
    TransportSend(*engine);
    return true;
}

// ---- Progress and errors reported ----

void TBaseHARTNetwork::ReportDetectProgress(int position, TFoundTypes Result, const QString& Message)
{
    // Once a cancel is requested, progress is no longer reported. If the cancel is refused,
    // DetectNextAddress clears the flag and reports resume with the next address.
    if (FDetection.FDetectStopRequest)
        return;
    FDetection.FDetectStateProgress = Result;
    // The upper bound reported is always MaxPollingAddress, even when the search covers a shorter
    // range. A search of addresses 2 to 5 reports positions 2 to 5 against that full scale.
    FireLinksSafely(&THARTNetworkEventLinks::GetOnDeviceSearchingProgress, static_cast<TObject*>(this), position,
        static_cast<int>(MaxPollingAddress), Result, Message);
    CallEvent(OnDeviceSearchingProgress, this, position, static_cast<int>(MaxPollingAddress), Result, Message);
}

// process_end tells the windows whether the search is over: false for a failure at one address,
// after which the search goes on, true for a port failure.
void TBaseHARTNetwork::RaiseDetectError(const QString& Text, bool process_end)
{
    const uint8_t count = static_cast<uint8_t>(DeviceCount());
    FireLinksSafely(&THARTNetworkEventLinks::GetOnErrorOfDetect, static_cast<TObject*>(this), count, Text, process_end);
    CallEvent(OnErrorByDeviceDetect, this, count, Text, process_end);
}

// Fixed-width hexadecimal text: manufacturer 0x12, type 0x03 and device identifier 0x456 give
// "12.03.000456". Needs an existing detection engine, since the pointer is not tested.
QString TBaseHARTNetwork::FoundDeviceText() const
{
    const TDeviceIdentData* id = FDetection.HART_DeviceForDetection->DeviceIdentData();
    return Format(QStringLiteral("Found device (%0.2x.%0.2x.%0.6x)..."),
        { id->GetFactoryID(), id->GetTypeID(), int64_t { id->GetDevID() } });
}

// ---- Replies ----

void TBaseHARTNetwork::DetectionReceived(const QByteArray& Buffer)
{
    // Drops a reply that arrives after the detection has ended, when the engine is already gone.
    THART_Generic* engine = FDetection.HART_DeviceForDetection.get();
    if (!FDetection.FDetectInProgress || !engine)
        return;
    const TComError r = engine->Process(Buffer);
    AnswerTaken(engine, r);
    // Runs before the result is tested and before a new device is added. A device found by this
    // very reply is therefore not touched here; its tag and message arrive with the replies to
    // later commands.
    UpdateListedDevice();
    const uint16_t cmd = engine->CmdReceived();
    if (r == TComError::cerr_OK) {
        if (IsIdentityCommand(cmd)) {
            switch (AddFoundDevice()) {
            case AddedNew:
                ReportDetectProgress(detectindex, TFoundTypes::f_found);
                AddLog(QStringLiteral("SYS"), FoundDeviceText());
                break;
            case AlreadyListed:
                // The walk still reads commands 13 and 12, which refresh the listed device.
                ReportDetectProgress(detectindex, TFoundTypes::f_found_but_not_supported);
                AddLog(QStringLiteral("SYS"), FoundDeviceText() + QStringLiteral(", but this is already in the list!"),
                    TLogClassType::LogClass_Warning);
                break;
            default:
                // Without a device object the engine's mark of a successful identity read is
                // withdrawn before the batch walk continues.
                engine->ClearReadCmd000SuccessfullOkState();
                ReportDetectProgress(detectindex, TFoundTypes::f_found_but_not_supported);
                AddLog(QStringLiteral("SYS"), FoundDeviceText() + QStringLiteral(", but not supported!"));
                break;
            }
        } else {
            ReportDetectProgress(detectindex, TFoundTypes::f_searching, engine->GetLastReceivedCommandNameStr());
            if (THARTDeviceObject* listed = FindDeviceByDevID(engine); listed && OnDeviceChanged)
                OnDeviceChanged(this, listed->DeviceHARTEngine(), FSystemStatus);
        }
        // Only a good reply moves the batch forward. The failures below either resend the same
        // frame or give up the address.
        TBatchWalkPolicy walk = DetectionWalkPolicy();
        TBatchWalker(walk).Advance();
        return;
    }
    // Reported even when the frame is about to be sent again. A good reply to the repeat then
    // reports the device as found.
    if (IsIdentityCommand(cmd))
        ReportDetectProgress(detectindex, TFoundTypes::f_notfound);
    if (r == TComError::cerr_FRAMEERROR) {
        const bool known = ReplyResentWithoutAsking(engine, true);
        AddLog(QStringLiteral("FERR"),
            known ? QStringLiteral("HART: ") + engine->GetLastFrameErrorStr() : QStringLiteral("FRAMEERROR!"));
        // With a limit of 3, resend counts up to 3 repeat the frame and a count of 4 gives up the
        // address. While repeating, the search stays at the same address and command.
        if (TransportReSendNum() <= FMaxReSendRetryNum) {
            TransportReSendLastFrame();
            return;
        }
        RaiseDetectError(QStringLiteral("Frame error"), false);
    } else {
        AddLog(QStringLiteral("ERR"), QStringLiteral("Error by device detect..."));
        RaiseDetectError(QStringLiteral("Unknow error"), false);
    }
    // An error handler called above may have ended the detection, so the flag is tested again.
    // Nothing may use the engine after this call, because DetectNextAddress can end the search and
    // destroy it.
    if (FDetection.FDetectInProgress)
        DetectNextAddress();
}

// A listed device with the identity the detection engine has just read takes the command numbers and,
// once read, its tag, descriptor, date and message.
void TBaseHARTNetwork::UpdateListedDevice()
{
    THART_Generic* detector = FDetection.HART_DeviceForDetection.get();
    THARTDeviceObject* listed = FindDeviceByDevID(detector);
    THART_Generic* engine = listed ? listed->DeviceHARTEngine() : nullptr;
    // FindDeviceByDevID returns nullptr for a null detector, so passing this test also proves that
    // the detector exists.
    if (!engine)
        return;
    engine->SetReceivedTransmittedCmdNum(detector->CmdReceived(), detector->CmdTransmitted());
    // The two reads are independent: a device that has given its tag but not yet its message
    // updates only the first group. The change event below is raised once for both.
    const bool tagRead = detector->ReadCmd000TagDateRdSuccessfull();
    const bool messageRead = detector->ReadCmd000MsgRdSuccessfull();
    TDeviceIdentData* id = engine->DeviceIdentData();
    if (tagRead) {
        engine->NoteHeldFromDevice({ TReplyChange::TagDescriptorDate });
        id->SetTag(detector->DeviceIdentData()->GetTag());
        id->SetDescriptor(detector->DeviceIdentData()->GetDescriptor());
        id->SetDate(detector->DeviceIdentData()->GetDate());
    }
    if (messageRead) {
        engine->NoteHeldFromDevice({ TReplyChange::Message });
        id->SetMessages(detector->DeviceIdentData()->GetMessages());
    }
    if ((tagRead || messageRead) && OnDeviceChanged && !FDevices.empty())
        OnDeviceChanged(this, engine, FSystemStatus);
}

// Turns the identity just read into a list entry. The object belongs to the local owner until the
// last step, so each early return or exception frees it and the list never holds a half-prepared
// device.
int TBaseHARTNetwork::AddFoundDevice()
{
    THART_Generic* detector = FDetection.HART_DeviceForDetection.get();
    if (!detector)
        return NoDeviceObject;
    if (FindDeviceByDevID(detector))
        return AlreadyListed;
    TDevice device;
    detector->GetDeviceIDData(device);
    // Taken before the device is appended, so the handle equals its later position: with two
    // devices listed, the new one gets handle 2 and GetDevice(2) finds it.
    const int handle = DeviceCount();
    TOwnedObject<THARTDeviceObject> object;
    try {
        object.reset(CreateDeviceObject(device, handle));
    } catch (const Exception& e) {
        // A device class that cannot be made (its parameter list missing) leaves the device unsupported.
        AddLog(QStringLiteral("ERR"), e.Message());
        return NoDeviceObject;
    }
    if (!object)
        return NoDeviceObject;
    THART_Generic* engine = object->DeviceHARTEngine();
    if (!engine)
        return NoDeviceObject;
    engine->SetDeviceIDData(device);
    engine->CopyUniqueIDDataFromOther(detector);
    engine->NoteHeldFromDevice({ TReplyChange::Identity });
    engine->SetIndex(static_cast<uint8_t>(handle));
    // SetDeviceIDPossibleZeroModeEnabled reaches only devices already listed, so a new one has to
    // take over the network's current setting here.
    engine->SetDevIDIsPossibleZeroModeOn(FDevIDPossibleZeroModeOn);
    engine->SetReceivedTransmittedCmdNum(detector->CmdReceived(), detector->CmdTransmitted());
    // Engines that walk table pages warn in the network's log when a device announces too many pages.
    if (auto* paged = dynamic_cast<THART_VtlGenWithRWTableCmds*>(engine); paged && FComEngine)
        paged->SetLogSink(FComEngine->GetLogForm());
    FDevices.push_back(std::move(object));
    return AddedNew;
}

// Two devices are the same only when manufacturer, device type and device identifier all agree: device
// identifiers are unique per manufacturer and type, not across them.
THARTDeviceObject* TBaseHARTNetwork::FindDeviceByDevID(const THART_Generic* Engine) const
{
    if (!Engine)
        return nullptr;
    for (const auto& device : FDevices) {
        const THART_Generic* engine = device->DeviceHARTEngine();
        if (engine && SameUniqueIdentity(engine->DeviceIdentData(), Engine->DeviceIdentData()))
            return device.get();
    }
    return nullptr;
}

// Chooses the class by manufacturer alone: the maker's own devices get the specialised object,
// others the general one. The caller takes ownership of the returned object.
THARTDeviceObject* TBaseHARTNetwork::CreateDeviceObject(const TDevice& Device, int Handle)
{
    if (Device.DevFactID == MakerManufacturerID)
        return NewObject<THARTVtlDeviceObject>(this, Handle, FMyID);
    return NewObject<THARTDeviceObject>(this, Handle, FMyID);
}

// ---- Walk and next address ----

void TBaseHARTNetwork::DetectNextAddress()
{
    // A cancel takes effect only here, between two addresses. The windows may refuse it, and the
    // search then continues with the next address.
    if (FDetection.FDetectStopRequest) {
        // The timer stops before the handlers decide, and it stays stopped if they refuse the
        // cancel.
        StopCancelTimeOut();
        bool enabled = true;
        const uint8_t count = static_cast<uint8_t>(DeviceCount());
        FEventLinks.ForEach([&](THARTNetworkEventLinks* link) {
            const auto handler = link->GetOnDeviceSearchingCancel();
            // After the first refusal no further link is asked. The network's own event still is,
            // and it receives the value the links have left.
            if (!enabled || !handler)
                return;
            // An exception from one window's handler is swallowed, so the others are still asked
            // and the search does not stall without a decision.
            try {
                handler(this, count, enabled);
            } catch (...) {
            }
        });
        CallEvent(OnDetectCancelByUserEnabled, this, count, enabled);
        FDetection.FDetectStopRequest = enabled;
        if (enabled) {
            EndDetectionByCancel();
            return;
        }
    }
    // An address whose batch declines to start is passed over.
    while ((!FDetection.FOnlyFirstDetect || FDevices.empty()) && detectindex < FDetection.FMaxDetectIndex) {
        // Counts up first, since the current address is done. With start 0 and limit 2,
        // StartDetection asks address 0, this loop asks 1 and 2, and the next call finds the limit
        // reached and ends the search.
        ++detectindex;
        if (FDetection.FSpecialDetectMetodOn
            && (detectindex > FDetection.FSpecialDetectVegCim
                || (FDetection.FSpecialDetectOnlyFirstDetectOn && !FDevices.empty()))) {
            // A special search also ends past its own last address, or once a device is listed if
            // only the first one was wanted. In a search that kept its list, devices from before
            // count as well.
            EndDetection();
            return;
        }
        if (DetectSendFirstRequest())
            return;
    }
    EndDetection();
}

void TBaseHARTNetwork::DetectionError(const QString& Text, TComErrorKind Kind)
{
    if (!FDetection.FDetectInProgress)
        return;
    // Silence is the normal result at an unused address, so it only moves the search on. Other
    // kinds of error are treated as a port failure and end it.
    if (Kind == TComErrorKind::NoAnswer) {
        RaiseDetectError(QStringLiteral("No answer"), false);
        ReportDetectProgress(detectindex, TFoundTypes::f_notfound);
        if (FDetection.FDetectInProgress)
            DetectNextAddress();
        return;
    }
    DetectionPortFailure(Text);
}

void TBaseHARTNetwork::DetectionSendError(const QString& Text)
{
    if (FDetection.FDetectInProgress)
        DetectionPortFailure(Text);
}

void TBaseHARTNetwork::DetectionPortFailure(const QString& Text)
{
    // Reported while the detection still counts as running. This path raises no OnEndOfDetect, so
    // process_end = true is what tells the windows that the search is over.
    RaiseDetectError(Text, true);
    EndDetectionCore();
    SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    StopCancelTimeOut();
}

// ---- Ends ----

void TBaseHARTNetwork::EndDetectionCore()
{
    // Shared by the normal end, the cancel and the port failure. Destroys the engine, so a caller
    // further up must not use a pointer to it afterwards.
    FDetection.HART_DeviceForDetection.reset();
    InstallSingleBatchHandlers();
    FDetection.FDetectInProgress = false;
    // Restores the values of a plain search, on which the next Detect relies.
    FDetection.FSpecialDetectKezdoCim = 0;
    FDetection.FSpecialDetectVegCim = MaxPollingAddress;
    FDetection.FSpecialDetectMetodOn = false;
    FDetection.FSpecialDetectMaxRetryNum = 1;
    FDetection.FSpecialDetectOnlyFirstDetectOn = false;
}

void TBaseHARTNetwork::EndDetection()
{
    EndDetectionCore();
    const uint8_t count = static_cast<uint8_t>(DeviceCount());
    // Taken before the end handlers run, so that the comparison after them notices a run started
    // from inside a handler.
    const uint32_t run = FRunStamp;
    FireLinksSafely(&THARTNetworkEventLinks::GetOnEndOfDetect, static_cast<TObject*>(this), count);
    CallEvent(OnEndOfDetect, this, count);
    // A window that starts the next operation (the identification of the devices found) from its end
    // handler keeps its state.
    if (run != FRunStamp)
        return;
    SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    StopCancelTimeOut();
}

void TBaseHARTNetwork::EndDetectionByCancel()
{
    // Same order as in EndDetection: the detection is taken down first, so a handler that starts a
    // new operation finds the single-batch handlers installed and no search in progress.
    EndDetectionCore();
    const uint8_t count = static_cast<uint8_t>(DeviceCount());
    const uint32_t run = FRunStamp;
    FireLinksSafely(&THARTNetworkEventLinks::GetOnDeviceSearchingEndCancel, static_cast<TObject*>(this), count);
    CallEvent(OnDetectCancelByUser, this, count);
    // A window that starts the next operation (the identification of the devices found) from its end
    // handler keeps its state.
    if (run != FRunStamp)
        return;
    SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    StopCancelTimeOut();
}
