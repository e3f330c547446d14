#pragma once
// Frame machinery of the sub-command protocol inside HART command 200: builds a request frame, checks and
// stores a reply, keeps the result of the last exchange and writes "SUB_CMD" trace lines to an optional
// log. The engine sends nothing itself: its owner (a model engine) takes OutgoingFrame as the data of a
// command-200 request and hands the data field of the reply to ExecuteProcessData.
//
// The sub-command set (which requests exist, what their replies store) is TBaseSubCommandEngine's; the
// three SubCommandExecute forms are abstract here.
//
// References: the data holder storage is watched through a free notification (a freed storage reads as
// null); the log sink is not owned and must outlive the engine or be cleared first.

#include "hart/SubCommandFrame.h"
#include "hart/SubCommandTypes.h"
#include "platform/LogSink.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include <QByteArray>

#include <cstdint>

class TBaseBSubCommandEngineDataHoldersStorage;

class TBaseBSubCommandEngine : public TComponent {
public:
    // Size of the frame buffers: the largest command-200 data field and two spare bytes.
    static constexpr int FrameBufferSize = 257;

    explicit TBaseBSubCommandEngine(TComponent* AOwner);
    ~TBaseBSubCommandEngine() override;

    // ---- Frame operations ----
    virtual uint16_t CalcCRC16Byte(uint8_t Byte, uint16_t Crc, uint16_t Polynomial);
    uint16_t CalcCRC16(const QByteArray& Buffer, int Start, int Count);
    // Appends the CRC of the bytes so far, low byte first.
    virtual void AppendCRC();
    // Empties both frames, sets the indexes and LastRWIndex to their start values and both words to 0.
    virtual void ClearBuffers();
    // Starts a request: not complete, frame error none, buffer zeroed, then number and a 0 length byte.
    virtual void BeginFrame(uint8_t SubCmd);
    // Ends a request: the length byte, TransmittedCmd, the CRC, complete; then the trace line and
    // OnOutgoingFrameAssembledComplete.
    virtual void EndFrame();

    // Little-endian writers at the end of the request; each returns the new index. A write that would not
    // fit in the buffer is dropped (no request of the set comes near the limit).
    int PutByte(uint8_t Value);
    int PutWord(uint16_t Value);
    // The value modulo 2^24.
    int Put24Bit(uint32_t Value);
    int PutDWord(uint32_t Value);
    int PutSingle(float Value);
    // Length characters, padded with blanks or cut; each character as the low 8 bits of its code.
    int PutPlainText(const QString& Text, int Length);
    // Length characters, padded or cut, packed into 3 * Length / 4 bytes.
    int PutPackedText(const QString& Text, int Length);
    // Day, month, year - 1900; 0, 0, 0 for a date that cannot be decoded.
    int PutDate(TDateTime Value);

    // Little-endian readers of received bytes (from Offset; bytes missing read as 0).
    static uint16_t GetWord(const QByteArray& Raw, int Offset = 0);
    static uint32_t Get24Bit(const QByteArray& Raw, int Offset = 0);
    static float GetSingle(const QByteArray& Raw, int Offset = 0);
    static TSubCommandErrStatus GetErrStat(const QByteArray& Raw, int Offset = 0);

    // False while no request is complete; otherwise the request's bytes and their number.
    bool GetOutgoingFrame(QByteArray& aBuffer, uint8_t& aCount) const;
    // The bytes of the assembled request (OutgoingFrameActualSize of them).
    QByteArray GetOutgoingFrame() const { return FOutgoingFrame.left(GetOutgoingFrameActualSize()); }
    uint8_t GetOutgoingFrameActualSize() const { return static_cast<uint8_t>(FOutgoingIndex & 0xFF); }
    bool GetOutgoingFrameAssembledComplete() const { return FFrameAssmebledComplete; }

    // ---- Replies ----
    // Checks and processes one reply (the data field of a command-200 reply). True when the result is
    // SCmErr_OK; the holders then hold the reply's values. A reply longer than 255 bytes is cut to 255.
    bool ExecuteProcessData(const QByteArray& aBuffer);
    bool ExecuteProcessData(const uint8_t* aBuffer, int32_t aCount);
    virtual TSubCommandFrameError CheckReceivedFrame();
    virtual TSubCommError ProcessReceivedData(const QByteArray& aBuffer);

    // The received reply: after a good check only its data bytes.
    QByteArray GetInboundFrame() const { return FInboundFrame.left(FInboundIndex); }
    int GetInboundIndex() const { return FInboundIndex; }

    virtual bool SubCommandExecute(uint16_t aSubCommandNum, uint8_t aIndex) = 0;
    virtual bool SubCommandExecute(uint16_t aSubCommandNum, uint8_t aIndex, uint16_t aParamB) = 0;
    virtual bool SubCommandExecute(uint16_t aSubCommandNum, uint8_t aIndex, float aParamB) = 0;

    // ---- State ----
    TSubCommandErrStatus GetErrorAndStatus() const { return FErrStat; }
    int32_t GetLastRWIndex() const { return FLastRDRWIndex; }
    uint8_t GetTransmittedCmd() const { return FCmdTransmitted; }
    uint8_t GetReceivedCmd() const { return FCmdReceived; }
    uint8_t GetByteCountReceived() const { return FByteCountReceived; }
    TSubCommandFrameError GetLastFrameError() const { return FLastFrameError; }
    TSubCommError GetLastCommError() const { return FLastCommError; }
    uint16_t GetLastReceivedCRC() const { return FLastReceivedCRC; }
    uint16_t GetLastCalcCRC() const { return FLastCalcCRC; }

    TBaseBSubCommandEngineDataHoldersStorage* GetDataHolderStorageB() const { return FDataHolderStorage; }
    void SetDataHolderStorage(TBaseBSubCommandEngineDataHoldersStorage* Value);
    ILogSink* GetLogForm() const { return FLogForm; }
    void SetLogForm(ILogSink* Value) { FLogForm = Value; }

    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    const TSubCommandEngineFrameAssembledCompletEvent& GetOnOutgoingFrameAssembledComplete() const
    {
        return FOnOutFrameAssembled;
    }
    void SetOnOutgoingFrameAssembledComplete(TSubCommandEngineFrameAssembledCompletEvent Value)
    {
        FOnOutFrameAssembled = std::move(Value);
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Writes one trace line when a log is attached.
    void AddLog(const QString& ClassWord, const QString& Text, TLogClassType Type);
    void DoOutFrameAssembled();
    void StoreReceivedFrame(const QByteArray& aBuffer);
    void LogProcessResult();
    void DoChanged();

    bool FLowByteFirst = true;
    QByteArray FOutgoingFrame;
    int FOutgoingIndex = 0;
    QByteArray FInboundFrame;
    int FInboundIndex = 0;
    uint8_t FCmdTransmitted = 0;
    uint8_t FCmdReceived = 0;
    uint8_t FByteCountReceived = 0;
    uint16_t FCRC16_Polinom = SubCommandCRC16Polynomial;
    uint16_t FCRC16_InitValue = SubCommandCRC16InitValue;
    bool FFrameAssmebledComplete = false;
    TSubCommandFrameError FLastFrameError = TSubCommandFrameError::scfErr_None;
    TSubCommError FLastCommError = TSubCommError::SCmErr_OK;
    uint16_t FLastReceivedCRC = 0;
    uint16_t FLastCalcCRC = 0;
    TSubCommandErrStatus FErrStat;
    int32_t FLastRDRWIndex = -1;

private:
    int PutBytes(const QByteArray& Bytes);

    ILogSink* FLogForm = nullptr;
    TBaseBSubCommandEngineDataHoldersStorage* FDataHolderStorage = nullptr;
    TNotifyEvent FOnChanged;
    TSubCommandEngineFrameAssembledCompletEvent FOnOutFrameAssembled;
};
