#pragma once
// Engines of the Dx600 family of the maker's level transmitters. THART_VtlDx600: the measurement batch
// reads the volume and flow device variables, totaliser TOT1 can be cleared (command 137), and the device
// counts as locked only when a user password is set and it is user- or factory-locked. THART_VtlDR600: one
// model of the family with two polling parameters, a simulation mode (command 180 and P84 to P87) and its
// firmware version read from P97 at identification.
//
// Neither engine names a device type: the model package that makes one (src/models/<model>) gives it the
// type its descriptor lists.

#include "hart/THART_VtlGenWithEchoMap.h"

class THART_VtlDx600 : public THART_VtlGenWithEchoMap {
public:
    using THART_VtlGenWithEchoMap::THART_VtlGenWithEchoMap;

    QString GetClassName() const override { return QStringLiteral("HART_VtlDx600"); }
    TOwnReply ProcessOwnReply() override;
    // 128 and 129.
    void PrepareMeasBatch() override;
    bool DeviceIsLocked() const override
    {
        return UserPSWIsPresent() && (DeviceIsUserLocked() || DeviceIsFactLocked());
    }

    // Remote mode, 137, leave.
    using THART_VtlGenWithEchoMap::PrepareTOT1ClearBatch;
    bool Process_CLEAR_TOT1(); // 137

protected:
    void AllocMeasBlock() override;
    // The DR600 and DJ600 poll the echo amplitude (72) and the TOT1 totaliser (77) beside the measured
    // values; nothing extra is polled until a trend window checks an item.
    void SetUpEchoModelPolling();
};

class THART_VtlDR600 : public THART_VtlDx600 {
public:
    explicit THART_VtlDR600(TComponent* AOwner);

    QString GetClassName() const override { return QStringLiteral("HART_VtlDR600"); }
    TOwnReply ProcessOwnReply() override;
    QString GetCommandNameStr(uint16_t Cmd) const override;
    // 128, 129, then the polling parameters when reading them is enabled.
    void PrepareMeasBatch() override;
    // The identification batch, then the firmware version from P97.
    void PrepareIdentBatch() override;
    // The maker's steps, and the simulation parameters when the device reports simulation.
    void AddBatchTo_GetInfosAfterParamRDBatch() override;
    bool DeviceIsSupportedWriteDevIDCmd140() const override { return true; }

    // P97 is 236 or more.
    bool IsSimulationModeSupported() const;
    // P84 to P87.
    std::pair<int, int> SimulationParameters() const override;
    // P84 becomes aSimModeP84 (with 0 the other three keep their values, else they take theirs); remote
    // mode, 180, leave, then the device status.
    bool PrepareEnterExitSimulationMode(uint16_t aSimModeP84, uint16_t aSimCycleTimeP85,
        float aSimLowerTripPointValueP86, float aSimUpperTripPointValueP87);
    bool PrepareExitSimulationMode() { return PrepareEnterExitSimulationMode(0, 0, 0, 0); }
    // 180 with P84 and P85 (16-bit, truncated), P86 and P87.
    bool SimulationModeCmd180();
    // The firmware-version steps; false (list untouched) when aCheckBeforeStart and the version was read.
    bool PrepareRdFwVersionReadBatch(bool aCheckBeforeStart);
    bool GetSimModePossibleUseTested() const { return FSimModePossibleUseTested; }

    bool Process_SIMULATIONMODE(); // 180

protected:
    void AllocMeasBlock() override;
    // The read of P97 (left out once the version was read) and its decoding into the identity.
    void AddBatchTo_RdFwVersionReadBatch();
    uint8_t ParseFwVersionParam();

private:
    bool FSimModePossibleUseTested = false;
};
