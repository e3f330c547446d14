/*
 * Checks the row that sets a caption, a state icon, a value and a unit side by side. The first
 * test feeds plain sizes to the layout function and compares the positions, with no widget
 * involved. The fixture then binds a spin edit row to float item 40 of a parameter holder and
 * shows it in an active window. Its tests change the item, its limits or the row's settings, or
 * type into the value part, and look at the texts, icons and hints that result. A separate test
 * covers the combo box row with an empty name list.
 */
#include "BoundControlsTestSupport.h"
#include "ControlsTestSupport.h"

#include "controls/ComposedRowLayout.h"
#include "controls/MyPHControlsForDTM.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
TComposedRowInput composedRowDefaults()
{
    // Round sizes that make the expected positions easy to work out by hand; the tests change one
    // or two fields of this input at a time.
    TComposedRowInput in;
    in.Client = QRect(0, 0, 260, 22);
    in.Caption = QSize(80, 15);
    in.Image = QSize(18, 18);
    in.Value = QSize(100, 21);
    in.Unit = QSize(20, 15);
    return in;
}
} // namespace

TEST(ComposedRowLayoutTest, DefaultRowAndCaptionPlaces)
{
    TComposedRowInput in = composedRowDefaults();
    TComposedRowLayout out = ArrangeComposedRow(in);
    // Parts follow each other with gaps of 3: the icon at 3 + 80 + 3 = 86, the value at 86 + 18 +
    // 3 = 107, the unit at 107 + 100 + 3 = 210. The heights fit centring on the 21 high value: (21
    // - 15) / 2 = 3 for the texts and (21 - 18) / 2 = 1 for the icon.
    EXPECT_EQ(out.Caption, QPoint(3, 3));
    EXPECT_EQ(out.Image, QPoint(86, 1));
    EXPECT_EQ(out.Value, QPoint(107, 0));
    EXPECT_EQ(out.Unit, QPoint(210, 3));

    in.Position = TBoundLabelPosition::blpFloat;
    // A floating caption lands at 3 + 10 = 13 and at FloatTop itself; the bottom alignment set
    // below does not move it.
    in.FloatLeft = 10;
    in.FloatTop = 2;
    in.VerticalAlignment = TVerticalAlignment::taAlignBottom;
    EXPECT_EQ(ArrangeComposedRow(in).Caption, QPoint(13, 2));

    in = composedRowDefaults();
    in.Position = TBoundLabelPosition::blpAbove;
    out = ArrangeComposedRow(in);
    EXPECT_EQ(out.Caption.y(), 0);
    // The value starts under the 15 high caption and a gap of 3.
    EXPECT_EQ(out.Value.y(), 15 + 3);
    EXPECT_EQ(out.Caption.x(), out.Value.x()) << "left, aligned to the value";

    // With the caption above, AlignTo lines it up with the value alone, whose right edge is at
    // 124. Without AlignTo the right edge is that of the unit, 127 + 20 = 147, so an 80 wide
    // caption starts at 67. If the unit is hidden, the value's edge counts again and it starts at
    // 44.
    struct Case {
        TAlignment align;
        bool alignTo;
        bool rtl;
        bool unitVisible;
        int captionWidth;
        int expectedLeft; // value at x 24 (icon at 3), 100 wide; unit at 127, 20 wide
    } cases[] = {
        { TAlignment::taRightJustify, true, false, true, 80, 24 + 100 - 80 },
        { TAlignment::taRightJustify, false, false, true, 80, 127 + 20 - 80 },
        { TAlignment::taRightJustify, false, false, false, 80, 24 + 100 - 80 },
        { TAlignment::taLeftJustify, true, true, true, 80, 24 + 100 - 80 }, // right to left: left acts as right
        { TAlignment::taCenter, true, false, true, 60, 24 + 20 },
        { TAlignment::taCenter, true, false, true, 140, 24 - 20 }, // wider than the value: centred over it
    };
    for (const Case& c : cases) {
        in = composedRowDefaults();
        // Each case starts from fresh defaults, so no setting leaks in from the case before.
        in.Position = TBoundLabelPosition::blpAbove;
        in.Alignment = c.align;
        in.AlignTo = c.alignTo;
        in.RightToLeft = c.rtl;
        in.UnitVisible = c.unitVisible;
        in.Caption.setWidth(c.captionWidth);
        EXPECT_EQ(ArrangeComposedRow(in).Caption.x(), c.expectedLeft)
            << int(c.align) << c.alignTo << c.rtl << c.unitVisible << c.captionWidth;
    }

    in = composedRowDefaults();
    in.ImagePoz = TStateImageVertPoz::stImgVPoz_Top;
    EXPECT_EQ(ArrangeComposedRow(in).Image.y(), 0);
}

namespace {
struct TRowFixture : ::testing::Test {
    TRowFixture()
    {
        item = bound.Metres(40, 1.5);
        // Makes 1.5 the saved value, so the row starts with the valid icon and not the changed
        // one.
        item->MarkValueSaved();
        form.resize(360, 140);
        row = new TMyPHSpinEditForDTM(&form);
        row->setGeometry(5, 5, 300, 22);
        row->GetCaptionLabel()->SetCaptionText("Level:");
        row->SetStateImageList(&icons);
        row->GetCPHSettings()->SetParameterNumberID(40);
        row->GetCPHSettings()->GetNotValidHintSettings()->SetShowNotValidHint(true);
        // Attached last, when the parameter number, the icons and the hint setting are already in
        // place.
        row->SetParameterHolder(&bound.Holder);
        other = new QLineEdit(&form);
        other->setGeometry(5, 100, 100, 22);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // Keeps the focus out of the row, so each test begins with a value part nobody is editing.
        other->setFocus();
    }
    QPixmap Icon(TMyImageIndexType State)
    {
        QPixmap icon;
        icons.GetIcon(State, icon);
        return icon;
    }
    bool ShowsIcon(TMyImageIndexType State)
    {
        // Compares the pictures pixel by pixel, so it tells states apart only as long as their
        // icons look different.
        return row->GetStateImage()->GetPicture().toImage() == Icon(State).toImage();
    }
    // Members are destroyed in reverse order: the form goes first and takes the row with it, while
    // the icons and the holder the row points to still exist. Keep the form declared after them.
    TBoundHolder bound;
    TFloatParamItem* item;
    TMyImageList icons;
    QWidget form;
    TMyPHSpinEditForDTM* row;
    QLineEdit* other;
};
} // namespace

TEST_F(TRowFixture, PartsSitInTheirPlacesAndShowTheItem)
{
    // The parts are looked up by object name, so these names must stay the same in the row.
    auto* caption = row->findChild<QWidget*>("CaptionLabelName");
    auto* icon = row->findChild<QWidget*>("ImageIcon");
    auto* value = row->findChild<TValueSpinEdit*>("ValueObj");
    auto* unit = row->findChild<TUnitLabel*>("UnitLabelName");
    ASSERT_TRUE(caption && icon && value && unit);
    // The same places as in the layout test above, now taken from the real widgets.
    EXPECT_EQ(caption->x(), 3);
    EXPECT_EQ(icon->x(), 86);
    EXPECT_EQ(value->x(), 107);
    EXPECT_EQ(value->y(), 0);
    EXPECT_EQ(value->text(), "1.500") << "the row's unit label shows the unit, not the value part";
    EXPECT_EQ(unit->text(), "m");
    EXPECT_EQ(unit->x(), 107 + value->width() + 3);
    EXPECT_TRUE(ShowsIcon(TMyImageIndexType::tmi_Valid));
    SaveShotIfAsked(&form, "row_valid");

    row->GetCaptionLabel()->SetPosition(TBoundLabelPosition::blpAbove);
    row->SetAlignment(TAlignment::taRightJustify);
    // Makes room for the caption over the value; the right edges of the two must then meet.
    row->resize(300, 44);
    EXPECT_EQ(caption->x() + caption->width(), value->x() + value->width());
    SaveShotIfAsked(&form, "row_caption_above");
}

TEST_F(TRowFixture, StateIconsHintsAndUserLevel)
{
    // 2.5 differs from the saved 1.5, and the icon follows without a refresh being asked for.
    item->SetValue(2.5);
    EXPECT_TRUE(ShowsIcon(TMyImageIndexType::tmi_Changed));

    // 2.5 now lies above the maximum of 2. The test asks for the recheck and the refresh itself
    // and does not rely on the new limits to cause them.
    SetMetresRange(item->GetMaxMinValueLimit1(), 0, 2, true, true);
    item->RecheckValueState();
    EXPECT_FALSE(item->GetValueValid());
    row->RefreshFromParameterItem();
    EXPECT_TRUE(ShowsIcon(TMyImageIndexType::tmi_NotValid));
    // The enter event is sent directly, so the test does not depend on where the real mouse
    // pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(row, &enter);
    TMyParamItemHintWindow* hint = row->Binding().GetHintWindow();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->parentWidget(), row);
    SaveShotIfAsked(&form, "row_not_valid");

    // The item's level gains the bit 0x0004 while the user's level is set to 0x0001; once the
    // check is on, the row has to disappear.
    item->SetSecurityLevel(SecurityWord::ReadAccess | SecurityWord::WriteAccess | 0x0004);
    bound.Holder.SetActualUserTypeAccessLevel(TUserTypeAccessLevel::uALev_Special);
    bound.Holder.SetCheckOnUserSecurityLevel(true);
    bound.Holder.SetActualUserSecurityLevel(0x0001);
    EXPECT_TRUE(row->isHidden());
    for (const char* part : { "CaptionLabelName", "ImageIcon", "ValueObj", "UnitLabelName" })
        EXPECT_TRUE(row->findChild<QWidget*>(part)->isHidden()) << part;
}

TEST_F(TRowFixture, RefusedValueShowsTheNotAssignedHintBesideTheRow)
{
    SetMetresRange(item->GetMaxMinValueLimit1(), 0, 100, true, true);
    item->SetDisabledWrongValueAssigment(true);
    // The typed text then waits for Return. Otherwise 1 and 15, which are passed on the way to 150
    // and lie within 0 to 100, could reach the item.
    row->GetCPHSettings()->SetImmediatelyRefreshFromEdit(false);
    TValueSpinEdit* value = row->GetValueSpinEdit();
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "150");
    QTest::keyClick(value, Qt::Key_Return);
    // 150 is above the maximum of 100, so it is refused and the item keeps its old value.
    EXPECT_EQ(item->GetValue(), 1.5);
    TMyParamItemHintWindow* hint = row->Binding().GetHintWindow();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->GetHint().endsWith("Not assigned to parameter item!"));
    EXPECT_FALSE(value->Binding().GetHintWindow()->isVisible()) << "the value part shows no hint of its own";

    value->selectAll();
    QTest::keyClicks(value, "50");
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(item->GetValue(), 50);
    // An accepted value takes the hint of the refused one away.
    EXPECT_FALSE(hint->isVisible());
}

TEST(ComboRowTest, EmptyValueNameListShowsTheEmptyIcon)
{
    TBoundHolder bound;
    auto* item = bound.Add<TIntegerParamItem>(60);
    // Adds a name list without any names, so the combo box has nothing to offer and is disabled.
    item->GetValueNameListsTable()->Add();
    TMyImageList icons;
    QWidget form;
    auto* row = new TMyPHComboBoxForDTM(&form);
    row->SetStateImageList(&icons);
    row->GetCPHSettings()->SetParameterNumberID(60);
    row->SetParameterHolder(&bound.Holder);
    QPixmap empty;
    icons.GetIcon(TMyImageIndexType::tmi_Empty, empty);
    EXPECT_FALSE(row->GetValueComboBox()->isEnabled());
    EXPECT_EQ(row->GetStateImage()->GetPicture().toImage(), empty.toImage());
}

TEST_F(TRowFixture, CaptionAndUnitFromTheItem)
{
    item->SetCaption("Tank level");
    row->GetCaptionLabel()->SetUsedParamItemCaption(true);
    row->RefreshFromParameterItem();
    EXPECT_EQ(row->GetCaptionLabel()->text(), "Tank level");
    // While the item's caption is in use, a text written by the form does not replace it.
    row->GetCaptionLabel()->SetCaptionText("Written by the form");
    EXPECT_EQ(row->GetCaptionLabel()->text(), "Tank level");

    item->SetValueUnitVisible(false);
    EXPECT_EQ(row->GetUnitLabel()->text(), "") << "automatic: the item hides its unit";
    // Each change of mode shows in the unit label without a refresh.
    row->GetCPHSettings()->SetDimUnitShowMode(TParamDimUnitMode::pdum_ShowUnitOn);
    EXPECT_EQ(row->GetUnitLabel()->text(), "m") << "on: the unit even when the item hides it";
    row->GetCPHSettings()->SetDimUnitShowMode(TParamDimUnitMode::pdum_ShowUnitOff);
    EXPECT_EQ(row->GetUnitLabel()->text(), "");
}
