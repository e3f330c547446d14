// The profile programming window: Basic and Advanced trees with their remembered positions, the mode in
// the caption, the settings-load counter and the hidden keys of the user-level unlock.

#include "support/WindowShots.h"

#include "devicewindows/THARTGenericProfilePrgWForm.h"
#include "devicewindows/TUserSecurityLevelUnlockForm.h"
#include "devicewindows/rules/GenericPrgWindowRules.h"
#include "hart/THART_Generic.h"
#include "params/ProgramIniFile.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Stands in for a device's own window: it adds three Basic pages and replaces five virtual methods
// with recorders. None of them calls the base class, so no settings file is written or read, and a
// test sees from Hooks alone what the window called and in which order.
class TTestProfileWindow : public THARTGenericProfilePrgWForm {
public:
    TTestProfileWindow(THART_Generic* Engine)
        : THARTGenericProfilePrgWForm(Engine, nullptr)
    {
        // Object name and tab title are the same string, so a test can compare a tree node's text
        // and the current page's object name with one literal. The first name is also the page
        // expected when Basic mode is entered for the first time.
        for (const char* name : { "BasicLevel", "BasicOutput", "BasicDisplay" }) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            BasicModePageControl()->addTab(page, QString::fromLatin1(name));
        }
    }
    // One entry per call, oldest first; nothing here clears it, so a test that compares the whole
    // list needs a fresh window.
    QStringList Hooks;

protected:
    void SaveSettingsToFile() override { Hooks << QStringLiteral("save"); }
    void LoadSettingsFromFile() override { Hooks << QStringLiteral("load"); }
    void LoadFileUpdateStarted() override { Hooks << QStringLiteral("started"); }
    void LoadFileUpdateEnded() override { Hooks << QStringLiteral("ended"); }
    void UpdatePageFramesFromParameters() override { Hooks << QStringLiteral("frames"); }
};

// Gives an empty string when no node is current, so a comparison fails with a readable message
// instead of a crash. The tree itself must exist under this object name.
QString CurrentNodeText(QWidget* Window)
{
    QTreeWidgetItem* item = Window->findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"))->currentItem();
    return item ? item->text(0) : QString();
}

// Makes the node current as a user's choice would, searching all levels of the tree. The text must
// match exactly one node. The assertion returns from this helper only, so the calling test carries
// on after a failure.
void SelectNode(QWidget* Window, const QString& Text)
{
    auto* tree = Window->findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
    const QList<QTreeWidgetItem*> found = tree->findItems(Text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << Text.toStdString();
    tree->setCurrentItem(found.first());
}

class ProfilePrgWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine = NewObject<THART_Generic>(nullptr);
        Window = NewObject<TTestProfileWindow>(Engine);
        Window->setWindowTitle(QStringLiteral("Vantrel Generic Device..."));
    }
    void TearDown() override
    {
        // The window was built on the engine, so it is destroyed first.
        delete Window;
        FreeObject(Engine);
    }
    THART_Generic* Engine = nullptr;
    TTestProfileWindow* Window = nullptr;
};

} // namespace

TEST(ProfileModeCaptionTest, NamesTheModeOrCutsTheBracket)
{
    struct Case {
        const char* Caption;
        bool ProfileOn, Show, Basic;
        const char* Expected;
    };
    // The bracket needs both ProfileOn and Show. A mode change replaces an existing bracket
    // instead of adding a second one, and the same mode twice leaves one bracket. Cutting removes
    // only the bracket, so "Device... [Basic Mode]" becomes "Device... " with its space, while a
    // caption that had no bracket comes back unchanged.
    const Case cases[] = {
        { "Device...", true, true, true, "Device... [Basic Mode]" },
        { "Device... [Basic Mode]", true, true, false, "Device... [Advanced Mode]" },
        { "Device... [Advanced Mode]", true, true, false, "Device... [Advanced Mode]" },
        { "Device... [Basic Mode]", false, true, true, "Device... " },
        { "Device... [Basic Mode]", true, false, true, "Device... " },
        { "Device...", false, false, false, "Device..." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileModeCaption(QString::fromLatin1(c.Caption), c.ProfileOn, c.Show, c.Basic),
            QString::fromLatin1(c.Expected))
            << c.Caption;
}

TEST_F(ProfilePrgWindowTest, EachModeReturnsToItsLastPage)
{
    // Profile mode off: the switch does nothing.
    auto* switchButton = Window->findChild<QToolButton*>(QStringLiteral("ProfileModeSwitchButton"));
    switchButton->click();
    EXPECT_FALSE(Window->GetBasicAdvancedMode());
    EXPECT_EQ(CurrentNodeText(Window), QStringLiteral("Device Identification"));

    Window->SetProfileModeOn(true);
    Window->SetShowProfileModeStateInCaption(true);
    // This is the Advanced position that has to come back after the visit to Basic mode below.
    SelectNode(Window, QStringLiteral("Output and PV"));
    switchButton->click();
    EXPECT_TRUE(Window->GetBasicAdvancedMode());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Vantrel Generic Device... [Basic Mode]"));
    // Basic mode has no remembered page yet, so its first page is taken.
    EXPECT_EQ(CurrentNodeText(Window), QStringLiteral("BasicLevel"));
    EXPECT_TRUE(Window->Hooks.contains(QStringLiteral("frames")));
    // "ProfileMode" itself is never a node.
    EXPECT_TRUE(Window->findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"))
                    ->findItems(QStringLiteral("ProfileMode"), Qt::MatchExactly | Qt::MatchRecursive)
                    .isEmpty());
    SelectNode(Window, QStringLiteral("BasicDisplay"));
    EXPECT_EQ(Window->BasicModePageControl()->currentWidget()->objectName(), QStringLiteral("BasicDisplay"));
    // A child of a hidden window never counts as visible, so the window must be shown before the
    // two visibility checks mean anything.
    Window->show();
    EXPECT_TRUE(Window->BasicModePageControl()->isVisible());
    EXPECT_FALSE(Window->BasicModePageControl()->tabBar()->isVisible()) << "the tree alone lists the pages";
    SaveWindowShot(Window, QStringLiteral("HARTGenericProfilePrgWForm_Basic"));

    switchButton->click();
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Vantrel Generic Device... [Advanced Mode]"));
    EXPECT_EQ(CurrentNodeText(Window), QStringLiteral("Output and PV"));
    // The second visit to Basic mode returns to the page chosen last, not to the first page.
    switchButton->click();
    EXPECT_EQ(CurrentNodeText(Window), QStringLiteral("BasicDisplay"));

    // The window is in Basic mode here, so turning profile mode off has to leave that mode as well
    // as cut the bracket.
    Window->SetProfileModeOn(false);
    EXPECT_FALSE(Window->GetBasicAdvancedMode());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Vantrel Generic Device... "));
}

TEST_F(ProfilePrgWindowTest, LoadCounterCallsItsHooksAtTheOuterEdges)
{
    // An end without a begin must neither call a hook nor take the count below zero, or the next
    // begin would no longer be the outer one. Counted through the test: 0, 1 (started), 2, 1, 0
    // (ended), and the surplus end at the close changes nothing.
    Window->EndLoadFileUpdate();
    EXPECT_TRUE(Window->Hooks.isEmpty());
    Window->BeginLoadFileUpdate();
    Window->BeginLoadFileUpdate();
    EXPECT_TRUE(Window->IsLoadFileUpdating());
    Window->EndLoadFileUpdate();
    Window->EndLoadFileUpdate();
    Window->EndLoadFileUpdate();
    EXPECT_FALSE(Window->IsLoadFileUpdating());
    EXPECT_EQ(Window->Hooks, QStringList({ QStringLiteral("started"), QStringLiteral("ended") }));
}

TEST_F(ProfilePrgWindowTest, HiddenKeysOpenTheUnlockOnlyWhereAllowed)
{
    QTemporaryDir dir;
    TProgramIniEnvironment env;
    // The program folder is a temporary one, so the settings file read by the unlock is the one
    // written here and goes away with the test.
    env.ProgramFolder = dir.path();
    InitProgramIniFileName(QStringLiteral("levra.ini"), env);
    QFile ini(ProgramIniFileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file holds digests, made by the same function the test links to, and not the texts
    // themselves.
    ini.write(
        "[UserSecurityLevelUnlock]\r\nSuperUserText=" + UserLevelDigest(QStringLiteral("open-sesame4321")).toLatin1()
        + "\r\nSuperUserNumber=" + UserLevelDigest(QStringLiteral("4321")).toLatin1() + "\r\n");
    ini.close();

    int opened = 0;
    // Must be called before the key press: the dialog is modal and keeps control until it closes,
    // so only a timer already queued can run inside its event loop and answer it. Text is captured
    // by value because the timer fires after this call has returned; the count is raised only once
    // the dialog has been found.
    auto answerUnlock = [&](const QString& Text) {
        QTimer::singleShot(0, [&, Text] {
            auto* dialog = dynamic_cast<TUserSecurityLevelUnlockForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ++opened;
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("PasswordEdit")), Text);
            dialog->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
    };
    // Not enabled: nothing opens.
    QTest::keyClick(Window, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(opened, 0);
    // Enabled, but Basic mode: nothing opens.
    Window->SetEnabledUserSecurityLevelChange(true);
    Window->SetProfileModeOn(true);
    Window->SetBasicAdvancedMode(true);
    QTest::keyClick(Window, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(opened, 0);
    // True stands for Basic mode and false for Advanced, the mode in which the keys may work.
    Window->SetBasicAdvancedMode(false);
    answerUnlock(QStringLiteral("open-sesame4321"));
    QTest::keyClick(Window, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(opened, 1);
    // The dialog has closed by the time the key press returns, so the new level and its mark in
    // status panel 4 can be read at once.
    EXPECT_EQ(Window->GetUserSecurityLevel(), 51);
    EXPECT_EQ(Window->StatusPanelText(4), QStringLiteral("SuU"));
}
