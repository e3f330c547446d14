// The offline parameter-set editor and viewer: quick loads and saves through real files, a failed check
// shown for correction, the viewer picking the model from the file, and the model and identity rules.

#include "support/ParameterListTyping.h"
#include "support/ScreenFormatScope.h"
#include "support/WindowShots.h"

#include "controls/TMyBaseCustomComboBox.h"
#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/TDeviceParameterEditorViewerForm.h"
#include "devicewindows/TEditParameterForm.h"
#include "devicewindows/TParameterList_Frame.h"
#include "devicewindows/ViewerDeviceModels.h"
#include "devicewindows/rules/ParameterEditorRules.h"
#include "hart/THART_Generic.h"
#include "params/TDeviceIdentData.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Deleter that lets a unique_ptr release a device through FreeObject instead of a plain delete. It
// takes the base TObject pointer, so the device pointer converts to it on the call.
struct FreeParameterSetDevice {
    void operator()(TObject* Object) const { FreeObject(Object); }
};
using TOfflineDevice = std::unique_ptr<TDev_HartVtlGeneric, FreeParameterSetDevice>;

// Makes a device of the generic family that carries only an identity. Both defaults describe type
// 12 of manufacturer 151, and the type name is "PHX" whatever type is asked for, so a test that
// needs another name sets it afterwards.
TOfflineDevice MakeOfflineDevice(uint16_t Manufacturer = 151, uint16_t Type = 12)
{
    // The owner is null, which leaves the returned unique_ptr as the one that frees the device.
    TOfflineDevice device(NewObject<TDev_HartVtlGeneric>(nullptr, -1, -1));
    TDeviceIdentData* identity = device->DeviceHARTEngine()->DeviceIdentData();
    identity->SetFactoryID(Manufacturer);
    identity->SetTypeID(Type);
    identity->SetTypeName(QStringLiteral("PHX"));
    return device;
}

// A used, writable single parameter of the normal group that the normal user sees.
TParameterItem* EditableSingle(TParameterHolder* Holder, int Skip = 0)
{
    TParameterItems* items = Holder->GetParameters();
    // Walks the list in its own order, so the same Skip picks the same parameter on two devices
    // whose lists are alike. The tests still match items between devices by parameter ID, since
    // each device has its own item objects.
    for (int i = 0; i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        // Skip-- stands last in the chain, so only items that pass every other condition count it
        // down. With Skip = 1 the first match compares 1 with 0, fails and leaves 0; the second
        // match compares 0 with 0 and is returned.
        if (item->GetUsed() && !item->GetReadOnlyParameter() && item->IsVisibleMe(17) && item->IsEditableMe(17)
            && item->GetParamGroup() == TParamItemBesorolasType::pt_Normal
            && item->GetValueType() == TParameterItem::TParamValueType::t_pvalue_single && Skip-- == 0)
            return item;
    }
    // Null means fewer than Skip + 1 parameters match; callers assert on the pointer before they
    // use it.
    return nullptr;
}

// Returns the first used parameter of the group, or null when there is none. Unlike EditableSingle
// it does not look at read-only, visibility or value type, so the result need not be one the user
// may edit.
TParameterItem* ItemOfGroup(TParameterHolder* Holder, TParamItemBesorolasType Group)
{
    TParameterItems* items = Holder->GetParameters();
    for (int i = 0; i < items->Count(); ++i)
        if (items->GetItem(i)->GetUsed() && items->GetItem(i)->GetParamGroup() == Group)
            return items->GetItem(i);
    return nullptr;
}

class ParameterSetEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without a place for
        // its files.
        ASSERT_TRUE(Dir.isValid());
        // Only a pointer is handed over and the object is a member of the fixture, so it has to be
        // taken back in TearDown, before the fixture is destroyed.
        SetUserDialogs(&Dialogs);
    }
    void TearDown() override { SetUserDialogs(nullptr); }
    // Only builds the path; the file need not exist, so it serves both for writing a new set and
    // for reading one back.
    QString FilePath(const QString& Name) const { return Dir.filePath(Name); }
    // Saves Device's set through the editor's quick save; the number of parameters written.
    int SaveSet(TDev_HartVtlGeneric* Device, const QString& Name)
    {
        // The quick save writes the device's values: every value of the list stands as read from it.
        TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
        // This changes the device that was passed in, for unused and read-only items too. A value
        // a test has set beforehand thereby counts as the device's own and is what ends up in the
        // file.
        for (int i = 0; i < items->Count(); ++i) {
            items->GetItem(i)->ValueChangeOK();
            items->GetItem(i)->SetValueKnown(true);
            items->GetItem(i)->SetValueNotRead(false);
        }
        TDeviceParameterEditorForm editor(nullptr, Device);
        // One reply for the one message a successful save shows. Clearing Shown first makes entry
        // 0 belong to this save and not to an earlier step of the test.
        Dialogs.Answers = { TModalResult::mrOk };
        Dialogs.Shown.clear();
        EXPECT_EQ(editor.SaveToFile(FilePath(Name)), 1);
        EXPECT_EQ(Dialogs.Shown.size(), 1);
        const QString shown = Dialogs.Shown.value(0);
        // Takes everything after the marker, drops the one closing character and reads the rest as
        // a number: "Saved num: 42" plus a closing mark leaves "42" and gives 42. Should the
        // message gain more text behind the number, toInt yields 0 and the callers that check the
        // count fail.
        return shown.section(QStringLiteral("Saved num: "), 1).chopped(1).toInt();
    }
    // A file that cannot be opened reads as empty text, the same as an empty file, so a caller
    // that compares contents must first make sure there are some.
    QString FileText(const QString& Name) const
    {
        QFile file(FilePath(Name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The directory and the files in it are removed when the fixture is destroyed.
    QTemporaryDir Dir;
    TScriptedDialogs Dialogs;
};

} // namespace

TEST_F(ParameterSetEditorTest, QuickSaveWritesTheWritableNormalAndInfoParametersOnly)
{
    TOfflineDevice device = MakeOfflineDevice();
    TParameterHolder* holder = device->DeviceParameterHolder();
    TParameterItem* calibration = ItemOfGroup(holder, TParamItemBesorolasType::pt_Calibrate);
    ASSERT_NE(calibration, nullptr);
    // This parameter is ticked by hand although the quick save must not write it. It serves two
    // checks: its ID has to be missing from the file, and its tick has to survive the save.
    calibration->SetChecked(true);
    int expected = 0;
    TParameterItems* items = holder->GetParameters();
    for (int i = 0; i < items->Count(); ++i) {
        const TParameterItem* item = items->GetItem(i);
        const auto group = item->GetParamGroup();
        // Adds 0 or 1 for each item, since the condition is a bool. It restates the save's
        // selection rule on its own, so a change to which groups are saved has to be made here as
        // well.
        expected += item->GetUsed() && !item->GetReadOnlyParameter()
            && (group == TParamItemBesorolasType::pt_Normal || group == TParamItemBesorolasType::pt_Info);
    }
    // Without this, a list with nothing to save would make the comparison 0 == 0 and prove
    // nothing.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(SaveSet(device.get(), QStringLiteral("set.par")), expected);
    // The save's own ticks go with it: every tick (what a Send or a download takes) is as it was.
    EXPECT_TRUE(calibration->GetChecked());
    // Exactly one tick may remain, the one set above; a higher number would mean the save left its
    // own selection behind.
    EXPECT_EQ(items->GetParamCheckedNum(), 1);
    const QString text = FileText(QStringLiteral("set.par"));
    // The closing quote belongs to the searched text, so ID 12 is not found inside ID 123.
    EXPECT_FALSE(text.contains(QStringLiteral("ID=\"%1\"").arg(calibration->GetParameterNumberID())));
    EXPECT_TRUE(text.contains(QStringLiteral("ID=\"%1\"").arg(EditableSingle(holder)->GetParameterNumberID())));
}

TEST_F(ParameterSetEditorTest, QuickLoadOfAFittingSetAppliesItWithoutShowingTheEditor)
{
    TOfflineDevice source = MakeOfflineDevice();
    TParameterItem* changed = EditableSingle(source->DeviceParameterHolder());
    ASSERT_NE(changed, nullptr);
    // The range checks are switched off so that 7.25 is accepted whatever limits the parameter
    // has. The target below needs the same, otherwise the load could stop at the range and show
    // the editor.
    changed->SetMaxValueCheck(false);
    changed->SetMinValueCheck(false);
    ASSERT_TRUE(changed->SetValue(7.25f));
    SaveSet(source.get(), QStringLiteral("fits.par"));

    TOfflineDevice target = MakeOfflineDevice();
    TParameterItem* item
        = target->DeviceParameterHolder()->GetParameters()->GetItemByPID(changed->GetParameterNumberID());
    item->SetMaxValueCheck(false);
    item->SetMinValueCheck(false);
    TDeviceParameterEditorForm editor(nullptr, target.get());
    Dialogs.Shown.clear();
    bool shown = false;
    // Records whether the window was ever shown; the load runs to its end inside LoadFromFile, so
    // looking at the window afterwards could miss a short appearance.
    editor.OnWindowShow = [&](TObject*) { shown = true; };
    EXPECT_EQ(editor.LoadFromFile(false, FilePath(QStringLiteral("fits.par"))), 1);
    EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(item->GetValue(), 7.25f);
    // A loaded parameter comes out ticked, which marks it as part of the set just taken.
    EXPECT_TRUE(item->GetChecked());
    // Quick mode tells nothing on success.
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(QStringLiteral(" | ")).toStdString();
}

// A set whose checksum does not match (the file was changed outside the program) is loaded, and the editor
// says so before anything of it can be sent: the warning comes before the download question.
TEST_F(ParameterSetEditorTest, AChangedFileIsToldBeforeTheDownload)
{
    TOfflineDevice source = MakeOfflineDevice();
    TParameterItem* changed = EditableSingle(source->DeviceParameterHolder());
    ASSERT_NE(changed, nullptr);
    changed->SetMaxValueCheck(false);
    changed->SetMinValueCheck(false);
    ASSERT_TRUE(changed->SetValue(7.25f));
    // As read from the device: the quick save writes the device's values.
    changed->ValueChangeOK();
    {
        TDeviceParameterEditorForm writer(nullptr, source.get());
        // The checksum has to be on for both the writer here and the reading editor below. SaveSet
        // does not switch it on, which is why this test saves with an editor of its own.
        writer.SaveAndLoader()->GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(true);
        Dialogs.Answers = { TModalResult::mrOk };
        ASSERT_EQ(writer.SaveToFile(FilePath(QStringLiteral("changed.par"))), 1);
    }
    QFile file(FilePath(QStringLiteral("changed.par")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The text searched for holds the ID and the first digit of the value, so only this parameter
    // is touched: 7.25 becomes 8.25 while its remaining digits stay. It relies on the attributes
    // standing in the order ID, Type, Value.
    const QByteArray written
        = QStringLiteral("ID=\"%1\" Type=\"0\" Value=\"7").arg(changed->GetParameterNumberID()).toUtf8();
    // If the file were written differently the replacement below would change nothing and the
    // checksum would still fit, so the test stops here and prints the file.
    ASSERT_TRUE(bytes.contains(written)) << bytes.toStdString();
    bytes.replace(written, QByteArray(written).replace("Value=\"7", "Value=\"8"));
    // Cutting the file to zero also moves the position back from the end, where readAll left it,
    // so the write starts at the first byte.
    file.resize(0);
    file.write(bytes);
    file.close();

    TOfflineDevice target = MakeOfflineDevice();
    TParameterItem* item
        = target->DeviceParameterHolder()->GetParameters()->GetItemByPID(changed->GetParameterNumberID());
    item->SetMaxValueCheck(false);
    item->SetMinValueCheck(false);
    TDeviceParameterEditorForm editor(nullptr, target.get());
    editor.SaveAndLoader()->GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    Dialogs.Shown.clear();
    // The replies are used in order: the first closes the warning about the changed file, the
    // second declines the download question.
    Dialogs.Answers = { TModalResult::mrOk, TModalResult::mrCancel };
    // Cancelling the download does not undo the load: the result is still 1 and the parameter
    // holds the edited 8.25.
    EXPECT_EQ(editor.LoadFromFile(true, FilePath(QStringLiteral("changed.par"))), 1);
    EXPECT_FLOAT_EQ(item->GetValue(), 8.25f);
    ASSERT_EQ(Dialogs.Shown.size(), 2) << Dialogs.Shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(Dialogs.Shown.value(0).startsWith(QStringLiteral("The file was changed outside the program")))
        << Dialogs.Shown.value(0).toStdString();
    EXPECT_TRUE(Dialogs.Shown.value(1).contains(QStringLiteral("download new settings")))
        << Dialogs.Shown.value(1).toStdString();
}

TEST_F(ParameterSetEditorTest, AValueAboveTheModelsMaximumShowsTheEditorForCorrection)
{
    TOfflineDevice source = MakeOfflineDevice();
    TParameterItem* tooLarge = EditableSingle(source->DeviceParameterHolder());
    ASSERT_NE(tooLarge, nullptr);
    // The source must accept 50 so that it reaches the file; the limit of 10 is set only on the
    // target, where the check has to fail.
    tooLarge->SetMaxValueCheck(false);
    ASSERT_TRUE(tooLarge->SetValue(50));
    SaveSet(source.get(), QStringLiteral("large.par"));

    TOfflineDevice target = MakeOfflineDevice();
    TParameterItem* limited
        = target->DeviceParameterHolder()->GetParameters()->GetItemByPID(tooLarge->GetParameterNumberID());
    limited->SetMaxValue(10);
    limited->SetMaxValueCheck(true);
    const float before = limited->GetValue();
    TDeviceParameterEditorForm editor(nullptr, target.get());
    Dialogs.Shown.clear();
    Dialogs.Answers = { TModalResult::mrOk };
    bool applyEnabled = false;
    QString statusText;
    // -1 remains if the row is not found, so a missing row cannot pass for the expected image.
    int image = -1;
    // LoadFromFile does not return while the editor waits for correction, so everything done to
    // the window has to be queued beforehand and runs from the editor's own event loop. The last
    // step closes the window; without it the call would never come back. Naming the editor as
    // context drops the callback if the editor is gone first.
    QTimer::singleShot(0, &editor, [&] {
        applyEnabled = editor.findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->isEnabled();
        if (QTreeWidgetItem* row = editor.ParameterList()->RowOf(tooLarge->GetParameterNumberID())) {
            statusText = row->text(TParameterList_Frame::ColStatus);
            image = row->data(TParameterList_Frame::ColStatus, Qt::UserRole).toInt();
        }
        SaveWindowShot(editor, QStringLiteral("TDeviceParameterEditorForm_CheckFailed"));
        editor.reject();
    });
    // Rejecting the editor makes LoadFromFile return the dialog's cancel code, which differs from
    // the 1 of a set that was taken.
    EXPECT_EQ(
        editor.LoadFromFile(false, FilePath(QStringLiteral("large.par"))), static_cast<int>(TModalResult::mrCancel));
    EXPECT_TRUE(applyEnabled);
    EXPECT_EQ(statusText, QStringLiteral("The parameter is outside the allowable range, the value is too large"));
    EXPECT_EQ(image, 5);
    EXPECT_TRUE(Dialogs.Shown.value(0).startsWith(QStringLiteral("Error checking of the parameters!\r\n")));
    // Nothing reached the target.
    EXPECT_FLOAT_EQ(limited->GetValue(), before);
}

// A file's value that no number stands for waits for correction as the file wrote it, not as "NAN"; an
// empty one shows empty. Once the user gives the row a number it shows that number, and Apply takes it.
TEST_F(ParameterSetEditorTest, AValueNoParameterCanHoldIsShownAsTheFileWroteIt)
{
    TOfflineDevice source = MakeOfflineDevice();
    TParameterItem* item = EditableSingle(source->DeviceParameterHolder());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->SetValue(2));
    SaveSet(source.get(), QStringLiteral("set.par"));
    const QString saved = FileText(QStringLiteral("set.par"));
    // The group keeps the tag up to the opening quote of the value, and [^>]* keeps the match
    // inside one tag. For "INF" the replacement puts back that group, then INF and a closing
    // quote; for the empty case only the closing quote follows.
    const QRegularExpression value(
        QStringLiteral("(<Item ID=\"%1\"[^>]* Value=\")[^\"]*\"").arg(item->GetParameterNumberID()));
    ASSERT_TRUE(saved.contains(value));
    // Both rounds start from the text as it was saved, not from the result of the round before,
    // and overwrite the same file.
    for (const QString& written : { QStringLiteral("INF"), QString() }) {
        SCOPED_TRACE(written.toStdString());
        QString text = saved;
        text.replace(value, QStringLiteral("\\1%1\"").arg(written));
        QFile file(FilePath(QStringLiteral("set.par")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();

        TOfflineDevice target = MakeOfflineDevice();
        TDeviceParameterEditorForm editor(nullptr, target.get());
        // Makes a successful Apply close the editor, which lets LoadFromFile return.
        editor.SetExitOnApply(true);
        Dialogs.Answers = { TModalResult::mrOk };
        Dialogs.Shown.clear();
        // Starts as a text no row would show. An empty string would equal the expected value of
        // the empty case and hide a missing row.
        QString shown = QStringLiteral("<no row>");
        QString status;
        QString corrected;
        QTimer::singleShot(0, &editor, [&] {
            TParameterList_Frame* list = editor.ParameterList();
            QTreeWidgetItem* row = list->RowOf(item->GetParameterNumberID());
            // With no row there is nothing to correct, but the editor still has to be closed or
            // LoadFromFile would go on waiting.
            if (!row) {
                editor.reject();
                return;
            }
            shown = row->text(TParameterList_Frame::ColValue);
            status = row->text(TParameterList_Frame::ColStatus);
            // The user gives the row a number in its value dialog, ticks it and applies the set.
            QTimer::singleShot(0, [] {
                // This runs while EditSelectedParameter below is waiting in the value dialog, so
                // that dialog, and not the editor under it, is the active modal widget.
                auto* dialog = qobject_cast<TEditParameterForm*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                dialog->findChild<TMySpinEdit*>(QStringLiteral("SingleValueEdit"))->setText(QStringLiteral("3.5"));
                dialog->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
            });
            // The edit works on the selected parameter, so the row has to be made current first.
            list->findChild<QTreeWidget*>()->setCurrentItem(row);
            list->EditSelectedParameter();
            // The row is looked up again by ID instead of trusting the old pointer across the
            // edit.
            row = list->RowOf(item->GetParameterNumberID());
            ASSERT_NE(row, nullptr);
            corrected = row->text(TParameterList_Frame::ColValue);
            // Apply takes the ticked rows, so the corrected one is ticked by hand.
            row->setCheckState(TParameterList_Frame::ColCaption, Qt::Checked);
            Dialogs.Answers = { TModalResult::mrOk };
            editor.findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->click();
            if (editor.isVisible())
                editor.reject();
        });
        editor.LoadFromFile(false, FilePath(QStringLiteral("set.par")));
        EXPECT_EQ(shown, written);
        EXPECT_EQ(status, QStringLiteral("The parameter is incorrect"));
        double correctedValue = 0;
        // The row's text is read back as a number, which keeps the test independent of how many
        // digits the list shows.
        EXPECT_TRUE(TryStrToFloat(corrected, correctedValue)) << corrected.toStdString();
        EXPECT_DOUBLE_EQ(correctedValue, 3.5);
        const TParameterItem* taken
            = target->DeviceParameterHolder()->GetParameters()->GetItemByPID(item->GetParameterNumberID());
        EXPECT_FLOAT_EQ(taken->GetValue(), 3.5f);
        // Giving the row a real number has to clear the mark that the file's value could not be
        // used.
        EXPECT_FALSE(taken->GetValueUnusable());
        EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("The selected parameters are successfully loaded!")))
            << Dialogs.Shown.join(u'|').toStdString();
    }
}

// The value dialog of a set waiting for correction, worked as a user works it: the row's value opened, keys
// typed over the selected value, "Ok" clicked with the mouse, then "Save to file...", under a decimal point and
// a decimal comma. "Ok" without typing, or on a text that says no number, changes nothing: the row's status
// stays and the set saves with the same bytes. A number typed is taken as typed.
TEST_F(ParameterSetEditorTest, TheValueDialogTakesTheTypedNumberAndChangesNothingElse)
{
    // An empty optional stands for "nothing may change" and leads to a comparison of whole files
    // instead of one value.
    const std::optional<float> none;
    // Each case names the starting value, the keys typed and the result under a decimal point
    // (InC) and a decimal comma (InDe). 2.4004 has a digit more than the typed "2.400", so a
    // dialog that wrote a rounded text back without typing would show up as a changed file. ",5"
    // gives 5 under C, where the comma is dropped, and 0.5 under the comma format; ".5" gives 0.5
    // under both.
    const struct {
        const char* Keys; // nullptr: no typing
        float Start;
        std::optional<float> InC, InDe;
    } cases[] = {
        { nullptr, 2.4004f, none, none },
        { "", 2.4004f, none, none },
        { "e", 2.4004f, none, none },
        { "-", 2.4004f, none, none },
        { "2,4", 2.4004f, 24.0f, 2.4f }, // "," is no key of a number under C
        { "1e3", 2.4004f, 1000.0f, 1000.0f },
        { "2.400", 2.4004f, 2.4f, 2.4f },
        { ",5", 7.0f, 5.0f, 0.5f },
        { ".5", 7.0f, 0.5f, 0.5f },
    };
    // The set as saved, less its time of creation.
    const auto savedSet = [this](TDeviceParameterEditorForm& Editor, const QString& Name) {
        // The old file goes first, so a save that writes nothing yields empty text and not the
        // previous round's content. The creation element is cut out because it would differ
        // between two saves of the same set.
        QFile::remove(FilePath(Name));
        Dialogs.FileAnswers = { FilePath(Name) };
        Dialogs.Answers = { TModalResult::mrOk };
        Editor.findChild<QPushButton*>(QStringLiteral("SaveGomb"))->click();
        return FileText(Name).remove(QRegularExpression(QStringLiteral("<Creation [^>]*>")));
    };
    for (const bool german : { false, true }) {
        // The format stays in force for all cases of this round, including saving, loading and the
        // dialog, and ends with the loop body.
        const TFormatScope format(german ? u',' : u'.', german ? u'.' : u',');
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(german ? "de_DE, " : "C, ") + (c.Keys ? c.Keys : "no typing"));
            TOfflineDevice source = MakeOfflineDevice();
            TParameterItem* edited = EditableSingle(source->DeviceParameterHolder());
            // Skip 1 picks the second match, so the edited parameter and the refused one are
            // different. Asserting on this one covers the first as well, since a second match
            // implies a first.
            TParameterItem* tooLarge = EditableSingle(source->DeviceParameterHolder(), 1);
            ASSERT_NE(tooLarge, nullptr);
            for (TParameterItem* item : { edited, tooLarge }) {
                item->SetMaxValueCheck(false);
                item->SetMinValueCheck(false);
            }
            ASSERT_TRUE(edited->SetValue(c.Start));
            ASSERT_TRUE(tooLarge->SetValue(50));
            SaveSet(source.get(), QStringLiteral("set.par"));
            // The target refuses the large value, so the set waits in the editor for correction.
            TOfflineDevice target = MakeOfflineDevice();
            TParameterItems* items = target->DeviceParameterHolder()->GetParameters();
            TParameterItem* limited = items->GetItemByPID(tooLarge->GetParameterNumberID());
            limited->SetMaxValue(10);
            limited->SetMaxValueCheck(true);
            // The edited parameter must not be refused for its range: only the other one, 50
            // against a limit of 10, may hold the set in the editor.
            items->GetItemByPID(edited->GetParameterNumberID())->SetMaxValueCheck(false);
            items->GetItemByPID(edited->GetParameterNumberID())->SetMinValueCheck(false);
            TDeviceParameterEditorForm editor(nullptr, target.get());
            Dialogs.Answers = { TModalResult::mrOk };
            const int number = edited->GetParameterNumberID();
            QString before, after, statusBefore, statusAfter, shown;
            QTimer::singleShot(0, &editor, [&] {
                TParameterList_Frame* list = editor.ParameterList();
                QTreeWidgetItem* row = list->RowOf(number);
                ASSERT_NE(row, nullptr);
                // Ticked before the first save, so the tick itself is no difference between the
                // two files.
                row->setCheckState(TParameterList_Frame::ColCaption, Qt::Checked);
                statusBefore = row->text(TParameterList_Frame::ColStatus);
                before = savedSet(editor, QStringLiteral("before.par"));
                list->findChild<QTreeWidget*>()->setCurrentItem(row);
                // Queued before EditSelectedParameter, which does not return until the value
                // dialog is closed; this inner callback works that dialog from within its event
                // loop.
                QTimer::singleShot(0, [&] {
                    auto* dialog = qobject_cast<TEditParameterForm*>(QApplication::activeModalWidget());
                    ASSERT_NE(dialog, nullptr);
                    WorkValueDialog(*dialog, QStringLiteral("SingleValueEdit"), c.Keys, TValueDialogLeave::OkClicked);
                });
                list->EditSelectedParameter();
                row = list->RowOf(number);
                ASSERT_NE(row, nullptr);
                statusAfter = row->text(TParameterList_Frame::ColStatus);
                shown = row->text(TParameterList_Frame::ColValue);
                // Saved from the same editor after the dialog has closed, so the only thing that
                // can tell this file from the first is what the dialog did to the row.
                after = savedSet(editor, QStringLiteral("after.par"));
                editor.reject();
            });
            editor.LoadFromFile(false, FilePath(QStringLiteral("set.par")));
            const std::optional<float> expected = german ? c.InDe : c.InC;
            // FileText gives empty text for a file that is not there. Without this check two
            // failed saves would compare equal and the unchanged cases would pass.
            ASSERT_FALSE(before.isEmpty());
            if (!expected) {
                EXPECT_EQ(after, before) << "shown " << shown.toStdString();
                EXPECT_EQ(statusAfter, statusBefore);
                continue;
            }
            const QRegularExpression value(QStringLiteral("<Item ID=\"%1\"[^>]* Value=\"([^\"]*)\"").arg(number));
            const QRegularExpressionMatch match = value.match(after);
            ASSERT_TRUE(match.hasMatch()) << after.toStdString();
            // toFloat reads only a decimal point, so a comma from the file is turned into one
            // before the comparison.
            EXPECT_FLOAT_EQ(match.captured(1).replace(u',', u'.').toFloat(), *expected);
        }
    }
}

TEST_F(ParameterSetEditorTest, CorrectedSetIsAppliedByApply)
{
    TOfflineDevice source = MakeOfflineDevice();
    TParameterItem* tooLarge = EditableSingle(source->DeviceParameterHolder());
    TParameterItem* fitting = EditableSingle(source->DeviceParameterHolder(), 1);
    ASSERT_NE(fitting, nullptr);
    // Both values must get into the file whatever the limits are; the target then refuses 50
    // against its maximum of 10 and accepts 3.5.
    for (TParameterItem* item : { tooLarge, fitting }) {
        item->SetMaxValueCheck(false);
        item->SetMinValueCheck(false);
    }
    tooLarge->SetValue(50);
    fitting->SetValue(3.5f);
    SaveSet(source.get(), QStringLiteral("mixed.par"));

    TOfflineDevice target = MakeOfflineDevice();
    TParameterItems* items = target->DeviceParameterHolder()->GetParameters();
    items->GetItemByPID(tooLarge->GetParameterNumberID())->SetMaxValue(10);
    items->GetItemByPID(tooLarge->GetParameterNumberID())->SetMaxValueCheck(true);
    items->GetItemByPID(fitting->GetParameterNumberID())->SetMaxValueCheck(false);
    items->GetItemByPID(fitting->GetParameterNumberID())->SetMinValueCheck(false);
    TDeviceParameterEditorForm editor(nullptr, target.get());
    editor.SetExitOnApply(true);
    Dialogs.Answers = { TModalResult::mrOk, TModalResult::mrOk, TModalResult::mrOk };
    QTimer::singleShot(0, &editor, [&] {
        // The refused row is unticked; the rest goes through "Apply".
        QTreeWidgetItem* row = editor.ParameterList()->RowOf(tooLarge->GetParameterNumberID());
        ASSERT_NE(row, nullptr);
        // The load has already left the refused row unticked; the test does not do it. That is why
        // Apply can go through without the value being corrected.
        EXPECT_EQ(row->checkState(0), Qt::Unchecked);
        editor.findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->click();
        if (editor.isVisible())
            editor.reject();
    });
    // The result is 1 although one value of the file was left out: the set counts as loaded once
    // Apply has taken the ticked rows.
    EXPECT_EQ(editor.LoadFromFile(false, FilePath(QStringLiteral("mixed.par"))), 1);
    EXPECT_FLOAT_EQ(items->GetItemByPID(fitting->GetParameterNumberID())->GetValue(), 3.5f);
    EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("The selected parameters are successfully loaded!")));
}

TEST_F(ParameterSetEditorTest, ViewerTakesTheModelFromTheFileOfTheEditionsManufacturer)
{
    // The file names manufacturer 211 with type 12, the type a maker is registered for below.
    TOfflineDevice source = MakeOfflineDevice(211, 12);
    SaveSet(source.get(), QStringLiteral("phx.par"));
    int made = 0;
    // The callback counts how often the viewer asks for a model device. It refers to the local
    // counter, so it must not stay registered beyond this test.
    RegisterViewerDeviceModel(12, [&](TComponent* Owner) {
        ++made;
        return NewObject<TDev_HartVtlGeneric>(Owner, -1, -1);
    });

    TDeviceParameterEditorViewerForm viewer(nullptr);
    EXPECT_EQ(viewer.LoadFromFile(false, FilePath(QStringLiteral("phx.par"))), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(viewer.LoadedDeviceTypeText(), QStringLiteral("PHX"));
    auto* label = viewer.findChild<QLabel*>(QStringLiteral("LoadedDeviceTypeLabel"));
    // A known type leaves the label in the ordinary button colour; compare the yellow that a
    // mismatch gives in the editor.
    EXPECT_EQ(label->palette().color(QPalette::Window), label->palette().color(QPalette::Button));
    ASSERT_NE(viewer.ModelDevice(), nullptr);
    // The list has to show the parameters of the device the viewer has just made, not of some
    // other holder.
    EXPECT_EQ(viewer.ParameterList()->GetParameterHolder(), viewer.ModelDevice()->DeviceParameterHolder());
    EXPECT_GT(viewer.ParameterList()->AktParameterNum(), 0);
    // The same model again keeps its device object.
    EXPECT_EQ(viewer.LoadFromFile(false, FilePath(QStringLiteral("phx.par"))), 1);
    // Still 1 after the second load: the maker was not called again for the same type.
    EXPECT_EQ(made, 1);
    viewer.show();
    SaveWindowShot(viewer, QStringLiteral("TDeviceParameterEditorViewerForm"));
    // Puts an empty callback in place of the one above, which refers to a local variable of this
    // test.
    RegisterViewerDeviceModel(12, {});
}

TEST(ParameterEditorRulesTest, ModelsIdentitiesAndTypeTexts)
{
    // Builds an identity without a device. Completing the name from the type ID is switched off
    // first, so an empty or made-up name stays exactly as passed.
    auto identity = [](uint16_t Manufacturer, uint16_t Type, const char* Name) {
        auto* id = new TDeviceIdentData(nullptr);
        id->SetDeviceTypeNameAutoComplementByDeviceTypeID(false);
        id->SetFactoryID(Manufacturer);
        id->SetTypeID(Type);
        id->SetTypeName(QString::fromLatin1(Name));
        return std::unique_ptr<TDeviceIdentData>(id);
    };
    struct Case {
        uint16_t SelectedManufacturer, SelectedType, LoadedManufacturer, LoadedType;
        bool Match;
    };
    // Matching is not plain equality: 211 counts as 151 for type 12, and 69 counts as 151 for type
    // 236, while another type or manufacturer 38 does not match.
    const Case cases[] = {
        { 151, 12, 151, 12, true },
        { 151, 12, 211, 12, true }, // the edition's manufacturer is the maker's
        { 151, 236, 69, 236, true }, // the private-label model
        { 151, 12, 151, 4, false },
        { 151, 12, 38, 12, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParameterSetIdentitiesMatch(*identity(c.SelectedManufacturer, c.SelectedType, ""),
                      *identity(c.LoadedManufacturer, c.LoadedType, "")),
            c.Match)
            << c.LoadedManufacturer << "/" << c.LoadedType;

    // The temporary identity lives until the end of this statement, so its raw pointer is valid
    // for the call, and the texts are checked from the returned value.
    const TLoadedTypeText phx = ViewerLoadedTypeText(identity(211, 12, "PHX").get());
    EXPECT_EQ(phx.Text, QStringLiteral("PHX"));
    EXPECT_TRUE(phx.Known);
    const TLoadedTypeText unknown = ViewerLoadedTypeText(identity(151, 777, "X1").get());
    EXPECT_EQ(unknown.Text, QStringLiteral("Unknown (X1, TypID=777)"));
    EXPECT_FALSE(unknown.Known);
    EXPECT_EQ(ViewerLoadedTypeText(nullptr).Text, QStringLiteral("-"));
    // Type 12 is known by its number even though the name is empty.
    EXPECT_TRUE(EditorLoadedTypeText(identity(211, 12, "").get()).Known);
    // A type the program does not know is named as its file names it, in the box and in the question.
    EXPECT_EQ(EditorLoadedTypeText(identity(151, 777, "X1").get()).Text, QStringLiteral("Unknown (X1, TypID=777)"));
    EXPECT_TRUE(
        DeviceTypeMismatchQuestion(*identity(151, 12, ""), *identity(151, 777, "X1"))
            .startsWith(QStringLiteral("Error when checking the device type!\r\nUnknown type! (X1, TypID=777)")));

    const QStringList lines = ViewerDeviceTypeLines();
    // Each line pairs a caption with a value after "="; the automatic choice comes first with -1.
    // The count below has to be adjusted when a model is added to or taken from the list.
    EXPECT_EQ(lines.first(), QStringLiteral("Automatic device model selection=-1"));
    EXPECT_EQ(lines.size(), 22);
}

TEST(ViewerDeviceModelsTest, AnUnregisteredTypeGetsTheFamilyObjectAndOtherManufacturersNone)
{
    // With a null owner the caller has to free the device, as is done below. Type 3 has no maker
    // registered in these tests, so the family object is what comes back.
    TDev_HartVtlGeneric* generic = CreateViewerDeviceModel(211, 3, nullptr);
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->GetClassName(), QStringLiteral("VtlGeneric_Device"));
    EXPECT_EQ(generic->GetMyDevID(), -1);
    FreeObject(generic);
    // A manufacturer outside the family yields null instead of a generic device, so callers must
    // be ready for having no model.
    EXPECT_EQ(CreateViewerDeviceModel(38, 3, nullptr), nullptr);
}

// A file whose kind cannot be told is said to be of an unknown format, with what the loader could name of it
// (an empty file, one of UTF-16 text); the device's values stay.
TEST_F(ParameterSetEditorTest, AFileOfUnknownKindSaysWhatItIs)
{
    TOfflineDevice target = MakeOfflineDevice();
    TParameterItem* item = EditableSingle(target->DeviceParameterHolder());
    ASSERT_NE(item, nullptr);
    const float before = item->GetValue();
    QByteArray utf16;
    // Writes each character as its low byte followed by a zero byte, so "[" becomes 5B 00. That is
    // little-endian UTF-16 without a byte order mark, and it is enough because the text is plain
    // ASCII.
    for (const QChar c : QStringLiteral("[TypeID=12]\r\nTAG=\r\n"))
        utf16.append(char(c.unicode() & 0xFF)).append('\0');
    const struct {
        const char* Name;
        QByteArray Content;
        const char* Says;
    } cases[] = {
        { "empty", QByteArray(), "The file is empty." },
        { "wide", utf16, "The file is UTF-16 text" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile file(FilePath(QString::fromLatin1(c.Name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Content);
        file.close();
        // Each round gets a new editor on the same target, so the value check at the end covers
        // the files tried so far.
        TDeviceParameterEditorForm editor(nullptr, target.get());
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrOk };
        editor.LoadFromFile(false, file.fileName());
        ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(QStringLiteral(" | ")).toStdString();
        // Only the beginning is compared, as more text may follow the reason.
        EXPECT_TRUE(Dialogs.Shown.first().startsWith(
            QStringLiteral("The file format is unknown!\r\nCould not load data!\r\n") + QLatin1String(c.Says)))
            << Dialogs.Shown.first().toStdString();
        EXPECT_FLOAT_EQ(item->GetValue(), before);
    }
}

// A header the loader refuses for a reason it can name (a record count that is no number of items) says
// that reason beside the code; the device's values stay.
TEST_F(ParameterSetEditorTest, AHeaderFaultSaysWhyTheFileWasRefused)
{
    TOfflineDevice target = MakeOfflineDevice();
    TParameterItem* item = EditableSingle(target->DeviceParameterHolder());
    ASSERT_NE(item, nullptr);
    ASSERT_GT(SaveSet(target.get(), QStringLiteral("count.par")), 0);
    const float before = item->GetValue();
    // The device is moved away from what was just saved. Were the file loaded in spite of its
    // header, the value would fall back to the saved one and the last check would notice.
    item->SetValue(before + 1);
    QFile file(FilePath(QStringLiteral("count.par")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString content = QString::fromUtf8(file.readAll());
    file.close();
    // Exactly one such element must exist, so the replacement below is sure to change the header's
    // count and nothing else.
    ASSERT_EQ(content.count(QStringLiteral("<Record_Number>")), 1);
    content.replace(QRegularExpression(QStringLiteral("<Record_Number>\\d+<")), QStringLiteral("<Record_Number>abc<"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.toUtf8());
    file.close();
    TDeviceParameterEditorForm editor(nullptr, target.get());
    Dialogs.Shown.clear();
    Dialogs.Answers = { TModalResult::mrOk };
    // A refused file gives 0, and the comparison of the whole list shows that the one message is
    // all the user sees.
    EXPECT_EQ(editor.LoadFromFile(false, file.fileName()), 0);
    EXPECT_EQ(Dialogs.Shown,
        QStringList { QStringLiteral("File load error (-200)!\r\nThe header's record count \"abc\" is no number of "
                                     "items: whether the file is whole cannot be told.") });
    EXPECT_FLOAT_EQ(item->GetValue(), before + 1);
}

TEST_F(ParameterSetEditorTest, FileOfAnotherTypeAsksAndADeclinedLoadSaysNothingMore)
{
    // Same manufacturer, different type: 4 in the file against 12 on the target, which is enough
    // to raise the question.
    TOfflineDevice source = MakeOfflineDevice(151, 4);
    SaveSet(source.get(), QStringLiteral("dj.par"));
    TOfflineDevice target = MakeOfflineDevice(151, 12);
    TDeviceParameterEditorForm editor(nullptr, target.get());
    auto* label = editor.findChild<QLabel*>(QStringLiteral("LoadedDeviceTypeLabel"));

    Dialogs.Shown.clear();
    // Declining ends the load with 0, and the single message is the question itself; no error
    // follows it.
    Dialogs.Answers = { TModalResult::mrNo };
    EXPECT_EQ(editor.LoadFromFile(false, FilePath(QStringLiteral("dj.par"))), 0);
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(
        Dialogs.Shown.first().startsWith(QStringLiteral("Error when checking the device type!\r\nDoes not equal")));
    // The label turns yellow for the type that does not fit and stays so after the load was
    // declined.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::yellow));

    Dialogs.Shown.clear();
    // Accepting the foreign type loads the set, and again nothing but the question is shown, since
    // a quick load that succeeds is silent.
    Dialogs.Answers = { TModalResult::mrYes };
    EXPECT_EQ(editor.LoadFromFile(false, FilePath(QStringLiteral("dj.par"))), 1);
    EXPECT_EQ(Dialogs.Shown.size(), 1);
}

// The viewer's "Loaded Device Type" box, beside the model choice and its Apply, shows the whole text of a
// set whose type the program does not know, named as its file names it.
TEST_F(ParameterSetEditorTest, TheLoadedTypeBoxShowsItsWholeText)
{
    TOfflineDevice source = MakeOfflineDevice(151, 250);
    // Set after MakeOfflineDevice, which would otherwise leave "PHX" in the file.
    source->DeviceHARTEngine()->DeviceIdentData()->SetTypeName(QStringLiteral("PRESSURE TRANSMITTER SERIES 9"));
    SaveSet(source.get(), QStringLiteral("long.par"));
    TDeviceParameterEditorViewerForm viewer(nullptr);
    // The choice of model and its Apply take room beside the label, so they are switched on to
    // test the label in the tighter layout.
    viewer.SetUserSelectDeviceTypeEnabled(true);
    viewer.show();
    Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrOk, TModalResult::mrOk };
    viewer.LoadFromFile(false, FilePath(QStringLiteral("long.par")));
    // Lets the window lay itself out with the new text before the label is measured.
    QApplication::processEvents();
    SaveShotIfAsked(&viewer, QStringLiteral("ParameterViewerLoadedLongType"));
    auto* label = viewer.findChild<QLabel*>(QStringLiteral("LoadedDeviceTypeLabel"));
    EXPECT_TRUE(label->text().contains(QStringLiteral("PRESSURE TRANSMITTER SERIES 9"))) << label->text().toStdString();
    ExpectLabelWhole(label);
}

// The viewer's model choice shows the whole caption of any of its lines at the window's own size, with its
// Apply hidden and shown.
TEST_F(ParameterSetEditorTest, TheModelChoiceShowsItsWholeText)
{
    for (const bool userChoice : { false, true }) {
        SCOPED_TRACE(userChoice ? "user choice on" : "user choice off");
        TDeviceParameterEditorViewerForm viewer(nullptr);
        viewer.SetUserSelectDeviceTypeEnabled(userChoice);
        viewer.show();
        QApplication::processEvents();
        SaveShotIfAsked(&viewer, QStringLiteral("ParameterViewerModelChoice_%1").arg(userChoice ? 1 : 0));
        auto* combo = viewer.findChild<TMyBaseCustomComboBox*>(QStringLiteral("DeviceType_ComboBox"));
        ASSERT_NE(combo, nullptr);
        QStyleOptionComboBox option;
        // initFrom copies the general widget state only; whether the box is editable has to be
        // added by hand, because the style may place the text field differently for the two kinds.
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int field
            = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        for (const QString& line : combo->GetItems()) {
            // Only the part before the separator is shown in the box: "Automatic device model
            // selection=-1" is measured without "=-1".
            const QString caption = line.section(combo->GetCaptionValueSeparator(), 0, 0);
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(caption), field) << qPrintable(caption);
        }
        ExpectChildrenInsideParents(viewer, QStringLiteral("TDeviceParameterEditorViewerForm"));
    }
}

TEST_F(ParameterSetEditorTest, ViewerModelChosenByTheUserAndBackToAutomatic)
{
    TDeviceParameterEditorViewerForm viewer(nullptr);
    auto* combo = viewer.findChild<QWidget*>(QStringLiteral("DeviceType_ComboBox"));
    auto* apply = viewer.findChild<QPushButton*>(QStringLiteral("DeviceTypeApplyGomb"));
    EXPECT_FALSE(combo->isEnabled());
    viewer.SetUserSelectDeviceTypeEnabled(true);
    EXPECT_TRUE(combo->isEnabled());
    // The viewer is never shown in this test, so isVisible would be false either way; isHidden
    // tells whether the button itself was hidden.
    EXPECT_FALSE(apply->isHidden());

    auto* box = static_cast<TMyBaseCustomComboBox*>(combo);
    // Selects the line by its value, here 30, and not by its caption. The value is the type ID, as
    // the model's identity confirms below.
    box->SetCaptionValueInInteger(30);
    viewer.DeviceTypeApplyPressed();
    EXPECT_FALSE(viewer.GetAutomaticModel());
    ASSERT_NE(viewer.ModelDevice(), nullptr);
    EXPECT_EQ(viewer.ModelDevice()->DeviceHARTEngine()->DeviceIdentData()->GetTypeID(), 30);
    EXPECT_EQ(viewer.LoadedDeviceTypeText(), QStringLiteral("HZ800"));

    // Taking the choice away returns to the automatic model.
    viewer.SetUserSelectDeviceTypeEnabled(false);
    EXPECT_TRUE(viewer.GetAutomaticModel());
    // Back in automatic mode no file has named a type yet, so the model the user chose is gone and
    // the label falls back to "-".
    EXPECT_EQ(viewer.ModelDevice(), nullptr);
    EXPECT_EQ(viewer.LoadedDeviceTypeText(), QStringLiteral("-"));
    EXPECT_TRUE(apply->isHidden());
}
