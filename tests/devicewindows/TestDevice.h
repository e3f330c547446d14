/*
 * Wraps a device base class so that a test decides, through one setup struct, which windows the
 * device makes, what it reports about itself and how its modal windows behave. The protected
 * factory overrides look their kind up in the setup's set and return either a fake or null. The
 * fakes get the same journal the device's own overrides append to, so one list holds the calls in
 * the order they came. The setup stays in a public member and is read at each call, so a test can
 * change it after construction.
 */
#pragma once
// A device class as a model package would derive it: its window factories make the fake windows a test
// asks for, its parameter list and window families are chosen by the test, and what the device object
// calls of its own virtual operations is recorded in the journal.

#include "FakeDeviceWindows.h"

#include "devicewindows/TDev_HartGeneric.h"

#include <QSet>

#include <optional>

enum class TFakeKind { Prog, Meas, Trend, Cal, Status, Markers, EchoMap, FactoryCal };

// Copying a setup copies the shared pointer, not the list behind it: a test that keeps its own
// copy reads the journal the device writes to. Two setups built separately have separate journals.
struct TTestDeviceSetup {
    TJournal Journal = std::make_shared<QStringList>();
    // The window kinds the factories make; the others give none.
    QSet<TFakeKind> Windows;
    // Overrides the class's parameter-list resource name when set.
    std::optional<QString> ResourceName;
    // Independent of Windows: a device can claim a markers window here while its factory gives
    // none, and the reverse.
    bool HasMarkers = false;
    bool HasEchoMap = false;
    bool HasFactoryCal = false;
    bool CalibrateExists = false;
    // Scripts of the modal windows.
    std::function<void(FakeProgWindow&)> ProgRun;
    std::function<void(FakeCalWindow&)> CalRun;
    // Copied into the fake when the factory makes it, so a later change reaches only windows made
    // after it.
    TModalResult FactoryCalResult = TModalResult::mrNone;
};

template <class Base> class TTestDevice : public Base {
public:
    // Virtual calls made while Base is being constructed do not reach the overrides below, so S
    // may be filled after it.
    TTestDevice(TComponent* AOwner, int DevID, int NodeID, TTestDeviceSetup Setup)
        : Base(AOwner, DevID, NodeID)
        , S(std::move(Setup))
    {
    }

    QString GetParametersResourceName() const override
    {
        // Only the optional's state is tested, so an empty string that was set still replaces the
        // class's own name.
        return S.ResourceName ? *S.ResourceName : Base::GetParametersResourceName();
    }
    bool IsDeviceHasMarkersWindow() const override { return S.HasMarkers; }
    bool IsDeviceHasEchoMapWindow() const override { return S.HasEchoMap; }
    bool IsDeviceHasFactoryCalWindow() const override { return S.HasFactoryCal; }
    bool DeviceCalibrateIsExist() const override { return S.CalibrateExists; }
    // Recorded only; unlike RefreshDevStatus, nothing is passed on to Base.
    void RefreshDevEchoMapWin() override { S.Journal->append(QStringLiteral("Device.RefreshEchoMap")); }
    void RefreshDevStatus() override
    {
        // Appended before the base class does its work, so whatever that work journals comes after
        // this entry.
        S.Journal->append(QStringLiteral("Device.RefreshStatus"));
        Base::RefreshDevStatus();
    }

    // These accessors give null both when there is no window and when it is not the fake type. The
    // explicit this-> is needed because the getters belong to a template parameter's class and
    // would not be looked up otherwise.
    FakeProgWindow* Prog() const { return dynamic_cast<FakeProgWindow*>(this->GetDeviceProgWin()); }
    FakeMeasWindow* Meas() const { return dynamic_cast<FakeMeasWindow*>(this->GetDeviceMeasWin()); }
    FakeTrendWindow* Trend() const { return dynamic_cast<FakeTrendWindow*>(this->GetDeviceTrendWin()); }
    FakeStatusWindow* Status() const { return dynamic_cast<FakeStatusWindow*>(this->DeviceStatusWin()); }
    FakeMarkersWindow* Markers() const { return dynamic_cast<FakeMarkersWindow*>(this->MarkersWin()); }
    FakeEchoMapWindow* EchoMap() const { return dynamic_cast<FakeEchoMapWindow*>(this->GetDeviceEchoMapWin()); }
    FakeFactoryCalWindow* FactoryCal() const
    {
        return dynamic_cast<FakeFactoryCalWindow*>(this->GetDeviceFactoryCalWin());
    }

    TTestDeviceSetup S;
    // Levels in the order they were reported, repeats included.
    QList<uint8_t> LevelsChanged;

protected:
    void UserSecurityLevelChanged(uint8_t Level) override
    {
        LevelsChanged << Level;
        Base::UserSecurityLevelChanged(Level);
    }
    IDeviceProgWindow* CreateProgWindow() override
    {
        if (!Makes(TFakeKind::Prog))
            return nullptr;
        auto* window = new FakeProgWindow(S.Journal, QStringLiteral("Prog"));
        window->Run = S.ProgRun;
        return window;
    }
    IDeviceMeasWindow* CreateMeasWindow(int mwLeft, int mwTop, int mwWidth, int mwHeight) override
    {
        if (!Makes(TFakeKind::Meas))
            return nullptr;
        // Reached only when a window is made, so a refused request leaves no entry. Width and
        // height are not recorded: left 10 and top 20 give "Device.CreateMeas 10 20".
        S.Journal->append(QStringLiteral("Device.CreateMeas %1 %2").arg(mwLeft).arg(mwTop));
        return new FakeMeasWindow(S.Journal, QStringLiteral("Meas"));
    }
    IDeviceTrendWindow* CreateTrendWindow() override
    {
        return Makes(TFakeKind::Trend) ? new FakeTrendWindow(S.Journal, QStringLiteral("Trend")) : nullptr;
    }
    IDeviceCalWindow* CreateUserCalWindow() override
    {
        if (!Makes(TFakeKind::Cal))
            return nullptr;
        auto* window = new FakeCalWindow(S.Journal, QStringLiteral("Cal"));
        window->Run = S.CalRun;
        return window;
    }
    IDeviceStatusWindow* CreateStatusWindow() override
    {
        return Makes(TFakeKind::Status) ? new FakeStatusWindow(S.Journal, QStringLiteral("Status")) : nullptr;
    }
    IDeviceMarkersWindow* CreateMarkersWindow() override
    {
        return Makes(TFakeKind::Markers) ? new FakeMarkersWindow(S.Journal, QStringLiteral("Markers")) : nullptr;
    }
    IDeviceEchoMapWindow* CreateEchoMapWindow() override
    {
        return Makes(TFakeKind::EchoMap) ? new FakeEchoMapWindow(S.Journal, QStringLiteral("EchoMap")) : nullptr;
    }
    IDeviceFactoryCalWindow* CreateFactoryCalWindow() override
    {
        if (!Makes(TFakeKind::FactoryCal))
            return nullptr;
        auto* window = new FakeFactoryCalWindow(S.Journal, QStringLiteral("FactoryCal"));
        window->Result = S.FactoryCalResult;
        return window;
    }

private:
    // With the default empty set every factory gives null.
    bool Makes(TFakeKind Kind) const { return S.Windows.contains(Kind); }
};

using TTestGenericDevice = TTestDevice<TDev_HartGeneric>;
