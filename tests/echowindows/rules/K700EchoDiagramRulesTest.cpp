// The K700 echo diagram's threshold action chain, point labels and distance mark texts.

#include "echowindows/rules/K700EchoDiagramRules.h"

#include "echo/TThresholdMapItems.h"
#include "hart/TWriteSession.h"

#include <gtest/gtest.h>

TEST(K700EchoDiagramRules, ThresholdActionsFollowRefreshAutoRefreshEditingAndTheMaskLimit)
{
    struct Case {
        bool Refresh, AutoRefresh, Editing, Store, CanAdd;
        bool Apply, Add;
    };
    for (const Case& c :
        { Case { true, false, true, true, true, true, true }, Case { false, false, true, true, true, false, false },
            Case { true, false, false, true, true, false, false }, Case { true, false, true, false, true, true, false },
            Case { true, false, true, true, false, true, false },
            // Between two repeated reads Refresh is enabled, yet nothing may be written or read.
            Case { true, true, true, true, true, false, false } }) {
        const TK700ThresholdActionStates s
            = K700ThresholdActionStatesOf(c.Refresh, c.AutoRefresh, c.Editing, c.Store, c.CanAdd);
        EXPECT_EQ(s.Apply, c.Apply);
        for (bool follower : { s.Reset, s.Read, s.LoadFile, s.SaveFile })
            EXPECT_EQ(follower, c.Apply);
        EXPECT_EQ(s.AddMaskPoint, c.Add);
        EXPECT_EQ(s.AddMask, c.Add);
        // A greyed Apply says why.
        EXPECT_EQ(s.Reason.isEmpty(), c.Apply);
    }
    EXPECT_TRUE(
        K700ThresholdActionStatesOf(true, true, true, true, true).Reason.contains(QLatin1String("Auto Refresh")));
    // Switching editing on sets the add actions without waiting for Refresh.
    EXPECT_TRUE(K700AddMaskActionsEnabled(true, true, true));
    EXPECT_FALSE(K700AddMaskActionsEnabled(true, true, false));
}

// A greyed Apply and a greyed Refresh say why: Auto Refresh first, then polling by name, then a busy or
// unreachable device; an enabled Refresh shows its own hint.
TEST(K700EchoDiagramRules, GreyedApplyAndRefreshNameTheirReason)
{
    struct {
        bool Refresh, AutoRefresh, Polling;
        bool RefreshOn;
        const char* Says;
    } const cases[] = {
        { true, false, false, true, "Refresh" },
        { false, false, true, false, "Polling runs" },
        { false, false, false, false, "busy" },
        { true, true, false, false, "Auto Refresh" },
        { false, true, true, false, "Auto Refresh" },
    };
    for (const auto& c : cases) {
        const TK700RefreshActionState refresh = K700RefreshActionStateOf(c.Refresh, c.AutoRefresh, c.Polling);
        EXPECT_EQ(refresh.Enabled, c.RefreshOn) << c.Says;
        EXPECT_TRUE(refresh.ToolTip.contains(QLatin1String(c.Says))) << refresh.ToolTip.toStdString();
        if (!c.RefreshOn) {
            const TK700ThresholdActionStates apply
                = K700ThresholdActionStatesOf(c.Refresh, c.AutoRefresh, true, true, true, c.Polling);
            EXPECT_FALSE(apply.Apply);
            EXPECT_TRUE(apply.Reason.contains(QLatin1String(c.Says))) << apply.Reason.toStdString();
        }
    }
}

TEST(K700EchoDiagramRules, ReadingTheThresholdsOverHeldEditsAsksFirst)
{
    EXPECT_TRUE(K700DiscardThresholdEditsQuestion(false).isEmpty());
    EXPECT_TRUE(K700DiscardThresholdEditsQuestion(true).contains(QLatin1String("Discard the threshold changes?")));
}

TEST(K700EchoDiagramRules, ClosingOverHeldEditsAsksWhetherToSendThem)
{
    EXPECT_TRUE(K700UnsentThresholdEditsQuestion(false).isEmpty());
    EXPECT_EQ(K700UnsentThresholdEditsQuestion(true),
        "The threshold settings changed!\r\nDownload the new threshold settings into the device?");
}

TEST(K700EchoDiagramRules, MillimetresAreWholeNumbersAndTheSelectedPeakGetsAThirdLine)
{
    EXPECT_EQ(K700BottomAxisIncrement(49), 1.0);
    EXPECT_EQ(K700BottomAxisIncrement(45), 0.001);
    EXPECT_EQ(K700PointLabel(1234.6, "mm", 12.345, "dB", 49), QStringLiteral("1235 mm\r12.35 dB"));
    EXPECT_EQ(K700PointLabel(1.23456, "m", 12.3, "dB", 45, true), QStringLiteral("1.235 m\r12.30 dB\rSelected peak"));

    TThresholdMapItems map(nullptr);
    const TThresholdMapItem* item
        = map.AddNewItem(2.5, "m", 45, 700, "ADInc.", 0, 700, nullptr, 120000, 904, true, false);
    EXPECT_EQ(K700ThresholdPointLabel(*item), QStringLiteral("2.500 m\r700.00 ADInc."));
}

TEST(K700EchoDiagramRules, MarkTextsCarryTheParameterNumberValueAndUnit)
{
    EXPECT_EQ(K700ZeroLevelMarkText(4, 12.5, "m"), QStringLiteral("Zero-level Distance (P04=12.500m)"));
    EXPECT_EQ(K700DeadZoneMarkText(5, 0.3, "m"), QStringLiteral("Dead zone\r(Min. Distance, P05=0.300m)"));
}

// A value the device did not keep: the mark's last line says what became of it as the parameter's row says
// it, whatever the outcome; a value sent whose fate is unknown is not called unsent.
TEST(K700EchoDiagramRules, AMarkNamesTheOutcomeOfAValueTheDeviceDidNotKeep)
{
    for (const QString& status : { WriteOutcomeText(TWriteOutcome::Unknown), WriteOutcomeText(TWriteOutcome::NotKept),
             WriteOutcomeText(TWriteOutcome::NotKept, QStringLiteral("PARAMETER TOO LARGE!")),
             WriteOutcomeText(TWriteOutcome::Refused), WriteOutcomeText(TWriteOutcome::Refused, "PARAMETER TOO LARGE!"),
             WriteOutcomeText(TWriteOutcome::NotSent) }) {
        SCOPED_TRACE(status.toStdString());
        EXPECT_EQ(K700ZeroLevelMarkText(4, 12.5, "m", status),
            QStringLiteral("Zero-level Distance (P04=12.500m)\r") + status);
        EXPECT_EQ(K700DeadZoneMarkText(5, 0.3, "m", status),
            QStringLiteral("Dead zone\r(Min. Distance, P05=0.300m)\r") + status);
    }
}
