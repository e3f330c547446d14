#pragma once
// The gateway command engine: builds the Modbus RTU requests of the PolyNODE gateway module TUC700
// (functions 3, 23 and 65) and checks and unwraps its replies. Function 65 tunnels one HART frame to the
// gateway's HART loop; its reply carries the device's HART reply, which GetReceivedHARTFrame hands out.
//
// The slave address comes from the gateway settings when a settings holder is attached, else from the
// engine's own copy. Replies go through ExecuteProcessRecivedData: true when the reply was well formed and
// answered the request, also when it was a Modbus exception (ModbusErrorCode tells). A reply that is cut
// short, carries a wrong CRC or comes from another slave or function is refused.

#include "foundation/WeakRef.h"
#include "transport/TBaseCommandEngine.h"

#include <QByteArray>

class TDeviceInfo_TUC700;
class TMyPNModbusSettings;

class TTUC700CommandEngine : public TBaseCommandEngine {
public:
    // The gateway's tag registers.
    static constexpr uint16_t TagRegisterStart = 3;
    static constexpr uint16_t TagRegisterQuantity = 4;

    explicit TTUC700CommandEngine(TComponent* AOwner);
    ~TTUC700CommandEngine() override;

    // Base reset; address, function codes, exception code, start and quantity 0; device info back to its
    // defaults.
    void Reset() override;

    // Function 3 reads aQuantity registers from aStart; function 65 tunnels aSendBuf (1 to 255 bytes).
    // False, with no frame assembled, for any other function or data that does not fit.
    bool SendMBusFncCmd(uint8_t aFNC, uint16_t aStart, uint16_t aQuantity, const QByteArray& aSendBuf = {});
    // Function 23 only: reads aReadQuantity registers from aReadStart and writes aSendBuf (at most 254
    // bytes; an odd length is padded with one 0 byte) from aWriteStart.
    bool SendMBusFncCmd(uint8_t aFNC, uint16_t aReadStart, uint16_t aReadQuantity, uint16_t aWriteStart,
        uint16_t aWriteQuantity, const QByteArray& aSendBuf);
    // Reads the gateway's tag registers; refused while a reply is being processed.
    bool SendCMDGetDevTag();
    // Wraps one HART frame into a function-65 request.
    bool SendHARTFrame(const QByteArray& aHARTFrame);
    // The unwrapped reply of the last function-23 or 65 request; false when there is none.
    bool GetReceivedHARTFrame(QByteArray& aRHARTFrmBuffer) const;
    static QString GetErrorMsgAtMBusErrorCode(uint8_t aMBusErrorCode);

    uint8_t GetModbusAddress() const;
    // Stores a changed address in the engine and in the attached settings.
    void SetModbusAddress(uint8_t Value);
    uint8_t GetModbusErrorCode() const { return FModbusErrorCode; }
    uint8_t GetSendedModbusFunctionCode() const { return FSendedModbusFunctionCode; }
    uint8_t GetReceivedModbusFunctionCode() const { return FReceivedModbusFunctionCode; }
    TDeviceInfo_TUC700* GetDeviceInfo() const { return FDeviceInfo.get(); }
    bool GetProcessingProgress() const { return FProcessingProgress; }
    // Not owned; held weakly, so a freed holder reads as none.
    TMyPNModbusSettings* GetPNModbusSettings() const { return FMyPNModbusSettings.Get(); }
    void SetPNModbusSettings(TMyPNModbusSettings* Value) { FMyPNModbusSettings.Reset(Value); }

protected:
    void LogProcessingResult() override;
    TCommandEngineFrameError CheckInboundFrame() override;
    // The CRC, low byte first.
    int AddFrameTrailer() override;
    TCommandEngineCommError ProcessReceivedData(const QByteArray& Data) override;

private:
    // Assembles address, function and Body's fields (Body as built by the Modbus codec) and reports the
    // frame; an empty Body refuses the request.
    bool BuildRequest(uint8_t Function, const std::optional<QByteArray>& Body);
    bool ProcessDeviceTag();
    bool ProcessReadWrite();
    bool ProcessHARTTunnel();

    uint16_t FCRC16_Polinom;
    uint16_t FCRC16_InitValue;
    uint8_t FModbusAddress = 0;
    uint8_t FSendedModbusFunctionCode = 0;
    uint8_t FReceivedModbusFunctionCode = 0;
    uint8_t FModbusErrorCode = 0;
    uint16_t FModbusStart = 0;
    uint16_t FModbusQuantity = 0;
    std::unique_ptr<TDeviceInfo_TUC700> FDeviceInfo;
    TWeakRef<TMyPNModbusSettings> FMyPNModbusSettings;
    QByteArray FReceivedHARTFrameBuffer;
    bool FProcessingProgress = false;
};
