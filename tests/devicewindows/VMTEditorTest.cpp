// The level-to-volume table editor: the table check as a table of cases, editing through the shared pair
// dialog, the device actions and the table files.

#include "support/ScreenFormatScope.h"
#include "support/WindowShots.h"

#include "devicewindows/TSharedDeviceDialogs.h"
#include "devicewindows/TVMTEditForm.h"
#include "devicewindows/TVMTOnOffWithRightPanel.h"
#include "devicewindows/TVMT_Frame.h"
#include "devicewindows/rules/VMTTableCheck.h"
#include "params/TVMTHolder.h"
#include "params/TVMTItem.h"
#include "platform/AtomicFile.h"
#include "platform/UserDialogs.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Rows are numbered from 1 in the order given, so an expected error row in the cases below is a
// one-based position: { 1, 1 }, { 2, 2 }, { 2, 3 } become rows 1, 2 and 3.
QList<TVMTCheckPair> VMTPairs(std::initializer_list<std::pair<float, float>> Values)
{
    QList<TVMTCheckPair> pairs;
    int row = 1;
    for (const auto& [in, out] : Values)
        pairs << TVMTCheckPair { in, out, row++ };
    return pairs;
}

// Each test gets an empty table shown by its own frame, with every message and file question
// answered from Dialogs. The frame works on Table directly, so a test may change either one and
// check the other.
class VMTEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scripted dialogs go in before the frame exists, so that no question it raises can
        // open a real modal window and block the run.
        SetUserDialogs(&Dialogs);
        Table = NewObject<TVMTHolder>(nullptr);
        Table->SetInputAndOutputDimUnit(QStringLiteral("m"), 45, 43, QStringLiteral("m3"));
        Frame = new TVMT_Frame;
        Frame->SetVMT_Holders(Table);
    }
    void TearDown() override
    {
        // The frame goes before the table it points to, and the global dialogs pointer is cleared
        // because Dialogs dies with the fixture.
        delete Frame;
        FreeObject(Table);
        SetUserDialogs(nullptr);
    }
    TScriptedDialogs Dialogs;
    TVMTHolder* Table = nullptr;
    TVMT_Frame* Frame = nullptr;
};

} // namespace

TEST(VMTTableCheckTest, PairsRiseStrictly)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        QList<TVMTCheckPair> Pairs;
        bool ZeroOutputsAllowed;
        TVMTCheckResult Expected;
    };
    // Expected holds Ok, ErrorCode and ErrorHely. Code 1 marks an input that does not rise, code 2
    // an output that does not, and -1 a first input of 0; an empty list is not Ok either, with 255
    // and no row. Allowed zero outputs may only lead: 0, 0, 5 passes, while 0, 3, 0 fails at row
    // 3. A NaN input compares false with everything, so it has to count as not rising.
    const Case cases[] = {
        { {}, false, { false, 255, -1 } },
        { VMTPairs({ { 0, 5 } }), false, { false, -1, 1 } },
        { VMTPairs({ { 1, 5 } }), false, { true, 0, -1 } },
        { VMTPairs({ { 1, 1 }, { 2, 2 }, { 2, 3 } }), false, { false, 1, 3 } },
        { VMTPairs({ { 1, 0 }, { 2, 0 }, { 3, 5 } }), true, { true, 0, -1 } },
        { VMTPairs({ { 1, 0 }, { 2, 3 }, { 3, 0 } }), true, { false, 2, 3 } },
        { VMTPairs({ { 1, 0 }, { 2, 0 }, { 3, 5 } }), false, { false, 2, 2 } },
        { VMTPairs({ { 1, 1 }, { nan, 2 } }), false, { false, 1, 2 } },
    };
    for (const Case& c : cases) {
        const TVMTCheckResult r = CheckVMTPairs(c.Pairs, c.ZeroOutputsAllowed);
        EXPECT_EQ(r.Ok, c.Expected.Ok) << c.Pairs.size();
        EXPECT_EQ(r.ErrorCode, c.Expected.ErrorCode) << c.Pairs.size();
        EXPECT_EQ(r.ErrorHely, c.Expected.ErrorHely) << c.Pairs.size();
    }
}

TEST(VMTTableCheckTest, EmptyRowInBetweenIsLeftOutAndTheErrorNamesTheListRow)
{
    TVMTHolder* table = NewObject<TVMTHolder>(nullptr);
    table->AddNewItem(1, 10, QString());
    // The emptied row stays in the table and keeps its number; only its values no longer count.
    table->AddNewItem(2, 20, QString())->SetValueOkValid(false); // emptied row 2
    table->AddNewItem(3, 30, QString());
    table->AddNewItem(3, 40, QString());
    // The filled rows are 1, 3 and 4; the last one's input does not rise.
    const TVMTCheckResult r = CheckVMTTable(table, false);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.ErrorCode, 1);
    // The faulty pair is the third one checked, but the error gives its row in the list, 4, which
    // is where the user has to look.
    EXPECT_EQ(r.ErrorHely, 4);
    // GetItem counts from 0, so index 3 is row 4. The inputs checked are then 1, 3, 4 and the
    // outputs 10, 30, 40, both rising.
    table->GetItem(3)->SetInputValue(4);
    EXPECT_TRUE(CheckVMTTable(table, false).Ok);
    FreeObject(table);
}

TEST_F(VMTEditorTest, AddingGoesThroughTheSharedPairDialog)
{
    int changes = 0;
    Frame->OnVMTItemChange = [&](TObject*) { ++changes; };
    // Queued before AddNewItem, which blocks in the modal dialog; the timer fires inside that
    // dialog's event loop and drives it from there.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<TVMTEditForm*>(QApplication::activeModalWidget());
        ASSERT_EQ(dialog, TSharedDeviceDialogs::VMTEditForm());
        EXPECT_EQ(dialog->GetValuesPairName(), QStringLiteral("No. 01"));
        EXPECT_EQ(dialog->GetOutputDim(), QStringLiteral("m3"));
        // Typed under a decimal comma with either separator key, whatever Qt's locale.
        TFormatScope german(u',', u'.');
        // One field gets a point and the other a comma, and both must be taken as the decimal
        // separator: 1.5 and 12.25, not 15 or 1225.
        for (const auto& [name, keys] : { std::pair { "SourceValueEdit", "1.5" }, { "OutputValueEdit", "12,25" } }) {
            auto* field = dialog->findChild<QAbstractSpinBox*>(QString::fromLatin1(name));
            field->setLocale(QLocale(QLocale::German, QLocale::Germany));
            field->setFocus();
            // Selecting the old text makes the keys replace it instead of adding to it.
            field->selectAll();
            QTest::keyClicks(field, keys);
        }
        SaveWindowShot(dialog, QStringLiteral("TVMTEditForm"));
        // Ok closes the dialog, which lets the blocked AddNewItem go on and store the pair.
        dialog->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
    });
    Frame->AddNewItem();
    ASSERT_EQ(Table->GetTableSize(), 1);
    EXPECT_EQ(changes, 1);
    QTreeWidgetItem* row = Frame->List()->topLevelItem(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), QStringLiteral("1.500"));
    EXPECT_EQ(row->text(3), QStringLiteral("12.250"));
    EXPECT_TRUE(Frame->findChild<QPushButton*>(QStringLiteral("SendGomb"))->isEnabled());

    // A full table warns and adds nothing.
    Table->SetTableMaxSize(1);
    // The one row already fills the table. No timer waits this time, so the warning has to come
    // instead of the pair dialog.
    Frame->AddNewItem();
    EXPECT_EQ(Table->GetTableSize(), 1);
    EXPECT_EQ(Dialogs.Shown.size(), 1);
}

TEST_F(VMTEditorTest, SendDropsEmptyRowsAndFiresOnlyWithRowsLeft)
{
    int sends = 0;
    Frame->OnVMTSendButton = [&](TObject*) { ++sends; };
    Table->AddNewItem(1, 2, QString())->SetValueOkValid(false);
    Frame->SendVMTItemsToDevice();
    // The only row was empty, so dropping it leaves nothing to send and the handler stays silent.
    EXPECT_EQ(Table->GetTableSize(), 0);
    EXPECT_EQ(sends, 0);
    Table->AddNewItem(1, 2, QString());
    Frame->SendVMTItemsToDevice();
    EXPECT_EQ(sends, 1);
    // Without a handler, delete-all only clears the contents here.
    Frame->DeleteAllFromDevice();
    // Unlike Send, which removes empty rows, this keeps the row and only marks its value as not
    // valid.
    EXPECT_EQ(Table->GetTableSize(), 1);
    EXPECT_FALSE(Table->GetItem(0)->GetValueOkValid());
}

TEST_F(VMTEditorTest, TableSavedToLinLoadsBackAndCancelAtOverwriteAsksAgain)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tank.lin"));
    Table->AddNewItem(1, 10, QString());
    Table->AddNewItem(2, 25, QString());
    Dialogs.FileAnswers = { file };
    Frame->SaveToFile();
    ASSERT_TRUE(QFileInfo::exists(file));

    // Saving over it: Cancel at the question opens the dialog again; a cancelled dialog ends it.
    Dialogs.FileAnswers = { file, std::nullopt };
    Dialogs.Answers = { TModalResult::mrCancel };
    Dialogs.Shown.clear();
    Frame->SaveToFile();
    // A single question shows that the second file dialog, answered with nothing, ended the save
    // without asking about overwriting again.
    EXPECT_EQ(Dialogs.Shown, QStringList({ QStringLiteral("The file already exists!\r\nOverwrite?") }));
    // Both answers are used up, so the file dialog did open twice.
    EXPECT_TRUE(Dialogs.FileAnswers.empty());

    // The second filter chosen: the table goes out as CSV, whatever extension was typed.
    Dialogs.FileAnswers = { dir.filePath(QStringLiteral("tank2.lin")) };
    // Filter 2 decides the format and replaces the typed ending: tank2.lin is written as
    // tank2.csv.
    Dialogs.FilterAnswers = { 2 };
    Frame->SaveToFile();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("tank2.csv"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("tank2.lin"))));

    // Loading into a separate, empty table proves that the values come from the file and are not
    // left over in Table.
    TVMTHolder* empty = NewObject<TVMTHolder>(nullptr);
    TVMT_Frame other;
    other.SetVMT_Holders(empty);
    Dialogs.FileAnswers = { file };
    other.LoadFromFile();
    ASSERT_EQ(empty->GetTableSize(), 2);
    EXPECT_EQ(empty->GetItem(0)->GetInputValue(), 1.0f);
    EXPECT_EQ(empty->GetItem(1)->GetOutputValue(), 25.0f);
    // The frame lives until the end of the scope, so it must let go of the table before that is
    // freed.
    other.SetVMT_Holders(nullptr);
    FreeObject(empty);
    other.resize(480, 240);
    Frame->resize(480, 240);
    SaveWindowShot(Frame, QStringLiteral("TVMT_Frame"));
}

TEST(VMTOnOffFrameTest, SelectorShowsTheListAndWritesParameter47)
{
    TVMTHolder* table = NewObject<TVMTHolder>(nullptr);
    table->AddNewItem(1, 2, QString());
    TVMTOnOffWithRightPanel frame;
    frame.SetVMT_Holders(table);
    // Without this the list's isVisible would be false whatever the selector says, since a child
    // of a hidden window is never visible.
    frame.show();
    QList<std::tuple<int, int, double>> writes;
    QList<int> items;
    frame.OnChangeParamValue
        = [&](TObject*, int Number, int Digit, double Value) { writes << std::make_tuple(Number, Digit, Value); };
    frame.OnChangeLinItemIndex = [&](TObject*, int Index) { items << Index; };

    // From code: applied and reported as an item change, but no parameter write.
    frame.SetLinearizalas_ItemIndex(0);
    EXPECT_FALSE(frame.List()->isVisible());
    EXPECT_FALSE(frame.GetVMTEnabled());
    // The table has a row, so it is the selector at 0 that disables Send.
    EXPECT_FALSE(frame.findChild<QPushButton*>(QStringLiteral("SendGomb"))->isEnabled());
    EXPECT_TRUE(writes.isEmpty());

    // By the user: parameter 47, digit 1, the index.
    auto* combo = frame.findChild<QComboBox*>(QStringLiteral("LinearizalasEnabled_Combobox"));
    combo->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // to stand for the user.
    emit combo->activated(1);
    EXPECT_TRUE(frame.List()->isVisible());
    EXPECT_TRUE(frame.GetVMTEnabled());
    EXPECT_TRUE(frame.findChild<QPushButton*>(QStringLiteral("SendGomb"))->isEnabled());
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes.first(), std::make_tuple(47, 1, 1.0));
    // Both changes are reported as item changes, 0 from code and 1 from the user, though only the
    // second wrote the parameter.
    EXPECT_EQ(items, QList<int>({ 0, 1 }));
    frame.resize(480, 260);
    SaveWindowShot(&frame, QStringLiteral("TVMTOnOffWithRightPanel"));
    frame.SetVMT_Holders(nullptr);
    FreeObject(table);
}

// A damaged file leaves the table and the list as they were, and the message says why.
TEST_F(VMTEditorTest, ADamagedFileKeepsTheTableAndSaysWhy)
{
    QTemporaryDir dir;
    Table->AddNewItem(1, 10, QString());
    Table->AddNewItem(2, 25, QString());
    const QString file = dir.filePath(QStringLiteral("tank.lin"));
    Dialogs.FileAnswers = { file };
    Frame->SaveToFile();
    // An unreadable file becomes an empty array, so the check below fails cleanly.
    QByteArray bytes = ReadWholeFile(file).value_or(QByteArray());
    // If this text were missing, the replacement would change nothing and an intact file would be
    // loaded.
    ASSERT_TRUE(bytes.contains("OutputValue=\"25\""));
    // Only the second row is spoiled; the first still reads well, so the load has to refuse the
    // whole file because of one bad row.
    ASSERT_TRUE(WriteFileAtomic(file, bytes.replace("OutputValue=\"25\"", "OutputValue=\"2p\"")));

    Dialogs.Shown.clear();
    Dialogs.FileAnswers = { file };
    Frame->LoadFromFile();
    ASSERT_EQ(Table->GetTableSize(), 2);
    EXPECT_EQ(Table->GetItem(1)->GetOutputValue(), 25.0f);
    const QTreeWidget* list = Frame->findChild<QTreeWidget*>(QStringLiteral("VMTListView"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown.first().startsWith(QStringLiteral("The file failed to load!")));
    // The message counts rows from 1, so the damaged item at index 1 is named as row 2.
    EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("Row 2 cannot be read")))
        << Dialogs.Shown.first().toStdString();
}
