// A version row the device sends as no number (HART's "not a number", 7F A0 00 00) gives no version: on every
// model with one, the device-information box of the programming window shows none, never the digits of 0
// ("0000", "0:0.00"), and the row is not read in the list. Walked against hartsim's profile of each model.

#include "ProfileDeviceFixture.h"

#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct TVersionRows {
    const char* Name;
    const char* Profile;
    std::vector<int> Rows; // the version rows the device sends as no number
};

void PrintTo(const TVersionRows& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TVersionRows VersionRows[] = {
    { "DR600", "dr600", { 97, 98 } },
    { "DJ600", "dj600", { 97, 98 } },
    { "HZ800", "hz800", { 97 } },
    { "K400", "k400", { 97, 98 } },
    { "FL900", "fl900", { 96, 97, 98 } },
    { "GOB900", "gob900", { 96, 98 } },
    { "K700", "k700", { 95, 98 } },
};

class NoNumberVersionTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TVersionRows> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(GetParam().Profile, [](hartsim::SimDevice& D) {
            for (const int row : GetParam().Rows) {
                D.Maker.Params[static_cast<size_t>(row)].Attribute = 2;
                D.Maker.ParamBits[static_cast<size_t>(row)] = 0x7FA00000;
            }
        }));
    }
};

TEST_P(NoNumberVersionTest, TheInformationBoxShowsNoVersion)
{
    const TVersionRows& row = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        const TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        for (const int number : row.Rows)
            if (const TParameterItem* item = items->GetItemByPID(number)) {
                EXPECT_TRUE(item->GetValueNotRead()) << "P" << number;
                EXPECT_EQ(item->GetStatus(), TParameterTransfer::NoNumberText()) << "P" << number;
            }
        const TDeviceInfoBox* box = Window.DeviceInfoBox();
        // The K700's software version names the main controller's version (its own command) beside P95's.
        const QString software = box->GetDeviceSW_Version();
        if (row.Rows.front() == 95)
            EXPECT_TRUE(software.endsWith(QStringLiteral(" ()"))) << software.toStdString();
        else
            EXPECT_EQ(software.toStdString(), "");
        EXPECT_EQ(box->GetDeviceHW_Version().toStdString(), "");
    });
}

INSTANTIATE_TEST_SUITE_P(Models, NoNumberVersionTest, ::testing::ValuesIn(VersionRows),
    [](const ::testing::TestParamInfo<TVersionRows>& Info) { return std::string(Info.param.Name); });

} // namespace
