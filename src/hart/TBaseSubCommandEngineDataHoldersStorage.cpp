/*
 * Creates, frees and copies the data holders that the sub-command engine reads from and stores to,
 * and joins their modified flags into one. AfterConstruction makes the holders, so the storage is
 * complete only once it has run. ForEachSettingsHolder gives GetModified and SetModified the same
 * list of holders to work on, whereas Assign names each holder itself.
 */
#include "hart/TBaseSubCommandEngineDataHoldersStorage.h"

TBaseSubCommandEngineDataHoldersStorage::~TBaseSubCommandEngineDataHoldersStorage()
{
    // Called while all the holders still exist, before the first one is freed.
    Destroying();
    FreeObject(FDeviceCalibrationUserInfoHolder);
    FreeObject(FDeviceCalibrationDataHolder);
    FreeObject(FDeviceFactoryDefaultSettingsHolder);
    FreeObject(FDeviceParametersNHolder);
    FreeObject(FDeviceTestSettingsHolder);
    FreeObject(FDeviceSensorInfoHolder);
    FreeObject(FDeviceErrorCountersHolder);
}

void TBaseSubCommandEngineDataHoldersStorage::AfterConstruction()
{
    // The base class goes first. Until the lines below have run the holders made here do not
    // exist, so Assign must not be called earlier on either storage.
    TBaseBSubCommandEngineDataHoldersStorage::AfterConstruction();
    FDeviceCalibrationUserInfoHolder = NewObject<TCalibrationUserDataHolderToSubCommandEngine>(this);
    FDeviceCalibrationDataHolder = NewObject<TCalibrationDataHolderToSubCommandEngine>(this);
    FDeviceFactoryDefaultSettingsHolder = NewObject<TFactoryDefaultSettingsHolderToSubCommandEngine>(this);
    FDeviceParametersNHolder = NewObject<TParameterNHolderToSubCommandEngine>(this);
    FDeviceTestSettingsHolder = NewObject<TTestSettingsHolderToSubCommandEngine>(this);
    FDeviceSensorInfoHolder = NewObject<TDeviceSensorInfoHolderToSubCommandEngine>(this);
    FDeviceErrorCountersHolder = CreateErrorCountersHolder();
}

TErrorCountersHolderToSubCommandEngine* TBaseSubCommandEngineDataHoldersStorage::CreateErrorCountersHolder()
{
    return NewObject<TErrorCountersHolderToSubCommandEngine>(this);
}

template <class Visit> void TBaseSubCommandEngineDataHoldersStorage::ForEachSettingsHolder(Visit&& visit) const
{
    // A new settings holder has to be entered here as well as in the destructor, AfterConstruction
    // and Assign, or its changes go unseen by GetModified. FDeviceParametersNHolder is not in this
    // list, so its state does not count.
    TBasePropertyHolderToSubCommandEngine* holders[] = { FDeviceIdentificationHolder, FDeviceCalibrationUserInfoHolder,
        FDeviceCalibrationDataHolder, FDeviceFactoryDefaultSettingsHolder, FDeviceTestSettingsHolder,
        FDeviceSensorInfoHolder, FDeviceErrorCountersHolder };
    for (TBasePropertyHolderToSubCommandEngine* holder : holders)
        if (holder)
            visit(holder);
}

bool TBaseSubCommandEngineDataHoldersStorage::GetModified() const
{
    bool modified = FModified;
    ForEachSettingsHolder(
        [&](TBasePropertyHolderToSubCommandEngine* holder) { modified = holder->GetModified() || modified; });
    return modified;
}

void TBaseSubCommandEngineDataHoldersStorage::SetModified(bool Value)
{
    FModified = Value;
    // The value goes to the storage's own flag and to each listed holder, so true marks them all
    // as modified, not just the storage.
    ForEachSettingsHolder([Value](TBasePropertyHolderToSubCommandEngine* holder) { holder->SetModified(Value); });
}

void TBaseSubCommandEngineDataHoldersStorage::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TBaseSubCommandEngineDataHoldersStorage*>(Source);
    if (!source) {
        // A source of another kind is left to the base class, and none of the holders below is
        // touched.
        TBaseBSubCommandEngineDataHoldersStorage::Assign(Source);
        return;
    }
    // Contents are copied holder by holder, so each storage keeps its own objects. FModified is
    // not copied here.
    FDeviceIdentificationHolder->Assign(source->FDeviceIdentificationHolder);
    FDeviceCalibrationUserInfoHolder->Assign(source->FDeviceCalibrationUserInfoHolder);
    FDeviceCalibrationDataHolder->Assign(source->FDeviceCalibrationDataHolder);
    FDeviceFactoryDefaultSettingsHolder->Assign(source->FDeviceFactoryDefaultSettingsHolder);
    FDeviceParametersNHolder->Assign(source->FDeviceParametersNHolder);
    FDeviceTestSettingsHolder->Assign(source->FDeviceTestSettingsHolder);
    FDeviceSensorInfoHolder->Assign(source->FDeviceSensorInfoHolder);
    FDeviceErrorCountersHolder->Assign(source->FDeviceErrorCountersHolder);
}
