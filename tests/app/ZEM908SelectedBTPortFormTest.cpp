/*
 * Drives the Bluetooth port dialog as a user would and reads back the port it settles on. Entries
 * go in as "shown text=port" strings, and the port of the chosen entry comes out of
 * GetSelectedComPort. A scripted dialogs object records the warnings and answers them, so no
 * message box waits for a person. The form is fed before it is shown, and the tests then press
 * Enter or call OkClick and look at the result.
 */
#include "app/TZEM908SelectedBTPortForm.h"
#include "platform/UserDialogs.h"
#include "support/Shots.h"

#include <QDir>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SelectedBTPortFormTest : public ::testing::Test {
protected:
    void SetUp() override { SetUserDialogs(&Dialogs); }
    // Dialogs dies with the fixture after TearDown, so the global pointer is cleared while the
    // object still lives.
    void TearDown() override { SetUserDialogs(nullptr); }
    QListWidget* List() { return Form.findChild<QListWidget*>(QStringLiteral("ComPortListBox")); }
    TScriptedDialogs Dialogs;
    TZEM908SelectedBTPortForm Form { nullptr };
};

TEST_F(SelectedBTPortFormTest, ASingleEntryIsChosenByItselfAndEnterTakesIt)
{
    Form.SetComPortItemsHintsList({ QStringLiteral("/dev/rfcomm0 (ZEM908-BT 12)") });
    Form.SetComPortItemsList({ QStringLiteral("/dev/rfcomm0 (ZEM908-BT 12)=/dev/rfcomm0") });
    Form.show();
    EXPECT_EQ(Form.GetSelectedComPort(), QStringLiteral("/dev/rfcomm0"));
    EXPECT_EQ(List()->item(0)->toolTip(), QStringLiteral("/dev/rfcomm0 (ZEM908-BT 12)"));
    SaveShotIfAsked(&Form, QStringLiteral("bt_port_choice"));
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

TEST_F(SelectedBTPortFormTest, OkWithoutAChoiceWarnsAndStaysOpen)
{
    Form.SetComPortItemsList(
        { QStringLiteral("/dev/rfcomm0 (A)=/dev/rfcomm0"), QStringLiteral("/dev/rfcomm1 (B)=/dev/rfcomm1") });
    Form.show();
    EXPECT_TRUE(Form.GetSelectedComPort().isEmpty()) << "two entries: nothing is chosen for the user";
    // The answer is queued first because the warning is raised, and has to be answered, inside
    // OkClick.
    Dialogs.Answers.push_back(TModalResult::mrOk);
    Form.OkClick();
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown[0].contains(QStringLiteral("Please select Comport!")));
    EXPECT_TRUE(Form.isVisible());

    // A remembered choice is selected when the list comes, and Ok takes it.
    Form.SetSelectedComPort(QStringLiteral("/dev/rfcomm1"));
    EXPECT_EQ(Form.GetSelectedComPort(), QStringLiteral("/dev/rfcomm1"));
    Form.OkClick();
    EXPECT_EQ(Form.result(), QDialog::Accepted);
}

} // namespace
