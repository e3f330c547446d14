#pragma once
// The HZ800 pressure transmitter's engine: the maker's engine with the HZ800's command 128 layout (pressure,
// sensor temperature, loop current), its unit codes 240 and 241, its command 48 holder and the sub-command
// channel of command 200 (factory calibration and diagnostics), which it owns with its data holders.
//
// Make it with NewObject<THART_VtlHZ800>(owner). The sub-command engine and the storage live exactly as long
// as this engine.

#include "hart/THART_VtlGeneric.h"
#include "platform/OwnedObject.h"

class TAdditionalTransmitterStatusAndErrorHZ800;
class TBaseSubCommandEngineDataHoldersStorage;
class TErrorCountersHolderToSubCommandEngine;
class THART_VtlHZ800MeasBlock;
class TVtlHZ800SubCommandEngine;

class THART_VtlHZ800 : public THART_VtlGeneric {
public:
    // The sub-command that reads the error counters.
    static constexpr uint8_t ReadErrorCountersSubCommand = 4;

    explicit THART_VtlHZ800(TComponent* AOwner);
    // Frees the sub-command engine before the storage it reads.
    ~THART_VtlHZ800() override;

    QString GetClassName() const override { return QStringLiteral("HART_VtlHZ800"); }
    // 240 "cmH2O", 241 "mH2O", else the maker's table.
    QString GetDim(int UnitCode) const override;
    // The maker's names; command 200 names the sub-command (and the index of an indexed one).
    QString GetCommandNameStr(uint16_t Cmd) const override;
    // The maker's parsers; a command 200 reply goes, whole data field, to the sub-command engine. Any reply
    // the family does not take and the sub-command engine refuses is a slave error.
    TOwnReply ProcessOwnReply() override;
    // One command 128.
    void PrepareMeasBatch() override;

    // The HZ800's command 128 layout (at least 22 data bytes, else refused with the block unchanged).
    bool Process_RDDEVVAR_VOL() override;

    THART_VtlHZ800MeasBlock* GetHZ800MeasBlock() const;
    TAdditionalTransmitterStatusAndErrorHZ800* AdditionalTransmitterStatusAndError() const;
    TVtlHZ800SubCommandEngine* SubCommandEngine() const { return FSubCommandEngine.get(); }
    TBaseSubCommandEngineDataHoldersStorage* SubCommandDataStorage() const { return FSubCommandDataStorage.get(); }
    TErrorCountersHolderToSubCommandEngine* DeviceErrorCounters() const;

    // Builds command 200 carrying the sub-command's frame; false (nothing built) without a valid device ID
    // or when the sub-command engine builds no frame for these arguments.
    bool HZ800_FactoryCalibrationCommands(uint16_t aSubCommand, uint8_t aIndex, uint16_t aParameter);
    // A batch of one step: sub-command 4, which reads the error counters.
    void PrepareReadErrorAndErrorCounters();

protected:
    void AllocMeasBlock() override;
    // The HZ800 holder whatever revision the device reports.
    void AllocAdditionalTransmitterStatusHolder(uint32_t HARTRev) override;

private:
    TOwnedObject<TBaseSubCommandEngineDataHoldersStorage> FSubCommandDataStorage;
    TOwnedObject<TVtlHZ800SubCommandEngine> FSubCommandEngine;
};
