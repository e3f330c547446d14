#pragma once
// The engine of the K400 radar level transmitter: the echo-map engine whose measured values all come with
// one device-specific read (command 141), which also serves as its status read.
// It polls the signal-to-noise ratio (P74) on demand, reads P29 with the echo map, and can have the device
// store or drop its background echo image (P49 := 1 or 2), waiting for the device to confirm it through
// status bit 15.
//
// A save or clear the device does not confirm within the waiting step's replies is not a success: the
// batch ends and BkgImageWaitFailed() tells the window, which reports it as failed.
//
// The engine names no device type: the K400 package (src/models/k400) gives it its descriptor's type.

#include "hart/THART_VtlGenWithEchoMap.h"

class THART_VtlK400MeasBlock;

class THART_VtlK400 : public THART_VtlGenWithEchoMap {
public:
    // Replies of command 141 the waiting step of a background-image batch takes at most.
    static constexpr uint8_t BkgImageMaxReplies = 50;
    static constexpr int CommandBkgImageParam = 49;
    static constexpr int SignalToNoiseParam = 74;

    explicit THART_VtlK400(TComponent* AOwner);

    QString GetClassName() const override { return QStringLiteral("HART_VtlK400"); }
    // The echo-map engine's parsers, then command 141; any reply neither takes is a slave error.
    TOwnReply ProcessOwnReply() override;
    // For 141: "Read Device variables (EXT)".
    QString GetCommandNameStr(uint16_t Cmd) const override;
    bool DeviceIsSupportedWriteDevIDCmd140() const override { return true; }

    THART_VtlK400MeasBlock* K400MeasBlock() const;

    // 141, then the polling parameters when reading them is enabled.
    void PrepareMeasBatch() override;
    // 141 in place of the maker's status read.
    void AddBatchTo_GetDeviceStatusBatch() override;
    void AddBatchTo_StartInfoBatch() override;
    // The echo-map marks and P29.
    void MarkEchoMapParamsChecked() override;

    // 141 without data (refused while the device ID is not valid).
    bool RdDeviceVariablesExt_K400_CMD141();

    // Status bit 15 of the last maker reply.
    bool IsBkgImagePresent() const { return StatusBit(15); }
    // 141; programming mode; P49 := 1 written; leave; 141 until the device reports the image (at most
    // BkgImageMaxReplies replies). True.
    bool PrepareBkgImageSaveBatch();
    // The same with P49 := 2, waiting until the image is gone.
    bool PrepareBkgImageClearBatch();
    // True after a background-image batch whose waiting step ran out without the device confirming;
    // cleared when such a batch is prepared.
    bool BkgImageWaitFailed() const { return FBkgImageWaitFailed; }
    uint8_t BkgImageTimeOutCounter() const { return FBkgImageTimeOutCounter; }

    bool Process_RDDEVVAR_VOL() override; // 128
    bool Process_RDDEVVAR_FLOW() override; // 129
    bool Process_RDDEVICEVARIABLESEXT_K400(); // 141

protected:
    void AllocMeasBlock() override;

private:
    // The opening both the volume (128) and the flow (129) reply share: the block valid, the status, PV with
    // its unit, then the sensor temperature with its unit.
    void SetPVAndTemperature(THART_VtlK400MeasBlock& block, const QByteArray& d);
    // Wanted: true waits for the image to be present, false for it to be gone.
    void PrepareBkgImageBatch(uint8_t aP49Command, bool aWantPresent);
    // Index function of the waiting step: 255 (go on) once the state is reached or after the last allowed
    // reply, else 1 (ask again).
    uint8_t BkgImageWaitIndex(bool aWantPresent);

    uint8_t FBkgImageTimeOutCounter = 0;
    bool FBkgImageWaitFailed = false;
};
