// The threshold point editors with real points, a real echo store and its echo-information parameters:
// the editor frame's write-back and recalculation, its parameter edits, what it does when a shown point
// or parameter is freed, and the modal dialog's Ok and Escape.

#include "controls/ControlEx.h"
#include "echo/TEchoInfoSHEventLink.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapInfoParamItem.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"
#include "echowindows/TThresholdSettingsItemEditForm.h"
#include "echowindows/TThresholdSettingsItemEditFrame.h"
#include "support/ScreenFormatScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ThresholdEditorsTest : public ::testing::Test {
protected:
    // Main is at index 0 of the point list and Mask at index 1; tests that delete by index depend
    // on this order.
    void SetUp() override
    {
        TThresholdSettingsItems& points = *Points.GetThresholdSettingsItems();
        Main = points.AddNewItem(700, true, QStringLiteral("Start"), 1);
        Mask = points.AddNewItem(900, true, QStringLiteral("Mask 1"), 2);
        Main->SetDistValue(1.5);
        Main->SetADCValue(1000);
        Mask->SetDistValue(3.0);
        Mask->SetDistWidthValue(0.25);
        // Only counts the requests, so a test can tell one recalculation from none or several.
        Recalc.SetOnStartReCalcThreholdMaps([this](TObject*) { ++Recalculations; });
        Store.RegisterLink(&Recalc);
    }
    // Takes the link off while both it and the store still exist; the members are destroyed after
    // this.
    void TearDown() override { Store.UnRegisterLink(&Recalc); }

    // Looks through all descendants by object name. EXPECT is used because the fatal ASSERT macros
    // cannot stand in a function that returns a value. Asking for QWidget fits any control when
    // only its enabled or hidden state matters.
    template <class T> T* Child(QWidget& Parent, const char* Name)
    {
        T* child = Parent.findChild<T*>(QString::fromLatin1(Name));
        EXPECT_NE(child, nullptr) << Name;
        return child;
    }
    // Takes a position in the list and not a parameter number: position 0 is P04, 1 is P05 and 5
    // is P34.
    TEchoMapInfoParamItem* Param(int Position) { return Store.GetEchoInfoParameters()->GetItem(Position); }

    TEchoInfoStorageHolder Store { nullptr };
    TThresholdSettings Points { nullptr };
    // Both points belong to the list inside Points; once an item is deleted there, its pointer
    // here must not be used.
    TThresholdSettingsItem* Main = nullptr;
    TThresholdSettingsItem* Mask = nullptr;
    TEchoInfoSHEventLink Recalc { nullptr };
    int Recalculations = 0;
};

} // namespace

TEST_F(ThresholdEditorsTest, FrameWritesEachEditBackAndRecalculatesOnce)
{
    TThresholdSettingsItemEditFrame frame;
    frame.SetEchoInfoStorageHolder(&Store);
    // The frame is never shown, so isVisible() would be false for every child. isHidden() reports
    // only what was hidden explicitly.
    EXPECT_FALSE(Child<QWidget>(frame, "TopTopPanel")->isHidden());
    EXPECT_EQ(Child<QLabel>(frame, "SelectedThresholdItemNameValueLabel")->text(), QStringLiteral("-"));

    // A main point: no width to edit.
    frame.SetThresholdSettingsItem(Main);
    // The frame marks the point it shows as selected and clears the mark when it moves on.
    EXPECT_TRUE(Main->GetSelected());
    EXPECT_TRUE(Child<QWidget>(frame, "TopTopPanel")->isHidden());
    EXPECT_EQ(Child<QLabel>(frame, "SelectedThresholdItemNameValueLabel")->text(), QStringLiteral("Start"));
    EXPECT_FALSE(Child<QWidget>(frame, "DistWidthSPE")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(frame, "WithCoarseValueSPE")->isEnabled());
    EXPECT_EQ(Recalculations, 0) << "loading a point writes nothing back";

    // A mask point enables the width edits; the old point is no longer selected.
    frame.SetThresholdSettingsItem(Mask);
    EXPECT_FALSE(Main->GetSelected());
    EXPECT_TRUE(Child<QWidget>(frame, "DistWidthSPE")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(frame, "DistWidthLabel")->isEnabled());
    EXPECT_EQ(Recalculations, 0);

    auto* distance = Child<QDoubleSpinBox>(frame, "DistanceSPE");
    // setValue() emits the change signal just as typing does, so the new value reaches the point
    // without any Ok.
    distance->setValue(4.5);
    EXPECT_DOUBLE_EQ(Mask->GetDistValue(), 4.5);
    EXPECT_TRUE(Mask->GetModified());
    // Loading two points left the count at 0, so this single request comes from the edit alone.
    EXPECT_EQ(Recalculations, 1);

    // No point: editing switched off shows the prompt again.
    frame.SetThresholdSettingsItem(nullptr);
    EXPECT_FALSE(Mask->GetSelected());
    EXPECT_FALSE(Child<QWidget>(frame, "TopTopPanel")->isHidden());
    EXPECT_EQ(Child<QLabel>(frame, "SelectedThresholdItemNameValueLabel")->text(), QStringLiteral("-"));
}

TEST_F(ThresholdEditorsTest, ParameterEditsFollowP34AndApplyOnlyChangedValues)
{
    TEchoMapInfoParamItems& params = *Store.GetEchoInfoParameters();
    params.AddNew(35, TParamDigitSType::pdst_NotSegmented, true, nullptr, QStringLiteral("P35"), 0, 0);
    params.AddNew(4000, TParamDigitSType::pdst_NotSegmented, true, nullptr, QStringLiteral("P35 seg 1"), 0, 0);
    params.AddNew(4001, TParamDigitSType::pdst_NotSegmented, true, nullptr, QStringLiteral("P35 seg 2"), 0, 0);
    params.FindItemByParamNumberID(4001)->SetValue(2.0);
    // Gives P04, P05 and P34 the values 10, 11 and 15. The changed mark is cleared last, because
    // setting a value may raise it again.
    for (int position : { 0, 1, 5 }) {
        Param(position)->SetUsedOn(true);
        Param(position)->SetValue(10.0 + position);
        Param(position)->SetValueChanged(false);
    }
    TThresholdSettingsItemEditFrame frame;
    frame.SetEchoInfoStorageHolder(&Store);
    frame.SetMainThresholdOffsetEditEnabled(true);
    auto* p05 = Child<QDoubleSpinBox>(frame, "DevP05ParamValueSPE");
    // 10.0 plus position 1: the frame has loaded P05 from the store.
    EXPECT_DOUBLE_EQ(p05->value(), 11.0);
    EXPECT_EQ(p05->toolTip(), QStringLiteral("Min. measuring distance, Close-end blocking (P05)"));
    EXPECT_TRUE(Child<QPushButton>(frame, "MainTHOffsetValueApplyGomb")->isEnabled());

    // What a last write session said of P04's and P05's values.
    const QString unknown = QStringLiteral("Unknown: the device may still hold the value");
    Param(0)->SetStatus(unknown);
    Param(1)->SetStatus(unknown);

    // Only the changed P05 is marked for writing; P35 takes the interface offset 7 over parameter 4001 = 2.
    p05->setValue(0.75);
    Child<QSpinBox>(frame, "IntfMainTHOffsetValueSPE")->setValue(7);
    // With false, unchanged parameters are left unmarked.
    EXPECT_TRUE(frame.ApplyToParamItemsTo(false));
    EXPECT_DOUBLE_EQ(Param(1)->GetValueInFloat(), 0.75);
    EXPECT_TRUE(Param(1)->GetSelectedToDownload());
    EXPECT_FALSE(Param(0)->GetSelectedToDownload());
    EXPECT_FALSE(Param(5)->GetSelectedToDownload());
    // The new P05 is not the value the session spoke of; P04, not edited, still is.
    EXPECT_TRUE(Param(1)->GetStatus().isEmpty()) << Param(1)->GetStatus().toStdString();
    EXPECT_EQ(Param(0)->GetStatus(), unknown);
    // 7 over 2 is 3.5, but the value expected in P35 is the whole number 4.0.
    EXPECT_DOUBLE_EQ(params.FindItemByParamNumberID(35)->GetValueInFloat(), 4.0);
    // With true, P04 is marked as well, although its value was not edited.
    EXPECT_TRUE(frame.ApplyToParamItemsTo(true));
    EXPECT_TRUE(Param(0)->GetSelectedToDownload());

    // With P34 unused, P04 and P05 cannot be changed either.
    Param(5)->SetUsedOn(false);
    EXPECT_FALSE(Child<QWidget>(frame, "MainTHOffsetValueSPE")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(frame, "DevP04ParamValueSPE")->isEnabled());
    EXPECT_FALSE(p05->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(frame, "MainTHOffsetValueApplyGomb")->isEnabled());
}

TEST_F(ThresholdEditorsTest, FrameLetsGoOfAPointOrParameterFreedWhileShown)
{
    TThresholdSettingsItemEditFrame frame;
    frame.SetEchoInfoStorageHolder(&Store);
    frame.SetMainThresholdOffsetEditEnabled(true);
    frame.SetThresholdSettingsItem(Mask);
    // Index 1 is Mask, the point on show. The object is gone after this line, so the rest of the
    // test uses only Main.
    Points.GetThresholdSettingsItems()->Delete(1);
    EXPECT_EQ(frame.GetThresholdSettingsItem(), nullptr);
    EXPECT_FALSE(Child<QWidget>(frame, "TopTopPanel")->isHidden());

    // A freed parameter is dropped: applying afterwards touches only the ones still there.
    Param(0)->SetUsedOn(false);
    Param(1)->SetUsedOn(false);
    Param(5)->SetUsedOn(true);
    Store.GetEchoInfoParameters()->Delete(5);
    EXPECT_FALSE(frame.ApplyToParamItemsTo(true));
    // Showing and clearing another point makes the frame work on after both losses.
    frame.SetThresholdSettingsItem(Main);
    frame.SetThresholdSettingsItem(nullptr);
}

TEST_F(ThresholdEditorsTest, DialogWritesOnOkAndEscapeLeavesThePoint)
{
    TThresholdSettingsItemEditForm dialog;
    dialog.SetEditAllFieldsEnabled(true);
    dialog.SetThresholdSettingsItem(Main);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Threshold settings item... [Edit]"));
    EXPECT_FALSE(Child<QWidget>(dialog, "DistWidthSPE")->isEnabled());
    auto* adc = Child<QSpinBox>(dialog, "ADCValueSPE");
    adc->setValue(123);
    Child<QLineEdit>(dialog, "NameValueEdit")->setText(QStringLiteral("Renamed"));
    // The dialog collects its edits and writes them to the point on Ok, unlike the frame, which
    // writes each one at once.
    QTest::mouseClick(Child<QPushButton>(dialog, "ApplyGomb"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Main->GetADCValue(), 123);
    EXPECT_EQ(Main->GetCaptionName(), QStringLiteral("Renamed"));

    TThresholdSettingsItemEditForm second;
    second.SetThresholdSettingsItem(Mask);
    second.show();
    Child<QDoubleSpinBox>(second, "DistanceSPE")->setValue(9.0);
    // Sent to the spin box and not to the dialog, since that is where the focus is while typing;
    // the key has to get through to the dialog from there.
    QTest::keyClick(Child<QDoubleSpinBox>(second, "DistanceSPE"), Qt::Key_Escape);
    EXPECT_EQ(second.result(), QDialog::Rejected);
    // Still the value from SetUp: the 9.0 stayed in the dialog.
    EXPECT_DOUBLE_EQ(Mask->GetDistValue(), 3.0);

    // Keys typed under a decimal comma give the number they mean: "4.5" is 4.5, not 45, whatever Qt's locale.
    {
        // Set before the dialog is created and kept until it is destroyed.
        TFormatScope german(u',', u'.');
        TThresholdSettingsItemEditForm typed;
        typed.SetThresholdSettingsItem(Mask);
        typed.show();
        auto* distance = Child<QDoubleSpinBox>(typed, "DistanceSPE");
        // In this locale the point separates thousands, so Qt by itself could read "4.5" as 45.
        distance->setLocale(QLocale(QLocale::German, QLocale::Germany));
        distance->setFocus();
        // The typed keys then replace the old value instead of being added to it.
        distance->selectAll();
        QTest::keyClicks(distance, "4.5");
        QTest::mouseClick(Child<QPushButton>(typed, "ApplyGomb"), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(Mask->GetDistValue(), 4.5);
    }

    // Without a point, Ok writes nothing and the dialog stays open.
    TThresholdSettingsItemEditForm empty;
    empty.show();
    // Calls the handler directly, with no point set beforehand.
    empty.ApplyGombClick();
    EXPECT_TRUE(empty.isVisible());
}

// The dialog's whole-number field takes no decimal separator and no pasted fraction, under a decimal point and
// a decimal comma alike: Ok writes the number the field shows, and a text that says no number writes the
// point's own value back.
TEST_F(ThresholdEditorsTest, DialogsWholeNumberFieldWritesWhatItShows)
{
    // Typed text is judged key by key: in "1e3" the "e" is refused with one beep and 13 remains. A
    // pasted text is taken or refused as a whole, so "9,5" leaves 1000 in place. A lone "-" is
    // accepted without a beep but is no number, so 1000 is written back.
    struct Case {
        const char* Text;
        bool Pasted;
        int Written;
        int Beeps;
    } cases[] = {
        { "9,5", false, 95, 1 },
        { "9.5", false, 95, 1 },
        { "", false, 1000, 0 },
        { "e", false, 1000, 1 },
        { "-", false, 1000, 0 },
        { "2,4", false, 24, 1 },
        { "1e3", false, 13, 1 },
        { "9,5", true, 1000, 1 },
        { "9.5", true, 1000, 1 },
        { "2,4", true, 1000, 1 },
        { "123", true, 123, 0 },
    };
    for (const bool german : { false, true }) {
        // Swaps the decimal and thousands separators; the same table has to hold for both.
        TFormatScope format(german ? u',' : u'.', german ? u'.' : u',');
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                << (c.Pasted ? "pasted \"" : "typed \"") << c.Text << "\" under " << (german ? "de_DE" : "C"));
            // Main is shared by all rounds and the previous one may have overwritten it.
            Main->SetADCValue(1000);
            TThresholdSettingsItemEditForm dialog;
            dialog.SetThresholdSettingsItem(Main);
            dialog.show();
            // A widget gets the keyboard focus only in an active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            auto* adc = Child<QSpinBox>(dialog, "ADCValueSPE");
            EXPECT_EQ(adc->text(), QStringLiteral("1000"));
            adc->setFocus();
            adc->selectAll();
            int beeps = 0;
            const std::function<void()> saved = ErrorBeepHook();
            // The hook refers to a local counter, so it has to be put back before the counter goes
            // out of scope.
            ErrorBeepHook() = [&beeps] { ++beeps; };
            if (c.Pasted) {
                QApplication::clipboard()->setText(QString::fromLatin1(c.Text));
                QTest::keyClick(adc, Qt::Key_V, Qt::ControlModifier);
            } else {
                // Deletes the selected 1000, so typing starts from an empty field, and the case
                // with no text leaves it empty. Pasting skips this step, because a refused paste
                // must leave the old number standing.
                QTest::keyClick(adc, Qt::Key_Backspace);
                QTest::keyClicks(adc, c.Text);
            }
            // Restored before Ok is clicked, so the count covers only the typing or pasting.
            ErrorBeepHook() = saved;
            // Read before Ok, while the field still holds exactly what the input left there.
            const QString shown = adc->text();
            QTest::mouseClick(Child<QPushButton>(dialog, "ApplyGomb"), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(Main->GetADCValue(), c.Written);
            EXPECT_EQ(beeps, c.Beeps);
            // An empty field or a lone "-" shows no number to compare; for these the written value
            // was already checked above.
            if (!shown.isEmpty() && shown != u'-') {
                EXPECT_EQ(shown, QString::number(c.Written)) << "the field shows what Ok writes";
            }
        }
    }
}
