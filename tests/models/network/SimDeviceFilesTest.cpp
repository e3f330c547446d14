// The device files that "./run --sim MODEL" serves: each loads in hartsim, a detection lists it as its
// model, and its measured values move on the simulator's clock as the measurement window shows them. The
// moving values of the profiles: a temperature keeps its own value, and the loop current follows the 4 mA
// and 20 mA settings.

#include "NetworkFixture.h"

#include "SimConfig.h"
#include "SimDevice.h"
#include "SimMaker.h"
#include "SimModels.h"

#include "devicewindows/TDev_HartGeneric.h"
#include "hart/THART_Generic.h"
#include "levra/ProgramModels.h"
#include "models/network/ModelDescriptors.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "support/WaitUntil.h"

#include <QLabel>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every package has its device file, named as its profile: the model code in lower case.
std::vector<std::string> PackageModels()
{
    std::vector<std::string> models;
    for (const TModelDescriptor* model : ModelDescriptors())
        models.push_back(model->Model().toStdString());
    return models;
}

std::string Lower(const std::string& Text)
{
    return QString::fromStdString(Text).toLower().toStdString();
}

QString DeviceFile(const char* Model)
{
    return QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/%1.json").arg(QLatin1String(Model));
}

class SimDeviceFileTest : public NetworkTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override
    {
        RegisterModelPackages();
        return std::make_unique<THARTNetwork>(nullptr, 3);
    }
};

} // namespace

TEST_P(SimDeviceFileTest, LoadsIsDetectedAsItsModelAndItsValuesMove)
{
    const std::string& model = GetParam();
    const std::string profile = Lower(model);
    QString error;
    ASSERT_TRUE(hartsim::LoadConfigFile(DeviceFile(profile.c_str()), Server, error)) << error.toStdString();
    ASSERT_EQ(Server.DeviceCount(), 1);
    hartsim::SimDevice& sim = Server.Device(0);
    EXPECT_EQ(hartsim::SimModelOfDeviceType(sim.Identity.DeviceType).toStdString(), profile);
    EXPECT_NE(sim.Motion.MotionKind, hartsim::SimMotion::None);
    int64_t simMs = 0;
    sim.MotionClockMs = [&simMs] { return simMs; };

    ASSERT_TRUE(DetectOne(sim.Identity.PollingAddress));
    auto* device = dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(0));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetClassName().toStdString(), "Vtl" + model + "_Device");

    // Every value the file gives a parameter lies inside its model's list, so that a set saved from the
    // simulator loads back without a check error.
    const TParameterItems* items = device->DeviceParameterHolder()->GetParameters();
    for (int i = 0; i < items->Count(); ++i) {
        const TParameterItem* item = items->GetItem(i);
        const int number = item->GetParameterNumberID();
        if (!item->GetUsed() || item->GetReadOnlyParameter() || number < 0 || number >= hartsim::SimMaker::ParamCount)
            continue;
        const auto value = static_cast<float>(sim.Maker.Params.at(static_cast<size_t>(number)).Value);
        EXPECT_TRUE(item->ThisValueIsPossibleAssignIn(value)) << "P" << number << " = " << value;
    }

    auto* window = qobject_cast<QWidget*>(device->ShowDevMeasWin(0, 0, 400, 500));
    ASSERT_NE(window, nullptr);
    auto* pv = window->findChild<QLabel*>(QStringLiteral("PrimaryValueStaticText"));
    ASSERT_NE(pv, nullptr);
    auto readPV = [&] {
        device->DeviceHARTEngine()->PrepareMeasBatch();
        Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_ReadingDeviceData);
        EXPECT_TRUE(WaitIdle());
        device->UpdateDevMeasWinFields();
        return pv->text();
    };
    const QString first = readPV();
    simMs += 20000;
    const QString later = readPV();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(first.toStdString(), later.toStdString());
    device->CloseDevMeasWin();
}

INSTANTIATE_TEST_SUITE_P(EveryModel, SimDeviceFileTest, ::testing::ValuesIn(PackageModels()),
    [](const ::testing::TestParamInfo<std::string>& Info) { return Lower(Info.param); });

TEST(SimMotionTest, ATemperatureKeepsItsValueWhileThePrimaryValueMoves)
{
    for (const char* model : { "hz800", "fl900" }) {
        SCOPED_TRACE(model);
        hartsim::SimServer server;
        QString error;
        ASSERT_TRUE(hartsim::LoadConfigFile(DeviceFile(model), server, error)) << error.toStdString();
        hartsim::SimDevice& device = server.Device(0);
        const float temperature = device.Dynamic.at(1).Value;
        hartsim::ApplySimMotion(device, 0);
        const float pvBefore = device.Dynamic.at(0).Value;
        hartsim::ApplySimMotion(device, 20000);
        EXPECT_NE(device.Dynamic.at(0).Value, pvBefore);
        EXPECT_EQ(device.Dynamic.at(1).Value, temperature);
    }
}

TEST(SimMotionTest, TheLoopCurrentFollowsTheFourAndTwentyMilliampereSettings)
{
    struct Case {
        const char* Model;
        int At4, At20; // the parameters of the primary value at 4 and 20 mA
        double Low, High; // their values
        float Minimum, Maximum; // the motion's range; the value at 0 s is their middle (sine)
        float Current; // the loop current then
    };
    const Case cases[] = {
        { "dr600", 10, 11, 0.0, 5.0, 1.0f, 4.0f, 12.0f }, // 2.5 m of 0..5 m
        { "k700", 10, 11, 2.0, 12.0, 2.0f, 4.0f, 5.6f }, // 3 m of 2..12 m
        { "hz800", 0, 1, 0.0, 1000.0, 200.0f, 300.0f, 8.0f }, // 250 mbar of 0..1000 mbar
        { "gob900", 10, 11, 3.0, 0.0, 0.5f, 2.5f, 12.0f }, // 1.5 m on a reversed 3..0 m
        { "k400", 10, 11, 0.0, 1.0, 1.5f, 2.5f, 20.5f }, // 2 m beyond the 20 mA value: saturated
        { "fl900", 10, 11, 5.0, 10.0, 1.0f, 3.0f, 3.8f }, // 2 m below the 4 mA value: saturated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Model);
        hartsim::SimDevice device;
        QString error;
        ASSERT_TRUE(hartsim::ConfigureSimModel(device, QString::fromLatin1(c.Model), std::nullopt, error));
        device.Maker.Params.at(static_cast<size_t>(c.At4)).Value = c.Low;
        device.Maker.Params.at(static_cast<size_t>(c.At20)).Value = c.High;
        device.Motion = { hartsim::SimMotion::Sine, c.Minimum, c.Maximum, 100 };
        hartsim::ApplySimMotion(device, 0);
        EXPECT_NEAR(device.LoopCurrent, c.Current, 1e-4);
        EXPECT_NEAR(device.PercentOfRange, (c.Current - 4.0f) / 16.0f * 100.0f, 1e-3);
    }
}

TEST(SimMotionTest, TheK700VariablesBlockFollowsThePrimaryValue)
{
    hartsim::SimServer server;
    QString error;
    ASSERT_TRUE(hartsim::LoadConfigFile(DeviceFile("k700"), server, error)) << error.toStdString();
    hartsim::SimDevice& device = server.Device(0);
    hartsim::SimRequest request;
    request.Command = 141;
    auto block = [&](int64_t Ms) {
        hartsim::ApplySimMotion(device, Ms);
        const hartsim::SimReply reply = device.Handler(141)(device, request);
        EXPECT_EQ(reply.ResponseCode, 0);
        return reply.Data;
    };
    const QByteArray first = block(0);
    // The level (7 m, the sine's middle) and the distance the zero-level distance of 15 m leaves.
    EXPECT_FLOAT_EQ(device.Dynamic.at(0).Value, 7.0f);
    EXPECT_FLOAT_EQ(device.Dynamic.at(1).Value, 8.0f);
    EXPECT_NEAR(device.Dynamic.at(3).Value, 4.0f + 16.0f * 7.0f / 15.0f, 1e-4);
    const QByteArray later = block(75000);
    EXPECT_FLOAT_EQ(device.Dynamic.at(0).Value, 12.0f);
    EXPECT_FLOAT_EQ(device.Dynamic.at(1).Value, 3.0f);
    EXPECT_NE(first, later);
}

// A variant of a profile is its model with other hardware: the model's types and profile, the variant's
// changes on top, kept as defaults; a type of another model is refused and leaves the device as it was.
TEST(SimModelVariantTest, TheLoggerVariantsAreTheirModelsWithLoggerHardware)
{
    struct Case {
        const char* Variant;
        const char* Model;
        uint16_t Type;
    };
    const Case cases[] = { { "dr600-logger", "dr600", 113 }, { "dj600-logger", "dj600", 114 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Variant);
        hartsim::SimDevice model;
        hartsim::SimDevice variant;
        QString error;
        ASSERT_TRUE(hartsim::ConfigureSimModel(model, QLatin1String(c.Model), c.Type, error));
        ASSERT_TRUE(hartsim::ConfigureSimModel(variant, QLatin1String(c.Variant), c.Type, error))
            << error.toStdString();
        EXPECT_EQ(variant.Identity.DeviceType, c.Type);
        EXPECT_EQ(variant.Maker.Params.at(97).Value, model.Maker.Params.at(97).Value);
        // Relay and logger hardware (tens digit 3), and the logging settings read as the device's defaults.
        EXPECT_EQ(model.Maker.Params.at(98).Value, 10.0);
        EXPECT_EQ(variant.Maker.Params.at(98).Value, 30.0);
        for (const size_t number : { 34u, 37u, 38u, 39u, 98u })
            EXPECT_EQ(variant.Maker.DefaultParams.at(number).Value, variant.Maker.Params.at(number).Value) << number;
        // The model keeps its types; the variant takes none of another model.
        EXPECT_EQ(hartsim::SimModelOfDeviceType(c.Type).toStdString(), c.Model);
        hartsim::SimDevice refused;
        const uint16_t before = refused.Identity.DeviceType;
        EXPECT_FALSE(hartsim::ConfigureSimModel(refused, QLatin1String(c.Variant), 38716, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(refused.Identity.DeviceType, before);
    }
}
