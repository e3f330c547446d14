/*
 * Gives each of the 25 status bytes a field and a typed way to reach it. Writes by index and the
 * inline named setters go through SetByteValue, while the inline named getters read the fields
 * directly and the UseEnabled queries ask IsByteUsed with the same index as the matching setter.
 * Those literal indexes and the field layout must therefore stay in step. The TDevAddST structs
 * are returned by value as decoded views of single bytes.
 */
#pragma once
// Command 48 status bytes of HART 7 devices: device-specific bytes, the extended device status, the
// operating mode, four standardized status bytes and the analog channels saturated and fixed, each byte
// also readable as named bits.

#include "hart/TBaseStatusAndErrorHolder.h"

// A status byte with its bits; bit 0 first. The named accessors read bits of the array.
struct TDevAddST_ExtendedDevStatus {
    // The raw byte and the bit array are separate members and nothing here links them, so code
    // that fills the struct must set both. A byte of 0x12 has bits 1 and 4 set, which should make
    // DeviceVariableAlert and OutOfSpec true.
    uint8_t ByteValue = 0;
    TTransAddST_BoolArray ExtDevStatus {};
    bool MaintenanceRequired() const { return ExtDevStatus[0]; }
    bool DeviceVariableAlert() const { return ExtDevStatus[1]; }
    bool CriticalPowerFailure() const { return ExtDevStatus[2]; }
    bool Failure() const { return ExtDevStatus[3]; }
    bool OutOfSpec() const { return ExtDevStatus[4]; }
    // Bits 6 and 7 have no named accessor, so a set bit there shows only in the raw byte or the
    // array.
    bool FunctionCheck() const { return ExtDevStatus[5]; }
};

// The only struct here that names all eight bits, so the shared array type must hold at least
// eight elements.
struct TDevAddST_StandardizedStatus0 {
    uint8_t ByteValue = 0;
    TTransAddST_BoolArray StandardizedStatus {};
    bool DeviceVariableSimulationActive() const { return StandardizedStatus[0]; }
    bool NonVolatileMemoryDefect() const { return StandardizedStatus[1]; }
    bool VolatileMemoryDefect() const { return StandardizedStatus[2]; }
    bool WatchdogResetExecuted() const { return StandardizedStatus[3]; }
    bool PowerSupplyConditionsOutOfRange() const { return StandardizedStatus[4]; }
    bool EnviromentalConditionsOutOfRange() const { return StandardizedStatus[5]; }
    bool ElectronicDefect() const { return StandardizedStatus[6]; }
    bool DeviceCondfigurationLocked() const { return StandardizedStatus[7]; }
};

// Names bits 0 to 3 only; a byte of 0x08 means BatteryOrPowerSupplyNeedsMaintenance alone.
struct TDevAddST_StandardizedStatus1 {
    uint8_t ByteValue = 0;
    TTransAddST_BoolArray StandardizedStatus {};
    bool StatusSimulationActive() const { return StandardizedStatus[0]; }
    bool DiscreteVariableSimulationActive() const { return StandardizedStatus[1]; }
    bool EventNotificationOverflow() const { return StandardizedStatus[2]; }
    bool BatteryOrPowerSupplyNeedsMaintenance() const { return StandardizedStatus[3]; }
};

// Names bits 0 to 4; a byte of 0x11 sets bits 0 and 4, so SubDeviceListChanged and StaleDataNotice
// hold together.
struct TDevAddST_StandardizedStatus2 {
    uint8_t ByteValue = 0;
    TTransAddST_BoolArray StandardizedStatus {};
    bool SubDeviceListChanged() const { return StandardizedStatus[0]; }
    bool DuplicateMasterDetected() const { return StandardizedStatus[1]; }
    bool SubDeviceMismatch() const { return StandardizedStatus[2]; }
    bool SubDeviceWithDuplicateIDsFound() const { return StandardizedStatus[3]; }
    bool StaleDataNotice() const { return StandardizedStatus[4]; }
};

struct TDevAddST_StandardizedStatus3 {
    uint8_t ByteValue = 0;
    TTransAddST_BoolArray StandardizedStatus {};
    bool CapacityDenied() const { return StandardizedStatus[0]; }
    // Keeps bit 1 accounted for, so the accessors after it start at bit 2.
    bool Reserved() const { return StandardizedStatus[1]; }
    bool BandwidthAllocationPending() const { return StandardizedStatus[2]; }
    bool BlockTransferPending() const { return StandardizedStatus[3]; }
    bool RadioFailure() const { return StandardizedStatus[4]; }
};

// Bit 0 stands for the secondary channel, not a primary one. A byte of 0x05 has bits 0 and 2 set,
// which are the secondary and quatemary accessors.
struct TDevAddST_AnalogChannelSaturated {
    uint8_t ByteValue = 0;
    TTransAddST_BoolArray AnalogChannelSaturated {};
    bool SecondaryAnalogChannelSaturated() const { return AnalogChannelSaturated[0]; }
    bool TertiaryAnalogChannelSaturated() const { return AnalogChannelSaturated[1]; }
    bool QuatemaryAnalogChannelSaturated() const { return AnalogChannelSaturated[2]; }
    bool QuinaryAnalogChannelSaturated() const { return AnalogChannelSaturated[3]; }
};

// Uses the same channel order as the saturated byte, so one bit position means the same channel in
// both.
struct TDevAddST_AnalogChannelFixed {
    uint8_t ByteValue = 0;
    TTransAddST_BoolArray AnalogChannelFixed {};
    bool SecondaryAnalogChannelFixed() const { return AnalogChannelFixed[0]; }
    bool TertiaryAnalogChannelFixed() const { return AnalogChannelFixed[1]; }
    bool QuatemaryAnalogChannelFixed() const { return AnalogChannelFixed[2]; }
    bool QuinaryAnalogChannelFixed() const { return AnalogChannelFixed[3]; }
};

class TAdditionalDevStatusAndErrorHV7 : public TBaseStatusAndErrorHolder {
public:
    explicit TAdditionalDevStatusAndErrorHV7(TComponent* AOwner);
    using TBaseStatusAndErrorHolder::GetByteValue;

    bool SetByteValue(int Index, uint8_t Value) override;
    // An override hides the base overloads of the same name; the using declaration above keeps
    // those callable on this class.
    bool GetByteValue(int Index, uint8_t& Value) const override;
    void InitValues() override;

    // Device-specific bytes by their own index 0..16 (bytes 0..5 and 14..24); an index above 16 raises.
    uint8_t GetDevStatusByteIndex(int Index) const;
    // Index counts device-specific bytes, not command bytes: 5 is byte 5, but 6 is byte 14,
    // because bytes 6 to 13 have their own fields.
    void SetDevStatusByteIndex(int Index, uint8_t Value);
    bool GetDevStatusByteIndexUseEnabled(int Index) const;
    // Standardized status 0..3 (bytes 8, 9, 11, 12); an index above 3 raises.
    uint8_t GetDevStandardizedStatusByteIndex(int Index) const;
    // The four bytes are not contiguous: index 1 is byte 9 and index 2 is byte 11, since byte 10
    // holds the saturated channels.
    void SetDevStandardizedStatusByteIndex(int Index, uint8_t Value);
    bool GetDevStandardizedStatusByteIndexUseEnabled(int Index) const;

    // Returns the stored value whether or not the byte is in use; ask the matching UseEnabled
    // method to tell a real 0 from an unused byte.
    uint8_t DeviceExtendedStatus() const { return FExtendedDeviceStatus; }
    uint8_t DeviceOperatingMode() const { return FDevOperatingMode; }
    uint8_t StandardizedStatus0Byte() const { return FStandardizedStatus0; }
    uint8_t DeviceAnalogChannelSaturated() const { return FAnalogChannelSaturated; }
    uint8_t DeviceAnalogChannelFixed() const { return FAnalogChannelFixed; }
    // The named setters drop the result of SetByteValue, as their index is a constant within
    // 0..24.
    void SetDeviceExtendedStatus(uint8_t Value) { SetByteValue(6, Value); }
    void SetDeviceOperatingMode(uint8_t Value) { SetByteValue(7, Value); }
    void SetDeviceAnalogChannelSaturated(uint8_t Value) { SetByteValue(10, Value); }
    void SetDeviceAnalogChannelFixed(uint8_t Value) { SetByteValue(13, Value); }
    bool UseEnabledDeviceExtendedStatus() const { return IsByteUsed(6); }
    bool UseEnabledDeviceOperatingMode() const { return IsByteUsed(7); }
    bool UseEnabledDeviceAnalogChannelSaturated() const { return IsByteUsed(10); }
    bool UseEnabledDeviceAnalogChannelFixed() const { return IsByteUsed(13); }

    // A snapshot: changing the returned struct does not write back, and later writes to the holder
    // do not show in it.
    TDevAddST_ExtendedDevStatus ExtendedStatus() const;
    TDevAddST_StandardizedStatus0 StandardizedStatus0() const;
    TDevAddST_StandardizedStatus1 StandardizedStatus1() const;
    TDevAddST_StandardizedStatus2 StandardizedStatus2() const;
    TDevAddST_StandardizedStatus3 StandardizedStatus3() const;
    TDevAddST_AnalogChannelSaturated AnalogChannelSaturated() const;
    TDevAddST_AnalogChannelFixed AnalogChannelFixed() const;

protected:
    // The array sizes fix the byte map: 6 here, 8 single fields and 11 in the low array make 25
    // bytes, indexes 0..24.
    std::array<uint8_t, 6> FDeviceSpecStatusBytesHigh {};
    uint8_t FExtendedDeviceStatus = 0;
    uint8_t FDevOperatingMode = 0;
    uint8_t FStandardizedStatus0 = 0;
    uint8_t FStandardizedStatus1 = 0;
    uint8_t FAnalogChannelSaturated = 0;
    uint8_t FStandardizedStatus2 = 0;
    uint8_t FStandardizedStatus3 = 0;
    uint8_t FAnalogChannelFixed = 0;
    std::array<uint8_t, 11> FDeviceSpecStatusBytesLow {};

private:
    // The field of command 48 byte Index (0..24), or nullptr.
    uint8_t* Field(int Index);
};
