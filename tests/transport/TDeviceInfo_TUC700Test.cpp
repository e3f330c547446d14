/*
 * Checks how the device info object stores a version and a tag and reports changes; Changes counts
 * the calls of its one change handler.
 */
#include "transport/TDeviceInfo_TUC700.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct DeviceInfoTest : testing::Test {
    std::unique_ptr<TDeviceInfo_TUC700> Info { NewObject<TDeviceInfo_TUC700>(nullptr) };
    int Changes = 0;
    void SetUp() override
    {
        Info->SetOnChanged([this](TObject*) { ++Changes; });
    }
};

TEST_F(DeviceInfoTest, VersionTextHasTwoDigitsPerByteAndIsEmptyWhileUnknown)
{
    EXPECT_EQ(Info->GetSW_Version(), TDeviceInfo_TUC700::SW_VersionUnknown);
    EXPECT_EQ(Info->GetSW_VersionInStr(), "");
    Info->SetSW_Version(0x010203);
    EXPECT_EQ(Info->GetSW_VersionInStr(), "01.02.03");
    // Each byte is printed in decimal: 0x0C, 0x2A and 0x63 give 12, 42 and 99.
    Info->SetSW_Version(0x0C2A63);
    EXPECT_EQ(Info->GetSW_VersionInStr(), "12.42.99");
    // Zero is a real version, not the unknown one.
    Info->SetSW_Version(0);
    EXPECT_EQ(Info->GetSW_VersionInStr(), "00.00.00");
}

TEST_F(DeviceInfoTest, SettersNotifyOnlyARealChange)
{
    Info->SetDeviceTag("TANK");
    Info->SetDeviceTag("TANK");
    Info->SetSW_Version(0x010000);
    Info->SetSW_Version(0x010000);
    EXPECT_EQ(Changes, 2);
}

TEST_F(DeviceInfoTest, InitForgetsTheGatewayWithOneNotification)
{
    Info->SetDeviceTag("TANK");
    Info->SetSW_Version(0x010000);
    // Forgets the two setter calls, so that the count covers Init alone.
    Changes = 0;
    Info->Init();
    EXPECT_EQ(Info->GetDeviceTag(), "");
    EXPECT_EQ(Info->GetSW_Version(), TDeviceInfo_TUC700::SW_VersionUnknown);
    EXPECT_EQ(Changes, 1);
}

} // namespace
