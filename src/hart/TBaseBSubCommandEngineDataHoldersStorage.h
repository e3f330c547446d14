#pragma once
// The data holders a sub-command engine reads requests from and stores replies into; this base keeps the
// identification holder only. TBaseSubCommandEngineDataHoldersStorage adds the rest.
//
// Construction: NewObject<TStorage>(owner) (holders are made in AfterConstruction, through the virtual
// factory of the error counters).

#include "hart/TDeviceIdentificationHolderToSubCommandEngine.h"
#include "platform/TComponent.h"

class TBaseBSubCommandEngineDataHoldersStorage : public TComponent {
public:
    explicit TBaseBSubCommandEngineDataHoldersStorage(TComponent* AOwner);
    ~TBaseBSubCommandEngineDataHoldersStorage() override;

    void AfterConstruction() override;

    TDeviceIdentificationHolderToSubCommandEngine* GetDeviceIdentification() const
    {
        return FDeviceIdentificationHolder;
    }

    // The storage's own flag or that of any settings holder.
    virtual bool GetModified() const;
    // The storage's flag and every settings holder's.
    virtual void SetModified(bool Value);

    // From another storage: the Modified flag and the identification holder.
    void Assign(TPersistent* Source) override;

protected:
    bool FModified = false;
    TDeviceIdentificationHolderToSubCommandEngine* FDeviceIdentificationHolder = nullptr;
};
