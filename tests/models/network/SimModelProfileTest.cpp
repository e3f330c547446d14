// A DR600 profile answers the maker's commands under either manufacturer with the echo map under either of
// its types (that the profiles take the packages' device types is ModelDescriptorTest's).

#include "SimConfig.h"
#include "SimDevice.h"
#include "SimModels.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QJsonObject Json(const char* Text)
{
    return QJsonDocument::fromJson(Text).object();
}

// Command 136 pair 0: the number of echoes the device answers with.
int EchoCount(hartsim::SimDevice& Device)
{
    hartsim::SimRequest request;
    request.Command = 136;
    request.Data = QByteArray(1, '\0');
    const hartsim::SimReply reply = Device.Handler(136)(Device, request);
    EXPECT_EQ(reply.ResponseCode, 0);
    return reply.Data.size() > 4 ? static_cast<uint8_t>(reply.Data[4]) : -1;
}

} // namespace

TEST(SimModelProfileTest, DR600ProfileByEitherTypeAndEitherManufacturer)
{
    for (const char* config : { R"({"model": "dr600"})", R"({"model": "dr600", "deviceType": 113})",
             R"({"model": "dr600", "deviceType": 113, "manufacturerId": 211})" }) {
        SCOPED_TRACE(config);
        hartsim::SimDevice device;
        device.Maker.EchoList = { { 1.0f, -5.0f } };
        QString error;
        ASSERT_TRUE(hartsim::ApplyDeviceConfig(Json(config), device, error)) << error.toStdString();
        EXPECT_EQ(device.Identity.DeviceType, QByteArray(config).contains("113") ? 113 : 3);
        EXPECT_EQ(device.Identity.ManufacturerID, QByteArray(config).contains("211") ? 211 : 151);
        EXPECT_EQ(device.Maker.Params[97].Value, 236.0);
        // The echo map of three records, not the echo list.
        EXPECT_EQ(EchoCount(device), 3);
    }
}

TEST(SimModelProfileTest, ATypeOfAnotherModelIsRefused)
{
    hartsim::SimDevice device;
    const uint16_t typeBefore = device.Identity.DeviceType;
    QString error;
    EXPECT_FALSE(hartsim::ApplyDeviceConfig(Json(R"({"model": "dr600", "deviceType": 38716})"), device, error));
    EXPECT_EQ(error.toStdString(), "device type 38716 is not a dr600");
    EXPECT_EQ(device.Identity.DeviceType, typeBefore);
    EXPECT_FALSE(hartsim::ApplyDeviceConfig(Json(R"({"model": "k700", "deviceType": 3})"), device, error));
}
