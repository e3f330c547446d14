// hartsim's device files can name the K700 model, which gives the device the K700's identity and commands.

#include "SimConfig.h"
#include "SimDevice.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(SimK700ConfigTest, AModelKeyMakesAK700AndAnUnknownModelIsRefused)
{
    hartsim::SimDevice device;
    QString error;
    const QJsonObject k700 = QJsonDocument::fromJson(R"({"model": "k700", "deviceType": 54133})").object();
    ASSERT_TRUE(hartsim::ApplyDeviceConfig(k700, device, error)) << error.toStdString();
    EXPECT_EQ(device.Identity.ManufacturerID, 211);
    EXPECT_EQ(device.Identity.DeviceType, 54133);
    EXPECT_EQ(device.Identity.HARTRevision, 7);
    EXPECT_TRUE(device.HasHandler(170));

    const QJsonObject other = QJsonDocument::fromJson(R"({"model": "k900"})").object();
    EXPECT_FALSE(hartsim::ApplyDeviceConfig(other, device, error));
    EXPECT_EQ(error, "unknown model \"k900\"");
}
