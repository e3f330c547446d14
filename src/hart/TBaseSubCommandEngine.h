#pragma once
// The sub-command set 0 to 58 and 72 on top of the frame machinery: one table gives, per number, the
// request fields (from the arguments and the data holders), the minimum reply and the reply handler.
//
// How a model engine drives it: attach a TBaseSubCommandEngineDataHoldersStorage, call the word form of
// SubCommandExecute; when it answers true, send OutgoingFrame as the data of a long-frame command 200; hand
// the data field of an accepted command-200 reply to ExecuteProcessData. Without a storage no request is
// built, and replies are accepted but stored nowhere.

#include "hart/TBaseBSubCommandEngine.h"

class TBaseSubCommandEngineDataHoldersStorage;
struct TSubCommandEntry;

class TBaseSubCommandEngine : public TBaseBSubCommandEngine {
public:
    explicit TBaseSubCommandEngine(TComponent* AOwner);

    // Also clears both access codes.
    void ClearBuffers() override;

    // Builds the request of aSubCommandNum from aIndex and the holders. False without a storage, for an
    // unknown number, or for sub-command 7 when the points table has no row aIndex.
    bool SubCommandExecute(uint16_t aSubCommandNum, uint8_t aIndex) override;
    // Sub-command 51 with frequency select aIndex and delay aParamB; 72 with index aIndex and mask aParamB
    // (kept in ClearCalibrationMask); any other number as the first form.
    bool SubCommandExecute(uint16_t aSubCommandNum, uint8_t aIndex, uint16_t aParamB) override;
    // Sub-commands 52, 53 and 56 with aParamB as their value; any other number as the first form.
    bool SubCommandExecute(uint16_t aSubCommandNum, uint8_t aIndex, float aParamB) override;

    TSubCommError ProcessReceivedData(const QByteArray& aBuffer) override;

    TBaseSubCommandEngineDataHoldersStorage* GetDataHolderStorage() const;

    // Bits 0, 1 and 2 of the last reply's Status.
    bool IsCalibrationModeOn() const { return (FErrStat.Status & 0x01) != 0; }
    bool IsLoopCurrentPWMForcedModeOn() const { return (FErrStat.Status & 0x02) != 0; }
    bool IsCalibrationCleared() const { return (FErrStat.Status & 0x04) != 0; }
    virtual bool IsCalibratedOk() { return false; }

    uint32_t GetFactoryEnterPassword() const { return FFactoryPSWEnter; }
    void SetFactoryEnterPassword(uint32_t Value) { FFactoryPSWEnter = Value; }
    uint32_t GetFactorySavePassword() const { return FFactoryPSWSave; }
    void SetFactorySavePassword(uint32_t Value) { FFactoryPSWSave = Value; }
    uint16_t GetClearCalibrationMask() const { return FClearCalibrationMask; }
    void SetClearCalibrationMask(uint16_t Value) { FClearCalibrationMask = Value; }

    // The reply handlers the table calls (data at the start of the inbound frame); each answers whether it
    // took the reply.
    virtual bool ProcessSubCmd003Answer();
    virtual bool ProcessErrorCountersAnswer();
    virtual bool ProcessSubCmd058Answer() { return false; }

protected:
    // The request of one table entry; false when its builder refused.
    bool BuildRequest(const TSubCommandEntry& Entry, uint8_t aIndex);
    // Single-valued requests with their value given by the caller (52, 53, 56).
    bool BuildSingleRequest(uint8_t aSubCommandNum, float Value);
    // Runs the handler of the echoed number when the reply carries its minimum.
    bool HandleReply();

    uint32_t FFactoryPSWEnter = 0;
    uint32_t FFactoryPSWSave = 0;
    uint16_t FClearCalibrationMask = 0;
};
