#pragma once
// Engines of the FLxxx family of float-type level transmitters. Commands 128 and 129 carry a temperature
// and (128) the sensor range in percent where the maker's other transmitters carry level values, and the
// measurement batch polls command 128 alone. The family adds service commands: the PWM calibration record
// (154), the current test (181), the HART signal test (182), the gain test (183) and the program header
// (184). The windows start none of them; their replies are taken whenever they arrive.
//
// Replies: as in every engine, one shorter than its command's minimum is a slave error (cerr_SLAVEERROR)
// and a command that neither the maker's engine nor the family parses is an unknown command.

#include "hart/THART_VtlGeneric.h"

class THART_VtlFLxxxMeasBlock;

// The PWM calibration record of command 154, in the order it travels.
struct THART_PWMBlock {
    uint32_t upperpos = 0;
    uint16_t upperpwm = 0;
    uint32_t lowerpos = 0;
    uint16_t lowerpwm = 0;
    uint8_t stop = 0;
    bool operator==(const THART_PWMBlock&) const = default;
};

class THART_VtlFLxxx : public THART_VtlGeneric {
public:
    using THART_VtlGeneric::THART_VtlGeneric;

    // The maker's reset, then the PWM record cleared.
    void Init() override;
    // Command 128 only.
    void PrepareMeasBatch() override;
    QString GetClassName() const override { return QStringLiteral("HART_VtlFLxxx"); }
    // The family's parsers, then the model's; any reply neither takes is a slave error.
    TOwnReply ProcessOwnReply() override;
    QString GetCommandNameStr(uint16_t Cmd) const override;
    // The family layouts of 128 (from 22 data bytes) and 129 (from 23). No update bracket: each changed
    // value notifies the block's observers on its own.
    bool Process_RDDEVVAR_VOL() override;
    bool Process_RDDEVVAR_FLOW() override;

    THART_VtlFLxxxMeasBlock* MeasBlockFL() const;
    const THART_PWMBlock& PWMBlock() const { return FPWMBlock; }
    void SetPWMBlock(const THART_PWMBlock& Value) { FPWMBlock = Value; }

    // Request builders; each false (nothing built) when the device ID is not valid.
    bool RdPWMTable(); // 154 with 0 and the record
    bool WrPWMTable(uint8_t CmdByte); // 154 with CmdByte and the record
    bool WrCurrentTestValue(float TestValue); // 181
    bool WriteHARTSignalTestMode(uint8_t TestMode); // 182
    bool WriteGainTestValue(uint8_t GainValue); // 183
    bool ReadProgramHeader(); // 184
    // The maker's password batch (remote mode, 139, leave) with the read/write index back at 0.
    void PreparePasswordWriteBatch();

    bool Process_RDWRPWMCAL(); // 154
    bool Process_WrCurrentTestValue(); // 181
    bool Process_WriteHARTSignalTestMode(); // 182
    bool Process_WriteGainTestValue(); // 183
    bool Process_ReadProgramHeader(); // 184

protected:
    void AllocMeasBlock() override;
    bool BuildFLRequest(uint8_t Cmd, const QByteArray& Data);

private:
    // PV, temperature and their units, the fields 128 and 129 share.
    void StorePVAndTemperature(THART_VtlFLxxxMeasBlock& Block, const QByteArray& Data);
    // The acknowledgements of the test commands (181 to 184): a reply shorter than MinSize data bytes is
    // refused; otherwise the error and status words are stored when WithErrStat says so, and nothing else
    // (no change is reported: nothing a window shows came with it).
    bool TakeTestAcknowledgement(int MinSize, bool WithErrStat);

    THART_PWMBlock FPWMBlock;
};

// The FL900: the family engine with the FL900 block, P00 written as the key parameter,
// a linearisation table of at most 99 rows and the device-ID write of command 140.
class THART_VtlFL900 : public THART_VtlFLxxx {
public:
    explicit THART_VtlFL900(TComponent* AOwner);

    QString GetClassName() const override { return QStringLiteral("HART_VtlFL900"); }
    bool DeviceIsSupportedWriteDevIDCmd140() const override { return true; }

protected:
    void AllocMeasBlock() override;
};
