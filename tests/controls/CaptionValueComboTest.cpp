/*
 * Checks the helpers that read "caption=value" lines, then a combo box filled with such lines. The
 * first test works on a plain string list. The others share a fixture that fills the combo with
 * two lines and counts its two change events. They drive it through its setters or through real
 * key, mouse and wheel events, then compare the selected line, the texts and the counters. The
 * last two hook the measure and draw handlers and record which lines these are asked for.
 */
#include "ControlsTestSupport.h"

#include "controls/CaptionValueLines.h"
#include "controls/TMyBaseCustomComboBox.h"
#include "support/WaitUntil.h"

#include <QAbstractItemView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

TEST(CaptionValueLinesTest, ValueMatching)
{
    // Each line tries one form: "litre" has two values, "gallon" ends in a separator and "plain"
    // has no value part. The empty value finds "plain" at 3 and not "gallon" at 2, so the nothing
    // after "3;" is no value. "1;2" finds no line because values are compared one by one, and "10"
    // finds only "ft" because they are compared whole.
    const QStringList lines { "m3=0", "litre=1;2", "gallon=3;", "plain", "ft=10" };
    struct Case {
        const char* value;
        int index;
    } cases[] = { { "0", 0 }, { "1", 1 }, { "2", 1 }, { "3", 2 }, { "", 3 }, { "1;2", -1 }, { "10", 4 }, { "7", -1 } };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionValueFindByValue(lines, c.value, u'=', ";"), c.index) << c.value;
    EXPECT_EQ(CaptionValueLineShown("plain", u'='), "plain");
    // With the '=' in first place there is no caption to show, so the whole line is shown.
    EXPECT_EQ(CaptionValueLineShown("=5", u'='), "=5");
    EXPECT_EQ(CaptionValueFirstValue("1;2", ";"), "1");
    EXPECT_EQ(CaptionValueFindByCaption(lines, "litre", u'='), 1);
}

namespace {
struct TComboFixture : ::testing::Test {
    TComboFixture()
    {
        combo.SetCaptionValueMode(true);
        combo.SetItems({ "m3=0", "litre=1;2" });
        // The handlers go in after the items, so whatever filling the list fires is not counted.
        combo.SetOnChange([this](TObject*) { ++changes; });
        combo.SetOnCaptionValueChanged([this](TObject*) { ++valueChanges; });
    }
    TMyBaseComboBox combo;
    int changes = 0;
    int valueChanges = 0;
};
} // namespace

TEST_F(TComboFixture, WritingCaptionValueSelectsTheLineAndFiresOnce)
{
    // "2" is the second value of "litre=1;2". Reading back gives the line's first value "1", so a
    // written value need not read back as itself.
    combo.SetCaptionValue("2");
    EXPECT_EQ(combo.GetItemIndex(), 1);
    EXPECT_EQ(combo.GetCaptionValue(), "1");
    EXPECT_EQ(combo.GetCaptionValueInInteger(), 1);
    EXPECT_EQ(combo.GetCaption(), "litre");
    EXPECT_EQ(valueChanges, 1);
    EXPECT_EQ(changes, 1);

    combo.SetCaptionValue("1"); // the current value
    EXPECT_EQ(valueChanges, 1);

    combo.SetCaptionValue("9"); // no line has it: selection stays, events fire
    EXPECT_EQ(combo.GetItemIndex(), 1);
    EXPECT_EQ(valueChanges, 2);

    // Neither line has an empty value, so this clears the selection; both number getters answer -1
    // when nothing is chosen.
    combo.SetCaptionValue("");
    EXPECT_EQ(combo.GetItemIndex(), -1);
    EXPECT_EQ(combo.GetCaptionValueInFloat(), -1);
    EXPECT_EQ(combo.GetCaptionValueInInteger(), -1);
    EXPECT_EQ(valueChanges, 3);
    EXPECT_EQ(changes, 3);

    combo.SetChangedEventOnAfterCaptionValueChanged(false);
    combo.SetCaptionValueInInteger(0);
    EXPECT_EQ(combo.GetItemIndex(), 0);
    EXPECT_EQ(changes, 3);
}

TEST_F(TComboFixture, OnlyTheUserFiresOnChange)
{
    combo.SetItemIndex(1);
    // The caption alone, without its value part, is enough to find the line "m3=0".
    combo.SetCaption("m3");
    EXPECT_EQ(combo.GetItemIndex(), 0);
    EXPECT_EQ(changes, 0);
    combo.show();
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.GetItemIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(TComboFixture, ReadOnlyRefusesKeysWheelAndTheList)
{
    combo.show();
    combo.SetItemIndex(0);
    combo.SetReadOnly(true);
    combo.setFocus();
    for (int key : { Qt::Key_Down, Qt::Key_Up, Qt::Key_F4, Qt::Key_End, Qt::Key_L })
        QTest::keyClick(&combo, static_cast<Qt::Key>(key));
    // Alt+Down and F4 open the list of an ordinary combo box, hence the check below that the list
    // stays closed.
    QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier);
    QWheelEvent wheel(QPointF(5, 5), combo.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    QTest::mouseClick(&combo, Qt::LeftButton);
    EXPECT_EQ(combo.GetItemIndex(), 0);
    EXPECT_FALSE(combo.view()->isVisible());
    EXPECT_EQ(changes, 0);
}

TEST_F(TComboFixture, WheelCanBeSwitchedOff)
{
    combo.show();
    combo.SetItemIndex(0);
    combo.SetUseMouseWheelOn(false);
    QWheelEvent wheel(QPointF(5, 5), combo.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    // Qt does not pass an accepted wheel event on to the parent, so turning the wheel over the
    // combo does not scroll a form around it.
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(combo.GetItemIndex(), 0);
}

TEST_F(TComboFixture, PlaceholderShowsWithoutChoiceAndFocusAndNeverCountsAsText)
{
    QWidget form;
    combo.setParent(&form);
    // A second widget that takes the focus is needed, because the placeholder depends on the combo
    // having lost it.
    auto* other = new QLineEdit(&form);
    other->move(0, 40);
    combo.SetEmptyValue("choose");
    form.show();
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(combo.IsEmptyValueShown());
    // The placeholder is only displayed; the text stays empty, so callers cannot mistake "choose"
    // for a choice.
    EXPECT_EQ(combo.GetText(), "");
    SaveShotIfAsked(&form, "combo_placeholder");
    combo.setFocus();
    EXPECT_FALSE(combo.IsEmptyValueShown());
    other->setFocus();
    EXPECT_TRUE(combo.IsEmptyValueShown());
    combo.SetItemIndex(1);
    EXPECT_FALSE(combo.IsEmptyValueShown());
    // The text is the whole line, not just the caption "litre".
    EXPECT_EQ(combo.GetText(), "litre=1;2");
    SaveShotIfAsked(&form, "combo_caption");
    // The form is a local and would delete its children on leaving the test, and with them a
    // member of the fixture.
    combo.setParent(nullptr); // the fixture owns the combo
}

TEST_F(TComboFixture, FocusedItemOfTheOpenListAndItsHint)
{
    combo.SetItemsHints({ "cubic metres", "" });
    combo.SetShowItemHint(true);
    combo.SetDropDownWidth(-5);
    EXPECT_EQ(combo.GetDropDownWidth(), 0);
    combo.SetDropDownWidth(220);
    int focusedChanges = 0;
    combo.SetOnDropDownFocusedItemChanged([&](TObject*) { ++focusedChanges; });
    combo.show();
    combo.showPopup();
    ASSERT_TRUE(combo.view()->isVisible());
    // The open list sits in a popup window of its own, so the width is read from that window.
    EXPECT_EQ(combo.view()->window()->width(), 220);
    QAbstractItemView* view = combo.view();
    const QPoint second = view->visualRect(combo.model()->index(1, 0)).center();
    const QPoint first = view->visualRect(combo.model()->index(0, 0)).center();
    QTest::mouseMove(view->viewport(), second);
    // The hover may take effect only once events are processed, so the test waits for it instead
    // of checking at once.
    EXPECT_TRUE(WaitUntil([&] { return combo.GetDropDownFocusedItemItemIndex() == 1; }));
    // For the line under the mouse the whole value part comes back, while GetCaptionValue gives
    // only the first value.
    EXPECT_EQ(combo.GetDropDownFocusedItemCaptionValue(), "1;2");
    EXPECT_EQ(combo.GetDropDownFocusedItemCaptionValueInInteger(), -1) << "\"1;2\" is no number";
    EXPECT_FALSE(combo.ItemHintWindow()->isVisible()) << "an empty hint text hides the hint";
    QTest::mouseMove(view->viewport(), first);
    EXPECT_TRUE(WaitUntil([&] { return combo.GetDropDownFocusedItemItemIndex() == 0; }));
    EXPECT_TRUE(combo.ItemHintWindow()->isVisible());
    EXPECT_EQ(combo.ItemHintWindow()->text(), "cubic metres");
    // One change for each line hovered is the least; the exact number is left open because opening
    // the list may add its own.
    EXPECT_GE(focusedChanges, 2);
    combo.hidePopup();
    EXPECT_EQ(combo.GetDropDownFocusedItemItemIndex(), -1);
    EXPECT_FALSE(combo.ItemHintWindow()->isVisible());
}

// The heights of the lines: the style's own (standard), measured once for the closed box and each line (after
// create, again when lines come or go), or asked before each line is drawn.
TEST_F(TComboFixture, MeasureStyleDecidesWhenTheLinesAreMeasured)
{
    QList<int> asked;
    combo.SetItemHeight(20);
    combo.SetOnMeasureItem([&](TObject*, int Index, int& Height) {
        asked << Index;
        EXPECT_EQ(Height, 20);
        // Index -1 is the closed box and gets 30. The lines get 24 + 4 * index, so 24, 28 and 32
        // for indexes 0, 1 and 2, which tells every measured height apart.
        Height = Index < 0 ? 30 : 24 + 4 * Index;
    });
    EXPECT_TRUE(asked.isEmpty()) << "the standard style measures nothing";
    EXPECT_EQ(combo.MeasuredItemHeight(0), -1);

    combo.SetMeasureStyle(TByBaseComboBoxMeasureStyle::cmsAfterCreate);
    EXPECT_EQ(asked, QList<int>({ -1, 0, 1 }));
    asked.clear();
    EXPECT_EQ(combo.MeasuredItemHeight(-1), 30);
    EXPECT_EQ(combo.MeasuredItemHeight(1), 28);
    EXPECT_TRUE(asked.isEmpty()) << "measured once, not at each layout";
    EXPECT_GE(combo.sizeHint().height(), 30);
    // A new line has the closed box and all lines measured again, not just the new one.
    combo.addItem(QStringLiteral("gallon=3"));
    EXPECT_EQ(asked, QList<int>({ -1, 0, 1, 2 }));
    EXPECT_EQ(combo.MeasuredItemHeight(2), 32);
    combo.show();
    combo.showPopup();
    ASSERT_TRUE(combo.view()->isVisible());
    EXPECT_EQ(combo.view()->visualRect(combo.model()->index(2, 0)).height(), 32);
    combo.hidePopup();

    combo.SetMeasureStyle(TByBaseComboBoxMeasureStyle::cmsBeforeDraw);
    // Cleared after the switch of style, so that only the two calls below are recorded.
    asked.clear();
    EXPECT_EQ(combo.MeasuredItemHeight(1), 28);
    EXPECT_EQ(combo.MeasuredItemHeight(1), 28);
    EXPECT_EQ(asked, QList<int>({ 1, 1 })) << "asked anew each time";
}

// OnDrawItem draws every line of the open list and the chosen line of the closed box; the control draws no
// text of its own then.
TEST_F(TComboFixture, OnDrawItemDrawsTheLinesInsteadOfTheControl)
{
    QList<int> drawn;
    combo.SetOnDrawItem([&](TObject* Sender, QPainter& Painter, int Index, const QRect& Rect, QStyle::State) {
        EXPECT_EQ(Sender, &combo);
        drawn << Index;
        Painter.fillRect(Rect, Qt::red);
    });
    combo.resize(160, combo.sizeHint().height());
    combo.SetCaptionValue(QStringLiteral("1"));
    const QImage closed = combo.grab().toImage();
    EXPECT_TRUE(drawn.contains(1));
    // A quarter in from the left at half height lies in the text field, clear of the arrow at the
    // right end.
    const QRect field(combo.width() / 4, combo.height() / 2, 1, 1);
    EXPECT_EQ(closed.pixelColor(field.topLeft()), QColor(Qt::red));

    drawn.clear();
    combo.show();
    combo.showPopup();
    ASSERT_TRUE(combo.view()->isVisible());
    const QImage list = combo.view()->viewport()->grab().toImage();
    EXPECT_TRUE(drawn.contains(0));
    EXPECT_EQ(list.pixelColor(combo.view()->visualRect(combo.model()->index(0, 0)).center()), QColor(Qt::red));
    combo.hidePopup();
}
