#pragma once
// Everything the user chooses for one network: link mode, port, transport timing, detection options and
// port-list display options, with the Modbus gateway and Orvix interface link settings. The main window
// keeps one as the defaults of new networks, the add-network dialog edits its own, every node window keeps
// a copy of what its network was made with.
//
// Make it with NewObject<TNodeNetworkSettingsHolder>(owner); the holder does not free its owner's objects
// and the owner (or a unique_ptr) frees the holder. Setters store a changed value and notify once (inside
// an update bracket, once at the outermost EndUpdate).

#include "foundation/TBasePropertyHolder.h"
#include "platform/OwnedObject.h"

#include <QString>

#include <cstdint>

class TMyOrvixIntfSettings;
class TMyPNModbusSettings;

enum class TCommunicationMode : uint8_t {
    tComMode_SerialUsb = 0,
    tComMode_Bluetooth = 1,
    tComMode_ModBusOverPNode = 2,
    tComMode_ZEM901OrvixConnect = 3,
};

class TNodeNetworkSettingsHolder : public TBasePropertyHolder {
public:
    static constexpr int32_t DefaultCycleTime = 800;
    static constexpr int32_t DefaultGapTime = 800;
    static constexpr uint8_t DefaultSDStartAddress = 0;
    static constexpr uint8_t DefaultSDEndAddress = 15;
    static constexpr uint8_t DefaultMaxRetryCount = 1;
    static constexpr uint8_t DefaultMaxPossibleSAddress = 63;

    explicit TNodeNetworkSettingsHolder(TComponent* AOwner);
    ~TNodeNetworkSettingsHolder() override;

    // Every property back to its default inside one update bracket, with Mode as the link mode.
    // ChangedSettings is left as it is.
    void Init(TCommunicationMode Mode);

    TCommunicationMode GetSelectedCommunicationMode() const { return FSelectedCommunicationMode; }
    void SetSelectedCommunicationMode(TCommunicationMode Value);
    const QString& GetSelectedComPort() const { return FSelectedComPort; }
    void SetSelectedComPort(const QString& Value);
    // Used as the transport's reply time-out.
    int32_t GetCycleTime() const { return FCycleTime; }
    void SetCycleTime(int32_t Value) { Store(FCycleTime, Value); }
    int32_t GetGapTime() const { return FGapTime; }
    void SetGapTime(int32_t Value) { Store(FGapTime, Value); }
    bool GetSpecialDetectOn() const { return FSpecialDetectOn; }
    void SetSpecialDetectOn(bool Value) { Store(FSpecialDetectOn, Value); }
    uint8_t GetSDStartAddress() const { return FSDStartAddress; }
    void SetSDStartAddress(uint8_t Value) { Store(FSDStartAddress, Value); }
    uint8_t GetSDEndAddress() const { return FSDEndAddress; }
    void SetSDEndAddress(uint8_t Value) { Store(FSDEndAddress, Value); }
    uint8_t GetMaxRetryCount() const { return FMaxRetryCount; }
    void SetMaxRetryCount(uint8_t Value) { Store(FMaxRetryCount, Value); }
    uint8_t GetMaxPossibleSAddress() const { return FMaxPossibleSAddress; }
    void SetMaxPossibleSAddress(uint8_t Value) { Store(FMaxPossibleSAddress, Value); }
    bool GetOnlyFirstDetect() const { return FOnlyFirstDetect; }
    void SetOnlyFirstDetect(bool Value) { Store(FOnlyFirstDetect, Value); }
    bool GetFullAddressRangeOn() const { return FFullAddressRangeOn; }
    void SetFullAddressRangeOn(bool Value) { Store(FFullAddressRangeOn, Value); }
    bool GetMoreModeOn() const { return FMoreModeOn; }
    void SetMoreModeOn(bool Value) { Store(FMoreModeOn, Value); }
    bool GetAutoRefreshComportList() const { return FAutoRefreshComportList; }
    void SetAutoRefreshComportList(bool Value) { Store(FAutoRefreshComportList, Value); }
    bool GetShowOnlyCompatible() const { return FShowOnlyCompatible; }
    void SetShowOnlyCompatible(bool Value) { Store(FShowOnlyCompatible, Value); }
    bool GetShowOnlyVtlCompatible() const { return FShowOnlyVtlCompatible; }
    void SetShowOnlyVtlCompatible(bool Value) { Store(FShowOnlyVtlCompatible, Value); }
    bool GetUsedAndVisibleShortCaption() const { return FUsedAndVisibleShortCaption; }
    void SetUsedAndVisibleShortCaption(bool Value) { Store(FUsedAndVisibleShortCaption, Value); }

    TMyPNModbusSettings* GetModBusSettings() const { return FModBusSettings.get(); }
    // Copies the given holder into the own one (nothing for the own object or none).
    void SetModBusSettings(TMyPNModbusSettings* Value);
    TMyOrvixIntfSettings* GetOrvixIntfSettings() const { return FOrvixIntfSettings.get(); }
    void SetOrvixIntfSettings(TMyOrvixIntfSettings* Value);

    // The content must be written back to the settings file; only the add-network dialog sets it and only
    // the settings writer clears it.
    bool GetChangedSettings() const { return FChangedSettings; }
    void SetChangedSettings(bool Value) { FChangedSettings = Value; }

    // Copies every setting (not ChangedSettings, not the owner) and notifies the destination once; another
    // class raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

    void SetEndAddressToMaxPossible() { SetSDEndAddress(FMaxPossibleSAddress); }
    // The highest address a plain detection searches: the highest possible one with full range on and
    // special detection off, otherwise the end address but at least 15.
    uint8_t GetAktMaxSAddressBy() const;
    uint8_t GetAktMaxSAddressByFullRangeSettings() const { return FFullAddressRangeOn ? 63 : 15; }
    static uint8_t GetAktMaxSAddressByHARTType(int HARTRevision) { return HARTRevision < 7 ? 15 : 63; }

protected:
    void Init() override { Init(TCommunicationMode::tComMode_SerialUsb); }

private:
    template <class T> void Store(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    void PassPortToSubHolders();

    TCommunicationMode FSelectedCommunicationMode = TCommunicationMode::tComMode_SerialUsb;
    QString FSelectedComPort;
    int32_t FCycleTime = DefaultCycleTime;
    int32_t FGapTime = DefaultGapTime;
    bool FSpecialDetectOn = true;
    uint8_t FSDStartAddress = DefaultSDStartAddress;
    uint8_t FSDEndAddress = DefaultSDEndAddress;
    uint8_t FMaxRetryCount = DefaultMaxRetryCount;
    uint8_t FMaxPossibleSAddress = DefaultMaxPossibleSAddress;
    bool FOnlyFirstDetect = true;
    bool FFullAddressRangeOn = false;
    bool FMoreModeOn = false;
    bool FAutoRefreshComportList = true;
    bool FShowOnlyCompatible = false;
    bool FShowOnlyVtlCompatible = false;
    bool FUsedAndVisibleShortCaption = false;
    bool FChangedSettings = false;
    TOwnedObject<TMyPNModbusSettings> FModBusSettings;
    TOwnedObject<TMyOrvixIntfSettings> FOrvixIntfSettings;
};
