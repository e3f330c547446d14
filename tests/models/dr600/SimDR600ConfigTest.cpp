// hartsim's description of a maker's device: the DR600 file that "./run --sim" serves, the maker keys, the
// moving measured values and the per-device request log.

#include "SimConfig.h"
#include "SimMakerConfig.h"
#include "SimServer.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Checks the simulator's configuration without any window: the DR600 device file, the maker keys
// and the motion of the measured level. This helper turns literal JSON into the object that
// ApplyMakerConfig works on; text that does not parse becomes an empty object. The loading tests
// look at the device state afterwards, and the motion test calls the curve and then ApplySimMotion
// with chosen times.
QJsonObject DR600ConfigObject(const char* Json)
{
    return QJsonDocument::fromJson(QByteArray(Json)).object();
}

} // namespace

TEST(SimDR600ConfigTest, TheRunScriptsDeviceFileLoadsAMovingDR600)
{
    hartsim::SimServer server;
    QString error;
    ASSERT_TRUE(
        hartsim::LoadConfigFile(QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/dr600.json"), server, error))
        << error.toStdString();
    ASSERT_EQ(server.DeviceCount(), 1);
    const hartsim::SimDevice& device = server.Device(0);
    EXPECT_EQ(device.Identity.ManufacturerID, 151);
    EXPECT_EQ(device.Identity.DeviceType, 3);
    EXPECT_EQ(device.Identity.Descriptor.toStdString(), "DR600 TANK 1");
    EXPECT_EQ(device.Maker.Params[11].Value, 5.0);
    // The value in the file must also become the default, not just the current value.
    EXPECT_EQ(device.Maker.DefaultParams[11].Value, 5.0);
    EXPECT_EQ(device.Maker.Params[97].Value, 236.0);
    EXPECT_EQ(device.Motion.MotionKind, hartsim::SimMotion::Sine);
}

TEST(SimDR600ConfigTest, MakerKeysSetTheMakersState)
{
    hartsim::SimDevice device;
    QString error;
    // The two status words show that a number may be given as hexadecimal text or as a plain
    // number: "0x0101" and 33.
    ASSERT_TRUE(hartsim::ApplyMakerConfig(DR600ConfigObject(R"({ "maker": {
        "params": [ { "number": 84, "value": 2, "attribute": 17, "unit": 0 } ],
        "errorWord": "0x0101", "statusWord": 33, "password": "0x1234", "userLock": true, "tot1": 9.5,
        "echoMap": [ { "distance": 1.5, "amplitude": -10 } ], "echoSamples": [ [ 1, 2, 4095 ] ] } })"),
        device, error))
        << error.toStdString();
    EXPECT_EQ(device.Maker.Params[84].Value, 2.0);
    EXPECT_EQ(device.Maker.Params[84].Attribute, 17);
    EXPECT_EQ(device.Maker.ErrorWord, 0x0101);
    EXPECT_EQ(device.Maker.StatusWord, 33);
    EXPECT_EQ(device.Maker.Password, 0x1234);
    EXPECT_TRUE(device.Maker.UserLock);
    EXPECT_FLOAT_EQ(device.Maker.TOT1, 9.5f);
    ASSERT_EQ(device.Maker.EchoMap.size(), 1);
    EXPECT_FLOAT_EQ(device.Maker.EchoMap[0].Distance, 1.5f);
    EXPECT_EQ(device.Maker.EchoSamples[0], QList<uint16_t>({ 1, 2, 4095 }));

    // Each text breaks one rule, for example 70000 does not fit 16 bits, and the sample 4096 is
    // one above the 4095 accepted earlier.
    const char* wrong[] = {
        R"({ "maker": { "params": [ { "number": 102, "value": 1 } ] } })",
        R"({ "maker": { "errorWord": 70000 } })",
        R"({ "maker": { "userLock": 1 } })",
        R"({ "maker": { "tot1": "many" } })",
        R"({ "maker": { "echoSamples": [ [ 4096 ] ] } })",
        R"({ "maker": { "echoMap": 3 } })",
        R"({ "maker": 1 })",
        R"({ "motion": { "kind": "zigzag" } })",
        R"({ "motion": { "kind": "sine", "periodS": 0 } })",
    };
    for (const char* json : wrong) {
        hartsim::SimDevice other;
        QString message;
        EXPECT_FALSE(hartsim::ApplyMakerConfig(DR600ConfigObject(json), other, message)) << json;
        // A refusal must come with a message, so that the user learns what to correct in the file.
        EXPECT_FALSE(message.isEmpty()) << json;
    }
}

TEST(SimDR600ConfigTest, TheLevelMovesAndItsDerivedValuesFollow)
{
    // A ramp goes up in the first half of its period and down in the second: from 1 to 3 in 100 s
    // it passes 2 at both 25 s and 75 s.
    hartsim::SimMotion ramp { hartsim::SimMotion::Ramp, 1.0f, 3.0f, 100 };
    EXPECT_DOUBLE_EQ(ramp.ValueAt(0), 1.0);
    EXPECT_DOUBLE_EQ(ramp.ValueAt(25), 2.0);
    EXPECT_DOUBLE_EQ(ramp.ValueAt(50), 3.0);
    EXPECT_DOUBLE_EQ(ramp.ValueAt(75), 2.0);
    // The sine starts at the middle, not at the lower end: 2 at 0 s, the top at a quarter, the
    // bottom at three quarters.
    hartsim::SimMotion sine { hartsim::SimMotion::Sine, 1.0f, 3.0f, 100 };
    EXPECT_DOUBLE_EQ(sine.ValueAt(0), 2.0);
    EXPECT_NEAR(sine.ValueAt(25), 3.0, 1e-9);
    EXPECT_NEAR(sine.ValueAt(75), 1.0, 1e-9);

    hartsim::SimDevice device;
    device.Motion = ramp;
    // This call takes milliseconds, while the curve takes seconds. At 25 s the level is 2, halfway
    // between 1 and 3, so 50 percent and 4 + 16 * 0.5 = 12 mA.
    hartsim::ApplySimMotion(device, 25000);
    EXPECT_FLOAT_EQ(device.Dynamic[0].Value, 2.0f);
    EXPECT_FLOAT_EQ(device.Maker.LevelPercent, 50.0f);
    EXPECT_FLOAT_EQ(device.LoopCurrent, 12.0f);
    hartsim::ApplySimMotion(device, 50000);
    EXPECT_FLOAT_EQ(device.Dynamic[1].Value, 3.0f);
    EXPECT_FLOAT_EQ(device.LoopCurrent, 20.0f);
    // A fixed loop current stays fixed.
    device.FixedCurrent = 8.0f;
    device.LoopCurrent = 8.0f;
    hartsim::ApplySimMotion(device, 25000);
    EXPECT_FLOAT_EQ(device.LoopCurrent, 8.0f);
}
