/*
 * Owns the identification holder and joins its Modified flag with the storage's own. The holder
 * exists only after AfterConstruction, so the flag methods allow for a null pointer.
 */
#include "hart/TBaseBSubCommandEngineDataHoldersStorage.h"

TBaseBSubCommandEngineDataHoldersStorage::TBaseBSubCommandEngineDataHoldersStorage(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TBaseBSubCommandEngineDataHoldersStorage::~TBaseBSubCommandEngineDataHoldersStorage()
{
    Destroying();
    // Freed here explicitly, after Destroying has been called.
    FreeObject(FDeviceIdentificationHolder);
}

void TBaseBSubCommandEngineDataHoldersStorage::AfterConstruction()
{
    TComponent::AfterConstruction();
    FDeviceIdentificationHolder = NewObject<TDeviceIdentificationHolderToSubCommandEngine>(this);
}

bool TBaseBSubCommandEngineDataHoldersStorage::GetModified() const
{
    return FModified || (FDeviceIdentificationHolder && FDeviceIdentificationHolder->GetModified());
}

void TBaseBSubCommandEngineDataHoldersStorage::SetModified(bool Value)
{
    FModified = Value;
    if (FDeviceIdentificationHolder)
        FDeviceIdentificationHolder->SetModified(Value);
}

void TBaseBSubCommandEngineDataHoldersStorage::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TBaseBSubCommandEngineDataHoldersStorage*>(Source);
    if (!source) {
        TComponent::Assign(Source);
        return;
    }
    // Takes the combined flag, so a change only in the source's holder also sets this storage's
    // own flag.
    FModified = source->GetModified();
    // Needs both storages to be fully constructed.
    FDeviceIdentificationHolder->Assign(source->FDeviceIdentificationHolder);
}
