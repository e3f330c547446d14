// The K700 parameter frames on a V3 holder loaded with the K700 windows' table: what they show, what the
// user's edits write, and the pictures they choose.

#include "support/ScreenFormatScope.h"
#include "support/Shots.h"

#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyPHCheckBoxCustom.h"
#include "models/k700/frames/TApplication_Frame_K700.h"
#include "models/k700/frames/TDevK700FlowMeasFrame.h"
#include "models/k700/frames/TDevTankSiloFrame.h"
#include "models/k700/frames/TMeasureConfig2FrameK700.h"
#include "models/k700/frames/TMeasureConfigFrameK700.h"
#include "models/k700/frames/TMeasureOptimalizeFrameK700.h"
#include "models/k700/frames/TOutputsFrameK700.h"
#include "models/k700/frames/TVMTOnOffWithRightPanel_V2.h"
#include "params/FormDataResources.h"
#include "params/TParameterHolderV3.h"
#include "params/TVMTHolder.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using D = TParamDigitSType;

// Gives each test a freshly loaded holder. Frames bind to it, and the tests drive one side and
// look at the other: set() writes a parameter and the frame must show it, choose() or typed keys
// edit the frame and value() must see the result.
struct K700FramesTest : ::testing::Test {
    K700FramesTest()
    {
        holder.LoadParametersDataFromResource(FormParametersDataResourceName(QStringLiteral("THARTVtlK700PrgWForm")));
        // Makes the loaded values the saved ones, so changed() starts from an empty list.
        items()->SetAllParamValueOkSaved(false);
    }
    TParameterItemsPHV3* items() const { return holder.GetParameters(); }
    TBaseParamItem* item(int Parameter, D Digit = D::pdst_NotSegmented) const
    {
        // Some parameters are split into digits, each an item of its own. P0, P13 and P40 are
        // reached through a digit here, while P20 or P34 are whole.
        return Digit == D::pdst_NotSegmented ? items()->GetItemByParamNumberID(Parameter)
                                             : items()->GetItemByParamNumberIDAndParamDigitSType(Parameter, Digit);
    }
    double value(int Parameter, D Digit = D::pdst_NotSegmented) const
    {
        // None of the tests expects -1, so a read that leaves the variable alone shows up as a
        // failure.
        double v = -1;
        item(Parameter, Digit)->GetValueAsDouble(v);
        return v;
    }
    void set(int Parameter, double Value, D Digit = D::pdst_NotSegmented)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with the old value.
        ASSERT_TRUE(items()->SetParamValueByParamNumberID(Parameter, Value, Digit)) << Parameter;
    }
    // Numbers of the items whose value differs from the saved one.
    QList<int> changed() const
    {
        // Numbers are collected per item, so a parameter split into digits can appear more than
        // once.
        QList<int> numbers;
        for (int i = 0; i < items()->Count(); ++i)
            if (items()->GetItem(i)->GetValueChanged())
                numbers << items()->GetItem(i)->GetParameterNumberID();
        return numbers;
    }
    template <class F> F* show(F* Frame, QSize Size)
    {
        Frame->resize(Size);
        Frame->show();
        // Later checks of visibility, focus and typed keys need a window that is really on screen.
        // A timeout is recorded but does not stop the test.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Frame));
        return Frame;
    }
    // Picks a line as a user would. Lines have the form caption=value, and the caller gives the
    // caption.
    static void choose(TMyPHComboBoxForDTM* Row, const QString& Caption)
    {
        TValueComboBox* combo = Row->GetValueComboBox();
        const QStringList lines = combo->GetItems();
        int index = -1;
        // The equals sign is part of the match, so "2" finds "2=..." and not a line starting with
        // "20". The first match ends the loop.
        for (int i = 0; i < lines.size() && index < 0; ++i)
            if (lines[i].startsWith(Caption + u'='))
                index = i;
        ASSERT_GE(index, 0) << Caption.toStdString();
        combo->setCurrentIndex(index);
        // Qt emits activated for a user's choice and not for setCurrentIndex, so it is sent by
        // hand to stand for the click.
        emit combo->activated(index);
        QCoreApplication::processEvents();
    }
    TParameterHolderV3 holder { nullptr };
};

} // namespace

TEST_F(K700FramesTest, TheOptimisationFrameShowsTheHoldersValuesAndWritesDampingTimeIntoP20Only)
{
    set(20, 12); // whole seconds
    set(34, 3.25);
    // Saved again after the two writes above, so that changed() at the end lists nothing but the
    // user's edit.
    items()->SetAllParamValueOkSaved(false);
    TMeasureOptimalizeFrameK700 frame;
    frame.Bind(&holder);
    show(&frame, QSize(640, 480));
    auto* damping = frame.findChild<TMyPHSpinEditForDTM*>("DampingTimeSpinEdit");
    ASSERT_TRUE(damping);
    TValueSpinEdit* edit = damping->GetValueSpinEdit();
    EXPECT_EQ(edit->text(), "12");
    // P34 is shown with three decimals, 3.25 as 3.250, while P20 is shown as a whole number.
    EXPECT_EQ(frame.findChild<TMyPHSpinEditForDTM*>("ThresholdOffsetSpinEdit")->GetValueSpinEdit()->text(), "3.250");
    EXPECT_EQ(damping->GetCaptionLabel()->text(), "Damping time:");

    edit->setFocus();
    // Selecting the text lets the typed 30 replace the 12 instead of joining it.
    edit->selectAll();
    QTest::keyClicks(edit, "30");
    EXPECT_EQ(value(20), 12) << "nothing is written while the user types";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(value(20), 30);
    // Return commits the edited field alone; P34, shown in the same frame, must not be written
    // back.
    EXPECT_EQ(changed(), QList<int> { 20 });

    // A value the device sent later shows at once.
    set(20, 7);
    EXPECT_EQ(edit->text(), "7");
}

TEST_F(K700FramesTest, TheApplicationFrameListsTheVariantsChoicesAndWritesDigitsOfP0)
{
    TApplication_Frame_K700 frame;
    frame.Bind(&holder);
    // The argument picks the variant's lists: false gives six calculation systems, true just two.
    frame.ApplyK700WindowLists(false);
    show(&frame, QSize(560, 420));
    EXPECT_EQ(frame.CalculationSystem()->GetValueComboBox()->count(), 6);
    EXPECT_EQ(
        frame.OperatingMode()->GetValueComboBox()->GetItems(), (QStringList { "Normal=0", "High sensitivity=1" }));
    EXPECT_EQ(frame.EngineeringUnits()->GetValueComboBox()->GetCaption(), "m");

    // The three rows edit separate digits of the one parameter P0: calculation system digit C,
    // units digit B, operating mode digit A.
    choose(frame.CalculationSystem(), "Imperial (US)");
    EXPECT_EQ(value(0, D::pdst_DigitC), 1);
    choose(frame.EngineeringUnits(), "mm");
    EXPECT_EQ(value(0, D::pdst_DigitB), 2);
    choose(frame.OperatingMode(), "High sensitivity");
    EXPECT_EQ(value(0, D::pdst_DigitA), 1);

    frame.ApplyK700WindowLists(true);
    EXPECT_EQ(frame.CalculationSystem()->GetValueComboBox()->GetItems(),
        (QStringList { "Metric (EU)=0", "Imperial (US)=1" }));
    // Digit C still holds 1, which the shorter list also has, so the choice survives the exchange
    // of lists.
    EXPECT_EQ(frame.CalculationSystem()->GetValueComboBox()->GetCaption(), "Imperial (US)");
}

TEST_F(K700FramesTest, TankShapesPickTheirPicturesAndTheMessageFollowsTheCalculationMode)
{
    TDx900ProDevTankSiloFrame frame;
    frame.Bind(&holder);
    show(&frame, QSize(760, 520));
    auto* image = frame.findChild<QLabel*>("TartalyAlakzatImage");

    set(40, 3, D::pdst_DigitA);
    // The bottom choices depend on the tank shape, so pending updates are handled before a line is
    // picked from them.
    QCoreApplication::processEvents();
    choose(frame.BottomShape(), "2");
    EXPECT_EQ(value(40, D::pdst_DigitB), 2);
    // The picture number joins shape and bottom: shape 3 with bottom 2 gives 32.
    EXPECT_EQ(frame.ShownPictureName(), "TartalyKep_32");
    EXPECT_FALSE(image->pixmap().isNull());
    choose(frame.TankShape(), "Spherical tank");
    EXPECT_EQ(value(40, D::pdst_DigitA), 4);
    // Bottom 2 was chosen just before, yet a sphere shows 40 and not 42.
    EXPECT_EQ(frame.ShownPictureName(), "TartalyKep_40");
    EXPECT_EQ(frame.BottomShape()->GetValueComboBox()->count(), 0) << "a sphere has no bottom choice";

    // A shape without a picture leaves the last one on show.
    const QImage before = image->pixmap().toImage();
    set(40, 5, D::pdst_DigitA);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.ShownPictureName(), "TartalyKep_40");
    // The name alone could stay the same while the label was cleared, so the pixels are compared
    // too.
    EXPECT_EQ(image->pixmap().toImage(), before);

    // The newer frame takes only 1 as "table in use"; the message shows while the frame lets it.
    set(40, 1, D::pdst_DigitD);
    EXPECT_TRUE(frame.VMTOnStateCheckBox()->isChecked());
    EXPECT_TRUE(frame.MessageGroup()->isVisible());
    frame.ApplyK700WindowOptions();
    EXPECT_EQ(frame.CalculationMode()->GetValueComboBox()->GetItems(), (QStringList { "Formula (P40-46)=0", "OCT=1" }));
    EXPECT_EQ(frame.CalculationMode()->GetValueComboBox()->GetCaption(), "OCT");
    EXPECT_FALSE(frame.MessageGroup()->isVisible()) << "the K700 windows switch the message off";
    choose(frame.CalculationMode(), "Formula (P40-46)");
    EXPECT_EQ(value(40, D::pdst_DigitD), 0);
    // Lets the message show again, so that its absence below is due to the value 2 and not to the
    // switch.
    frame.SetMsgLabelVisible(true);
    set(40, 2, D::pdst_DigitD);
    EXPECT_FALSE(frame.VMTOnStateCheckBox()->isChecked());
    EXPECT_FALSE(frame.MessageGroup()->isVisible());

    TDevTankSiloFrame older;
    older.Bind(&holder);
    EXPECT_TRUE(older.VMTOnStateCheckBox()->isChecked()) << "the older frame takes 1 to 2";
    // This frame is not shown, so isVisible would be false in any case. isVisibleTo tells whether
    // the row itself is hidden within the frame.
    EXPECT_FALSE(older.findChild<QWidget*>("CalculationModeVMTOnOff")->isVisibleTo(&older));
}

TEST_F(K700FramesTest, TheRelayDiagramFollowsModeFunctionAndTheValues)
{
    TOutputsFrameK700 frame;
    frame.Bind(&holder);
    frame.ApplyK700WindowOptions();
    show(&frame, QSize(1000, 560));
    auto* image = frame.findChild<QLabel*>("RelayDiagramImage");

    set(14, 5);
    set(15, 2);
    // P14 is 5 and P15 is 2 here. The diagram depends on relay mode, relay function and, for
    // hysteresis, on whether these two values are equal.
    choose(frame.RelayMode(), "Relay is de-energised in case of Echo Loss (C1)");
    choose(frame.RelayFunction(), "Hysteresis");
    EXPECT_EQ(value(13, D::pdst_DigitA), 1);
    EXPECT_EQ(frame.ShownRelayPictureName(), "K700ReleFunkcio_01");
    EXPECT_FALSE(image->pixmap().isNull());
    set(14, 2);
    // The two values are now both 2, but the window comparator has a picture of its own.
    choose(frame.RelayFunction(), "Window comparator");
    EXPECT_EQ(frame.ShownRelayPictureName(), "K700ReleFunkcio_04");
    choose(frame.RelayFunction(), "Hysteresis");
    EXPECT_EQ(frame.ShownRelayPictureName(), "K700ReleFunkcio_02") << "EN equal to DEN";
    choose(frame.RelayMode(), "Relay is de-energised in case of Error (C1)");
    // Function and values are the same as for picture 02; the relay mode alone makes it 07.
    EXPECT_EQ(frame.ShownRelayPictureName(), "K700ReleFunkcio_07");
    choose(frame.RelayMode(), "Off");
    // With the relay off the diagram is cleared, unlike the tank picture, which stays when a shape
    // has none.
    EXPECT_EQ(frame.ShownRelayPictureName(), "");
    EXPECT_TRUE(image->pixmap().isNull());

    // The K700 windows keep three rows disabled whatever their items say.
    for (const char* name : { "FixOutputCurrent", "RelayPulseFactorValue", "RelayPulseFactorUnits" }) {
        auto* row = frame.findChild<QWidget*>(name);
        set(8, 4); // a refresh of every row
        // Checked after the write above, because a refresh that follows the items could enable the
        // row again.
        EXPECT_FALSE(row->isEnabled()) << name;
    }
    // Shows that the disabling is meant for single rows and not for the whole relay group.
    EXPECT_TRUE(frame.findChild<QWidget*>("RelayDelayTimeValue")->isEnabled());
    frame.SetRelayBoxVisible(false);
    EXPECT_FALSE(frame.GetRelayBoxVisible());
    EXPECT_FALSE(frame.findChild<QWidget*>("RelayBox")->isVisible());
}

TEST_F(K700FramesTest, TheFlowFrameShowsTheFlumeOfTheMethodWithEveryControlDisabled)
{
    TDevK700FlowMeasFrame frame;
    frame.Bind(&holder);
    show(&frame, QSize(800, 420));
    auto* image = frame.findChild<QLabel*>("ParshaFlumeImage");
    set(340, 104);
    EXPECT_EQ(frame.Flume()->GetValueComboBox()->GetCaption(), QString::fromUtf8("12\" Palmer-Bowlus (D/2)"));
    EXPECT_EQ(frame.ShownFlumePictureName(), "PharshallCsatornaKepek_10");
    EXPECT_FALSE(image->pixmap().isNull());
    set(340, 9);
    // Value 9 happens to match picture 09, but 104 above gave picture 10, so the number comes from
    // a mapping and not from the value itself.
    EXPECT_EQ(frame.ShownFlumePictureName(), "PharshallCsatornaKepek_09");
    set(340, 21);
    // A method without a picture empties the label, so the previous flume cannot be taken for the
    // current one.
    EXPECT_EQ(frame.ShownFlumePictureName(), "");
    EXPECT_TRUE(image->pixmap().isNull());
    for (const char* name :
        { "ParshallCsatorna", "P41SpinEdit", "P42SpinEdit", "DistanceBetweenTransducerfaceandLevel" })
        EXPECT_FALSE(frame.findChild<QWidget*>(name)->isEnabled()) << name;
}

TEST_F(K700FramesTest, TheTableEditorFollowsTheCalculationModeAndItsButtonsTheTable)
{
    TVMTHolder table(nullptr);
    TVMTOnOffWithRightPanel_V2 frame;
    frame.Bind(&holder);
    // The frame has two sources: digit D of P40 says whether the table is in use, and this holder
    // supplies its rows. The buttons depend on both.
    frame.SetVMT_Holders(&table);
    show(&frame, QSize(720, 420));
    set(40, 0, D::pdst_DigitD);
    EXPECT_FALSE(frame.GetVMTEnabled());
    EXPECT_FALSE(frame.MessageGroup()->isVisible());
    EXPECT_FALSE(frame.SendButton()->isEnabled());
    EXPECT_FALSE(frame.SaveButton()->isEnabled());
    EXPECT_FALSE(frame.GetButton()->isEnabled());

    set(40, 2, D::pdst_DigitD);
    EXPECT_TRUE(frame.GetVMTEnabled()) << "1 to 2 put the table in use";
    EXPECT_TRUE(frame.MessageGroup()->isVisible());
    EXPECT_EQ(frame.MessageLabel()->text(),
        "Attention!\nThe VMT mode is activated, the device will be ignored the tank shape settings!");
    // Get and Load can fill an empty table, so they need just the table in use. Send also needs
    // rows to work on.
    EXPECT_TRUE(frame.GetButton()->isEnabled());
    EXPECT_TRUE(frame.LoadButton()->isEnabled());
    EXPECT_FALSE(frame.SendButton()->isEnabled()) << "an empty table";

    table.AddNewItem(QString(), 0.5f, 10.0f);
    table.AddNewItem(QString(), 1.5f, 30.0f);
    // Adding rows is enough to update the buttons and the list; nothing asks the frame to refresh.
    EXPECT_TRUE(frame.SendButton()->isEnabled());
    EXPECT_TRUE(frame.SaveButton()->isEnabled());
    EXPECT_EQ(frame.List()->topLevelItemCount(), 2);

    frame.ApplyK700WindowOptions();
    // Digit D still holds 2. Only the rule has changed, so the frame must judge the stored value
    // afresh when the options are applied.
    EXPECT_FALSE(frame.GetVMTEnabled()) << "the K700 windows take only 1";
    EXPECT_FALSE(frame.SendButton()->isEnabled());
    EXPECT_FALSE(frame.SaveButton()->isEnabled()) << "all five go off with the table";
    EXPECT_FALSE(frame.GetButton()->isEnabled());
    choose(frame.CalculationMode(), "OCT");
    EXPECT_TRUE(frame.GetVMTEnabled());
    EXPECT_FALSE(frame.MessageGroup()->isVisible()) << "the K700 windows switch the message off";
    // The two rows were kept while the table was out of use, so Send comes back without loading
    // them again.
    EXPECT_TRUE(frame.SendButton()->isEnabled());
}

namespace {

// Every part of every visible row lies inside the row, caption before value before unit, and the row lies
// inside the frame.
void ExpectRowsFit(QWidget* Frame, const QString& Name)
{
    for (TMyBaseControlWithPHForDTM* row : Frame->findChildren<TMyBaseControlWithPHForDTM*>()) {
        // Tested against the frame and not the screen, so rows the frame hides itself are left
        // out.
        if (!row->isVisibleTo(Frame))
            continue;
        const QString where = Name + u'/' + row->objectName();
        const QRect inside = row->rect();
        QWidget* caption = row->GetCaptionLabel();
        QWidget* value = row->GetValueObj();
        QWidget* unit = row->GetUnitLabel();
        // A child's geometry is given in its parent's coordinates, the same ones that row->rect()
        // uses.
        EXPECT_TRUE(inside.contains(value->geometry())) << where.toStdString();
        if (!caption->isHidden() && caption->width() > 0) {
            // right() is the last column inside a rectangle: a caption at 0 with width 100 ends at
            // 99, and the value may start from there on.
            EXPECT_LE(caption->geometry().right(), value->x()) << where.toStdString();
            EXPECT_GE(caption->x(), 0) << where.toStdString();
        }
        // A unit label without text takes part in no check, since nothing of it would be seen.
        if (!unit->isHidden() && !row->GetUnitLabel()->text().isEmpty()) {
            EXPECT_LE(unit->geometry().right(), inside.right()) << where.toStdString();
        }
        // A row may sit inside a group box, so its origin is translated to the frame before the
        // two are compared.
        const QRect placed(row->mapTo(Frame, QPoint(0, 0)), row->size());
        EXPECT_TRUE(Frame->rect().contains(placed)) << where.toStdString();
    }
}

} // namespace

TEST_F(K700FramesTest, EveryFrameFitsItsRowsOnAProgrammingWindowPage)
{
    set(40, 1, D::pdst_DigitD);
    set(13, 1, D::pdst_DigitA);
    set(340, 12);
    TVMTHolder table(nullptr);
    // One row, so the table editor is measured with content in its list.
    table.AddNewItem(QString(), 0.5f, 10.0f);
    // The frames are created without a parent, so the loop at the end has to delete them. The
    // holder and the table outlive them.
    std::vector<std::pair<QWidget*, QString>> frames;
    auto* application = new TApplication_Frame_K700;
    application->Bind(&holder);
    application->ApplyK700WindowLists(false);
    frames.emplace_back(application, "Application");
    auto* config = new TMeasureConfigFrameK700;
    config->Bind(&holder);
    config->ApplyK700WindowOptions();
    frames.emplace_back(config, "MeasureConfig");
    auto* config2 = new TMeasureConfig2FrameK700;
    config2->Bind(&holder);
    frames.emplace_back(config2, "MeasureConfig2");
    auto* optimalize = new TMeasureOptimalizeFrameK700;
    optimalize->Bind(&holder);
    frames.emplace_back(optimalize, "MeasureOptimalize");
    auto* tank = new TDx900ProDevTankSiloFrame;
    tank->Bind(&holder);
    tank->ApplyK700WindowOptions();
    frames.emplace_back(tank, "TankSilo");
    auto* outputs = new TOutputsFrameK700;
    outputs->Bind(&holder);
    outputs->ApplyK700WindowOptions();
    frames.emplace_back(outputs, "Outputs");
    auto* flow = new TDevK700FlowMeasFrame;
    flow->Bind(&holder);
    frames.emplace_back(flow, "FlowMeas");
    auto* octable = new TVMTOnOffWithRightPanel_V2;
    octable->Bind(&holder);
    octable->SetVMT_Holders(&table);
    frames.emplace_back(octable, "OCTable");
    for (auto& [frame, name] : frames) {
        show(frame, QSize(800, 540));
        // Lets the resize and layout events run first; the positions measured next would otherwise
        // be out of date.
        QCoreApplication::processEvents();
        // The checks inside are EXPECTs, so one bad row does not keep the remaining rows and
        // frames from being measured.
        ExpectRowsFit(frame, name);
        SaveShotIfAsked(frame, QStringLiteral("K700Frame_") + name);
        delete frame;
    }
}

// A K700 field reads a pasted number as every number field does, once the user leaves it, and shows the digits
// a single has, not those of its double widening.
TEST_F(K700FramesTest, AFieldReadsAPastedNumberAndShowsTheDigitsOfASingle)
{
    TMeasureOptimalizeFrameK700 frame;
    frame.Bind(&holder);
    show(&frame, QSize(640, 480));
    // Keyboard focus goes to the active window, and both the paste and the commit on leaving the
    // field depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    TValueSpinEdit* offset = frame.findChild<TMyPHSpinEditForDTM*>("ThresholdOffsetSpinEdit")->GetValueSpinEdit();
    TValueSpinEdit* damping = frame.findChild<TMyPHSpinEditForDTM*>("DampingTimeSpinEdit")->GetValueSpinEdit();
    for (const bool german : { false, true }) {
        SCOPED_TRACE(german ? "de_DE" : "C");
        // Replaces the decimal and thousands separators, in that order, until the end of this turn
        // of the loop.
        TFormatScope format(german ? u',' : u'.', german ? u'.' : u',');
        for (const float single : { 1e30f, -1e30f, 3.4e38f }) {
            set(34, single);
            // Widened to double, 1e30f is about 1.00000001504747e30, and those extra digits must
            // not show. 3.4e38f lies close to the largest single and needs the separator: 3.4E38,
            // or 3,4E38 under German settings.
            EXPECT_EQ(offset->text(),
                single == 1e30f  ? "1E30"
                    : single < 0 ? "-1E30"
                                 : "3" + QString(DefaultFormatSettings().DecimalSeparator) + "4E38");
        }
        set(34, 7);
        offset->setFocus();
        offset->selectAll();
        // The same number in both notations. The thousands separator has to be dropped and the
        // decimal one understood to arrive at 1234.5.
        QApplication::clipboard()->setText(german ? QStringLiteral("1.234,5") : QStringLiteral("1,234.5"));
        QTest::keyClick(offset, Qt::Key_V, Qt::ControlModifier);
        // Clicking into the other field takes the focus away, and that commits the pasted text; no
        // Return is pressed here.
        QTest::mouseClick(damping, Qt::LeftButton);
        EXPECT_EQ(value(34), 1234.5);
    }
}

// A decimal separator typed over a K700 field's selected value starts a new number, as in a page field.
TEST_F(K700FramesTest, ASeparatorTypedOverTheSelectedValueStartsANewNumber)
{
    TMeasureOptimalizeFrameK700 frame;
    frame.Bind(&holder);
    show(&frame, QSize(640, 480));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    TValueSpinEdit* offset = frame.findChild<TMyPHSpinEditForDTM*>("ThresholdOffsetSpinEdit")->GetValueSpinEdit();
    TValueSpinEdit* damping = frame.findChild<TMyPHSpinEditForDTM*>("DampingTimeSpinEdit")->GetValueSpinEdit();
    for (const bool german : { false, true }) {
        TFormatScope format(german ? u',' : u'.', german ? u'.' : u',');
        // Under German settings both keys must work, although the point is the thousands separator
        // there.
        for (const char* keys : { ".5", ",5" }) {
            if (!german && keys[0] == ',')
                continue; // "," is no key of a number under C
            SCOPED_TRACE(testing::Message() << keys << (german ? " under de_DE" : " under C"));
            set(34, 7);
            // P34 was just put back to 7, so the 0.5 of the previous turn cannot satisfy the
            // check.
            offset->setFocus();
            offset->selectAll();
            QTest::keyClicks(offset, keys);
            QTest::mouseClick(damping, Qt::LeftButton);
            // Had the selected 7 been kept, the result would be a number such as 7.5.
            EXPECT_EQ(value(34), 0.5);
        }
    }
}
