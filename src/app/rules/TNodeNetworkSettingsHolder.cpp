/*
 * Holds one network's settings together with two sub-holders for the Modbus and Orvix links. A
 * setter that changes the mode or port passes the port to the sub-holder of the selected mode, and
 * notices from the sub-holders are forwarded to this holder's Changed. Init and AssignTo change
 * many values inside one BeginUpdate/EndUpdate pair, which must stay balanced.
 */
#include "app/rules/TNodeNetworkSettingsHolder.h"

#include "app/rules/TMyOrvixIntfSettings.h"
#include "transport/TMyPNModbusSettings.h"

#include <memory>

TNodeNetworkSettingsHolder::TNodeNetworkSettingsHolder(TComponent* AOwner)
    : TBasePropertyHolder(AOwner)
    , FModBusSettings(NewObject<TMyPNModbusSettings>(nullptr))
    , FOrvixIntfSettings(NewObject<TMyOrvixIntfSettings>(nullptr))
{
    FModBusSettings->SetOnChanged([this](TObject*) { Changed(); });
    FOrvixIntfSettings->SetOnChanged([this](TObject*) { Changed(); });
}

TNodeNetworkSettingsHolder::~TNodeNetworkSettingsHolder()
{
    // Unhooked before the sub-holders go, so that none of them can call Changed on a holder that
    // is being destroyed.
    FModBusSettings->SetOnChanged(nullptr);
    FOrvixIntfSettings->SetOnChanged(nullptr);
    FModBusSettings.reset();
    FOrvixIntfSettings.reset();
}

void TNodeNetworkSettingsHolder::Init(TCommunicationMode Mode)
{
    BeginUpdate();
    SetSelectedCommunicationMode(Mode);
    SetSelectedComPort(QString());
    SetCycleTime(DefaultCycleTime);
    SetSpecialDetectOn(true);
    SetOnlyFirstDetect(true);
    SetSDEndAddress(DefaultSDEndAddress);
    SetGapTime(DefaultGapTime);
    SetSDStartAddress(DefaultSDStartAddress);
    SetMaxPossibleSAddress(DefaultMaxPossibleSAddress);
    SetMaxRetryCount(DefaultMaxRetryCount);
    SetMoreModeOn(false);
    SetFullAddressRangeOn(false);
    SetAutoRefreshComportList(true);
    SetShowOnlyCompatible(false);
    SetShowOnlyVtlCompatible(false);
    SetUsedAndVisibleShortCaption(false);
    // The Modbus holder keeps its reset to itself; a fresh default copy brings it back.
    std::unique_ptr<TMyPNModbusSettings> defaults(NewObject<TMyPNModbusSettings>(nullptr));
    FModBusSettings->Assign(defaults.get());
    // Init of this sub-holder sends no notice and also clears its port. It runs after the port
    // setter, so no earlier port remains.
    FOrvixIntfSettings->Init();
    EndUpdate();
}

void TNodeNetworkSettingsHolder::SetSelectedCommunicationMode(TCommunicationMode Value)
{
    const bool differs = FSelectedCommunicationMode != Value;
    FSelectedCommunicationMode = Value;
    // Passed on even when the mode is the same, which brings a sub-holder's differing port back in
    // line. It happens before Changed, so a listener already finds the new port there.
    PassPortToSubHolders();
    if (differs)
        Changed();
}

void TNodeNetworkSettingsHolder::SetSelectedComPort(const QString& Value)
{
    const bool differs = FSelectedComPort != Value;
    FSelectedComPort = Value;
    PassPortToSubHolders();
    if (differs)
        Changed();
}

// Only the selected mode's sub-holder gets the port; the other keeps its last one. In any other
// mode neither is touched.
void TNodeNetworkSettingsHolder::PassPortToSubHolders()
{
    if (FSelectedCommunicationMode == TCommunicationMode::tComMode_ModBusOverPNode)
        FModBusSettings->SetPort(FSelectedComPort);
    else if (FSelectedCommunicationMode == TCommunicationMode::tComMode_ZEM901OrvixConnect)
        FOrvixIntfSettings->SetPort(FSelectedComPort);
}

// Copies the values; the holder keeps its own object and does not take over Value. Null and the
// own object are ignored.
void TNodeNetworkSettingsHolder::SetModBusSettings(TMyPNModbusSettings* Value)
{
    if (Value && Value != FModBusSettings.get())
        FModBusSettings->Assign(Value);
}

void TNodeNetworkSettingsHolder::SetOrvixIntfSettings(TMyOrvixIntfSettings* Value)
{
    if (Value && Value != FOrvixIntfSettings.get())
        FOrvixIntfSettings->Assign(Value);
}

// Copies the fields directly instead of through the setters, which would push the port into a
// sub-holder and notify for each value. A new field must be added here by hand, or copies will
// lack it.
void TNodeNetworkSettingsHolder::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TNodeNetworkSettingsHolder*>(Dest);
    if (!target) {
        TBasePropertyHolder::AssignTo(Dest);
        return;
    }
    if (target == this)
        return;
    target->BeginUpdate();
    target->FSelectedCommunicationMode = FSelectedCommunicationMode;
    target->FAutoRefreshComportList = FAutoRefreshComportList;
    target->FSelectedComPort = FSelectedComPort;
    target->FCycleTime = FCycleTime;
    target->FGapTime = FGapTime;
    target->FSpecialDetectOn = FSpecialDetectOn;
    target->FSDStartAddress = FSDStartAddress;
    target->FSDEndAddress = FSDEndAddress;
    target->FMaxRetryCount = FMaxRetryCount;
    target->FMoreModeOn = FMoreModeOn;
    target->FOnlyFirstDetect = FOnlyFirstDetect;
    target->FMaxPossibleSAddress = FMaxPossibleSAddress;
    target->FFullAddressRangeOn = FFullAddressRangeOn;
    target->FShowOnlyCompatible = FShowOnlyCompatible;
    target->FShowOnlyVtlCompatible = FShowOnlyVtlCompatible;
    target->FUsedAndVisibleShortCaption = FUsedAndVisibleShortCaption;
    // The sub-holders are copied by value, so source and target never share one. They keep their
    // callbacks to the target, so their notices fall inside the target's bracket.
    target->FModBusSettings->Assign(FModBusSettings.get());
    target->FOrvixIntfSettings->Assign(FOrvixIntfSettings.get());
    // Sent even when all values were equal already.
    target->Changed();
    target->EndUpdate();
}

// Highest address to consider: the full range counts only while special detection is off.
// Otherwise it is the end address but at least 15, so 7 gives 15 and 40 gives 40.
uint8_t TNodeNetworkSettingsHolder::GetAktMaxSAddressBy() const
{
    if (FFullAddressRangeOn && !FSpecialDetectOn)
        return FMaxPossibleSAddress;
    return std::max<uint8_t>(FSDEndAddress, 15);
}
