/*
 * Binds three rows to two parameters of one holder, shows them on a form and measures where their
 * parts landed. The rows pointing at parameter 1 share one item, while the combo row shows
 * parameter 2 by the name of its value. Only the two single-line rows are measured; the one with
 * its caption above is there to be looked at.
 */
#include "BoundControlsTestSupport.h"
#include "ControlsTestSupport.h"

#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyPHCheckBoxCustom.h"
#include "controls/TTriangle.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A form with a row of each kind, for a person to look at: parts must not overlap and texts must be
// readable.
TEST(GalleryTest, RowsOnOneForm)
{
    // Locals die in reverse order: the form goes first and takes its rows along, then the image
    // list and the holder the rows point to.
    TBoundHolder bound;
    bound.Metres(1, 12.5);
    auto* mode = bound.Add<TIntegerParamItem>(2);
    TValueNameList* names = mode->GetValueNameListsTable()->Add()->GetValueNameList();
    for (const auto& [caption, value] :
        { std::pair<const char*, double> { "Level", 0 }, { "Distance", 1 }, { "Volume", 2 } }) {
        TValueNameListItem* entry = names->Add();
        entry->SetCaption(caption);
        entry->SetValue(value);
    }
    // The value picks the name: 1 matches the entry "Distance", which the combo must show further
    // down.
    mode->SetValue(1);
    TMyImageList icons;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* level = new TMyPHSpinEditForDTM(&form);
    level->setMinimumSize(320, 22);
    level->GetCaptionLabel()->SetCaptionText("Level:");
    level->SetStateImageList(&icons);
    level->GetCPHSettings()->SetParameterNumberID(1);
    level->SetParameterHolder(&bound.Holder);
    layout->addWidget(level);
    auto* measured = new TMyPHComboBoxForDTM(&form);
    measured->setMinimumSize(320, 22);
    measured->GetCaptionLabel()->SetCaptionText("Measurement:");
    measured->GetCaptionLabel()->SetLabelWidth(95);
    measured->SetStateImageList(&icons);
    measured->GetCPHSettings()->SetParameterNumberID(2);
    measured->SetParameterHolder(&bound.Holder);
    layout->addWidget(measured);
    auto* framed = new TMyPHSpinEditForDTM(&form);
    framed->setMinimumSize(320, 48);
    framed->SetBevelOuter(TBevelCut::bvLowered);
    framed->GetCaptionLabel()->SetPosition(TBoundLabelPosition::blpAbove);
    framed->GetCaptionLabel()->SetCaptionText("Level above:");
    framed->GetCPHSettings()->SetParameterNumberID(1);
    framed->SetParameterHolder(&bound.Holder);
    layout->addWidget(framed);
    form.show();
    // The layout sizes the rows when the form is shown, so geometry read earlier would say
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(measured->GetValueComboBox()->GetCaption(), "Distance");
    // The casts give both pointers one type, without which the braced list has no element type to
    // deduce.
    for (auto* row : { static_cast<TMyBaseControlForDTM*>(level), static_cast<TMyBaseControlForDTM*>(measured) }) {
        const QRect caption = row->GetCaptionLabel()->geometry();
        // geometry() is in the parent's coordinates and rect() in the row's own, so these checks
        // count on the parts being direct children of the row.
        const QRect value = row->GetValueObj()->geometry();
        const QRect unit = row->GetUnitLabel()->geometry();
        EXPECT_FALSE(caption.intersects(value));
        EXPECT_FALSE(value.intersects(unit));
        EXPECT_TRUE(row->rect().contains(value));
    }
    SaveShotIfAsked(&form, "gallery_rows");
}
