#pragma once
// Device objects and a network for tests that reach a device's windows: the windows are plain objects,
// the device records what the network asks of it, and its engine can be given batches of the test's own
// (identification, recording) beside the generic engine's.

#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"

#include <QObject>
#include <QStringList>

#include <functional>

// The batches a test may give an engine in place of its own identification and recording batches.
struct EngineScripts {
    using TBatchScript = std::function<void(THART_Generic&)>;
    virtual ~EngineScripts() = default;
    TBatchScript IdentScript;
    TBatchScript RecordingScript;
    int RecordedMode = -1;
    int RecordedOptions = -1;
};

// An engine of class Base (the generic or the maker's engine) whose identification and recording batches
// follow the scripts when they are set.
template <class Base> class ScriptedEngineOf : public Base, public EngineScripts {
public:
    using Base::Base;

    void PrepareIdentBatch() override
    {
        if (!IdentScript)
            return Base::PrepareIdentBatch();
        this->ClearBatchList();
        IdentScript(*this);
    }
    void PrepareRecordingCMDBatch(int32_t aRecordingMode, int32_t aRecordingOptions) override
    {
        this->ClearBatchList();
        if (RecordingScript)
            RecordingScript(*this);
        RecordedMode = aRecordingMode;
        RecordedOptions = aRecordingOptions;
    }
};

// A device object whose windows are plain objects; it records what the network asks of it.
class FakeWindowsDevice : public THARTDeviceObject {
public:
    using THARTDeviceObject::THARTDeviceObject;
    ~FakeWindowsDevice() override
    {
        delete FMeas;
        delete FTrend;
    }

    void ShowDevProgWin() override
    {
        Calls << "ShowDevProgWin";
        QObject window;
        FProg = &window;
        CallEvent(OnPrgWinShow, this, FMyNodeID, FMyDevID);
        CallEvent(OnWhileModal);
        CallEvent(OnPrgWinClosed, this, FMyNodeID, FMyDevID);
        FProg = nullptr;
    }
    QObject* DeviceProgWin() const override { return FProg; }
    QObject* DeviceMeasWin() const override { return FMeas; }
    QObject* DeviceTrendWin() const override { return FTrend; }
    QObject* ShowDevMeasWin(int Left, int Top, int Width, int Height) override
    {
        Calls << QStringLiteral("ShowDevMeasWin %1 %2 %3 %4").arg(Left).arg(Top).arg(Width).arg(Height);
        if (!FMeas)
            FMeas = new QObject;
        return FMeas;
    }
    void CloseDevMeasWin() override
    {
        Calls << "CloseDevMeasWin";
        delete FMeas;
        FMeas = nullptr;
    }
    QObject* ShowDevTrendWin() override
    {
        Calls << "ShowDevTrendWin";
        if (!FTrend)
            FTrend = new QObject;
        TrendVisible = true;
        CallEvent(OnTrendWinShow, this, FMyNodeID, FMyDevID);
        return FTrend;
    }
    bool CloseDevTrendWin(bool Free) override
    {
        Calls << QStringLiteral("CloseDevTrendWin %1").arg(Free);
        if (!FTrend)
            return false;
        TrendVisible = false;
        if (Free) {
            delete FTrend;
            FTrend = nullptr;
        }
        return true;
    }
    bool IsTrendWinVisible() const override { return TrendVisible; }
    bool TrendWinHoldsData() const override { return TrendData; }
    TTrendWinCloseSettings TrendWinCloseSettings() const override { return CloseSettings; }
    QString TrendWinConnectionText() const override { return QStringLiteral("Trend %1").arg(FMyDevID); }
    void SetTrendWinCloseQwery(TTrendWindowCloseQweryEvent Handler) override { CloseQwery = std::move(Handler); }
    void ShowDevUserCalWin() override
    {
        Calls << "ShowDevUserCalWin";
        CallEvent(OnCalWinShow, this, FMyNodeID, FMyDevID);
        CallEvent(OnCalWinClosed, this, FMyNodeID, FMyDevID);
    }
    bool IsDeviceSupportedEchoMapWindow() const override { return true; }
    bool IsDeviceHasRecordingMode() const override { return RecordingMode; }
    void UpdateDevMeasWinFields() override { ++MeasUpdates; }
    int ShowDeviceFactoryCalWinModal() override { return 7; }

    QStringList Calls;
    bool TrendVisible = false;
    bool TrendData = false;
    TTrendWinCloseSettings CloseSettings = TTrendWinCloseSettings::twcs_WinCloseHide;
    TTrendWindowCloseQweryEvent CloseQwery;
    std::function<void()> OnWhileModal;
    bool RecordingMode = false;
    // Polled replies pushed into the device object.
    int MeasUpdates = 0;
    EngineScripts& Engine() const { return *dynamic_cast<EngineScripts*>(DeviceHARTEngine()); }

protected:
    // The generic engine, or the maker's engine when the network asks for it.
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override;

private:
    QObject* FProg = nullptr;
    QObject* FMeas = nullptr;
    QObject* FTrend = nullptr;
};

class FakeWindowsNetwork : public TBaseHARTNetwork {
public:
    using TBaseHARTNetwork::TBaseHARTNetwork;
    // The devices found from now on get the maker's engine.
    bool MakerEngines = false;

protected:
    THARTDeviceObject* CreateDeviceObject(const TDevice&, int Handle) override
    {
        return NewObject<FakeWindowsDevice>(this, Handle, MyID());
    }
};

inline THART_Generic* FakeWindowsDevice::CreateDeviceHARTEngine(TComponent* AOwner)
{
    const auto* network = dynamic_cast<const FakeWindowsNetwork*>(AOwner);
    if (network && network->MakerEngines)
        return NewObject<ScriptedEngineOf<THART_VtlGeneric>>(AOwner);
    return NewObject<ScriptedEngineOf<THART_Generic>>(AOwner);
}
