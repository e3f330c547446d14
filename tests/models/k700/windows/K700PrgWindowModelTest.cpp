// The K700 programming window's newer parameter model against a simulated K700: the first download fills
// it, a page frame's change reaches the device and nothing else does, hexadecimal parameters go back as
// they came, and the model follows the user level, the units, the transfer ends and the hidden keys.

#include "K700DeviceFixture.h"

#include "SimMaker.h"

#include "controls/DevErrorMasksHolder.h"
#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyErrorMasksCheckBox.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/TVMT_Frame.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "models/k700/frames/TApplication_Frame_K700.h"
#include "params/TBaseParamItem.h"
#include "params/THARTValueConverter.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TRealParamItem.h"
#include "params/TVMTHolder.h"
#include "platform/WindowMessage.h"
#include "support/ParameterListTyping.h"
#include "support/Shots.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cmath>

namespace {

// The attribute of a parameter the device keeps as a 32-bit unsigned integer shown in hexadecimal.
constexpr uint8_t K700HexAttribute = 17;

// Tests follow one pattern: set the simulated device's Params, open the window with RunProgWindow,
// act inside the body, then compare the window's two parameter models, the request log and the
// simulator's values. RunProgWindow lets the first download finish and clears the log before the
// body runs, so what the log holds there comes from the test's own actions.
class K700PrgWindowModelTest : public K700PrgWindowFixture {
protected:
    // Looks the item up in the newer model, ParameterHolderV3, by parameter number. The result can
    // be null for a number the model does not hold, so the tests assert the pointer before relying
    // on it for longer work.
    static TRealParamItem* NewItem(const THARTVtlK700PrgWForm& Form, int Number)
    {
        return Form.ParameterHolderV3()->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(Number);
    }
    // Same parameter in the older model, whose values the tests compare as float. Several tests
    // read both items, because a mark or value that changes in one model must show, or must not
    // show, in the other.
    static TParameterItem* OldItem(const THARTVtlK700PrgWForm& Form, int Number)
    {
        return Form.ParameterHolder()->GetParameters()->GetItemByPID(Number);
    }
    // The numbers of the older model's parameters marked changed.
    static QList<int> ChangedOldItems(const THARTVtlK700PrgWForm& Form)
    {
        // Collected in the older model's list order and compared as a whole list, so one item
        // marked too many fails a test just as a missing one does.
        QList<int> numbers;
        const TParameterItems* old = Form.ParameterHolder()->GetParameters();
        for (int i = 0; i < old->Count(); ++i)
            if (old->GetItem(i)->GetValueChanged())
                numbers << old->GetItem(i)->GetParameterNumberID();
        return numbers;
    }
    // The parameter numbers of the parameter writes (132) in the request log.
    QList<int> WrittenParameters() const
    {
        // Covers the requests logged since the last ClearSeen. A parameter written twice appears
        // twice, so a comparison with { 20 } proves both that nothing else was written and that
        // P20 was written once. The empty check must come before r.Data[0], and the cast keeps
        // numbers above 127 from turning negative where char is signed: 200 would read as -56.
        QList<int> numbers;
        for (const K700Request& r : Requests())
            if (r.Command == 132 && !r.Data.isEmpty())
                numbers << uint8_t(r.Data[0]);
        return numbers;
    }
    // The page tree's node at that row, chosen as a user clicks it.
    static void SelectTreeNode(QWidget& Form, int Row)
    {
        auto* tree = Form.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        ASSERT_NE(tree, nullptr);
        // The iterator walks the tree depth first, so Row counts nested nodes too, starting at 0
        // for the first one.
        QTreeWidgetItemIterator it(tree);
        for (int i = 0; *it && i < Row; ++i)
            ++it;
        // The loop also stops at the end of the tree, so a Row that is too large arrives here as a
        // null item. The fatal assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(*it);
        tree->setCurrentItem(*it);
    }
    // Send with the question answered Yes; waits for the batch.
    void Send(THARTVtlK700PrgWForm& Form)
    {
        // The answer has to be in place before the press, because click() runs the button's
        // handler before it returns and the question comes up from there.
        Dialogs.Answers = { TModalResult::mrYes };
        Press(Form, "MentesGomb");
        ASSERT_TRUE(WaitIdle(30000));
        // The end-of-transfer message the window posts itself.
        QCoreApplication::processEvents();
    }
};

} // namespace

// Follows one edit through the whole chain: device value, first download, newer model, page
// control, older model, Send, device value. The marks are checked before and after, since Send
// picks its work by them and must leave none behind.
TEST_F(K700PrgWindowModelTest, TheFirstDownloadFillsTheBasicPagesAndAChangedDampingSendsP20Only)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    // Set before the window opens, since the first download is what carries these values into the
    // models.
    Sim->Maker.Params[20].Value = 7;
    Sim->Maker.Params[3].Value = 12.5;
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        EXPECT_TRUE(form.GetBasicAdvancedMode());
        TRealParamItem* damping = NewItem(form, 20);
        ASSERT_NE(damping, nullptr);
        EXPECT_EQ(damping->GetValue(), 7);
        EXPECT_EQ(NewItem(form, 3)->GetValue(), 12.5);
        EXPECT_EQ(NewItem(form, 3)->GetValueUnitCode(), 45);
        // Values filled in by a download must not count as edits, or the next Send would write
        // them all back.
        EXPECT_FALSE(form.ParameterHolderV3()->GetParameters()->IsAnyParamValueChanged(false));

        SelectTreeNode(form, 7);
        QCoreApplication::processEvents();
        SaveShotIfAsked(&form, QStringLiteral("K700ProgWindowOptimization"));
        auto* row = form.findChild<TMyPHSpinEditForDTM*>(QStringLiteral("DampingTimeSpinEdit"));
        ASSERT_NE(row, nullptr);
        TValueSpinEdit* edit = row->GetValueSpinEdit();
        EXPECT_EQ(edit->text().toStdString(), "7");
        edit->setFocus();
        // The selection makes the typed 9 replace the 7 instead of joining it as 79 or 97. Return
        // then commits the entry.
        edit->selectAll();
        QTest::keyClicks(edit, "9");
        QTest::keyClick(edit, Qt::Key_Return);
        // The control's edit has to arrive in the older model with both the new value and the
        // transfer mark.
        EXPECT_TRUE(OldItem(form, 20)->GetCheckedForDownloadUpload());
        EXPECT_EQ(OldItem(form, 20)->GetValue(), 9.0f);

        Send(form);
        // P3 was also given a value above, yet it was not edited, so only 20 may be in the list.
        EXPECT_EQ(WrittenParameters(), QList<int> { 20 }) << CommandTrail().join(' ').toStdString();
        EXPECT_EQ(Sim->Maker.Params[20].Value, 9);
        EXPECT_FALSE(damping->GetValueChanged());
        EXPECT_FALSE(OldItem(form, 20)->GetValueChanged());
        EXPECT_FALSE(OldItem(form, 20)->GetCheckedForDownloadUpload());
    });
}

// The Basic pages offer no page whose every control is hidden, show the total tank volume with its unit,
// and the page tree names each page whole.
TEST_F(K700PrgWindowModelTest, TheBasicPagesShowWhatTheyOfferWithUnitsAndWholeNames)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    Sim->Maker.Params[47].Value = 125.5;
    Sim->Maker.Params[20].Value = 7;
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(
            tree->findItems(QStringLiteral("Measurement configuration 2"), Qt::MatchExactly | Qt::MatchRecursive)
                .isEmpty());
        // findChild also finds hidden widgets, so null means the page does not exist under the
        // window at all, not just that it is out of sight.
        EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("MeasureConfig2TabSheet")), nullptr);
        // The exact match matters here: a looser one would also count a node named "Measurement
        // configuration 2".
        ASSERT_EQ(
            tree->findItems(QStringLiteral("Measurement configuration"), Qt::MatchExactly | Qt::MatchRecursive).size(),
            1);

        // Lets pending layout work finish before positions are read from the tree.
        QCoreApplication::processEvents();
        const QFontMetrics metrics(tree->font());
        // The item rectangle's left edge already includes the node's indentation. Adding the
        // text's width gives the right end of the name, which must not pass the visible width or
        // the name would be cut.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            EXPECT_LE(
                tree->visualItemRect(*it).left() + metrics.horizontalAdvance((*it)->text(0)), tree->viewport()->width())
                << (*it)->text(0).toStdString();

        // value(0) gives a null pointer when nothing matches, where indexing an empty list would
        // be out of range.
        tree->setCurrentItem(
            tree->findItems(QStringLiteral("Tank/Silo parameters"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
        QCoreApplication::processEvents();
        auto* volume = form.findChild<TMyPHSpinEditForDTM*>(QStringLiteral("TotalTankVolumeValue"));
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isVisible());
        // A row lower than its own edit field would cut the field off.
        EXPECT_GE(volume->height(), volume->GetValueSpinEdit()->height());
        EXPECT_TRUE(volume->GetValueSpinEdit()->text().startsWith(QStringLiteral("125.500")))
            << volume->GetValueSpinEdit()->text().toStdString();
        SaveShotIfAsked(&form, QStringLiteral("K700BasicTankSilo"));

        // A value with a unit shows it beside the value.
        auto* damping = form.findChild<TMyPHSpinEditForDTM*>(QStringLiteral("DampingTimeSpinEdit"));
        ASSERT_NE(damping, nullptr);
        EXPECT_FALSE(damping->GetUnitLabel()->text().isEmpty());
        // isHidden() tells whether the label itself was hidden. isVisible() would also be false
        // whenever the label's page is not in front, which says nothing about the unit.
        EXPECT_FALSE(damping->GetUnitLabel()->isHidden());
    });
}

// Opens one window per sub-code and checks what the variant offers: six calculation systems for
// sub-code 1, two for sub-code 0, with the same nine tree nodes in both.
TEST_F(K700PrgWindowModelTest, EachVariantListsItsCalculationSystems)
{
    for (const auto& [subCode, systems] : { std::pair { 1, 6 }, { 0, 2 } }) {
        // Address + subCode gives each variant a device address of its own, so the second pass
        // does not meet the first one's device.
        TDev_HARTVtlK700* device = FindK700(uint16_t(subCode), uint8_t(Address + subCode));
        ASSERT_NE(device, nullptr);
        RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
            auto* application = form.findChild<TApplication_Frame_K700*>(QStringLiteral("ApplicationFrm"));
            ASSERT_NE(application, nullptr);
            EXPECT_EQ(application->CalculationSystem()->GetValueComboBox()->count(), systems) << subCode;
            // The tree lists the device page, the identification page, then the settings pages.
            auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
            int nodes = 0;
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                ++nodes;
            EXPECT_EQ(nodes, 9) << subCode;
            // Starts at 2 to pass over the device and identification pages. With nine nodes this
            // visits 2 to 8, and for sub-code 1 the shots are named K700Basic-1-2 to
            // K700Basic-1-8.
            for (int node = 2; node < nodes; ++node) {
                SelectTreeNode(form, node);
                QCoreApplication::processEvents();
                SaveShotIfAsked(&form, QStringLiteral("K700Basic-%1-%2").arg(subCode).arg(node));
            }
        });
    }
}

// Every Basic page fits its page at the window's default size: no sideways scrolling, and the diagram's
// labels and the pictures are whole, inside the page and clear of one another.
TEST_F(K700PrgWindowModelTest, EveryBasicPageFitsThePageAtTheDefaultSize)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        int nodes = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            ++nodes;
        // These names are looked up on each page in turn. A name that is not on the page, or is
        // hidden there, is passed over.
        const char* const named[]
            = { "DiagramP5Label", "DiagramDistanceLabel", "DiagramLevelLabel", "DiagramSensingLabel",
                  "MeasureConfigDiagramImage", "TartalyAlakzatImage", "ParshaFlumeImage", "RelayDiagramImage" };
        int checkedLabels = 0;
        for (int node = 2; node < nodes; ++node) {
            SelectTreeNode(form, node);
            QCoreApplication::processEvents();
            QScrollArea* scroll = nullptr;
            // Scroll areas of pages behind the front one exist too, so visibility picks the
            // current page and the name suffix leaves out scroll areas used for other things.
            for (auto* area : form.findChildren<QScrollArea*>())
                if (area->isVisible() && area->objectName().endsWith(QLatin1String("TabSheetScrollArea")))
                    scroll = area;
            ASSERT_NE(scroll, nullptr) << node;
            const QString page = scroll->objectName();
            SaveShotIfAsked(&form, QStringLiteral("K700Basic_") + page);
            QWidget* content = scroll->widget();
            QWidget* viewport = scroll->viewport();
            // Content whose minimum width exceeds the viewport could only be reached by scrolling
            // sideways. Height is treated differently: a page may be taller than the viewport as
            // long as its vertical bar is shown.
            EXPECT_LE(content->minimumSizeHint().width(), viewport->width()) << page.toStdString();
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << page.toStdString();
            if (content->minimumSizeHint().height() > viewport->height()) {
                EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << page.toStdString();
            }
            // Holds the rectangles of this page's text labels only. It starts empty for each page,
            // because labels on different pages may share a position, and pictures leave the loop
            // before they are added.
            std::vector<QRect> placed;
            for (const char* name : named) {
                auto* label = content->findChild<QLabel*>(QLatin1String(name));
                if (!label || !label->isVisible())
                    continue;
                // Without this count the test would pass even if none of the named labels were
                // found, since missing ones are skipped silently.
                ++checkedLabels;
                const QString where = page + u'/' + QLatin1String(name);
                // Positions are taken relative to the viewport so that labels with different
                // parents can be compared with each other and with the visible width.
                const QRect rect(label->mapTo(viewport, QPoint(0, 0)), label->size());
                EXPECT_GE(rect.left(), 0) << where.toStdString();
                // QRect::right() is left + width - 1, so a label that exactly fills a 400 pixel
                // viewport has its right edge at 399.
                EXPECT_LE(rect.right(), viewport->width() - 1) << where.toStdString();
                if (!label->pixmap().isNull()) {
                    EXPECT_LE(label->pixmap().width(), label->width()) << where.toStdString();
                    continue;
                }
                // Measures the text wrapped at the label's own width. The height of 10000 leaves
                // room for every line, so the result shows the space the text needs, not the space
                // it was given. A single word too long to wrap shows up as excess width.
                const QRect text = label->fontMetrics().boundingRect(
                    QRect(0, 0, label->width(), 10000), int(label->alignment()) | Qt::TextWordWrap, label->text());
                EXPECT_LE(text.width(), label->contentsRect().width()) << where.toStdString();
                EXPECT_LE(text.height(), label->contentsRect().height()) << where.toStdString();
                for (const QRect& other : placed)
                    EXPECT_FALSE(other.intersects(rect)) << where.toStdString();
                placed.push_back(rect);
            }
        }
        EXPECT_GE(checkedLabels, 6);
    });
}

// The device holds 0x2046, which is 8262, but the model must show the digits as the decimal number
// 2046. On a write the digits must turn back into 0x2046, not be sent as decimal 2046.
TEST_F(K700PrgWindowModelTest, AHexadecimalParameterShowsItsDigitsAndGoesBackAsItCame)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    Sim->Maker.Params[16] = { double(0x2046), K700HexAttribute, 0 };
    Sim->Maker.Params[20] = { double(0x20AF), K700HexAttribute, 0 };
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TRealParamItem* shown = NewItem(form, 16);
        ASSERT_NE(shown, nullptr);
        // The digits 2, 0, 4 and 6 all read as decimal, so the item takes the value 2046 and its
        // attribute changes from 17 to 1. 0x20AF has no such reading, so P20 below keeps both its
        // raw value and attribute 17.
        EXPECT_EQ(shown->GetValue(), 2046);
        EXPECT_EQ(shown->GetAttribute(), 1);
        // Digits beyond 9 stay as they came.
        EXPECT_EQ(NewItem(form, 20)->GetValue(), double(0x20AF));
        EXPECT_EQ(NewItem(form, 20)->GetAttribute(), 17);
        EXPECT_FALSE(OldItem(form, 16)->GetCheckedForDownloadUpload());

        // Going away from the value and back leaves the item marked as changed although it equals
        // the device's value again. That is what makes Send write it and lets the test see the way
        // back to hexadecimal.
        shown->SetValue(2047);
        shown->SetValue(2046);
        Send(form);
        EXPECT_EQ(WrittenParameters(), QList<int> { 16 }) << CommandTrail().join(' ').toStdString();
        EXPECT_EQ(Sim->Maker.Params[16].Value, double(0x2046));
        ClearSeen();
        shown->SetValue(2050);
        Send(form);
        EXPECT_EQ(WrittenParameters(), QList<int> { 16 });
        // The same conversion for a value that really differs: 2050 arrives as 0x2050, which is
        // 8272, while the model goes on showing 2050.
        EXPECT_EQ(Sim->Maker.Params[16].Value, double(0x2050));
        EXPECT_EQ(shown->GetValue(), 2050);
    });
}

TEST_F(K700PrgWindowModelTest, TheUserLevelChoosesTheAccessLevelOfTheNewModel)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        const struct {
            uint8_t Level;
            TUserTypeAccessLevel Access;
        } cases[] = {
            { 50, TUserTypeAccessLevel::uALev_NUser },
            { 118, TUserTypeAccessLevel::uALev_SUser },
            { 119, TUserTypeAccessLevel::uALev_CalUser },
            { 127, TUserTypeAccessLevel::uALev_ServiceUser },
            { 17, TUserTypeAccessLevel::uALev_NUser },
        };
        // All levels are set on one window, so the order counts: 17 comes after 127 and shows that
        // the access level also drops back to the normal user.
        for (const auto& c : cases) {
            form.SetUserSecurityLevel(c.Level);
            EXPECT_EQ(form.ParameterHolderV3()->GetActualUserTypeAccessLevel(), c.Access) << int(c.Level);
        }
    });
}

TEST_F(K700PrgWindowModelTest, DigitCOfP0ChoosesTheCalculationSystemAndP98TheRelayGroup)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TRealParamItem* system = NewItem(form, 0);
        ASSERT_NE(system, nullptr);
        // Only digit C of P0 is changed, and the window's calculation mode must follow it in both
        // directions.
        system->SetValueATDigit(TParamDigitType::pDigT_SegmentC, 1);
        EXPECT_TRUE(form.GetSystemCalculationMode());
        system->SetValueATDigit(TParamDigitType::pDigT_SegmentC, 0);
        EXPECT_FALSE(form.GetSystemCalculationMode());

        THART_VtlK700MeasBlock* block = dynamic_cast<THART_VtlK700*>(form.VtlEngine())->GetK700MeasBlock();
        // The code without a relay stands between two with one, so the flag has to go off and come
        // on again. The window and the measuring block each report it, and the two must agree.
        for (const auto& [code, relay] : { std::pair { 2031, true }, { 2021, false }, { 2051, true } }) {
            NewItem(form, 98)->SetForcedValue(code);
            EXPECT_EQ(form.RelayPresent(), relay) << code;
            EXPECT_EQ(block->GetRelayPresent(), relay) << code;
        }
    });
}

TEST_F(K700PrgWindowModelTest, TableRowsFollowTheUnitAndARowThatCannotBeConvertedKeepsItsValue)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TVMTHolder* table = form.VtlEngine()->VMTTable();
        table->DelAllItems();
        // The unit is set before the rows are added, so 1 and 2 are already values in unit 45 when
        // the first conversion starts.
        table->SetInputDimCode(45);
        table->AddNewItem(QString(), 1.0f, 10.0f);
        table->AddNewItem(QString(), 2.0f, 20.0f);

        form.SetVMTInputUnit(QStringLiteral("ft"), 44);
        // 2 m is 2 x 3.28084 = 6.5617 ft.
        EXPECT_NEAR(table->GetItem(1)->GetInputValue(), 6.5617, 1e-3);
        EXPECT_EQ(table->GetInputDimCode(), 44);

        // Feet have no conversion to degrees: the rows keep their values, the table takes the unit.
        Log.Lines.clear();
        form.SetVMTInputUnit(QStringLiteral("degC"), 32);
        EXPECT_NEAR(table->GetItem(1)->GetInputValue(), 6.5617, 1e-3);
        EXPECT_EQ(table->GetInputDimCode(), 32);
        // One warning for each row that could not be converted, and the table has two. The log is
        // cleared just before, so earlier warnings do not count.
        EXPECT_EQ(Log.Lines.filter(QStringLiteral("WARNING")).size(), 2) << Log.Lines.join('\n').toStdString();

        // The hidden key switches the conversion off: the table is only relabelled.
        Dialogs.Answers = { TModalResult::mrOk };
        QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        EXPECT_FALSE(form.GetEnabledAutoValueConvertByUnitCodeVMT());
        ASSERT_FALSE(Dialogs.Shown.isEmpty());
        EXPECT_EQ(Dialogs.Shown.last().toStdString(), "VMT Auto value convert disabled!");
        // Relabels the rows without touching their values, so that the next call faces a real
        // change from 45 to 44. If conversion still ran, 6.5617 would become about 21.53.
        table->SetInputDimCode(45);
        form.SetVMTInputUnit(QStringLiteral("ft"), 44);
        EXPECT_NEAR(table->GetItem(1)->GetInputValue(), 6.5617, 1e-3);
        EXPECT_EQ(table->GetInputDimCode(), 44);
    });
}

TEST_F(K700PrgWindowModelTest, ATableTheDeviceWouldEndEarlyIsRefusedAndARefusedPairIsWrittenOnce)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TVMTHolder* table = form.VtlEngine()->VMTTable();
        // Counts the table writes (134) whose first data byte is the given pair number, counted
        // from 1. Each matching request adds one, so a repeated write would give 2.
        const auto writesOfPair = [&](int Pair) {
            int writes = 0;
            for (const K700Request& r : Requests())
                writes += r.Command == 134 && !r.Data.isEmpty() && uint8_t(r.Data[0]) == Pair;
            return writes;
        };

        // The first pair (0, 0) passes the family's check, but the device would end its table there.
        table->DelAllItems();
        table->AddNewItem(QString(), 0.0f, 0.0f);
        table->AddNewItem(QString(), 10.0f, 0.0f);
        table->AddNewItem(QString(), 20.0f, 5.0f);
        Dialogs.Shown.clear();
        form.VMTFrame()->SendVMTItemsToDevice();
        // Waits a fixed time because the expected result is that no write happens: the line must
        // get the chance to carry one before the count of 0 means anything.
        RunLineFor(300);
        EXPECT_EQ(SeenCommand(134), 0);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown[0].contains(QLatin1String("(0, 0)"))) << Dialogs.Shown[0].toStdString();

        // 33 rising pairs: the device holds 32 and refuses the 33rd, which is not written again.
        table->DelAllItems();
        // Builds the pairs (1, 10), (2, 20) up to (33, 330), exactly one more than fits.
        for (int i = 1; i <= 33; ++i)
            table->AddNewItem(QString(), float(i), float(10 * i));
        ClearSeen();
        Dialogs.Shown.clear();
        form.VMTFrame()->SendVMTItemsToDevice();
        ASSERT_TRUE(WaitIdle(20000));
        // Pair 32 is the last one that fits and is written normally. Pair 33 must be tried once,
        // so that the refusal is seen and reported, but not repeated.
        EXPECT_EQ(writesOfPair(32), 1);
        EXPECT_EQ(writesOfPair(33), 1);
        ASSERT_FALSE(Dialogs.Shown.isEmpty());
        EXPECT_TRUE(Dialogs.Shown[0].contains(QLatin1String("INVALID SELECTION!"))) << Dialogs.Shown[0].toStdString();
    });
}

// Checks two pairs of units in both directions. The last two cases use separate factors, 1 /
// 0.0254 / 12 = 3.28084 and 1 / 0.0032808 / 1000 = 0.3048037, so a value sent there and back does
// not return exactly.
TEST_F(K700PrgWindowModelTest, TheMakerUnitsConvertThroughLitresAndGallons)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TVtlHARTValueConverter* converter = form.ValueConverter();
        const struct {
            double Value;
            uint16_t From;
            uint16_t To;
            double Expected;
        } cases[] = {
            { 2, 245, 41, 2000000 },
            { 3000000, 41, 245, 3 },
            { 1, 120, 243, 1 / 0.0254 / 12 },
            { 1, 243, 120, 1 / 0.0032808 / 1000 },
        };
        for (const auto& c : cases) {
            double result = 0;
            EXPECT_TRUE(converter->ConvertValueByUnitCode(c.Value, c.From, c.To, result)) << c.From << "->" << c.To;
            // The tolerance grows with large results, to 2 for the expected 2000000, and stays at
            // 1e-6 for results below 1. That is tight enough to tell 0.3048037 from 0.3048.
            EXPECT_NEAR(result, c.Expected, 1e-6 * std::max(1.0, c.Expected)) << c.From << "->" << c.To;
        }
    });
}

TEST_F(K700PrgWindowModelTest, TheFirmwareVersionOfTheTablesKeepsItsLastGoodValue)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TParameterItemsPHV3* items = form.ParameterHolderV3()->GetParameters();
        TBaseParamItem* version = items->GetItemByParamNumberID(396);
        TBaseParamItem* main = items->GetItemByParamNumberID(96);
        ASSERT_TRUE(version && main);
        const auto realToReal = TDependenceValueWhichValueSettings::dpVWhichValueSet_RealToReal;
        // The device's main firmware version (P96 7203) gave the tables' version when it was read.
        EXPECT_EQ(form.ParameterHolderV3()->GetActualVersion(), 203u);
        // The version is taken from the last three digits, so 7105 gives 105 and 7203 gives 203.
        // Going to 105 and back shows that each successful call replaces the stored version.
        main->SetValueAsDouble(7105);
        EXPECT_TRUE(version->CallMySpecValueConvertFunction(main, realToReal));
        EXPECT_EQ(form.ParameterHolderV3()->GetActualVersion(), 105u);
        main->SetValueAsDouble(7203);
        EXPECT_TRUE(version->CallMySpecValueConvertFunction(main, realToReal));
        EXPECT_EQ(form.ParameterHolderV3()->GetActualVersion(), 203u);
        // Other requests change nothing.
        main->SetValueAsDouble(7105);
        // P96 holds 7105 at this point while the stored version is 203, so a conversion made by
        // mistake would show up as 105.
        EXPECT_FALSE(version->CallMySpecValueConvertFunction(
            main, TDependenceValueWhichValueSettings::dpVWhichValueSet_SubParamValue));
        EXPECT_EQ(form.ParameterHolderV3()->GetActualVersion(), 203u);
        // Hexadecimal digits that are no decimal version: failure, the last good version stays, a warning.
        main->SetAttribute(17);
        // 0x20AF contains the digits A and F, so with attribute 17 it cannot be read as a decimal
        // version number.
        main->SetValueAsDouble(0x20AF);
        Log.Lines.clear();
        EXPECT_FALSE(version->CallMySpecValueConvertFunction(main, realToReal));
        EXPECT_EQ(form.ParameterHolderV3()->GetActualVersion(), 203u);
        EXPECT_EQ(Log.Lines.filter(QStringLiteral("WARNING")).size(), 1);
    });
}

// Compares two kinds of transfer end on the same edit to P3. After the settings read only the
// parameters that were really read lose their changed mark; after the second kind of message P3
// loses it as well.
TEST_F(K700PrgWindowModelTest, AfterACancelledFirstDownloadOnlyTheValuesReadLookSaved)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        // A value the device never gave: a changed mark that a settings read must not clear.
        NewItem(form, 3)->SetValue(33);
        ASSERT_TRUE(NewItem(form, 3)->GetValueChanged());
        // Only P20's reply arrives before the transfer ends.
        form.UpdateParameterItem(20);
        // The message is posted, not handled on the spot, so nothing changes until processEvents()
        // delivers it.
        PostWindowMessage(&form, WindowMessages::TransferEnd, 1, 3);
        QCoreApplication::processEvents();
        EXPECT_FALSE(NewItem(form, 20)->GetValueChanged());
        EXPECT_FALSE(OldItem(form, 20)->GetValueChanged());
        // P3 was edited and never read, so it stays marked in both models. Clearing it would make
        // 33 look like the device's own value.
        EXPECT_TRUE(NewItem(form, 3)->GetValueChanged());
        EXPECT_TRUE(OldItem(form, 3)->GetValueChanged());
        // Transfer marks go in any case.
        EXPECT_FALSE(OldItem(form, 3)->GetCheckedForDownloadUpload());

        // A parameter write or read ends with everything saved (no batch ended here that left an edit out).
        PostWindowMessage(&form, WindowMessages::TransferEnd, 2, 3);
        QCoreApplication::processEvents();
        EXPECT_FALSE(NewItem(form, 3)->GetValueChanged());
        EXPECT_FALSE(OldItem(form, 3)->GetValueChanged());
    });
}

// Different values are used in the two modes, so the 2.5 found at the end can only come from the
// change made in Advanced mode, not from a late copy of 1.5.
TEST_F(K700PrgWindowModelTest, TheOldModelReachesTheNewOneOnlyInAdvancedMode)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        OldItem(form, 5)->SetValue(1.5f);
        EXPECT_NE(NewItem(form, 5)->GetValue(), 1.5);
        form.SetBasicAdvancedMode(false);
        OldItem(form, 5)->SetValue(2.5f);
        EXPECT_EQ(NewItem(form, 5)->GetValue(), 2.5);
        form.SetBasicAdvancedMode(true);
    });
}

// Going to Advanced mode, where the parameter list shows the older model, marks nothing changed in either
// model, in both variants' windows and in the next window too; a value typed in the list is the only one
// marked, reaches the newer model, and Send writes it alone and leaves nothing marked.
TEST_F(K700PrgWindowModelTest, AdvancedModeMarksChangedOnlyWhatTheUserTypes)
{
    for (const int subCode : { 1, 0 }) {
        TDev_HARTVtlK700* device = FindK700(uint16_t(subCode), uint8_t(Address + subCode));
        ASSERT_NE(device, nullptr);
        // Two windows are opened one after the other on the same device. The second finds P5 at
        // the 1.5 sent from the first, so typing 2.5 is again a real change, and any mark left
        // over from the first window would be noticed.
        for (const double typed : { 1.5, 2.5 }) {
            SCOPED_TRACE(testing::Message() << "sub-code " << subCode << ", P05 = " << typed);
            RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
                EXPECT_FALSE(form.ParameterHolderV3()->GetParameters()->IsAnyParamValueChanged(false));
                form.findChild<QToolButton*>(QStringLiteral("ProfileModeSwitchButton"))->click();
                ASSERT_FALSE(form.GetBasicAdvancedMode());
                EXPECT_EQ(ChangedOldItems(form), QList<int>());
                EXPECT_FALSE(form.ParameterHolderV3()->GetParameters()->IsAnyParamValueChanged(false));

                TypeInParameterList(*form.ParametersFrame(), 5, QString::number(typed));
                EXPECT_EQ(ChangedOldItems(form), QList<int> { 5 });
                EXPECT_EQ(NewItem(form, 5)->GetValue(), typed);
                Send(form);
                EXPECT_EQ(WrittenParameters(), QList<int> { 5 }) << CommandTrail().join(' ').toStdString();
                EXPECT_EQ(Sim->Maker.Params[5].Value, typed);
                EXPECT_EQ(ChangedOldItems(form), QList<int>());
                EXPECT_FALSE(form.IsDevSettingsChanged());
                // Empties the log after Send, so that the check behind RunProgWindow counts only
                // writes made while the window closes.
                ClearSeen();
            });
            EXPECT_EQ(WrittenParameters(), QList<int>()) << "the close wrote";
        }
    }
}

// Checks the path from the mask value to the check boxes and back to the older model. Nothing is
// sent here: the test ends at the new value and its transfer mark.
TEST_F(K700PrgWindowModelTest, TheErrorMaskBitsFollowTheirValueControlAndWriteTheMask)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    Sim->Maker.Params[39].Value = 65535;
    Sim->Maker.Params[38].Value = 1;
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        ShowPage(form, "ErrorMaskSettingsTabPage");
        QCoreApplication::processEvents();
        SaveShotsAtScreenSizes(&form, QStringLiteral("K700ProgWindowErrorMasks"));
        auto* edit = form.findChild<QWidget*>(QStringLiteral("ErrorMaskP38ValueEdit"));
        auto* bits = form.findChild<QWidget*>(QStringLiteral("ErrorMaskP38BitsPanel"));
        auto* noEcho = form.findChild<TMyErrorMasksCheckBox*>(QStringLiteral("ErrorMaskP38Bit0CheckBox"));
        auto* power = form.findChild<TMyErrorMasksCheckBox*>(QStringLiteral("ErrorMaskP38Bit15CheckBox"));
        ASSERT_TRUE(edit && bits && noEcho && power);
        EXPECT_EQ(noEcho->text().toStdString(), "No echo");
        EXPECT_EQ(power->text().toStdString(), "Sensor power faliure");
        // The device's mask is 1, so bit 0 alone is set and its box must be checked.
        EXPECT_EQ(form.ErrorMasksHolderP38()->GetErrorMasksValue(), 1u);
        EXPECT_TRUE(noEcho->isChecked());
        // P38 belongs to firmware 1.01 and later; the device's P96 (7203) makes the tables' version 2.03.
        EXPECT_TRUE(edit->isVisibleTo(&form));
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_TRUE(bits->isEnabled());

        // The bit panel has no enabled state set by the test; it must follow the value control
        // when that is switched off and on.
        edit->setEnabled(false);
        EXPECT_FALSE(bits->isEnabled());
        edit->setEnabled(true);
        EXPECT_TRUE(bits->isEnabled());

        ASSERT_TRUE(power->isEnabled());
        power->click();
        // Clicking bit 15 adds 0x8000 to the bit 0 already set, giving 1 + 32768 = 32769. Bit 0
        // must survive the click, and a float holds this number exactly.
        EXPECT_EQ(OldItem(form, 38)->GetValue(), float(1 + 0x8000));
        EXPECT_TRUE(OldItem(form, 38)->GetCheckedForDownloadUpload());
    });
}

// A Send of a new length unit: the device carries its distances into it, and the window shows the numbers
// the device holds as the send ends, with no Refresh.
TEST_F(K700PrgWindowModelTest, ASentUnitShowsTheDistancesTheDeviceConvertedWithoutARefresh)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    // P0 = 0 means metres here, so P3 starts as 12.5 m and the change to 10 below asks for
    // centimetres.
    Sim->Maker.Params[0].Value = 0;
    Sim->Maker.Params[3].Value = 12.5;
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        ASSERT_EQ(NewItem(form, 3)->GetValue(), 12.5);
        // "m" to "cm".
        NewItem(form, 0)->SetValue(10);
        Send(form);
        // Only the unit is written. The device changes P3 itself, from 12.5 to 1250, so the window
        // can show the new number only by taking it from the device again.
        EXPECT_EQ(WrittenParameters(), QList<int> { 0 }) << CommandTrail().join(' ').toStdString();
        EXPECT_NEAR(Sim->Maker.Params[3].Value, 1250, 1e-3);
        EXPECT_NEAR(NewItem(form, 3)->GetValue(), 1250, 1e-3);
        EXPECT_NEAR(OldItem(form, 3)->GetValue(), 1250, 1e-3);
        // Distances taken over after the unit change are device values, not edits, so none of them
        // may be left marked for the next Send.
        EXPECT_FALSE(form.ParameterHolderV3()->GetParameters()->IsAnyParamValueChanged(false));
    });
}
