#pragma once
// All data holders of the sub-command set: identification, calibration user data, calibration data with
// its points table, factory defaults, parameter words, test settings, sensor information and error
// counters. The storage owns them; Modified covers the settings holders, not the parameter words.

#include "hart/TBaseBSubCommandEngineDataHoldersStorage.h"
#include "hart/TCalibrationDataHolderToSubCommandEngine.h"
#include "hart/TCalibrationUserDataHolderToSubCommandEngine.h"
#include "hart/TDeviceSensorInfoHolderToSubCommandEngine.h"
#include "hart/TErrorCountersHolderToSubCommandEngine.h"
#include "hart/TFactoryDefaultSettingsHolderToSubCommandEngine.h"
#include "hart/TParameterNHolderToSubCommandEngine.h"
#include "hart/TTestSettingsHolderToSubCommandEngine.h"

class TBaseSubCommandEngineDataHoldersStorage : public TBaseBSubCommandEngineDataHoldersStorage {
public:
    using TBaseBSubCommandEngineDataHoldersStorage::TBaseBSubCommandEngineDataHoldersStorage;
    ~TBaseSubCommandEngineDataHoldersStorage() override;

    void AfterConstruction() override;

    TCalibrationUserDataHolderToSubCommandEngine* GetDeviceCalibrationUserInfo() const
    {
        return FDeviceCalibrationUserInfoHolder;
    }
    TCalibrationDataHolderToSubCommandEngine* GetDeviceCalibrationData() const { return FDeviceCalibrationDataHolder; }
    TFactoryDefaultSettingsHolderToSubCommandEngine* GetDeviceFactoryDefaultSettings() const
    {
        return FDeviceFactoryDefaultSettingsHolder;
    }
    TParameterNHolderToSubCommandEngine* GetDeviceParameters() const { return FDeviceParametersNHolder; }
    TTestSettingsHolderToSubCommandEngine* GetDeviceTestSettings() const { return FDeviceTestSettingsHolder; }
    TDeviceSensorInfoHolderToSubCommandEngine* GetDeviceSensorInfo() const { return FDeviceSensorInfoHolder; }
    TErrorCountersHolderToSubCommandEngine* GetDeviceErrorCounters() const { return FDeviceErrorCountersHolder; }

    bool GetModified() const override;
    void SetModified(bool Value) override;

    // From another storage of this kind: every holder from its counterpart (parameter words included);
    // from the base kind as the base does.
    void Assign(TPersistent* Source) override;

protected:
    virtual TErrorCountersHolderToSubCommandEngine* CreateErrorCountersHolder();

private:
    // The settings holders Modified covers (identification included).
    template <class Visit> void ForEachSettingsHolder(Visit&& visit) const;

    TCalibrationUserDataHolderToSubCommandEngine* FDeviceCalibrationUserInfoHolder = nullptr;
    TCalibrationDataHolderToSubCommandEngine* FDeviceCalibrationDataHolder = nullptr;
    TFactoryDefaultSettingsHolderToSubCommandEngine* FDeviceFactoryDefaultSettingsHolder = nullptr;
    TParameterNHolderToSubCommandEngine* FDeviceParametersNHolder = nullptr;
    TTestSettingsHolderToSubCommandEngine* FDeviceTestSettingsHolder = nullptr;
    TDeviceSensorInfoHolderToSubCommandEngine* FDeviceSensorInfoHolder = nullptr;
    TErrorCountersHolderToSubCommandEngine* FDeviceErrorCountersHolder = nullptr;
};
