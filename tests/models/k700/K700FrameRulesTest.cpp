// The pictures, panel buttons and lists the K700 parameter frames choose.

#include "models/k700/rules/K700FrameRules.h"

#include <gtest/gtest.h>

#include <limits>

// Checks functions that turn parameter values into picture names, digit codes, button states and
// list lines. All but the last test walk a table whose rows hold the inputs and the expected
// result, and the loop streams the inputs into the failure message so that a failing row can be
// found. An empty picture name is the expected answer where there is no drawing. The tests share
// no state, so their order does not matter.
TEST(K700FrameRules, ShapeCombosGiveTheTwoFramesTheirPictures)
{
    // The picture's two digits are shape and bottom, with 0 for a bottom of -1. The older frame
    // counts shapes one lower: shape 4 with bottom 3 gives TartalyKep_33 there.
    struct Case {
        int Shape;
        int Bottom;
        const char* Newer; // the twin with shapes from 0
        const char* Older; // the frame with shapes from 1
    } cases[] = {
        { 0, 0, "TartalyKep_00", "" },
        { 0, 3, "TartalyKep_03", "" },
        { 1, -1, "TartalyKep_10", "TartalyKep_00" }, // nothing chosen below: the shape alone
        { 1, 2, "", "TartalyKep_02" },
        { 2, -1, "TartalyKep_20", "TartalyKep_10" },
        { 3, 2, "TartalyKep_32", "" }, // lying cylinder, bottom 2: the older frame has no such code
        { 3, -1, "TartalyKep_30", "TartalyKep_20" },
        { 4, -1, "TartalyKep_40", "TartalyKep_30" }, // sphere: no bottom list
        { 4, 3, "", "TartalyKep_33" },
        { 5, -1, "", "TartalyKep_40" },
        { 6, -1, "", "" },
        { -1, -1, "", "" },
    };
    for (const Case& c : cases) {
        // Both lookups get the same code, so each row also pins which frame must stay without a
        // picture.
        const int code = TankShapeCode(c.Shape, c.Bottom);
        EXPECT_EQ(Dx900ProTankShapePictureName(code), QString::fromLatin1(c.Newer)) << c.Shape << "/" << c.Bottom;
        EXPECT_EQ(TankShapePictureName(code), QString::fromLatin1(c.Older)) << c.Shape << "/" << c.Bottom;
    }
}

// A slot of a parameter split into two-digit segments binds both its digits (the PV source 11 of P1 = 1011
// is digits 1 and 2, the SV source 10 digits 3 and 4); single-digit slots and whole values keep their code.
TEST(K700FrameRules, ABindingSlotSpansTheDigitsOfItsSegment)
{
    using T = TRParamType;
    using S = TParamDigitSType;
    // A lone digit is given by its position, 3 for C and 4 for D. A pair is given by ones in its
    // decimal places, 11 for the low two and 1100 for the high two, and 0 means the whole value.
    struct Case {
        T Type;
        S Slot;
        int Digit;
    } cases[] = {
        { T::ptype_Segmented_DC_BA, S::pdst_DigitA, 11 },
        { T::ptype_Segmented_DC_BA, S::pdst_DigitC, 1100 },
        { T::ptype_Segmented_D_C_BA, S::pdst_DigitA, 11 },
        { T::ptype_Segmented_D_C_BA, S::pdst_DigitC, 3 },
        { T::ptype_Segmented_D_C_BA, S::pdst_DigitD, 4 },
        { T::ptype_Segmented, S::pdst_DigitA, 1 },
        { T::ptype_Segmented, S::pdst_DigitB, 2 },
        { T::ptype_Segmented, S::pdst_DigitD, 4 },
        { T::ptype_Float, S::pdst_NotSegmented, 0 },
        { T::ptype_Integer, S::pdst_NotSegmented, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(K700BindingDigit(c.Type, c.Slot), c.Digit)
            << static_cast<int>(c.Type) << " slot " << static_cast<int>(c.Slot);
}

TEST(K700FrameRules, RelayDiagramFollowsModeFunctionAndTheTwoValues)
{
    // A NaN on either side must give the same picture as En above Den. Choosing the falling form
    // by En <= Den does that, since comparisons with NaN are false; choosing the other form by En
    // > Den would not.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The two values matter only in mode 1 with function 0 or 1; function -1 gives picture 00
    // there.
    struct Case {
        int Mode;
        int Function;
        double En;
        double Den;
        const char* Picture;
    } cases[] = {
        { 1, 0, 5, 2, "K700ReleFunkcio_01" },
        { 1, 0, 2, 2, "K700ReleFunkcio_02" }, // equal values: the falling form
        { 1, 0, 1, 2, "K700ReleFunkcio_02" },
        { 1, 0, nan, 2, "K700ReleFunkcio_01" },
        { 1, 1, 5, 2, "K700ReleFunkcio_03" },
        { 1, 1, 2, 5, "K700ReleFunkcio_04" },
        { 1, 1, 2, nan, "K700ReleFunkcio_03" },
        { 1, -1, 5, 2, "K700ReleFunkcio_00" },
        { 4, 0, 5, 2, "K700ReleFunkcio_07" },
        { 0, 0, 5, 2, "" },
        { 5, 1, 5, 2, "" }, // "Off"
        { -1, -1, 5, 2, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(K700RelayPictureName(c.Mode, c.Function, c.En, c.Den), QString::fromLatin1(c.Picture))
            << c.Mode << "/" << c.Function << "/" << c.En << "/" << c.Den;
}

TEST(K700FrameRules, FlumeMethodsShareTheirDrawings)
{
    // The rows sit on the edges of the ranges: 20 and 108 still have a drawing, 21 and 109 have
    // none. Method 121 is offered by K700FlumeLines, yet its picture name is empty.
    struct Case {
        int Method;
        const char* Picture;
    } cases[] = {
        { 0, "PharshallCsatornaKepek_00_08" },
        { 8, "PharshallCsatornaKepek_00_08" },
        { 9, "PharshallCsatornaKepek_09" },
        { 10, "PharshallCsatornaKepek_10" },
        { 17, "PharshallCsatornaKepek_17" },
        { 20, "PharshallCsatornaKepek_20" },
        { 100, "PharshallCsatornaKepek_10" },
        { 104, "PharshallCsatornaKepek_10" },
        { 108, "PharshallCsatornaKepek_10" },
        { 21, "" },
        { 109, "" },
        { 121, "" },
        { -1, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(K700FlumePictureName(c.Method), QString::fromLatin1(c.Picture)) << c.Method;
}

TEST(K700FrameRules, RightPanelButtons)
{
    using B = TVMTRightPanelButtons;
    // Each row after the first switches off one input. Without items Send and Save go, and a
    // disabled table loses DelAll as well as Send, even when DelAll was asked for.
    struct Case {
        bool On;
        bool Items;
        bool TableEnabled;
        bool DelAllAsked;
        B Expected; // Get, Send, DelAll, Load, Save
    } cases[] = {
        { false, true, true, true, B {} }, { true, false, true, true, B { true, false, true, true, false } },
        { true, true, true, false, B { true, true, false, true, true } },
        { true, true, false, true, B { true, false, false, true, true } }, // a disabled table sends nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(VMTRightPanelButtons(c.On, c.Items, c.TableEnabled, c.DelAllAsked), c.Expected)
            << c.On << c.Items << c.TableEnabled << c.DelAllAsked;
    // The message needs both arguments to be true.
    EXPECT_TRUE(VMTMessageVisible(true, true));
    EXPECT_FALSE(VMTMessageVisible(true, false));
    EXPECT_FALSE(VMTMessageVisible(false, true));
}

TEST(K700FrameRules, TheK700WindowsLists)
{
    EXPECT_EQ(K700CalculationSystemLines(false).size(), 6);
    EXPECT_EQ(K700CalculationSystemLines(true), (QStringList { "Metric (EU)=0", "Imperial (US)=1" }));
    EXPECT_EQ(K700EngineeringUnitLines(), (QStringList { "m=0", "cm=1", "mm=2" }));
    const QStringList flumes = K700FlumeLines();
    EXPECT_EQ(flumes.first(), "Vantrel MOL-4J4=0");
    // The degree sign is not ASCII, so this text is decoded as UTF-8; fromLatin1 would make two
    // characters of it and the search would fail.
    EXPECT_TRUE(flumes.contains(QString::fromUtf8("THOMSON (90°-notch) weir=19")));
    EXPECT_TRUE(
        flumes.contains("General flow formula: Q[l/s] equal: 1000*P41*h^P42, h[P00:cb] (see programming guide)=121"));
    EXPECT_TRUE(flumes.contains("4\" Palmer-Bowlus (D/2)=100"));
    EXPECT_EQ(flumes.last(), "24\" Palmer-Bowlus (D/2)=108");
    // The 9 fits codes 100 to 108. Code 121 comes before the last line, 108, so a line's position
    // cannot stand for its code.
    EXPECT_EQ(flumes.size(), 21 + 2 + 9);
}
