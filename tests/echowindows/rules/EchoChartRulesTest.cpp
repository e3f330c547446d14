// The echo chart's widget-free rules: access levels, unit titles, series shortcuts, zoom steps, keys.

#include "echowindows/rules/EchoChartRules.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(EchoChartRulesTest, SecurityLevelsMapOntoEchoAccessLevels)
{
    using L = TUserTypeAccessLevel;
    // Both ends of each range are probed, so a limit shifted by one fails: 17 is still uALev_NUser
    // and 18 already uALev_SUser. The access level does not simply rise with the number: 120 to
    // 126 drops back to uALev_NUser between uALev_CalUser and uALev_ServiceUser. The levels are
    // held as int so that a failure prints a number and not a character.
    const std::pair<int, L> cases[] = { { 0, L::uALev_NUser }, { 17, L::uALev_NUser }, { 18, L::uALev_SUser },
        { 51, L::uALev_SUser }, { 52, L::uALev_CalUser }, { 119, L::uALev_CalUser }, { 120, L::uALev_NUser },
        { 126, L::uALev_NUser }, { 127, L::uALev_ServiceUser }, { 255, L::uALev_ServiceUser } };
    for (const auto& [level, expected] : cases)
        EXPECT_EQ(EchoChartAccessLevel(static_cast<uint8_t>(level)), expected) << level;
}

TEST(EchoChartRulesTest, UnitGoesIntoTheBracketsOfTheTitle)
{
    // An empty unit keeps the caption whole, brackets included. Otherwise the text before the
    // bracket is kept and exactly one space precedes the new bracket, even where the caption had
    // none, as in "Distance[m]".
    const struct {
        const char* Caption;
        const char* Unit;
        const char* Expected;
    } cases[] = {
        { "Amplitude [dB]", "ADInc.", "Amplitude [ADInc.]" },
        { "Amplitude", "dB", "Amplitude [dB]" },
        { "Amplitude [dB]", "", "Amplitude [dB]" },
        { "Amplitude [dB]", "dB", "Amplitude [dB]" },
        { "Distance[m]", "ft", "Distance [ft]" },
        // An unclosed bracket: the text before it stays, the unit is added.
        { "Level [", "m", "Level [m]" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EchoChartAxisTitleWithUnit(QString::fromLatin1(c.Caption), QString::fromLatin1(c.Unit)),
            QString::fromLatin1(c.Expected))
            << c.Caption << " + " << c.Unit;
}

TEST(EchoChartRulesTest, SeriesShortcutsRunFromShiftDigitsToShiftLetters)
{
    // Indexes 0 to 9 take the digits and 10 to 35 the letters, so Z is 10 + 25 = 35. An index
    // outside 0 to 35 gives an empty sequence, not a wrapped or clamped key.
    EXPECT_EQ(EchoChartSeriesShortcut(0), QKeySequence(Qt::SHIFT | Qt::Key_0));
    EXPECT_EQ(EchoChartSeriesShortcut(6), QKeySequence(Qt::SHIFT | Qt::Key_6));
    EXPECT_EQ(EchoChartSeriesShortcut(10), QKeySequence(Qt::SHIFT | Qt::Key_A));
    EXPECT_EQ(EchoChartSeriesShortcut(35), QKeySequence(Qt::SHIFT | Qt::Key_Z));
    EXPECT_TRUE(EchoChartSeriesShortcut(36).isEmpty());
    EXPECT_TRUE(EchoChartSeriesShortcut(-1).isEmpty());
}

TEST(EchoChartRulesTest, ZoomStepsMoveBothEndsByFivePercent)
{
    // The step is 5 % of the span: 0 to 100 moves each end by 5, leaving 90 after zooming in and
    // 110 after zooming out. The step itself does not stop at zero.
    EXPECT_EQ(EchoChartZoomStep(0, 100, true), std::pair(5.0, 95.0));
    EXPECT_EQ(EchoChartZoomStep(0, 100, false), std::pair(-5.0, 105.0));
    EXPECT_FALSE(EchoChartZoomOutAllowed(0));
    EXPECT_FALSE(EchoChartZoomOutAllowed(-1));
    EXPECT_TRUE(EchoChartZoomOutAllowed(0.5));
    // NaN counts as allowed, so the rule must refuse values of zero or less; rewritten as "greater
    // than zero" it would refuse NaN too.
    EXPECT_TRUE(EchoChartZoomOutAllowed(std::nan("")));
}

TEST(EchoChartRulesTest, VerticalScrollBarSpansTheValues)
{
    // The negative -10 does not become the lower end, which stays at 0, and 50 does not stretch
    // the upper end beyond 20.
    EXPECT_EQ(EchoChartVertRangeForScrollBar(50, -10, 20), std::pair(0.0, 20.0));
}

TEST(EchoChartRulesTest, KeysScrollZoomAndClose)
{
    // The modifiers decide as much as the key: Alt turns Left into no command, F4 closes only with
    // Alt, and Plus zooms only from the keypad.
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TEchoChartKey Expected;
    } cases[] = {
        { Qt::Key_F4, Qt::AltModifier, TEchoChartKey::Close },
        { Qt::Key_Left, Qt::AltModifier, TEchoChartKey::None },
        { Qt::Key_Left, Qt::NoModifier, TEchoChartKey::ScrollLeft },
        { Qt::Key_Down, Qt::NoModifier, TEchoChartKey::ScrollDown },
        { Qt::Key_Plus, Qt::KeypadModifier, TEchoChartKey::ZoomIn },
        { Qt::Key_Plus, Qt::NoModifier, TEchoChartKey::None },
        { Qt::Key_Minus, Qt::KeypadModifier, TEchoChartKey::ZoomOut },
        { Qt::Key_F4, Qt::NoModifier, TEchoChartKey::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EchoChartKeyCommand(c.Key, c.Modifiers), c.Expected) << c.Key;
}
