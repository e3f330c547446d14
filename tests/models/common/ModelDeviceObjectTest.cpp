// The device object over a package's descriptor: its names come from the descriptor, and a device whose
// engine is not a maker engine gets no programming window (the model windows need one), whatever the model.

#include "hart/THART_Generic.h"
#include "hart/THART_VtlGeneric.h"
#include "models/common/TDev_HartVtlModel.h"
#include "models/common/rules/ModelDescriptor.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// Checks a device object built over hand-made descriptors that share one identity and one window
// factory and differ in the engine they create. The window factory makes no window and counts its
// calls, so the counter tells whether the device asked for one. Over the test it goes from 0 with
// the plain engine to 1 with the maker engine.
int ProgWindowsMade = 0;

IDeviceProgWindow* CountProgWindow(THART_VtlGeneric*, TParameterHolder*, bool)
{
    ++ProgWindowsMade;
    return nullptr;
}

constexpr uint16_t TestTypes[] = { 3 };
constexpr std::string_view TestEditions[] = { "PYL-8" };
constexpr TModelIdentity TestIdentity { "DR600", TestTypes, ModelManufacturers, "DevVtlDR600_ParameterList",
    TestEditions, false };

template <class Engine> THART_Generic* MakeEngine(TComponent* Owner, TParameterHolder*)
{
    return NewObject<Engine>(Owner);
}

TModelDescriptor DescriptorWith(THART_Generic* (*Engine)(TComponent*, TParameterHolder*))
{
    return { TestIdentity, nullptr, Engine, { CountProgWindow, nullptr, nullptr, nullptr }, nullptr, nullptr };
}

} // namespace

TEST(ModelDeviceObjectTest, NamesFromTheDescriptorAndNoProgrammingWindowWithoutAMakerEngine)
{
    const TModelDescriptor plainEngine = DescriptorWith(MakeEngine<THART_Generic>);
    std::unique_ptr<TDev_HartVtlModel> device(NewObject<TDev_HartVtlModel>(plainEngine, nullptr, -1, -1));
    EXPECT_EQ(device->GetClassName(), QStringLiteral("VtlDR600_Device"));
    EXPECT_EQ(device->GetParametersResourceName(), QStringLiteral("DevVtlDR600_ParameterList"));
    // Compared by address: the device refers to the caller's descriptor itself, so the descriptor
    // is declared before the device and outlives it.
    EXPECT_EQ(&device->Model(), &plainEngine);
    ProgWindowsMade = 0;
    device->ShowDevProgWin();
    EXPECT_EQ(ProgWindowsMade, 0);
    EXPECT_EQ(device->GetDeviceProgWin(), nullptr);

    const TModelDescriptor makerEngine = DescriptorWith(MakeEngine<THART_VtlGeneric>);
    std::unique_ptr<TDev_HartVtlModel> maker(NewObject<TDev_HartVtlModel>(makerEngine, nullptr, -1, -1));
    maker->ShowDevProgWin();
    // The counter was not reset in between, so 1 is this device's call alone. The factory returns
    // null, so the count has to prove the call.
    EXPECT_EQ(ProgWindowsMade, 1);
}
