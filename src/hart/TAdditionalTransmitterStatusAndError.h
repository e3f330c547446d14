#pragma once
// Command 48 status bytes of devices below HART revision 7: six device-specific bytes, two operating
// modes, the analog outputs saturated and fixed (three bytes each, lowest first) and eleven more
// device-specific bytes.

#include "hart/TBaseStatusAndErrorHolder.h"

class TAdditionalTransmitterStatusAndError : public TBaseStatusAndErrorHolder {
public:
    explicit TAdditionalTransmitterStatusAndError(TComponent* AOwner);
    using TBaseStatusAndErrorHolder::GetByteValue;

    bool SetByteValue(int Index, uint8_t Value) override;
    bool GetByteValue(int Index, uint8_t& Value) const override;
    void InitValues() override;

    // Device-specific bytes by their own index 0..16 (bytes 0..5 and 14..24); an index above 16 raises.
    uint8_t GetStatusByteIndex(int Index) const;
    void SetStatusByteIndex(int Index, uint8_t Value);
    bool GetStatusByteUseEnabled(int Index) const;

    uint8_t OperatingMode1() const { return FOperatingMode1; }
    uint8_t OperatingMode2() const { return FOperatingMode2; }
    void SetOperatingMode1(uint8_t Value) { SetByteValue(6, Value); }
    void SetOperatingMode2(uint8_t Value) { SetByteValue(7, Value); }
    bool UseEnabledOperatingMode1() const { return IsByteUsed(6); }
    bool UseEnabledOperatingMode2() const { return IsByteUsed(7); }
    uint32_t AnalogOutputSaturated() const { return FAnalogOutputSaturated; }
    uint32_t AnalogOutputFixed() const { return FAnalogOutputFixed; }
    void SetAnalogOutputSaturated(uint32_t Value);
    void SetAnalogOutputFixed(uint32_t Value);
    bool UseEnabledAnalogOutputSaturated() const { return IsByteUsed(8); }
    bool UseEnabledAnalogOutputFixed() const { return IsByteUsed(11); }

protected:
    std::array<uint8_t, 6> FTransmitterStatusBytesHigh {};
    uint8_t FOperatingMode1 = 0;
    uint8_t FOperatingMode2 = 0;
    uint32_t FAnalogOutputSaturated = 0;
    uint32_t FAnalogOutputFixed = 0;
    std::array<uint8_t, 11> FTransmitterStatusBytesLow {};

private:
    void Store32(uint32_t& Field, uint32_t Value);
};
