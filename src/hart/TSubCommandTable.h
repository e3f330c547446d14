#pragma once
// The sub-command set as one table: per number the request fields, the minimum reply length, the reply
// store and whether the request records its index argument (LastRWIndex).

#include <QByteArray>

#include <cstdint>

class TBaseSubCommandEngine;
class TBaseSubCommandEngineDataHoldersStorage;

struct TSubCommandEntry {
    uint8_t Number;
    // Data bytes a reply needs before it is stored.
    int MinReply;
    // The request records its index argument as LastRWIndex.
    bool SetsIndex;
    // Whether the request can be built (sub-command 7 needs its row); null: always.
    bool (*CanBuildFn)(TBaseSubCommandEngineDataHoldersStorage& Storage, uint8_t aIndex);
    // Appends the request's data fields (between BeginFrame and EndFrame); null: no data.
    void (*Build)(TBaseSubCommandEngine& Engine, TBaseSubCommandEngineDataHoldersStorage& Storage, uint8_t aIndex);
    // Stores a reply's data into the holders (only with a storage attached); null: nothing to store.
    void (*Store)(
        TBaseSubCommandEngine& Engine, TBaseSubCommandEngineDataHoldersStorage& Storage, const QByteArray& Data);
    // An engine's own handler (a virtual answer); it decides acceptance and handles a missing storage.
    bool (*Handler)(TBaseSubCommandEngine& Engine, const QByteArray& Data);
    // A write whose reply is that of the read with this number (minimum, store, handler); 0: its own.
    uint8_t ReplyAs = 0;

    bool CanBuild(TBaseSubCommandEngine&, TBaseSubCommandEngineDataHoldersStorage& Storage, uint8_t aIndex) const
    {
        return !CanBuildFn || CanBuildFn(Storage, aIndex);
    }
};

// The entry of a number, or null for a number outside the set.
const TSubCommandEntry* FindSubCommandEntry(uint16_t Number);
// The entry whose reply handling a reply echoing Number gets (the read's for a write); null outside the set.
const TSubCommandEntry* FindSubCommandReplyEntry(uint16_t Number);
