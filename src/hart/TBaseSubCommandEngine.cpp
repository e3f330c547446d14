/*
 * Turns a sub-command number into an outgoing frame and a received frame into stored values, both
 * by looking up a table entry. The SubCommandExecute forms build requests: a few numbers take
 * their value straight from the caller, the others go through BuildRequest, whose entry reads the
 * data holders. ProcessReceivedData lets the base class judge a frame first and passes on to
 * HandleReply only what the base does not know. FLastRDRWIndex carries the index of the last
 * request whose entry asks for it.
 */
#include "hart/TBaseSubCommandEngine.h"

#include "hart/TBaseSubCommandEngineDataHoldersStorage.h"
#include "hart/TSubCommandTable.h"

TBaseSubCommandEngine::TBaseSubCommandEngine(TComponent* AOwner)
    : TBaseBSubCommandEngine(AOwner)
{
    // The qualified name states which version runs: during construction a descendant's override
    // would not be reached anyway.
    TBaseSubCommandEngine::ClearBuffers();
}

void TBaseSubCommandEngine::ClearBuffers()
{
    TBaseBSubCommandEngine::ClearBuffers();
    // The clear-calibration mask is not reset here and outlives a clearing of the buffers.
    FFactoryPSWEnter = 0;
    FFactoryPSWSave = 0;
}

TBaseSubCommandEngineDataHoldersStorage* TBaseSubCommandEngine::GetDataHolderStorage() const
{
    // A storage of another kind gives null here and so counts as no storage.
    return dynamic_cast<TBaseSubCommandEngineDataHoldersStorage*>(GetDataHolderStorageB());
}

bool TBaseSubCommandEngine::BuildRequest(const TSubCommandEntry& Entry, uint8_t aIndex)
{
    TBaseSubCommandEngineDataHoldersStorage* storage = GetDataHolderStorage();
    // The entry is asked before BeginFrame, so a refusal starts no new frame. Every entry needs a
    // CanBuild, while Build may be empty for a request without fields.
    if (!storage || !Entry.CanBuild(*this, *storage, aIndex))
        return false;
    BeginFrame(Entry.Number);
    if (Entry.Build)
        Entry.Build(*this, *storage, aIndex);
    EndFrame();
    return true;
}

bool TBaseSubCommandEngine::SubCommandExecute(uint16_t aSubCommandNum, uint8_t aIndex)
{
    if (!GetDataHolderStorage())
        return false;
    // Reset before the lookup, so that an unknown or refused number does not leave the index of an
    // earlier request behind.
    FLastRDRWIndex = -1;
    const TSubCommandEntry* entry = FindSubCommandEntry(aSubCommandNum);
    if (!entry || !BuildRequest(*entry, aIndex))
        return false;
    if (entry->SetsIndex)
        FLastRDRWIndex = aIndex;
    return true;
}

bool TBaseSubCommandEngine::SubCommandExecute(uint16_t aSubCommandNum, uint8_t aIndex, uint16_t aParamB)
{
    if (!GetDataHolderStorage())
        return false;
    FLastRDRWIndex = -1;
    switch (aSubCommandNum) {
    case 51:
        BeginFrame(51);
        PutByte(aIndex);
        PutWord(aParamB);
        EndFrame();
        return true;
    case 72:
        // The mask is kept as well as sent, so GetClearCalibrationMask answers with the last one
        // requested.
        FClearCalibrationMask = aParamB;
        BeginFrame(72);
        PutByte(aIndex);
        PutWord(aParamB);
        EndFrame();
        return true;
    default:
        return SubCommandExecute(aSubCommandNum, aIndex);
    }
}

bool TBaseSubCommandEngine::SubCommandExecute(uint16_t aSubCommandNum, uint8_t aIndex, float aParamB)
{
    if (!GetDataHolderStorage())
        return false;
    FLastRDRWIndex = -1;
    // These three requests carry only the value; aIndex is not used for them.
    if (aSubCommandNum == 52 || aSubCommandNum == 53 || aSubCommandNum == 56)
        return BuildSingleRequest(static_cast<uint8_t>(aSubCommandNum), aParamB);
    return SubCommandExecute(aSubCommandNum, aIndex);
}

bool TBaseSubCommandEngine::BuildSingleRequest(uint8_t aSubCommandNum, float Value)
{
    BeginFrame(aSubCommandNum);
    PutSingle(Value);
    EndFrame();
    return true;
}

TSubCommError TBaseSubCommandEngine::ProcessReceivedData(const QByteArray& aBuffer)
{
    FLastCommError = TBaseBSubCommandEngine::ProcessReceivedData(aBuffer);
    // Other results of the base class stand as they are, and a reply that HandleReply refuses
    // stays an unknown command.
    if (FLastCommError == TSubCommError::SCmErr_UNKOWNCMD && HandleReply())
        FLastCommError = TSubCommError::SCmErr_OK;
    return FLastCommError;
}

bool TBaseSubCommandEngine::HandleReply()
{
    const TSubCommandEntry* entry = FindSubCommandReplyEntry(FCmdReceived);
    if (!entry || FInboundIndex < entry->MinReply)
        return false;
    const QByteArray data = GetInboundFrame();
    TBaseSubCommandEngineDataHoldersStorage* storage = GetDataHolderStorage();
    // A handler takes precedence: an entry that has one never gets its Store called. Without a
    // storage the reply is still accepted and reported as a change.
    if (entry->Handler) {
        if (!entry->Handler(*this, data))
            return false;
    } else if (storage && entry->Store) {
        entry->Store(*this, *storage, data);
    }
    DoChanged();
    return true;
}

bool TBaseSubCommandEngine::ProcessSubCmd003Answer()
{
    return true;
}

bool TBaseSubCommandEngine::ProcessErrorCountersAnswer()
{
    const QByteArray data = GetInboundFrame();
    TBaseSubCommandEngineDataHoldersStorage* storage = GetDataHolderStorage();
    constexpr int shortReply = 2 * TErrorCountersHolderToSubCommandEngine::ShortReplyCounters;
    // Checked before the storage, so a reply that is too short is refused even when nothing would
    // be stored.
    if (data.size() < shortReply)
        return false;
    if (!storage)
        return true;
    TErrorCountersHolderToSubCommandEngine* counters = storage->GetDeviceErrorCounters();
    // A length between the two forms is read as the short one, and the remaining counters keep
    // their values.
    const int carried = data.size() >= 2 * TErrorCountersHolderToSubCommandEngine::AllCounters
        ? TErrorCountersHolderToSubCommandEngine::AllCounters
        : TErrorCountersHolderToSubCommandEngine::ShortReplyCounters;
    counters->BeginUpdate();
    // Each counter takes two bytes, so counter 3 is read at offset 6; the TErrorCounterIndex
    // values must follow the order of the reply.
    for (int i = 0; i < carried; ++i)
        counters->SetCounter(static_cast<TErrorCounterIndex>(i), GetWord(data, 2 * i));
    counters->EndUpdate();
    return true;
}
