// hartsim's HZ800 profile as a device file describes it.

#include "SimConfig.h"
#include "SimDevice.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object, not an error, so a slip in a test's literal
// shows up as missing keys.
QJsonObject Json(const char* Text)
{
    return QJsonDocument::fromJson(Text).object();
}

TEST(SimHZ800ConfigTest, FirmwareAndSensorRangeComeFromTheDeviceFile)
{
    hartsim::SimDevice device;
    QString error;
    ASSERT_TRUE(hartsim::ApplyDeviceConfig(
        Json(
            R"({"model": "hz800", "deviceType": 115, "hz800": {"P97": 1.98, "P20": -50, "P21": 500, "P22": 0.05, "P23": 0.1, "assignmentUnits": false}})"),
        device, error))
        << error.toStdString();
    // The file's 115 replaces the profile's 30, and the sub-command lookup below is made for that
    // same type.
    EXPECT_EQ(device.Identity.DeviceType, 115);
    EXPECT_EQ(device.Identity.ManufacturerID, 151);
    EXPECT_TRUE(hartsim::SimSubCommand::HasSubCommands(115));
    EXPECT_DOUBLE_EQ(device.Maker.Params[97].Value, 1.98);
    EXPECT_DOUBLE_EQ(device.Maker.Params[20].Value, -50);
    EXPECT_DOUBLE_EQ(device.Maker.Params[21].Value, 500);
    EXPECT_DOUBLE_EQ(device.Maker.Params[22].Value, 0.05);
    EXPECT_DOUBLE_EQ(device.Maker.Params[23].Value, 0.1);
    EXPECT_FALSE(device.Maker.HZ800AssignmentsNameUnit);
    // Without the key the profile's own values stand.
    hartsim::SimDevice plain;
    // A second, untouched device is needed because ApplyDeviceConfig writes into the one it is
    // given.
    ASSERT_TRUE(hartsim::ApplyDeviceConfig(Json(R"({"model": "hz800"})"), plain, error));
    EXPECT_EQ(plain.Identity.DeviceType, 30);
    EXPECT_DOUBLE_EQ(plain.Maker.Params[97].Value, 2.14);
    EXPECT_DOUBLE_EQ(plain.Maker.Params[21].Value, 1000);
    EXPECT_TRUE(plain.Maker.HZ800AssignmentsNameUnit);
}

TEST(SimHZ800ConfigTest, AFirmwareOutsideTheModelsVersionsIsRefused)
{
    // Each text breaks one key: 2.5 has the right type but is refused as a value, while "2.06",
    // "high" and "no" are strings where the first test gives numbers and a boolean.
    for (const char* config : { R"({"model": "hz800", "hz800": {"P97": 2.5}})",
             R"({"model": "hz800", "hz800": {"P97": "2.06"}})", R"({"model": "hz800", "hz800": {"P21": "high"}})",
             R"({"model": "hz800", "hz800": {"assignmentUnits": "no"}})" }) {
        hartsim::SimDevice device;
        QString error;
        EXPECT_FALSE(hartsim::ApplyDeviceConfig(Json(config), device, error)) << config;
        // The message has to open with the quoted section name, which tells the user where in the
        // device file to look.
        EXPECT_TRUE(error.startsWith("\"hz800\"")) << error.toStdString();
    }
}

} // namespace
