// The parameter list of the programming window on the generic parameter list: which parameters a user
// level sees, read-only rows, editing through the value editor, and the check boxes behind Get and Send.

#include "support/WindowShots.h"

#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TEditParameterForm.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TParameterListActions.h"
#include "devicewindows/TParameterList_Frame.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/ParameterRows.h"
#include "hart/TParameterTransfer.h"
#include "params/ParameterContainerTypes.h"
#include "params/TDeviceIdentData.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/AtomicFile.h"
#include "platform/FormatSettings.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

class ParametersFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUserDialogs(&Dialogs);
        Device = NewObject<TDev_HartVtlGeneric>(nullptr, -1, -1);
        Holder = Device->DeviceParameterHolder();
        Frame = new TParameters_Frame;
        Frame->SetParameterHolder(Holder);
    }
    void TearDown() override
    {
        delete Frame;
        FreeObject(Device);
        SetUserDialogs(nullptr);
    }
    // The first used item matching Test.
    TParameterItem* FindItem(const std::function<bool(const TParameterItem&)>& Test) const
    {
        TParameterItems* items = Holder->GetParameters();
        for (int i = 0; i < items->Count(); ++i)
            if (items->GetItem(i)->GetUsed() && Test(*items->GetItem(i)))
                return items->GetItem(i);
        return nullptr;
    }
    // Double-clicks the parameter's row with the editor answered by Steps.
    void EditRow(int Number, const std::function<void(TParameterEditForm&)>& Steps)
    {
        QTreeWidgetItem* row = Frame->RowOf(Number);
        ASSERT_NE(row, nullptr);
        Frame->List()->setCurrentItem(row);
        // Steps meant for this dialog only: a row that opens none (a read-only one warns instead) must not
        // leave them waiting for the next test's dialog.
        QObject thisEdit;
        QTimer::singleShot(0, &thisEdit, [Steps] {
            if (auto* editor = dynamic_cast<TParameterEditForm*>(QApplication::activeModalWidget()))
                Steps(*editor);
        });
        Frame->EditSelectedParameter();
    }

    TScriptedDialogs Dialogs;
    TDev_HartVtlGeneric* Device = nullptr;
    TParameterHolder* Holder = nullptr;
    TParameters_Frame* Frame = nullptr;
};

void TypeValue(TParameterEditForm& Editor, const QString& Text)
{
    auto* edit = Editor.findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"));
    edit->setText(Text);
    Editor.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
}

} // namespace

TEST_F(ParametersFrameTest, UserLevelDecidesWhichParametersAreListed)
{
    TParameterItems* items = Holder->GetParameters();
    int hidden = 0;
    for (int i = 0; i < items->Count(); ++i) {
        const TParameterItem* item = items->GetItem(i);
        if (!item->GetUsed())
            continue;
        const bool visible = item->IsVisibleMe(17);
        EXPECT_EQ(Frame->RowOf(item->GetParameterNumberID()) != nullptr, visible) << item->GetParameterNumberID();
        if (item->GetSecurityLevel() == 0) {
            EXPECT_TRUE(visible) << item->GetParameterNumberID();
        }
        hidden += visible ? 0 : 1;
    }
    // A higher level lists the hidden ones at once.
    if (hidden > 0) {
        Frame->SetUserSecurityLevel(127);
        for (int i = 0; i < items->Count(); ++i) {
            if (items->GetItem(i)->GetUsed() && items->GetItem(i)->IsVisibleMe(127)) {
                EXPECT_NE(Frame->RowOf(items->GetItem(i)->GetParameterNumberID()), nullptr);
            }
        }
    }
    Frame->resize(560, 360);
    SaveWindowShot(Frame, QStringLiteral("TParameters_Frame"));
}

TEST_F(ParametersFrameTest, ReadOnlyRowWarnsInsteadOfEditing)
{
    TParameterItem* readOnly = FindItem([](const TParameterItem& Item) {
        return Item.GetReadOnlyParameter() && Item.GetSecurityLevel() != 0 && Item.IsVisibleMe(17);
    });
    if (!readOnly) {
        // The list has none at this level: make one, as a bit-7 security byte does.
        readOnly
            = FindItem([](const TParameterItem& Item) { return Item.IsVisibleMe(17) && Item.GetSecurityLevel() != 0; });
        ASSERT_NE(readOnly, nullptr);
        readOnly->SetReadOnlyParameter(true);
        Frame->RebuildList();
    }
    QTreeWidgetItem* row = Frame->RowOf(readOnly->GetParameterNumberID());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(TParameters_Frame::ColReadOnly), QStringLiteral("RDO"));
    Dialogs.Answers = { TModalResult::mrOk };
    EditRow(readOnly->GetParameterNumberID(), [](TParameterEditForm& Editor) { Editor.reject(); });
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_EQ(Dialogs.Shown.first(),
        QStringLiteral("The selected parameter (P%1) is read only!")
            .arg(readOnly->GetParameterNumberID(), 2, 10, QLatin1Char('0')));
}

TEST_F(ParametersFrameTest, EditedValueIsCheckedMarkedAndReportedOnce)
{
    TParameterItem* item = FindItem([](const TParameterItem& Item) {
        return Item.IsEditableMe(17) && !Item.GetReadOnlyParameter() && Item.IsVisibleMe(17)
            && Item.GetValueType() == TParameterItem::TParamValueType::t_pvalue_single;
    });
    ASSERT_NE(item, nullptr);
    const int number = item->GetParameterNumberID();
    item->SetMaxValue(100);
    item->SetMaxValueCheck(true);
    item->SetMinValueCheck(false);
    item->SetValue(5);
    Frame->RebuildList();
    QList<std::pair<int, float>> changes;
    Frame->OnParametersChange = [&](TObject*, int Number, float Value) { changes << std::make_pair(Number, Value); };

    // Unchanged: nothing happens.
    EditRow(
        number, [](TParameterEditForm& Editor) { Editor.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click(); });
    EXPECT_TRUE(changes.isEmpty());
    // Above the maximum: the warning, the row unchanged.
    Dialogs.Answers = { TModalResult::mrOk };
    EditRow(number, [](TParameterEditForm& Editor) { TypeValue(Editor, QStringLiteral("150")); });
    EXPECT_EQ(Dialogs.Shown, QStringList({ QStringLiteral("The entered parameter value is not correct!") }));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(Frame->RowOf(number)->checkState(0), Qt::Unchecked);
    // A good value: the row is ticked, marked and reported once.
    EditRow(number, [](TParameterEditForm& Editor) { TypeValue(Editor, QStringLiteral("42.5")); });
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().first, number);
    EXPECT_FLOAT_EQ(changes.first().second, 42.5f);
    QTreeWidgetItem* row = Frame->RowOf(number);
    EXPECT_EQ(row->checkState(0), Qt::Checked);
    EXPECT_EQ(row->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
    EXPECT_TRUE(Frame->findChild<QPushButton*>(QStringLiteral("SendGomb"))->isEnabled());

    // Unticked again, the edited parameter still goes with Send.
    int sends = 0;
    Frame->OnParametersSendButton = [&](TObject*) { ++sends; };
    item->SetChecked(true);
    row->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(Frame->findChild<QPushButton*>(QStringLiteral("SendGomb"))->isEnabled());
    item->SetChecked(true);
    Frame->ParametersSendButtonClick();
    EXPECT_EQ(sends, 1);
    EXPECT_TRUE(item->GetCheckedForDownloadUpload());
    EXPECT_EQ(row->checkState(0), Qt::Checked);
}

// What the value dialog shows is a rounded form of what the item holds (an integer row's whole part, a
// single's three decimals): Ok without typing makes no edit, and the item keeps the device's value. In the
// user's number format (a decimal comma, "." grouping) the row reads so, and the dialog takes the typed
// value with either separator key.
TEST_F(ParametersFrameTest, OkWithoutTypingMakesNoEditAndTypedKeysFollowTheUsersFormat)
{
    const TFormatSettings kept = DefaultFormatSettings();
    const auto restore = qScopeGuard([&] { SetDefaultFormatSettings(kept); });
    TFormatSettings german = kept;
    german.DecimalSeparator = u',';
    german.ThousandSeparator = u'.';
    SetDefaultFormatSettings(german);
    // Two editable numbers of the list; the first is made an integer parameter.
    std::vector<TParameterItem*> numbers;
    TParameterItems* items = Holder->GetParameters();
    for (int i = 0; i < items->Count() && numbers.size() < 2; ++i) {
        TParameterItem* item = items->GetItem(i);
        if (item->GetUsed() && item->IsEditableMe(17) && !item->GetReadOnlyParameter() && item->IsVisibleMe(17)
            && item->GetValueType() == TParameterItem::TParamValueType::t_pvalue_single)
            numbers.push_back(item);
    }
    ASSERT_EQ(numbers.size(), 2u);
    TParameterItem* integer = numbers[0];
    TParameterItem* single = numbers[1];
    integer->SetValueType(TParameterItem::TParamValueType::t_pvalue_integer);
    for (TParameterItem* item : { integer, single }) {
        item->SetMaxValueCheck(false);
        item->SetMinValueCheck(false);
    }
    integer->SetValue(12345.5f);
    single->SetValueDecimalNum(4);
    single->SetValue(1234.56789f);
    for (TParameterItem* item : { integer, single })
        item->ValueChangeOKAndClearCheckedState();
    Frame->RebuildList();
    EXPECT_EQ(Frame->RowOf(integer->GetParameterNumberID())->text(TParameters_Frame::ColValue).toStdString(), "12345");
    EXPECT_EQ(
        Frame->RowOf(single->GetParameterNumberID())->text(TParameters_Frame::ColValue).toStdString(), "1.234,5679");
    QList<std::pair<int, float>> changes;
    Frame->OnParametersChange = [&](TObject*, int Number, float Value) { changes << std::make_pair(Number, Value); };
    for (TParameterItem* item : { integer, single }) {
        QString offered;
        EditRow(item->GetParameterNumberID(), [&](TParameterEditForm& Editor) {
            offered = Editor.findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"))->text();
            Editor.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
        EXPECT_FALSE(offered.isEmpty());
        EXPECT_FALSE(item->GetChecked()) << offered.toStdString();
        EXPECT_FALSE(item->GetValueChanged()) << offered.toStdString();
    }
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FLOAT_EQ(integer->GetValue(), 12345.5f);
    EXPECT_FLOAT_EQ(single->GetValue(), 1234.56789f);

    // Keys as a user types them over the whole field: "," and "." both give the decimal comma.
    for (const char* keys : { "2,4", "2.4" }) {
        single->SetValue(7);
        single->ValueChangeOKAndClearCheckedState();
        changes.clear();
        EditRow(single->GetParameterNumberID(), [&](TParameterEditForm& Editor) {
            auto* field = Editor.findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"));
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(keys));
            EXPECT_TRUE(field->text().startsWith(QLatin1String("2,4"))) << field->text().toStdString();
            Editor.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
        ASSERT_EQ(changes.size(), 1) << keys;
        EXPECT_EQ(changes.first().second, 2.4f) << keys;
        EXPECT_EQ(
            Frame->RowOf(single->GetParameterNumberID())->text(TParameters_Frame::ColValue).toStdString(), "2,4000");
    }
}

// A row the device gave no value shows none, nor a unit, and its value dialog offers none: Ok on the empty
// field changes nothing, and so does "Set to last value"; the value the item still holds, typed in, is the
// user's value and is reported.
TEST_F(ParametersFrameTest, ARowNotReadOffersNoValueToEdit)
{
    TParameterItem* item = FindItem([](const TParameterItem& Item) {
        return Item.IsEditableMe(17) && !Item.GetReadOnlyParameter() && Item.IsVisibleMe(17)
            && Item.GetValueType() == TParameterItem::TParamValueType::t_pvalue_single;
    });
    ASSERT_NE(item, nullptr);
    const int number = item->GetParameterNumberID();
    item->SetValue(5);
    item->SetValueUnitDim(QStringLiteral("m"));
    item->ValueChangeOKAndClearCheckedState();
    TParameterTransfer::MarkNotRead(*item);
    Frame->RebuildList();
    const QTreeWidgetItem* row = Frame->RowOf(number);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->text(TParameters_Frame::ColValue).isEmpty());
    EXPECT_TRUE(row->text(TParameters_Frame::ColUnit).isEmpty());
    QList<float> changes;
    Frame->OnParametersChange = [&](TObject*, int, float Value) { changes << Value; };

    QString offered = QStringLiteral("(no dialog)");
    const auto field = [](TParameterEditForm& Editor) {
        return Editor.findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"));
    };
    EditRow(number, [&](TParameterEditForm& Editor) {
        offered = field(Editor)->text();
        Editor.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
    });
    EXPECT_EQ(offered, QString());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(item->GetValueNotRead());
    EXPECT_FALSE(item->GetValueChanged());
    // Nor is there a last value to go back to.
    Frame->ResetSelectedParameter(false);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(item->GetValueNotRead());
    EXPECT_TRUE(Frame->RowOf(number)->text(TParameters_Frame::ColValue).isEmpty());

    EditRow(number, [&](TParameterEditForm& Editor) { TypeValue(Editor, QStringLiteral("5")); });
    EXPECT_EQ(changes, QList<float> { 5.0f });
    EXPECT_FALSE(item->GetValueNotRead());
    EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*item));
    EXPECT_EQ(Frame->RowOf(number)->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
}

// A set whose check fails applies what passed and names each parameter it did not apply, with the reason: a
// value the parameter cannot hold, and a calibration parameter the normal user may see but not write.
TEST_F(ParametersFrameTest, ASetThatFailsItsCheckAppliesWhatPassedAndNamesTheRest)
{
    const auto editableSingle = [](const TParameterItem& Item) {
        return !Item.GetReadOnlyParameter() && Item.GetParamGroup() == TParamItemBesorolasType::pt_Normal
            && Item.GetValueType() == parametercontener::TParamValueType::t_pvalue_single;
    };
    TParameterItem* good = FindItem(editableSingle);
    ASSERT_NE(good, nullptr);
    TParameterItem* bad = FindItem([&](const TParameterItem& Item) { return editableSingle(Item) && &Item != good; });
    ASSERT_NE(bad, nullptr);
    TParameterItem* calibration = FindItem([](const TParameterItem& Item) {
        return Item.IsVisibleMe(17) && !Item.IsWritableMe(17) && !Item.GetReadOnlyParameter();
    });
    ASSERT_NE(calibration, nullptr);
    calibration->SetMaxValueCheck(false);
    calibration->SetMinValueCheck(false);
    good->SetMaxValueCheck(false);
    good->SetMinValueCheck(false);
    const float goodBefore = good->GetValue();
    const float badBefore = bad->GetValue();
    const float calibrationBefore = calibration->GetValue();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("set.xml"));
    const QString xml
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><Parameter_Settings_File><Header><Title>t</Title>"
                         "<ModuleVersion>2.0.0.0</ModuleVersion><LocalSettings DecimalSeparator=\".\" "
                         "ListItemSeparator=\";\" DateFormat=\"yyyy.mm.dd\" DateSeparator=\".\" "
                         "TimeFormat=\"hh:nn:ss\" TimeSeparator=\":\"/><Record_Number>3</Record_Number><CRC_Checksum/>"
                         "</Header><Parameters_Data><Item ID=\"%1\" Type=\"0\" Value=\"%2\"/>"
                         "<Item ID=\"%3\" Type=\"0\" Value=\"nan\"/><Item ID=\"%4\" Type=\"0\" Value=\"%5\"/>"
                         "</Parameters_Data></Parameter_Settings_File>")
              .arg(good->GetParameterNumberID())
              .arg(goodBefore + 1)
              .arg(bad->GetParameterNumberID())
              .arg(calibration->GetParameterNumberID())
              .arg(calibrationBefore + 1);
    ASSERT_TRUE(WriteFileAtomic(file, xml.toUtf8()));
    Dialogs.FileAnswers = { file };
    Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrOk, TModalResult::mrOk };
    EXPECT_TRUE(Frame->LoadParamFromFileExecute());
    EXPECT_EQ(good->GetValue(), goodBefore + 1);
    EXPECT_EQ(bad->GetValue(), badBefore);
    EXPECT_EQ(calibration->GetValue(), calibrationBefore);
    // After the device-type question, one message.
    ASSERT_EQ(Dialogs.Shown.size(), 2) << Dialogs.Shown.join(QStringLiteral(" | ")).toStdString();
    const QString told = Dialogs.Shown.last();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The loading parameters are now complete! (Loaded num: 01)")))
        << told.toStdString();
    const auto named = [](const TParameterItem* Item) {
        return QStringLiteral("P%1").arg(QString::number(Item->GetParameterNumberID()).rightJustified(2, u'0'));
    };
    EXPECT_TRUE(told.contains(named(bad))) << told.toStdString();
    EXPECT_TRUE(
        told.contains(named(calibration) + QStringLiteral(" (value")) && told.contains(QStringLiteral("access level")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(named(good) + QStringLiteral(" (value"))) << told.toStdString();
}

// A set whose checksum no longer matches its items (the file was changed outside the program) is loaded,
// and the frame warns before any of it can be sent; the same set unchanged loads without the warning.
TEST_F(ParametersFrameTest, AFileChangedOutsideTheProgramLoadsWithAWarning)
{
    TParameterItem* item = FindItem([](const TParameterItem& Item) {
        return !Item.GetReadOnlyParameter() && Item.GetParamGroup() == TParamItemBesorolasType::pt_Normal
            && Item.GetValueType() == parametercontener::TParamValueType::t_pvalue_single;
    });
    ASSERT_NE(item, nullptr);
    item->SetMaxValueCheck(false);
    item->SetMinValueCheck(false);
    ASSERT_TRUE(item->SetValue(5.25f));
    // The frame's own saver, with the checksum switched on (the frame leaves it off, and a file without one
    // cannot be told apart from a changed one).
    TParameterSaveAndLoader* saver = nullptr;
    for (int i = 0; i < Frame->ComponentCount() && !saver; ++i)
        saver = dynamic_cast<TParameterSaveAndLoader*>(Frame->Components(i));
    ASSERT_NE(saver, nullptr);
    saver->GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    // Saved and loaded for the same device, so no device question comes between.
    TDeviceIdentData identity(nullptr);
    Frame->SetDeviceInfo(&identity);
    const auto detach = qScopeGuard([this] { Frame->SetDeviceInfo(nullptr); });
    item->SetCheckedForDownloadUpload(true);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("set.par"));
    Dialogs.Answers = { TModalResult::mrOk };
    ASSERT_EQ(Frame->SaveParamToFileExecute(file), 1);
    const QByteArray saved = ReadWholeFile(file).value_or(QByteArray());
    const QByteArray value
        = QStringLiteral("ID=\"%1\" Type=\"0\" Value=\"5").arg(item->GetParameterNumberID()).toUtf8();
    ASSERT_TRUE(saved.contains(value)) << saved.toStdString();

    struct Case {
        const char* Name;
        QByteArray Content;
        float Loaded;
        bool Warned;
    };
    const Case cases[] = {
        { "unchanged", saved, 5.25f, false },
        { "changed", QByteArray(saved).replace(value, QByteArray(value).replace("Value=\"5", "Value=\"6")), 6.25f,
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(WriteFileAtomic(file, c.Content));
        ASSERT_TRUE(item->SetValue(1.0f));
        Dialogs.Shown.clear();
        Dialogs.FileAnswers = { file };
        Dialogs.Answers = { TModalResult::mrOk, TModalResult::mrOk };
        EXPECT_TRUE(Frame->LoadParamFromFileExecute());
        EXPECT_FLOAT_EQ(item->GetValue(), c.Loaded);
        ASSERT_EQ(Dialogs.Shown.size(), c.Warned ? 2 : 1) << Dialogs.Shown.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(Dialogs.Shown.first(), QStringLiteral("The parameters are loaded successfully! (Loaded num: 01)"));
        if (c.Warned) {
            EXPECT_TRUE(Dialogs.Shown.last().startsWith(QStringLiteral("The file was changed outside the program")))
                << Dialogs.Shown.last().toStdString();
        }
    }
}

TEST(ParameterRowsTest, StatusTableAndRowNumbers)
{
    EXPECT_EQ(ParameterListStatusOf(3, QString()).Text,
        QStringLiteral("The parameter is outside the allowable range, the value is too large"));
    EXPECT_EQ(ParameterListStatusOf(3, QString()).ImageIndex, 5);
    EXPECT_EQ(ParameterListStatusOf(9, QStringLiteral("Ok - saved")).ImageIndex, 8);
    EXPECT_EQ(ParameterListStatusOf(42, QStringLiteral("own")).Text, QStringLiteral("own"));
    // The whole number: 300 is not read as 44.
    EXPECT_EQ(ParameterRowNumber(QStringLiteral("300")), 300);
    EXPECT_EQ(ParameterRowNumber(QStringLiteral("x")), -1);
}

// The offline list keeps every item its check refused in sight (whatever its level or group) and lets the user
// tick only what a corrected value can get applied; an integer parameter shows its whole part with four digits.
TEST(ParameterRowsTest, RefusedItemsAreListedAndOnlyCorrectableOnesCheckable)
{
    TParameterHolder holder(nullptr);
    using G = TParamItemBesorolasType;
    const struct {
        uint8_t Security;
        G Group;
        int32_t Status;
        bool Listed;
        bool Checkable;
    } cases[] = {
        { 0, G::pt_Normal, -1, true, true },
        { 110, G::pt_Service, -1, false, true }, // a service parameter the normal user does not see
        { 110, G::pt_Service, 10, true, false }, // ... refused for the user's level
        { 110, G::pt_Service, 9, false, true }, // ... saved: nothing to tell
        { 206, G::pt_Service, 7, true, false }, // read-only
        { 0, G::pt_Hidden, -1, false, true }, { 0, G::pt_Hidden, 10, true, false },
        { 0, G::pt_NotDefined, 1, true, false }, // the device has no such parameter
        { 0, G::pt_Normal, 3, true, true }, // too large: a corrected value gets it applied
    };
    for (const auto& c : cases) {
        TParameterItem* item = holder.GetParameters()->AddUsed();
        item->SetSecurityLevel(c.Security);
        item->SetParamGroup(c.Group);
        item->SetStatusIndex(c.Status);
        SCOPED_TRACE(testing::Message() << int(c.Security) << " status " << c.Status);
        EXPECT_EQ(ParameterRowListed(*item, 17), c.Listed);
        EXPECT_EQ(ParameterRowCheckable(*item), c.Checkable);
    }
    EXPECT_EQ(ParameterListStatusOf(10, QString()).Text,
        QStringLiteral("Your access level does not allow writing this parameter"));

    TParameterItem* integer = holder.GetParameters()->AddUsed();
    integer->SetValueType(parametercontener::TParamValueType::t_pvalue_integer);
    for (const auto& [value, shown] : { std::pair(2.7f, "0002"), std::pair(12.0f, "0012"), std::pair(12345.5f, "12345"),
             std::pair(-3.5f, "-0003") }) {
        integer->SetValue(value);
        EXPECT_EQ(ParameterRowOf(*integer, 17).Value, QString::fromLatin1(shown)) << value;
    }

    // A number shows as the item's value text: the user's thousands separators and decimal separator.
    const TFormatSettings kept = DefaultFormatSettings();
    const auto restore = qScopeGuard([&] { SetDefaultFormatSettings(kept); });
    TParameterItem* real = holder.GetParameters()->AddUsed();
    for (const QChar decimal : { QChar(u'.'), QChar(u',') }) {
        TFormatSettings settings = kept;
        settings.DecimalSeparator = decimal;
        settings.ThousandSeparator = decimal == u'.' ? QChar(u',') : QChar(u'.');
        SetDefaultFormatSettings(settings);
        real->SetValue(1000);
        const QString thousand = ParameterRowOf(*real, 17).Value;
        EXPECT_EQ(thousand, QStringLiteral("1") + settings.ThousandSeparator + "000" + decimal + "000");
        real->SetValue(-1234567.5f);
        const QString large = ParameterRowOf(*real, 17).Value;
        EXPECT_EQ(large,
            QStringLiteral("-1") + settings.ThousandSeparator + "234" + settings.ThousandSeparator + "567" + decimal
                + "500");
    }
}

// The list's columns: number and name 150 pixels, value 60 (wider only for a value that would not fit
// there), unit its own width, state the rest and at least its longest text. Whatever the list's width and
// however long the names and states, every name is seen beside its value: a long name is cut (the frames
// give it whole in its tooltip), a long state is reached by scrolling sideways. A row added after the list
// is shown is measured too.
TEST(ParameterTreeColumnsTest, EveryNameIsSeenBesideItsValueAndTheStatesReadWhole)
{
    QTreeWidget tree;
    SetupParameterTree(&tree, QStringLiteral("Dim."), 40);
    const auto addRow = [&](const QString& Name, const QString& Value, const QString& Status) {
        auto* row = AddParameterTreeRow(&tree, QStringLiteral("Parameters"), true, false);
        row->setText(ParameterTreeColumns::Caption, Name);
        row->setText(ParameterTreeColumns::Value, Value);
        row->setText(ParameterTreeColumns::Status, Status);
        row->setText(ParameterTreeColumns::Key, QString::number(tree.topLevelItemCount() + 1));
    };
    addRow(QStringLiteral("P04 Maximum measuring distance"), QStringLiteral("12.500"),
        ParameterListStatusOf(3, QString()).Text);
    addRow(QStringLiteral("P05 Min. Distance (Close-end blocking)"), QStringLiteral("0.350"), QString());
    addRow(QStringLiteral("P12 Damping"), QStringLiteral("5"), QString());
    tree.expandAll();
    const QHeaderView* header = tree.header();
    // The columns follow their texts, and then the scroll bar its range.
    const auto settle = [] {
        for (int turn = 0; turn < 2; ++turn)
            QApplication::processEvents();
    };
    const QList<int> read = { ParameterTreeColumns::Value, ParameterTreeColumns::Unit, ParameterTreeColumns::Status };
    tree.show();
    for (const int width : { 420, 1400, 300 }) {
        SCOPED_TRACE(width);
        tree.resize(width, 300);
        settle();
        EXPECT_EQ(header->sectionSize(ParameterTreeColumns::Caption), 150);
        EXPECT_EQ(header->sectionSize(ParameterTreeColumns::Value), 60);
        EXPECT_EQ(header->sectionSize(ParameterTreeColumns::Unit), 40);
        EXPECT_LE(header->sectionViewportPosition(ParameterTreeColumns::Value) + 60, tree.viewport()->width())
            << "the values are out of view beside their names";
        ExpectTreeCellsWhole(tree, read, QString());
        if (tree.horizontalScrollBar()->maximum() == 0) {
            EXPECT_EQ(header->sectionViewportPosition(ParameterTreeColumns::Status)
                    + header->sectionSize(ParameterTreeColumns::Status),
                tree.viewport()->width())
                << "the state does not take the room left";
        }
    }

    // A value longer than 60 pixels widens its column; a longer name does not widen its own.
    addRow(QStringLiteral("P23 Distance of the lower end of the tank from the sensor"),
        QStringLiteral("-1,234,567.890"), QString());
    tree.expandAll();
    tree.resize(420, 300);
    settle();
    EXPECT_EQ(header->sectionSize(ParameterTreeColumns::Caption), 150);
    EXPECT_GT(header->sectionSize(ParameterTreeColumns::Value), 60);
    EXPECT_LE(
        header->sectionViewportPosition(ParameterTreeColumns::Value) + header->sectionSize(ParameterTreeColumns::Value),
        tree.viewport()->width());
    ExpectTreeCellsWhole(tree, read, QString());
}

TEST(ParameterListFrameTest, OfflineRowsShowTheStatusTableAndGuardTheirTicks)
{
    TDev_HartVtlGeneric* device = NewObject<TDev_HartVtlGeneric>(nullptr, -1, -1);
    TParameterHolder* holder = device->DeviceParameterHolder();
    TParameterItems* items = holder->GetParameters();
    TParameterItem* tooLarge = nullptr;
    TParameterItem* missing = nullptr;
    for (int i = 0; i < items->Count() && !(tooLarge && missing); ++i) {
        TParameterItem* item = items->GetItem(i);
        if (!item->GetUsed() || !item->IsVisibleMe(17))
            continue;
        (tooLarge ? missing : tooLarge) = item;
    }
    ASSERT_NE(missing, nullptr);
    tooLarge->SetStatusIndex(3);
    missing->SetStatusIndex(1);

    TParameterList_Frame frame;
    frame.SetShowStatesImages(true);
    frame.SetParameterHolder(holder);
    EXPECT_GT(frame.AktParameterNum(), 0);
    QTreeWidgetItem* row = frame.RowOf(tooLarge->GetParameterNumberID());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(TParameterList_Frame::ColStatus),
        QStringLiteral("The parameter is outside the allowable range, the value is too large"));
    EXPECT_EQ(row->data(TParameterList_Frame::ColStatus, Qt::UserRole).toInt(), 5);
    EXPECT_TRUE(row->font(0).bold());
    EXPECT_FALSE(row->icon(0).isNull());

    // A tick copies into an editable item and enables saving; a parameter the type lacks keeps no tick.
    row->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(tooLarge->GetChecked());
    EXPECT_TRUE(frame.Action_SaveToFile->isEnabled());
    QTreeWidgetItem* missingRow = frame.RowOf(missing->GetParameterNumberID());
    missingRow->setCheckState(0, Qt::Checked);
    EXPECT_EQ(missingRow->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(missing->GetChecked());
    frame.resize(520, 320);
    SaveWindowShot(&frame, QStringLiteral("TParameterList_Frame"));
    frame.SetParameterHolder(nullptr);
    FreeObject(device);
}

TEST(ParameterListFrameTest, PopupSelectsByGroupAndEnablesEditingOnlyForEditableRows)
{
    TDev_HartVtlGeneric* device = NewObject<TDev_HartVtlGeneric>(nullptr, -1, -1);
    TParameterHolder* holder = device->DeviceParameterHolder();
    TParameterItems* items = holder->GetParameters();
    QList<TParameterItem*> listed;
    for (int i = 0; i < items->Count(); ++i)
        if (items->GetItem(i)->GetUsed() && items->GetItem(i)->IsVisibleMe(17)
            && items->GetItem(i)->GetParamGroup() == TParamItemBesorolasType::pt_Normal)
            listed << items->GetItem(i);
    ASSERT_GE(listed.size(), 3);
    TParameterItem* info = listed[0];
    TParameterItem* missing = listed[1];
    TParameterItem* normal = listed[2];
    info->SetParamGroup(TParamItemBesorolasType::pt_Info);
    missing->SetStatusIndex(1);

    TParameterList_Frame frame;
    TParameterListActions* actions = frame.Actions();
    EXPECT_FALSE(actions->Action_SelectAll->isEnabled());
    frame.SetParameterHolder(holder);
    EXPECT_TRUE(actions->Action_SelectAll->isEnabled());
    auto checked
        = [&](TParameterItem* Item) { return frame.RowOf(Item->GetParameterNumberID())->checkState(0) == Qt::Checked; };

    for (bool groupView : { true, false }) {
        frame.Action_GroupView->setChecked(groupView);
        EXPECT_EQ(frame.GetGroupViewMode(), groupView);
        actions->Action_OnlySelectInfoParameters->trigger();
        EXPECT_TRUE(checked(info) && info->GetChecked()) << groupView;
        EXPECT_FALSE(checked(normal)) << groupView;
        actions->Action_OnlySelectParameters->trigger();
        EXPECT_FALSE(checked(info)) << groupView;
        EXPECT_TRUE(checked(normal) && normal->GetChecked()) << groupView;
        // A parameter the type lacks never takes a tick.
        EXPECT_FALSE(checked(missing)) << groupView;
        actions->Action_SelectInvert->trigger();
        EXPECT_TRUE(checked(info) && !checked(normal)) << groupView;
        actions->Action_DeselectAll->trigger();
        EXPECT_FALSE(checked(info) || frame.Action_SaveToFile->isEnabled()) << groupView;
    }

    // The edit entries follow the selected row.
    frame.List()->setCurrentItem(frame.RowOf(missing->GetParameterNumberID()));
    EXPECT_FALSE(actions->Action_EditParameters->isEnabled());
    frame.List()->setCurrentItem(frame.RowOf(normal->GetParameterNumberID()));
    EXPECT_TRUE(actions->Action_SetToDefaultValue->isEnabled());
    normal->SetMaxValueCheck(false);
    normal->SetMinValueCheck(false);
    normal->SetValue(normal->GetDefaultValue() + 5);
    normal->SetStatusIndex(3);
    actions->Action_SetToDefaultValue->trigger();
    EXPECT_FLOAT_EQ(normal->GetValue(), normal->GetDefaultValue());
    EXPECT_EQ(normal->GetStatusIndex(), -1);
    actions->Menu()->adjustSize();
    SaveWindowShot(actions->Menu(), QStringLiteral("ParameterListPopupMenu"));
    frame.SetParameterHolder(nullptr);
    EXPECT_FALSE(actions->Action_SelectAll->isEnabled());
    FreeObject(device);
}

namespace {

// The two ways the user leaves a value dialog other than its buttons: Esc in its value field, and the
// window's close box (a close the window system asks for).
struct TDismissWay {
    const char* Name;
    void (*Dismiss)(QDialog& Dialog, QWidget& Field);
};

const TDismissWay DismissWays[] = {
    { "Esc", [](QDialog&, QWidget& Field) { QTest::keyClick(&Field, Qt::Key_Escape); } },
    { "the close box", [](QDialog& Dialog, QWidget&) { Dialog.windowHandle()->close(); } },
};

} // namespace

// A double-click that reaches the list while the value dialog is open (on a display without a window
// manager, or queued before the dialog opened) brings the open dialog forward instead of hiding it, with
// the value typed in it, behind a second one. Esc and the close box then cancel at once: no question, and
// the typed value never reaches the item.
TEST(ParameterListFrameTest, OneModalValueDialogAtATimeThatEscAndTheCloseBoxCancel)
{
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    TDev_HartVtlGeneric* device = NewObject<TDev_HartVtlGeneric>(nullptr, -1, -1);
    TParameterItems* items = device->DeviceParameterHolder()->GetParameters();
    QList<TParameterItem*> editable;
    for (int i = 0; i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        if (item->GetUsed() && item->IsVisibleMe(17) && item->IsEditableMe(17) && !item->GetReadOnlyParameter()
            && item->GetValueType() == TParameterItem::TParamValueType::t_pvalue_single)
            editable << item;
    }
    ASSERT_GE(editable.size(), 2);
    TParameterItem* first = editable[0];
    first->SetMinValueCheck(false);
    first->SetMaxValueCheck(false);
    first->SetValue(1);
    first->SetStatusIndex(0);
    TParameterList_Frame frame;
    frame.SetParameterHolder(device->DeviceParameterHolder());
    frame.resize(520, 320);
    frame.show();
    QTreeWidget* list = frame.List();
    const QPoint secondRow = list->visualItemRect(frame.RowOf(editable[1]->GetParameterNumberID())).center();

    for (const TDismissWay& way : DismissWays) {
        SCOPED_TRACE(way.Name);
        list->setCurrentItem(frame.RowOf(first->GetParameterNumberID()));
        int secondDialogs = 0;
        bool closed = false;
        QTimer::singleShot(0, &frame, [&] {
            auto* editor = qobject_cast<TEditParameterForm*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->isModal());
            auto* edit = editor->findChild<TMySpinEdit*>(QStringLiteral("SingleValueEdit"));
            edit->setText(QStringLiteral("7.25"));
            // A second dialog would be closed here, and counted.
            QTimer::singleShot(0, &frame, [&] {
                for (TEditParameterForm* other : frame.findChildren<TEditParameterForm*>())
                    if (other != editor && other->isVisible()) {
                        ++secondDialogs;
                        other->reject();
                    }
            });
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, secondRow);
            QApplication::processEvents();
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(edit->text(), QStringLiteral("7.25"));

            way.Dismiss(*editor, *edit);
            closed = !editor->isVisible();
            EXPECT_EQ(editor->result(), QDialog::Rejected);
        });
        frame.EditSelectedParameter();
        EXPECT_EQ(secondDialogs, 0);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(dialogs.Shown.isEmpty()) << "asked " << dialogs.Shown.size() << " question(s)";
        EXPECT_FLOAT_EQ(first->GetValue(), 1.0f);
        EXPECT_EQ(first->GetStatusIndex(), 0);
    }
    frame.SetParameterHolder(nullptr);
    FreeObject(device);
    SetUserDialogs(nullptr);
}

// The programming window's list: the same one dialog at a time; Esc and the close box cancel a typed
// value at once, without a question, and nothing reaches the item or the window.
TEST_F(ParametersFrameTest, EscAndTheCloseBoxCancelATypedValueWithoutAQuestion)
{
    TParameterItem* item = FindItem([](const TParameterItem& Item) {
        return Item.IsEditableMe(17) && !Item.GetReadOnlyParameter() && Item.IsVisibleMe(17)
            && Item.GetValueType() == TParameterItem::TParamValueType::t_pvalue_single;
    });
    ASSERT_NE(item, nullptr);
    const float before = item->GetValue();
    int changes = 0;
    Frame->OnParametersChange = [&](TObject*, int, float) { ++changes; };
    for (const TDismissWay& way : DismissWays) {
        SCOPED_TRACE(way.Name);
        int dialogsSeen = 0;
        bool closed = false;
        EditRow(item->GetParameterNumberID(), [&](TParameterEditForm& Editor) {
            auto* edit = Editor.findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"));
            edit->setText(QStringLiteral("3.5"));
            // Reached again while open: no second dialog.
            QTimer::singleShot(0, Frame, [&] {
                dialogsSeen = static_cast<int>(Frame->findChildren<TParameterEditForm*>().size());
                for (TParameterEditForm* other : Frame->findChildren<TParameterEditForm*>())
                    if (other != &Editor)
                        other->reject();
            });
            Frame->EditSelectedParameter();
            QApplication::processEvents();
            way.Dismiss(Editor, *edit);
            closed = !Editor.isVisible();
        });
        EXPECT_EQ(dialogsSeen, 1);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "asked " << Dialogs.Shown.size() << " question(s)";
        EXPECT_EQ(changes, 0);
        EXPECT_FLOAT_EQ(item->GetValue(), before);
        EXPECT_TRUE(Frame->RowOf(item->GetParameterNumberID())->text(TParameters_Frame::ColChanged).isEmpty());
    }
}

TEST_F(ParametersFrameTest, PopupTicksRowsForTheButtonsAndKeepsReadOnlyRowsFromEditing)
{
    TParameterListActions* actions = Frame->Actions();
    actions->Action_SelectAll->trigger();
    EXPECT_EQ(Frame->GetParamCheckedNum(), static_cast<int>(ParameterTreeRows(Frame->List()).size()));
    EXPECT_TRUE(Frame->findChild<QPushButton*>(QStringLiteral("GetGomb"))->isEnabled());
    actions->Action_DeselectAll->trigger();
    EXPECT_FALSE(Frame->findChild<QPushButton*>(QStringLiteral("SendGomb"))->isEnabled());

    TParameterItem* readOnly
        = FindItem([](const TParameterItem& Item) { return Item.IsVisibleMe(17) && Item.GetSecurityLevel() != 0; });
    ASSERT_NE(readOnly, nullptr);
    readOnly->SetReadOnlyParameter(true);
    Frame->RebuildList();
    Frame->List()->setCurrentItem(Frame->RowOf(readOnly->GetParameterNumberID()));
    EXPECT_TRUE(actions->Action_SelectInvert->isEnabled());
    EXPECT_FALSE(actions->Action_EditParameters->isEnabled());
    EXPECT_FALSE(actions->Action_SetToLastValue->isEnabled());
    Frame->SetParameterHolder(nullptr);
    EXPECT_FALSE(actions->Action_SelectAll->isEnabled());
}
