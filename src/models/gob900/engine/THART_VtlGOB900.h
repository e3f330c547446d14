#pragma once
// The GOB900 level transmitter of the maker. Besides the family's commands it speaks the
// maker's sub-command protocol inside command 200 through its own user sub-command engine, which it uses to
// read the maker's serial number (sub-command 48) during identification and after parameter reads until
// the device has given one. Every measurement also reads the additional transmitter status (command 48);
// the device has no linearisation table.

#include "hart/THART_VtlGeneric.h"

class TAdditionalTransmitterStatusAndErrorGOB900;
class TGOB900USubCommandEngineDataHoldersStorage;
class THART_VtlGOB900MeasBlock;
class TParameterHolder;
class TVtlGOB900UserSubCommandEngine;

class THART_VtlGOB900 : public THART_VtlGeneric {
public:
    // The parameter holder is the device object's (not owned); none when the engine runs without one.
    explicit THART_VtlGOB900(TComponent* AOwner, TParameterHolder* ADeviceParametersHolder = nullptr);
    ~THART_VtlGOB900() override;

    QString GetClassName() const override { return QStringLiteral("HART_VtlGOB900"); }
    // The family's parsers; a command 200 reply goes to the sub-command engine. Any reply the family does not
    // take and the sub-command engine refuses is a slave error.
    TOwnReply ProcessOwnReply() override;
    // For command 200: "D.F.C.C. (SubC.: nn)", with "; Index: nn" when the sub-command had an index.
    QString GetCommandNameStr(uint16_t Cmd) const override;

    // The family's identification, then the serial-number steps.
    void PrepareIdentBatch() override;
    // 48, 2, 128, 3.
    void PrepareMeasBatch() override;
    // 128, then 48.
    void AddBatchTo_GetDeviceStatusBatch() override;
    // The family's steps, then the serial-number steps.
    void AddBatchTo_GetInfosAfterParamRDBatch() override;

    // Command 200 carrying sub-command aSubCommandNum; false (nothing built) when the device ID is not
    // valid or the sub-command engine refuses the sub-command.
    bool SubCommandRequest(uint16_t aSubCommandNum, uint8_t aIndex, uint16_t aParamB);

    THART_VtlGOB900MeasBlock* GetGOB900MeasBlock() const;
    TAdditionalTransmitterStatusAndErrorGOB900* AdditionalDevStatusAndError() const;
    TVtlGOB900UserSubCommandEngine* UserSubCommandEngine() const { return FUserSubCommandEngine.get(); }
    TGOB900USubCommandEngineDataHoldersStorage* SubCommandDataHolders() const { return FDataHoldersStorage.get(); }
    TParameterHolder* DeviceParametersHolder() const { return FDeviceParametersHolder; }

protected:
    void AllocMeasBlock() override;
    // The GOB900 holder whatever the revision, switched on: every measurement reads it.
    void AllocAdditionalTransmitterStatusHolder(uint32_t HARTRev) override;

private:
    // Sub-command 48 and the copy of its serial number into the identity, while no serial number is held.
    void AddBatchTo_SerialNumberSteps();
    uint8_t TakeSerialNumber();

    TParameterHolder* FDeviceParametersHolder = nullptr;
    // Freed before the family's holders (declared after them in the family, so destroyed first).
    TOwnedObject<TGOB900USubCommandEngineDataHoldersStorage> FDataHoldersStorage;
    TOwnedObject<TVtlGOB900UserSubCommandEngine> FUserSubCommandEngine;
};
