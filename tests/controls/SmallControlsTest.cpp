/*
 * Exercises small controls and helper routines one by one: a combo bound to a parameter digit,
 * combos filled from string holders, comma text, blinking triangles, a message form that closes
 * itself, pictures, group boxes and taking items out of a tree. Where a free function does the
 * calculating, as for the triangle geometry or the message text, the tests call it with plain
 * numbers. The blinking and the countdown are driven by calling the tick methods directly, so no
 * test waits for a real tick.
 */
#include "ControlsTestSupport.h"

#include "controls/ComboFilling.h"
#include "controls/SmallControlRoutines.h"
#include "controls/TMyCustomComboBox.h"
#include "controls/TMyGroupBox.h"
#include "controls/TStringHolder.h"
#include "controls/TTimeOutMsgForm.h"
#include "controls/TTriangle.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Adds a parameter of integer type whose value is still handed over as a float, hence the
// comparisons with 303.0f below. The caller gets a plain pointer into the holder's list and must
// not use it after the item is deleted there.
TParameterItem* addOlderItem(TParameterHolder& Holder, int Number, float Value)
{
    TParameterItem* item = Holder.GetParameters()->AddUsed();
    item->SetParameterNumberID(Number);
    item->SetValueType(parametercontener::TParamValueType::t_pvalue_integer);
    item->SetValue(Value);
    return item;
}
} // namespace

TEST(DigitComboTest, ShowsAndWritesOneDigitOfTheParameter)
{
    TParameterHolder holder(nullptr);
    TParameterItem* item = addOlderItem(holder, 12, 305);
    TMyComboBox combo;
    // In this mode a line is read as caption=value, so a digit is looked up among the values and
    // not used as an index.
    combo.SetCaptionValueMode(true);
    combo.addItems({ "Slow=0", "Normal=3", "Fast=5" });
    combo.SetParameterIDNum(12);
    combo.SetParameterDigitNum(1); // the units digit
    combo.SetParametersHolder(&holder);
    // The units digit of 305 is 5, which the line "Fast=5" at index 2 carries.
    EXPECT_EQ(combo.currentIndex(), 2);

    combo.setCurrentIndex(1); // from code: written like a user choice
    // Only the chosen digit is replaced: 305 with 3 in the units place becomes 303, and the
    // hundreds stay.
    EXPECT_EQ(item->GetValue(), 303.0f);

    item->SetValue(300);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(item->GetValue(), 300.0f) << "showing the value wrote nothing back";

    // An unused parameter disables the combo but still drives what it shows. The units digit of
    // 301 is 1, so the selection is cleared instead of keeping the old line.
    item->SetUsed(false);
    item->SetValue(301);
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_EQ(combo.currentIndex(), -1) << "no line carries 1";
}

TEST(DigitComboTest, IndexIsTheValueWithoutCaptionValueLines)
{
    TParameterHolder holder(nullptr);
    addOlderItem(holder, 3, 2);
    TMyComboBox combo;
    combo.addItems({ "a", "b", "c" });
    // No digit number is set here, and the value 2 serves directly as the index.
    combo.SetParameterIDNum(3);
    combo.SetParametersHolder(&holder);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.ValueOfIndex(1), 1);
}

TEST(DigitComboTest, FreedHolderUnbindsTheCombo)
{
    auto holder = std::make_unique<TParameterHolder>(nullptr);
    TParameterItem* item = addOlderItem(*holder, 7, 1);
    TMyComboBox combo;
    combo.addItems({ "a", "b" });
    combo.SetParameterIDNum(7);
    combo.SetParametersHolder(holder.get());
    EXPECT_EQ(combo.currentIndex(), 1);
    // The item goes first and the holder after it, so the combo has to survive both losses in
    // turn.
    holder->GetParameters()->Delete(item->GetIndex());
    holder.reset();
    EXPECT_EQ(combo.GetParametersHolder(), nullptr);
    combo.setCurrentIndex(0); // must not reach the freed holder
    combo.Refresh();
    // Once unbound it behaves as an ordinary combo: the choice made by code stays, and Refresh
    // does not undo it.
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST(ComboFillingTest, ModeAndUnitCombos)
{
    // List 0 names the modes, and the unit lists follow, grouped by unit system with one list per
    // mode. The list for a choice is therefore 1 + system * 2 + mode: volume (1) in system 1 is
    // list 4. The order of the AddStrings calls is what gives each list its meaning.
    TMultiStringHolder holder;
    holder.AddStrings({ "Level", "Volume" });
    holder.AddStrings({ "m", "cm" }); // level, system 0
    holder.AddStrings({ "$EMPTY_FIX_TEXT$", "never" }); // volume, system 0
    holder.AddStrings({ "ft", "in" }); // level, system 1
    holder.AddStrings({}); // volume, system 1
    QComboBox mode;
    QComboBox unit;

    // The first line of the volume list is the marker for a fixed text, so the unit combo gets the
    // "m3" passed in as its single line and "never" is not shown. With nothing to choose from, it
    // is disabled.
    FillMeasModeAndUnitCombos(1, &holder, &mode, &unit, 0, "m3", 2, -1);
    EXPECT_EQ(mode.count(), 2);
    EXPECT_EQ(mode.currentIndex(), 1);
    EXPECT_EQ(unit.count(), 1);
    EXPECT_EQ(unit.itemText(0), "m3");
    EXPECT_FALSE(unit.isEnabled());

    // Level in system 1 is list 3, "ft" and "in", and the last argument picks its second line. The
    // combo that the fixed text had disabled must be enabled again.
    FillMeasModeAndUnitCombos(0, &holder, &mode, &unit, 1, "", 2, 1);
    EXPECT_EQ(unit.currentText(), "in");
    EXPECT_TRUE(unit.isEnabled());

    // Volume in system 1 has an empty list, so the lines of the previous call must go and the
    // combo is disabled.
    FillMeasModeAndUnitCombos(1, &holder, &mode, &unit, 1, "", 2, -1);
    EXPECT_EQ(unit.count(), 0);
    EXPECT_FALSE(unit.isEnabled());

    // No unit system: the mode untouched, no units.
    FillMeasModeAndUnitCombos(0, &holder, &mode, &unit, -1, "", 2, 0);
    EXPECT_EQ(mode.currentIndex(), 1);
    EXPECT_EQ(unit.count(), 0);
    EXPECT_FALSE(unit.isEnabled());

    // No mode known: no units (not the list of modes), nothing chosen, nothing to choose until a mode is.
    FillMeasModeAndUnitCombos(-1, &holder, &mode, &unit, 0, "", 2, 1);
    EXPECT_EQ(mode.currentIndex(), -1);
    EXPECT_EQ(unit.count(), 0);
    EXPECT_EQ(unit.currentIndex(), -1);
    EXPECT_FALSE(unit.isEnabled());
}

TEST(ComboFillingTest, SystemAndUnitCombosAndSingleHolder)
{
    TMultiStringHolder holder;
    holder.AddStrings({ "Metric" });
    holder.AddStrings({ "m", "mm" });
    QComboBox system;
    QComboBox unit;
    // Here list 0 names the systems and list 1 holds the units of system 0.
    FillCalcSystemAndUnitCombos(0, &holder, &system, &unit);
    EXPECT_FALSE(system.isEnabled()) << "a single system cannot be chosen";
    EXPECT_EQ(unit.currentText(), "m");
    // System 1 would need a list 2, which was not added, so the unit combo ends with no choice and
    // disabled.
    FillCalcSystemAndUnitCombos(1, &holder, &system, &unit);
    EXPECT_FALSE(unit.isEnabled());
    EXPECT_EQ(unit.currentIndex(), -1);

    TStringHolder modes;
    modes.SetStrings({ "Normal Mode", "Demo Mode" });
    QComboBox combo;
    FillComboFromStringHolder(1, &modes, &combo);
    EXPECT_EQ(combo.currentText(), "Demo Mode");
    EXPECT_TRUE(combo.isEnabled());
}

TEST(StringHolderTest, CommaTextAndChangeEvents)
{
    TStringHolder holder;
    int changes = 0;
    holder.SetOnChange([&](TObject*) { ++changes; });
    // Commas separate the entries, quotes keep the blank inside one entry, and a doubled quote
    // stands for one quote character. Written back, only the entries that need quotes get them, so
    // the text comes out unchanged.
    holder.SetCommaText(R"(one,"two words","say ""hi""")");
    EXPECT_EQ(holder.GetStrings(), QStringList({ "one", "two words", "say \"hi\"" }));
    EXPECT_EQ(holder.GetCommaText(), R"(one,"two words","say ""hi""")");
    holder.Add("one");
    EXPECT_EQ(holder.GetStrings().size(), 3) << "duplicates ignored by default";
    TStringHolder copy;
    copy.Assign(&holder);
    EXPECT_EQ(copy.GetStrings(), holder.GetStrings());
    // The comma text brings in three strings but counts as one change, and assigning to the copy
    // does not reach this handler.
    EXPECT_EQ(changes, 1) << "an ignored duplicate changes nothing";
}

TEST(TriangleTest, GeometryAndRunningLight)
{
    // Two slots share the width of 30, so slot 1 starts at 15. Its tip lies at 15 + 15 - 4 = 26,
    // leaving the spacing of 4 free, and at half the height, 8.
    EXPECT_EQ(TrianglePolygon(TTriangleDirection::tdTriangleRight, 30, 16, 2, 1, 4),
        QPolygon({ QPoint(15, 0), QPoint(26, 8), QPoint(15, 16) }));
    // Pointing down, the height is divided instead: 30 / 3 gives 10 for each slot, less 4 of
    // spacing puts the tip at 6.
    EXPECT_EQ(TrianglePolygon(TTriangleDirection::tdTriangleDown, 16, 30, 3, 0, 4),
        QPolygon({ QPoint(0, 0), QPoint(16, 0), QPoint(8, 6) }));

    TTriangle triangle;
    triangle.SetTriangleNCount(3);
    // Neither 6 nor 0 is an accepted count; both are ignored, and the 3 set before stays.
    triangle.SetTriangleNCount(6);
    triangle.SetTriangleNCount(0);
    EXPECT_EQ(triangle.GetTriangleNCount(), 3);
    triangle.SetTriangleDirection(TTriangleDirection::tdTriangleLeft);
    triangle.SetBlinkingType(TBlinkingType::tBlinkingOnRunningLight);
    EXPECT_TRUE(triangle.BlinkTimer()->isActive());
    QList<QList<bool>> looks;
    // Each look is taken before its tick, so the first row is the starting position. The full
    // light is held for two looks before all slots go dark. No event loop runs in between, so the
    // active timer adds no ticks of its own.
    for (int tick = 0; tick < 6; ++tick) {
        QList<bool> look;
        for (int slot = 0; slot < 3; ++slot)
            look << TriangleSlotOn(TTriangleDirection::tdTriangleLeft, TBlinkingType::tBlinkingOnRunningLight, false,
                triangle.GetRunningLightPosition(), 3, slot);
        looks << look;
        triangle.BlinkTick();
    }
    // Pointing left, the light runs from the last slot to the first.
    const QList<QList<bool>> expected { { false, false, false }, { false, false, true }, { false, true, true },
        { true, true, true }, { true, true, true }, { false, false, false } };
    EXPECT_EQ(looks, expected);

    triangle.SetBlinking(false);
    EXPECT_FALSE(triangle.BlinkTimer()->isActive());
    triangle.SetBlinking(true);
    triangle.BlinkTick();
    EXPECT_TRUE(triangle.GetStateOn());
}

// Each direction draws its triangles where the geometry puts them, filled in the colour of the state: the
// middle of the first slot differs from the bare background, and an on triangle from an off one.
TEST(TriangleTest, PaintsEachSlotInTheColourOfItsState)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    QWidget bare;
    bare.setFixedSize(32, 32);
    // The bare widget has the same size as each triangle, so one pixel position can be compared
    // across all the pictures.
    const QImage background = bare.grab().toImage();
    for (TTriangleDirection direction : { TTriangleDirection::tdTriangleRight, TTriangleDirection::tdTriangleLeft,
             TTriangleDirection::tdTriangleUp, TTriangleDirection::tdTriangleDown }) {
        QImage looks[2];
        for (const bool on : { false, true }) {
            auto* triangle = new TTriangle(&row);
            triangle->SetTriangleDirection(direction);
            triangle->SetTriangleNCount(2);
            triangle->setFixedSize(32, 32);
            triangle->SetStateOn(on);
            layout->addWidget(triangle);
            looks[on] = triangle->grab().toImage();
        }
        // The spacing is read from a default triangle so that the polygon matches the one painted.
        // The centre of the bounding box lies inside the triangle in all four directions.
        const QPoint middle
            = TrianglePolygon(direction, 32, 32, 2, 0, TTriangle(nullptr).GetSpaceWidth()).boundingRect().center();
        EXPECT_NE(looks[true].pixel(middle), background.pixel(middle)) << int(direction);
        EXPECT_NE(looks[true].pixel(middle), looks[false].pixel(middle)) << int(direction);
    }
    row.show();
    SaveShotIfAsked(&row, "triangles");
}

TEST(TimeOutMsgFormTest, RemainingTimeInTheMessage)
{
    // 3725 seconds are 3600 + 2 * 60 + 5, hence 1:02:05. Only the first marker is replaced; the
    // second stays in the text.
    EXPECT_EQ(
        TimeOutMessageText("Wait <REMANING_TIME> s <REMANING_TIME>", 3725, true), "Wait 1:02:05 s <REMANING_TIME>");
    // With the time switched off the marker is cut out, so the user does not see it.
    EXPECT_EQ(TimeOutMessageText("Wait <REMANING_TIME>!", 5, false), "Wait !");
    EXPECT_EQ(TimeOutMessageText("No marker", 5, true), "No marker");
}

TEST(TimeOutMsgFormTest, ModalFormClosesWithOkWhenItsTicksRunOut)
{
    TTimeOutMsgForm form;
    form.SetShowRemaningTimeOnInMsgText(true);
    auto* label = form.findChild<QLabel*>("MessageLabel");
    ASSERT_NE(label, nullptr);
    QString shownAtStart;
    int ticksWhileOpen = 0;
    // ShowModal returns only after the form has closed, so this work is queued beforehand and runs
    // inside the modal event loop.
    QTimer::singleShot(0, &form, [&] {
        shownAtStart = label->text();
        SaveShotIfAsked(&form, "timeout_message");
        // The bound of 4000 lies above the 3725 ticks needed, so this loop ends even if the form
        // does not close.
        while (form.isVisible() && ticksWhileOpen < 4000) {
            form.AutoCloseTimerTimer();
            ++ticksWhileOpen;
        }
    });
    const TModalResult result = form.ShowModal("Device", "Restart", 3725, "Ready in <REMANING_TIME>");
    EXPECT_EQ(shownAtStart, "Ready in 1:02:05");
    // Each tick takes one second off, and the form closes on the very tick that brings the text to
    // 0:00:00.
    EXPECT_EQ(ticksWhileOpen, 3725);
    EXPECT_EQ(result, TModalResult::mrOk);
    EXPECT_EQ(label->text(), "Ready in 0:00:00");
}

TEST(TimeOutMsgFormTest, ShownFormRunsItsTimerAndOkVisibility)
{
    TTimeOutMsgForm form;
    form.Show("Device", "Title", "Plain message", 3);
    auto* timer = form.findChild<QTimer*>("AutoCloseTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    // Hiding the OK button must take the window's close button away too, or the user could still
    // dismiss the message by the frame.
    form.TemporaryDisableOkGombVisibility();
    EXPECT_FALSE(form.GetOkGombVisible());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    form.RestoryOkGombVisibility();
    EXPECT_TRUE(form.GetOkGombVisible());
    // Closing by hand also has to stop the timer, which would otherwise go on ticking for a hidden
    // form.
    QTest::mouseClick(form.findChild<QPushButton*>("OkGomb"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(timer->isActive());
}

TEST(SmallRoutinesTest, NamesPicturesAndTimes)
{
    // Shapes run from 0 to 4, and the shape is the first of the two digits, so 4 gives "_40". Any
    // other shape gives an empty name, which LoadImageFromResource below answers with false.
    EXPECT_EQ(GetTankShapePictureName(0), "TartalyKep_00");
    EXPECT_EQ(GetTankShapePictureName(4), "TartalyKep_40");
    EXPECT_EQ(GetTankShapePictureName(5), "");
    EXPECT_EQ(GetTankShapePictureName(-1), "");

    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    for (int shape = 0; shape <= 4; ++shape) {
        auto* image = new QLabel(&row);
        EXPECT_TRUE(LoadImageFromResource(image, GetTankShapePictureName(shape)));
        layout->addWidget(image);
    }
    QLabel image;
    EXPECT_FALSE(LoadImageFromResource(&image, ""));
    EXPECT_FALSE(LoadImageFromResource(&image, "NoSuchPicture"));
    row.show();
    SaveShotIfAsked(&row, "tank_pictures");

    // The 678 milliseconds are cut off and not rounded: 13:14:15.678 becomes 13:14:15 and not
    // 13:14:16.
    const TDateTime stamp = EncodeDate(2024, 5, 6) + EncodeTime(13, 14, 15, 678);
    EXPECT_DOUBLE_EQ(ClearMilliSeconds(stamp), EncodeDate(2024, 5, 6) + EncodeTime(13, 14, 15, 0));
}

TEST(GroupBoxTest, ClickHandsTheFocusOn)
{
    QWidget form;
    // Without a focus policy that accepts clicks the form could not be handed the focus by the
    // outer box.
    form.setFocusPolicy(Qt::StrongFocus);
    auto* outer = new TMyGroupBox("Outer", &form);
    auto* inner = new TMyGroupBox("Inner", outer);
    auto* edit = new QLineEdit(&form);
    outer->setGeometry(0, 0, 200, 120);
    inner->setGeometry(10, 20, 150, 80);
    edit->move(0, 130);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    // A click on a box gives the focus to its parent: the inner box to the outer one, the outer
    // box to the form. The edit takes the focus back before each click, so each result comes from
    // that click. The second click, at y 110, lies below the inner box, which ends at 100.
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(5, 40));
    EXPECT_TRUE(outer->hasFocus());
    edit->setFocus();
    QTest::mouseClick(outer, Qt::LeftButton, Qt::NoModifier, QPoint(5, 110));
    EXPECT_TRUE(form.hasFocus());
}

// A taken item leaves its tree with its children at once and belongs to the caller; the tree keeps the rest
// and moves its current item off the taken one.
TEST(TakeTreeWidgetItemTest, TakesChildrenTopLevelItemsAndLooseItems)
{
    QTreeWidget tree;
    auto* first = new QTreeWidgetItem(&tree, { QStringLiteral("first") });
    auto* second = new QTreeWidgetItem(&tree, { QStringLiteral("second") });
    auto* child = new QTreeWidgetItem(first, { QStringLiteral("child") });
    new QTreeWidgetItem(child, { QStringLiteral("grandchild") });
    tree.setCurrentItem(child);

    std::unique_ptr<QTreeWidgetItem> taken = TakeTreeWidgetItem(child);
    EXPECT_EQ(taken.get(), child);
    EXPECT_EQ(first->childCount(), 0);
    EXPECT_EQ(taken->childCount(), 1) << "the children go with the item";
    EXPECT_NE(tree.currentItem(), child);

    // Assigning to the pointer deletes the child taken before, together with its grandchild.
    taken = TakeTreeWidgetItem(second);
    EXPECT_EQ(taken.get(), second);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0), first);

    // A loose item has no tree to leave and comes back as it is; the temporary pointer deletes it
    // after the comparison. A null item gives null.
    auto* loose = new QTreeWidgetItem({ QStringLiteral("loose") });
    EXPECT_EQ(TakeTreeWidgetItem(loose).get(), loose);
    EXPECT_EQ(TakeTreeWidgetItem(nullptr), nullptr);
}
