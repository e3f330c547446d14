// The K700 device object's decisions: the programming window of a sub-type with its edition texts, and
// how an echo diagram request runs for each network state and preparation.

#include "models/k700/rules/K700DeviceRules.h"
#include "models/k700/rules/K700StatusTexts.h"

#include <gtest/gtest.h>

// Checks two sets of decisions as plain function calls, without a device or a window. A sub-type
// number is first turned into a window variant, and the variant, not the number, then selects each
// text. An echo request is judged from the network state and from whether anything was prepared,
// while a separate row per request gives its batch status and its message for an empty
// preparation.
TEST(K700DeviceRules, TheSubTypeChoosesTheProgrammingWindow)
{
    // Sub-types 1 and 2 share one variant and so the same four texts; only 0 has its own.
    const struct {
        uint16_t SubType;
        TK700ProgWindowVariant Variant;
        const char* Model;
        const char* DeviceTab;
        const char* DeviceName;
        const char* Edition;
    } cases[] = {
        { 0, TK700ProgWindowVariant::KR700, "KR700", "Device (KR700 - RadiSONA)", "KR-700", "PHW-8" },
        { 1, TK700ProgWindowVariant::K700, "KJ700", "Device (KJ700 - RadiSONA)", "KJ-700", "PHW-3" },
        { 2, TK700ProgWindowVariant::K700, "KJ700", "Device (KJ700 - RadiSONA)", "KJ-700", "PHW-3" },
    };
    for (const auto& c : cases) {
        const TK700ProgWindowVariant variant = K700ProgWindowVariantOf(c.SubType);
        EXPECT_EQ(variant, c.Variant) << c.SubType;
        EXPECT_EQ(K700ProgWindowModelText(variant).toStdString(), c.Model);
        EXPECT_EQ(K700ProgWindowDeviceTab(variant).toStdString(), c.DeviceTab);
        EXPECT_EQ(K700ProgWindowDeviceName(variant).toStdString(), c.DeviceName);
        EXPECT_EQ(K700EditionModelName(variant).toStdString(), c.Edition);
    }
}

TEST(K700DeviceRules, EchoRequestsRunOnlyFromIdleAndOnlyWhenSomethingWasPrepared)
{
    // The network state is decided before the preparation: the last case has nothing prepared and
    // is still Dropped, not NothingPrepared. Only in the idle state does Prepared make a
    // difference.
    const struct {
        TSystemStatus Status;
        bool Prepared;
        TK700EchoRequestOutcome Outcome;
    } cases[] = {
        { TSystemStatus::sys_stat_IDLE, true, TK700EchoRequestOutcome::Start },
        { TSystemStatus::sys_stat_IDLE, false, TK700EchoRequestOutcome::NothingPrepared },
        { TSystemStatus::sys_stat_NetworkPolling, true, TK700EchoRequestOutcome::Dropped },
        { TSystemStatus::sys_stat_IDLE_BUT_AutoRepeatTimerActive, true, TK700EchoRequestOutcome::Dropped },
        { TSystemStatus::sys_stat_GetDevSTATUS, false, TK700EchoRequestOutcome::Dropped },
    };
    // The status is cast to int so that a failure prints its number.
    for (const auto& c : cases)
        EXPECT_EQ(K700EchoRequestOutcome(c.Status, c.Prepared), c.Outcome) << int(c.Status) << c.Prepared;

    // Three requests tell the user when nothing was prepared; the info-parameter write is empty only when
    // the user selected nothing.
    EXPECT_EQ(K700EchoDeviceRequestRow(TK700EchoDeviceRequest::ApplyThresholdSettings).BatchStatus,
        TSystemStatus::sys_stat_SendSettings);
    EXPECT_EQ(K700EchoDeviceRequestRow(TK700EchoDeviceRequest::ReadThresholdSettings).BatchStatus,
        TSystemStatus::sys_stat_ReadSettings);
    // A reset counts as sending settings, like the apply request; only the read has the reading
    // status.
    EXPECT_EQ(K700EchoDeviceRequestRow(TK700EchoDeviceRequest::ResetThresholdSettings).BatchStatus,
        TSystemStatus::sys_stat_SendSettings);
    EXPECT_EQ(K700EchoDeviceRequestRow(TK700EchoDeviceRequest::WriteEchoInfoParams).BatchStatus,
        TSystemStatus::sys_stat_SendSettings);
    for (auto request : { TK700EchoDeviceRequest::ApplyThresholdSettings, TK700EchoDeviceRequest::ReadThresholdSettings,
             TK700EchoDeviceRequest::ResetThresholdSettings })
        EXPECT_NE(K700EchoDeviceRequestRow(request).NothingPreparedText, nullptr);
    // A null text means that no message is meant, so a caller has to check for it before use.
    EXPECT_EQ(K700EchoDeviceRequestRow(TK700EchoDeviceRequest::WriteEchoInfoParams).NothingPreparedText, nullptr);
}
