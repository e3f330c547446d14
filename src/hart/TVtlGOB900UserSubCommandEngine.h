#pragma once
// The radar model's sub-command engine and storage: the inherited set, both access codes 0.

#include "hart/TBaseSubCommandEngine.h"
#include "hart/TBaseSubCommandEngineDataHoldersStorage.h"

class TGOB900USubCommandEngineDataHoldersStorage : public TBaseSubCommandEngineDataHoldersStorage {
public:
    using TBaseSubCommandEngineDataHoldersStorage::TBaseSubCommandEngineDataHoldersStorage;
};

class TVtlGOB900UserSubCommandEngine : public TBaseSubCommandEngine {
public:
    using TBaseSubCommandEngine::TBaseSubCommandEngine;

    TGOB900USubCommandEngineDataHoldersStorage* GetDataHolderStorage() const
    {
        return dynamic_cast<TGOB900USubCommandEngineDataHoldersStorage*>(GetDataHolderStorageB());
    }
};
