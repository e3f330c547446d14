#pragma once
// One device on a network's polling list: why it is polled, its handle, its removal mark, its
// consecutive-error counter and error state, and one record per command of its measurement batch met in
// the current cycle.

#include "hart/HARTNetworkTypes.h"
#include "platform/TObject.h"

#include <cstdint>
#include <memory>
#include <vector>

// One command of a polled device; a new record is in state pcmd_NotDef.
class TPollingCMDItem : public TPersistent {
public:
    explicit TPollingCMDItem(uint8_t Cmd = 0, TPollingCMDStates State = TPollingCMDStates::pcmd_NotDef)
        : FCMDIDNum(Cmd)
        , FCMDState(State)
    {
    }
    uint8_t GetCmd_ID() const { return FCMDIDNum; }
    void SetCmd_ID(uint8_t Value) { FCMDIDNum = Value; }
    TPollingCMDStates GetCmd_State() const { return FCMDState; }
    void SetCmd_State(TPollingCMDStates Value) { FCMDState = Value; }

private:
    uint8_t FCMDIDNum;
    TPollingCMDStates FCMDState;
};

class TPollingListItem : public TPersistent {
public:
    // The counter stops here (the largest Integer less one).
    static constexpr int32_t MaxErrorDB = 2147483646;

    TPollingListItem() = default;

    TPollingItemType GetItemType() const { return fItemType; }
    void SetItemType(TPollingItemType Value) { fItemType = Value; }
    // The device's handle (its index in the network's device list).
    uint8_t GetDev_Index() const { return fDev_index; }
    void SetDev_Index(uint8_t Value) { fDev_index = Value; }
    // Marked for removal at the next turn of the polling cycle.
    bool GetItem_Del() const { return fItem_del; }
    void SetItem_Del(bool Value) { fItem_del = Value; }
    int32_t GetError_DBNum() const { return fErr_db; }
    void SetError_DBNum(int32_t Value) { fErr_db = Value; }
    bool GetErrorStateTriggered() const { return fErr_ModOn; }
    uint8_t GetDev_CMD_dbNUM() const { return FCmdDbNum; }
    // A different count drops the command records; the same count does nothing.
    void SetDev_CMD_dbNUM(uint8_t Value);

    // One more consecutive error (up to MaxErrorDB); a counter above 0 puts the entry in error state.
    void IncErrorDB();
    // One error less while the counter is above 0; the error state stays.
    void DecErrorDB();
    // Counter 0 and error state off.
    void ClearErrorDB();
    // Error state off; the counter stays.
    void ClearErrorStateOk() { fErr_ModOn = false; }
    void DelAllCmdListItem() { FCmdList.clear(); }

    // Each sets the state of the record of that command number; a missing record is added while the list
    // holds fewer records than Dev_CMD_dbNUM, otherwise nothing happens.
    void SetQweryParancs(uint8_t Cmd) { SetParancsState(Cmd, TPollingCMDStates::pcmd_Qwery); }
    void SetOkParancsAnswered(uint8_t Cmd) { SetParancsState(Cmd, TPollingCMDStates::pcmd_Answered); }
    void SetErrorParancsNotAnswered(uint8_t Cmd) { SetParancsState(Cmd, TPollingCMDStates::pcmd_NoAnswered); }
    void SetOkParancsAnsweredButError(uint8_t Cmd) { SetParancsState(Cmd, TPollingCMDStates::pcmd_AnsweredButError); }
    // Every record answered (true without records) / at least one answered (false without records).
    bool IsAllParancsAnswered() const;
    bool IsAnyParancsAnswered() const;

    int CmdCount() const { return static_cast<int>(FCmdList.size()); }
    // The record at Index, or null.
    const TPollingCMDItem* CmdItem(int Index) const;

private:
    void SetParancsState(uint8_t Cmd, TPollingCMDStates State);

    TPollingItemType fItemType = TPollingItemType::pit_No_Visual_Item;
    uint8_t fDev_index = 0;
    bool fItem_del = false;
    int32_t fErr_db = 0;
    bool fErr_ModOn = false;
    uint8_t FCmdDbNum = 0;
    std::vector<std::unique_ptr<TPollingCMDItem>> FCmdList;
};
