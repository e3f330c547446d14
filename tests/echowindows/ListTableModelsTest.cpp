// Row texts, images and menu enabling of the threshold point list and the echo list, read from their
// Qt-Core table models without any window, and the column arrangement of the threshold list.

#include "echo/TEchoListItem.h"
#include "echo/TEchoListItems.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"
#include "echowindows/rules/BaseTableListRules.h"
#include "echowindows/rules/TEchoListTableModel.h"
#include "echowindows/rules/TThresholdSettingsListModel.h"
#include "echowindows/rules/ThresholdSettingsListRules.h"

#include <gtest/gtest.h>

namespace {

using S = TShowColumnsSetting;
namespace TC = ThresholdColumn;

// A main point and a mask point with distinct values.
class ThresholdListModel : public ::testing::Test {
protected:
    // Fills the list first and binds the model afterwards. The pointers Main and Mask stay in the
    // fixture so that a test can change a point and read its cells again without rebuilding
    // anything.
    void SetUp() override
    {
        TThresholdSettingsItems& points = *Holder.GetThresholdSettingsItems();
        Main = points.AddNewItem(700, true, QStringLiteral("Start"), 1);
        Mask = points.AddNewItem(900, false, QStringLiteral("Mask 1"), 2);
        for (TThresholdSettingsItem* point : { Main, Mask }) {
            // Each property differs between the two points, so a cell answered from the wrong row
            // fails its comparison: a distance of 1.25 belongs to row 0 and 2.5 to row 1.
            point->SetADCValue(point == Main ? 1200 : 300);
            point->SetDistCoarse(point == Main ? 40 : 80);
            point->SetWidthCoarse(point == Main ? 5 : 12);
            point->SetDistValue(point == Main ? 1.25 : 2.5);
            point->SetDistWidthValue(point == Main ? 0.1 : 0.375);
            point->SetAmplValue(point == Main ? 11.5 : 3.0);
            // Without this flag the value cells answer "-" instead of numbers, as the test for not
            // valid points shows.
            point->SetValueOkValid(true);
        }
        Holder.SetValid(true);
        Model.SetHolder(&Holder);
        Model.NotValidSettings = &NotValid;
        // The model holds all tested columns from the start. Which of them answer a text is
        // decided later by ShowColumnsSettings, so a test switches values on and off without
        // touching this arrangement. Name stands at position 0, the index from which the tests
        // read image and check mark.
        Model.SetColumns({ TC::Name, TC::Enabled, TC::ADCValue, TC::Amplitude, TC::AmplitudeUnit, TC::DistCoarse,
            TC::WidthCoarse, TC::Distance, TC::DistanceUnit, TC::DistanceWidth });
        // The row count is handed over as a plain number, so a test that adds points to the list
        // has to set it again.
        Model.SetRowCount(points.Count());
    }
    // Cells are addressed by column tag rather than position, which keeps the expectations
    // independent of the order given to SetColumns.
    QString Cell(int Row, int Tag) const { return Model.CellTextByTag(Row, Tag); }

    struct TNoOwner : IValueValidSettingsOwner {
        void ValueValidSettingsChanged() override { }
    } Owner;
    // Members are constructed in the order written and destroyed in reverse. Owner must therefore
    // stand before NotValid, which takes its address, and Model stands last so that it goes before
    // the Holder and the settings it points to.
    TCustomBaseThSetLVShowValueValidSettings NotValid { &Owner };
    TThresholdSettings Holder { nullptr };
    TThresholdSettingsItem* Main = nullptr;
    TThresholdSettingsItem* Mask = nullptr;
    TThresholdSettingsListModel Model;
};

} // namespace

TEST_F(ThresholdListModel, RowsShowNumberedCaptionsAndTheSwitchedOnValues)
{
    Model.ShowColumnsSettings = { S::SColSet_ADCValue, S::SColSet_AmplitudeValue, S::SColSet_DistCoarseValue,
        S::SColSet_WidthCoarse, S::SColSet_Distance, S::SColSet_DistanceWidthIfTypeIsMaskThItem };
    // The caption joins a two-digit number and the point's name. The 700 and 900 passed to
    // AddNewItem do not appear in it.
    EXPECT_EQ(Cell(0, TC::Name), QStringLiteral("No.: 01 - Start"));
    EXPECT_EQ(Cell(1, TC::Name), QStringLiteral("No.: 02 - Mask 1"));
    EXPECT_EQ(Cell(0, TC::Enabled), QStringLiteral("true"));
    EXPECT_EQ(Cell(1, TC::Enabled), QStringLiteral("false"));
    EXPECT_EQ(Cell(0, TC::ADCValue), QStringLiteral("1200"));
    // Without a format of its own the model writes measured values with three decimals, so 11.5
    // becomes "11.500", while the ADC and coarse values are written as whole numbers.
    EXPECT_EQ(Cell(0, TC::Amplitude), QStringLiteral("11.500"));
    EXPECT_EQ(Cell(0, TC::DistCoarse), QStringLiteral("40"));
    EXPECT_EQ(Cell(0, TC::WidthCoarse), QStringLiteral("5"));
    EXPECT_EQ(Cell(0, TC::Distance), QStringLiteral("1.250"));
    // The unit column has no entry in the settings above; it answers together with the distance
    // value.
    EXPECT_EQ(Cell(0, TC::DistanceUnit), QStringLiteral("m"));
    // Distance width for mask points only: a main point shows "-", a mask point its value.
    EXPECT_EQ(Cell(0, TC::DistanceWidth), QStringLiteral("-"));
    EXPECT_EQ(Cell(1, TC::DistanceWidth), QStringLiteral("0.375"));
    // The mask-only setting wins when both of a pair are on.
    Model.ShowColumnsSettings.Include(S::SColSet_DistanceWidth).Include(S::SColSet_WidthCoarseIfTypeIsMaskThItem);
    // SColSet_DistanceWidth alone would also cover the main point and its 0.1. With the mask-only
    // setting added, row 0 falls back to "-", and the coarse width behaves the same way.
    EXPECT_EQ(Cell(0, TC::DistanceWidth), QStringLiteral("-"));
    EXPECT_EQ(Cell(0, TC::WidthCoarse), QStringLiteral("-"));
    EXPECT_EQ(Cell(1, TC::WidthCoarse), QStringLiteral("12"));
    // Columns the settings do not switch on answer nothing; a format of two decimals applies to every number.
    Model.ShowColumnsSettings.Exclude(S::SColSet_ADCValue);
    // An empty text and "-" mean different things: empty says the column is switched off, "-" says
    // it is on but this row has no value to show.
    EXPECT_EQ(Cell(0, TC::ADCValue), QString());
    Model.FormatSettings = QStringLiteral("%0.2f");
    EXPECT_EQ(Cell(1, TC::Distance), QStringLiteral("2.50"));
}

TEST_F(ThresholdListModel, NotValidPointsAndHoldersAreReplacedOrHidden)
{
    Model.ShowColumnsSettings = { S::SColSet_ADCValue, S::SColSet_Distance };
    // Only the point in row 0 loses its validity; the holder stays valid, so the row itself
    // remains and just its values are replaced.
    Main->SetValueOkValid(false);
    EXPECT_EQ(Cell(0, TC::ADCValue), QStringLiteral("-"));
    EXPECT_EQ(Cell(0, TC::Distance), QStringLiteral("-"));
    EXPECT_EQ(Cell(0, TC::DistanceUnit), QStringLiteral("m")) << "units stay";
    NotValid.SetShowNotValidValue(true);
    // The same point is still not valid, but the settings object now lets its stored 1200 through.
    // The model reads the switch at each request, so no refresh call is needed.
    EXPECT_EQ(Cell(0, TC::ADCValue), QStringLiteral("1200"));

    // A holder that is not valid: empty rows while ShowNotValid is off, full rows when it is on.
    Holder.SetValid(false);
    // Row 1 is used because its own point is still valid. The empty name and the image index -1,
    // which stands for no image, can therefore come only from the holder's state.
    Model.ShowNotValid = false;
    EXPECT_EQ(Cell(1, TC::Name), QString());
    EXPECT_EQ(Model.index(1, 0).data(ListRole::ImageIndex).toInt(), -1);
    Model.ShowNotValid = true;
    EXPECT_EQ(Cell(1, TC::Name), QStringLiteral("No.: 02 - Mask 1"));
}

TEST_F(ThresholdListModel, ImageFollowsValidityThenModifiedThenDownloaded)
{
    // The flags overlap on purpose to prove the order of precedence. In the first case all but
    // Valid are set and the result is still 2, so a missing validity outranks the other flags; in
    // the second, Modified gives 3 although Downloaded is set too.
    const struct {
        bool Valid, Modified, Downloaded;
        int Image;
    } cases[] = {
        { false, true, true, 2 },
        { true, true, true, 3 },
        { true, false, true, 0 },
        { true, false, false, 1 },
    };
    for (const auto& c : cases) {
        Main->SetValueOkValid(c.Valid);
        Main->SetModified(c.Modified);
        Main->SetDownloadedOk(c.Downloaded);
        EXPECT_EQ(Model.index(0, 0).data(ListRole::ImageIndex).toInt(), c.Image)
            << c.Valid << c.Modified << c.Downloaded;
    }
    // The check mark is the point's Enabled flag, and writing it writes the point.
    EXPECT_EQ(Model.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Mask was added with Enabled false. The write goes through the model's check state role and
    // has to arrive in the point itself, not just in the model.
    EXPECT_TRUE(Model.setData(Model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(Mask->GetEnabled());
}

TEST(ThresholdListColumns, GroupsSwitchedOnGoAfterTheNearestShownGroup)
{
    namespace T = ThresholdColumn;
    // Each case gives the present column order, the settings to apply and the complete expected
    // order. In the second case the nearest earlier group is the amplitude pair, so DistCoarse
    // goes behind AmplitudeUnit and does not split value and unit.
    const struct {
        std::vector<int> Current;
        TShowColumnsSettings Settings;
        std::vector<int> Expected;
    } cases[] = {
        // Amplitude with its unit right after "Enabled" when no earlier group is shown.
        { { T::Name, T::Enabled, T::Distance, T::DistanceUnit }, { S::SColSet_Distance, S::SColSet_AmplitudeValue },
            { T::Name, T::Enabled, T::Amplitude, T::AmplitudeUnit, T::Distance, T::DistanceUnit } },
        // After the nearest earlier group that is shown (the amplitude group counted by its unit).
        { { T::Name, T::Enabled, T::ADCValue, T::Amplitude, T::AmplitudeUnit },
            { S::SColSet_ADCValue, S::SColSet_AmplitudeValue, S::SColSet_DistCoarseValue },
            { T::Name, T::Enabled, T::ADCValue, T::Amplitude, T::AmplitudeUnit, T::DistCoarse } },
        // Groups switched off go; the two width settings of a pair share one column.
        { { T::Name, T::Enabled, T::ADCValue, T::DistCoarse }, { S::SColSet_WidthCoarseIfTypeIsMaskThItem },
            { T::Name, T::Enabled, T::WidthCoarse } },
        // Without "Enabled" nothing is inserted.
        { { T::Name }, { S::SColSet_ADCValue }, { T::Name } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RearrangedThresholdColumns(c.Current, c.Settings), c.Expected);
}

TEST(ListMenuRules, ThresholdAndTableListsEnableByTheirState)
{
    // The rules come back as pairs of menu tag and enabled flag. Reading front() relies on the
    // edit entry being the first pair and on the list not being empty, which holds here while
    // Bound is true.
    TThresholdListMenuState threshold;
    threshold.EditModeOn = true;
    threshold.Bound = true;
    threshold.PointCount = 2;
    EXPECT_EQ(ThresholdListMenuEnabling(threshold).front(), std::make_pair(EditModeTag::EditItem, false));
    threshold.RowSelected = true;
    EXPECT_EQ(ThresholdListMenuEnabling(threshold).front(), std::make_pair(EditModeTag::EditItem, true));
    // An unbound list is answered with no pairs at all rather than with pairs set to false, so
    // callers have to treat an absent tag as disabled.
    threshold.Bound = false;
    EXPECT_TRUE(ThresholdListMenuEnabling(threshold).empty()) << "unbound: everything disabled";

    // Finds the flag for one tag. A tag without a rule is reported as a failure of its own;
    // otherwise the false returned at the end would let an EXPECT_FALSE pass for an entry that
    // does not exist.
    auto enabled = [](const TBaseTableMenuState& State, int Tag) {
        for (const auto& [tag, on] : BaseTableListMenuEnabling(State))
            if (tag == Tag)
                return on;
        ADD_FAILURE() << "no rule for " << Tag;
        return false;
    };
    TBaseTableMenuState table;
    table.EditModeOn = true;
    table.Bound = true;
    table.TableSize = 3;
    table.RowSelected = true;
    // A full table blocks the two ways of growing, adding and inserting, but rows may still be
    // deleted.
    table.TableIsFull = true;
    EXPECT_FALSE(enabled(table, EditModeTag::AddNewItem));
    EXPECT_FALSE(enabled(table, EditModeTag::InsertNewItem));
    EXPECT_TRUE(enabled(table, EditModeTag::DelItems));
    // At the minimal size deleting is blocked as well, including the clearing of contents.
    // TableIsFull is still set, so this is the state of a table that can neither grow nor shrink.
    table.TableIsMinimalSize = true;
    EXPECT_FALSE(enabled(table, EditModeTag::DelItems));
    EXPECT_FALSE(enabled(table, EditModeTag::DelItemsContents));
    EXPECT_FALSE(enabled(table, EditModeTag::MoveItemUp)) << "moving is off";
    // Moving leaves the number of rows unchanged, so its own switch is enough even though the
    // table is both full and at minimal size.
    table.ItemMoveEnabled = true;
    EXPECT_TRUE(enabled(table, EditModeTag::MoveItemDown));
}

TEST(BaseTableImages, EachRowStateHasItsImage)
{
    using B = TBaseTableItemItemState;
    // The braces fill the fields by position, and the downloaded image 10 comes before the OK
    // image 11, while the cases below list OK first. Seven states share six indexes: the undefined
    // state has none and gives -1.
    const TBaseTableImageIndexes images { 15, 14, 13, 10, 11, 12 };
    const std::pair<B, int> cases[] = { { B::BTItemS_NotDefined, -1 }, { B::BTItemS_UnInitialized, 15 },
        { B::BTItemS_NewItemValueChanged, 14 }, { B::BTItemS_ItemValueChanged, 13 }, { B::BTItemS_ItemValueOk, 11 },
        { B::BTItemS_ItemValueDownloadedOk, 10 }, { B::BTItemS_ItemValueWrong, 12 } };
    for (const auto& [state, image] : cases)
        EXPECT_EQ(BaseTableStateImage(state, images), image) << static_cast<int>(state);
}

TEST(EchoListModel, ValuesFollowFormatsValidityAndTheSelectedPeak)
{
    TEchoListItems list(nullptr);
    list.AddNewItem(1, 1.234, QStringLiteral("m"), -10.5, QStringLiteral("dB"), QString());
    list.AddNewItem(1, 2.5, QStringLiteral("m"), -20.25, QStringLiteral("dB"), QStringLiteral("ok"));
    struct TNoOwner : IValueValidSettingsOwner {
        void ValueValidSettingsChanged() override { }
    } owner;
    TEchoListTLVShowValueValidSettings notValid(&owner);
    TEchoListTableModel model;
    model.NotValidSettings = &notValid;
    model.SetItems(&list);
    model.SetColumns({ EchoListColumn::No, EchoListColumn::Distance, EchoListColumn::DistanceUnit,
        EchoListColumn::Amplitude, EchoListColumn::AmplitudeUnit, EchoListColumn::Status });
    model.SetRowCount(list.GetTableSize());
    auto cell = [&](int Row, int Tag) { return model.CellTextByTag(Row, Tag); };
    EXPECT_EQ(cell(0, EchoListColumn::No), QStringLiteral("01"));
    // The echo list defaults to two decimals, unlike the three of the threshold list, so 1.234 is
    // shortened to "1.23".
    EXPECT_EQ(cell(0, EchoListColumn::Distance), QStringLiteral("1.23"));
    EXPECT_EQ(cell(1, EchoListColumn::Amplitude), QStringLiteral("-20.25"));
    EXPECT_EQ(cell(1, EchoListColumn::Status), QStringLiteral("ok"));
    EXPECT_EQ(model.index(0, 0).data(ListRole::StateImage).toInt(), -1);
    // The test itself marks no peak. After the two additions the list reports the second echo as
    // the selected one, and the first row answers -1 for no state image.
    EXPECT_EQ(model.index(1, 0).data(ListRole::StateImage).toInt(), EchoListSelectedPeakStateImage);

    // Own formats apply only while the different-format switch is on.
    model.DistanceFormatSettings = QStringLiteral("%0.3f");
    EXPECT_EQ(cell(0, EchoListColumn::Distance), QStringLiteral("1.23"));
    model.DifferentFormatSettings = true;
    EXPECT_EQ(cell(0, EchoListColumn::Distance), QStringLiteral("1.234"));

    // A row not valid as a whole: each value by its own validity, unless the settings show it anyway.
    TEchoListItem& row = *list.GetItem(0);
    row.SetAmplValueValid(false);
    // These two checks secure the starting point: clearing the amplitude's validity must make the
    // row as a whole not valid while the distance stays valid. Otherwise the cell checks below
    // would prove nothing.
    ASSERT_FALSE(row.GetValueOkValid());
    ASSERT_TRUE(row.GetDistValueValid());
    EXPECT_EQ(cell(0, EchoListColumn::Distance), QStringLiteral("1.234"));
    EXPECT_EQ(cell(0, EchoListColumn::Amplitude), QStringLiteral("-"));
    notValid.SetShowNotValidValue(true);
    EXPECT_EQ(cell(0, EchoListColumn::Amplitude), QStringLiteral("-")) << "no value flag on: settings read as off";
    // Two switches are needed for this value: the general one and the one for the amplitude. With
    // both on, the stored -10.5 is shown in the default format as "-10.50".
    notValid.SetShowNotValidAmplitudeValue(true);
    EXPECT_EQ(cell(0, EchoListColumn::Amplitude), QStringLiteral("-10.50"));
    EXPECT_EQ(cell(0, EchoListColumn::AmplitudeUnit), QStringLiteral("dB"));
}
