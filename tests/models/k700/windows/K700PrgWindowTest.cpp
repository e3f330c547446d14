// The K700 programming window against a simulated K700: the factory reset group of the service level with
// its questions, the threshold page's buttons and its threshold file.

#include "K700DeviceFixture.h"

#include "devicewindows/TDeviceHozzaferesForm.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapItems.h"
#include "echo/TTHSettingsType.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "echo/TThresholdMapItem.h"
#include "echo/TThresholdMapItems.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"
#include "echowindows/TK700EchoListMapFrame.h"
#include "echowindows/TMyCustomListViewV2.h"
#include "echowindows/TThresholdSettingsItemEditForm.h"
#include "echowindows/ThresholdEditHold.h"
#include "echowindows/rules/TEditModeOnAccessSettings.h"
#include "models/k700/THARTVtlK700PrgWForm.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/rules/K700PrgWindowRules.h"
#include "support/ScreenFormatScope.h"
#include "support/Shots.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class K700PrgWindowTest : public K700PrgWindowFixture { };

} // namespace

// The K700 reads its parameters at showing by table pages. Cancel pressed while a page request is out ends
// the read: asked once (Yes) when the device answers that page, at once when it garbles its answer.
TEST_F(K700PrgWindowTest, CancellingTheFirstReadDuringItsPagesAsksOnce)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    for (const bool garbled : { false, true }) {
        SCOPED_TRACE(garbled ? "garbled page" : "answered page");
        Sim->ClearFaults();
        if (garbled) {
            hartsim::SimFault fault;
            fault.FaultKind = hartsim::SimFault::BadChecksum;
            fault.Count = 1000;
            fault.Command = 144;
            Sim->AddFault(fault);
        }
        ClearSeen();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrYes };
        bool ran = false;
        QTimer::singleShot(0, [&] {
            // A failed check ends the steps, never the window's run: it is closed after them.
            [&] {
                auto* form = dynamic_cast<THARTVtlK700PrgWForm*>(device->GetDeviceProgWin());
                ASSERT_NE(form, nullptr);
                TDeviceHozzaferesForm* wait = form->WaitDialog();
                const auto pageRequests = [&] { return CommandTrail().filter(QStringLiteral("144(")).size(); };
                ASSERT_TRUE(WaitUntil([&] { return wait->isVisible() && pageRequests() >= 1; }, 20000));
                QTest::mouseClick(wait->findChild<QPushButton*>(QStringLiteral("CancelGomb")), Qt::LeftButton);
                ASSERT_TRUE(WaitUntil([&] { return !wait->isVisible(); }, 20000));
                ASSERT_TRUE(WaitIdle(20000));
                EXPECT_EQ(
                    Dialogs.Shown.join(u'|').toStdString(), garbled ? "" : "Are you sure abort the current process?");
                EXPECT_FALSE(form->IsShowTimeReadRunning());
                EXPECT_TRUE(form->isEnabled());
                ran = true;
            }();
            Sim->ClearFaults();
            CloseProgWindow(*device);
        });
        device->ShowDevProgWin();
        EXPECT_TRUE(ran);
    }
}

TEST_F(K700PrgWindowTest, TheServiceLevelShowsTheFactoryResetGroupAndAFullResetIsAskedFirst)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        auto* group = form.findChild<QGroupBox*>(QStringLiteral("FactoryResetGroupBox"));
        auto* modes = form.findChild<QComboBox*>(QStringLiteral("FactoryResetModeComboBox"));
        ASSERT_TRUE(group && modes);
        form.SetUserSecurityLevel(119);
        EXPECT_TRUE(group->isHidden());
        form.SetUserSecurityLevel(127);
        EXPECT_FALSE(group->isHidden());
        EXPECT_TRUE(group->isEnabled());
        modes->setCurrentIndex(modes->findData(85));
        ASSERT_EQ(modes->currentText().toStdString(), "Full Factory Reset=85");
        ShowPage(form, "SpecialTabSheet");
        SaveShotIfAsked(&form, QStringLiteral("K700ProgWindowFactoryReset"));

        // Declined: nothing goes out.
        Dialogs.Answers = { TModalResult::mrNo };
        Press(form, "SendFactoryResetGomb");
        RunLineFor(200);
        EXPECT_EQ(SeenCommand(191), 0);
        ASSERT_EQ(Dialogs.Shown.size(), 1);

        Dialogs.Answers = { TModalResult::mrYes };
        Press(form, "SendFactoryResetGomb");
        ASSERT_TRUE(WaitIdle(20000));
        const QStringList trail = CommandTrail();
        EXPECT_TRUE(InOrder(trail, { "130(170)", "191(85)", "130(0)" })) << trail.join(' ').toStdString();
        EXPECT_EQ(K700->FactoryResetModes, QList<uint8_t> { 85 });

        // Below the service level the group stays in sight but cannot be used.
        form.SetUserSecurityLevel(119);
        EXPECT_FALSE(group->isHidden());
        EXPECT_FALSE(group->isEnabled());
    });
}

TEST_F(K700PrgWindowTest, TheFastPageKeyTogglesTheUsersSwitchWhateverTheEnabledFlagSays)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        THART_VtlK700* engine = device->K700Engine();
        const auto pressKey = [&] {
            Dialogs.Answers = { TModalResult::mrOk };
            QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        };
        // The page test switched the mode off: the model still supports it, so the user's switch moves.
        for (const bool enabled : { true, false }) {
            SCOPED_TRACE(enabled);
            engine->SetFastTableByPageReadWriteModeEnabled(enabled);
            engine->SetUserFastTableByPageReadWriteModeEnabled(true);
            Dialogs.Shown.clear();
            pressKey();
            EXPECT_FALSE(engine->GetUserFastTableByPageReadWriteModeEnabled());
            ASSERT_EQ(Dialogs.Shown.size(), 1);
            EXPECT_EQ(Dialogs.Shown[0].toStdString(), "Fast table reading mode off.");
            pressKey();
            EXPECT_TRUE(engine->GetUserFastTableByPageReadWriteModeEnabled());
            ASSERT_EQ(Dialogs.Shown.size(), 2);
            EXPECT_EQ(Dialogs.Shown[1].toStdString(),
                enabled ? "Fast table reading mode enabled." : "Fast table reading mode off.");
        }
        engine->SetFastTableByPageReadWriteModeEnabled(true);
    });
}

TEST_F(K700PrgWindowTest, ResettingTheThresholdsReadsTheDescriptorAfterwards)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        // Offered to every user who may edit the thresholds (the window opens at the ordinary level 17),
        // asked first: the reset is immediate and cannot be undone.
        auto* reset = form.findChild<QPushButton*>(QStringLiteral("ResetThresholdSettingsGomb"));
        ASSERT_NE(reset, nullptr);
        ASSERT_LT(form.GetUserSecurityLevel(), 127);
        EXPECT_TRUE(reset->isEnabled());
        Dialogs.Answers = { TModalResult::mrNo };
        Press(form, "ResetThresholdSettingsGomb");
        RunLineFor(200);
        EXPECT_EQ(SeenCommand(191), 0);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_EQ(Dialogs.Shown[0], K700FactoryResetQuestion(10));

        Dialogs.Answers = { TModalResult::mrYes };
        Press(form, "ResetThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        const QStringList trail = CommandTrail();
        EXPECT_TRUE(InOrder(trail, { "191(10)", "144(12)" })) << trail.join(' ').toStdString();
        EXPECT_EQ(K700->FactoryResetModes, QList<uint8_t> { 10 });
    });
}

// Before the thresholds were read the page has nothing of the device's to show, send or save: its lists are
// empty (no point shows as the device's), its Send and its save to a file are off, and no file gets the
// program's defaults; a read fills both lists and offers both.
TEST_F(K700PrgWindowTest, TheThresholdPageOffersNothingBeforeTheThresholdsAreRead)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        ASSERT_TRUE(WaitIdle(20000));
        ShowPage(form, "ThresholdSettingsTabSheet");
        auto* send = form.findChild<QPushButton*>(QStringLiteral("SendThresholdSettingsGomb"));
        auto* save = form.findChild<QPushButton*>(QStringLiteral("SaveThresholdSettingsToFileGomb"));
        ASSERT_TRUE(send && save);
        const QString file = dir.filePath(QStringLiteral("device.ths"));
        const auto lists = [&] {
            QList<TMyCustomListViewV2*> out;
            for (const char* name : { "MainThresholdSettingsLV", "MaskThresholdSettingsLV" })
                out << form.findChild<TMyCustomListViewV2*>(QString::fromLatin1(name));
            return out;
        };
        ASSERT_FALSE(CommandTrail().contains(QStringLiteral("144(12)")));
        for (TMyCustomListViewV2* list : lists()) {
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->ItemCount(), 0) << list->objectName().toStdString();
        }
        EXPECT_FALSE(send->isEnabled());
        EXPECT_FALSE(save->isEnabled());
        Dialogs.FileAnswers = { file };
        Press(form, "SaveThresholdSettingsToFileGomb");
        EXPECT_FALSE(QFile::exists(file));

        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        for (TMyCustomListViewV2* list : lists())
            EXPECT_GT(list->ItemCount(), 0) << list->objectName().toStdString();
        EXPECT_TRUE(send->isEnabled());
        EXPECT_TRUE(save->isEnabled());
        Dialogs.FileAnswers = { file };
        Press(form, "SaveThresholdSettingsToFileGomb");
        EXPECT_TRUE(QFile::exists(file));
    });
}

TEST_F(K700PrgWindowTest, ThresholdsSavedUnderAnotherExtensionGoToAThsFileAndLoadBack)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        EXPECT_TRUE(CommandTrail().contains(QStringLiteral("144(12)")));
        ShowPage(form, "ThresholdSettingsTabSheet");
        SaveShotIfAsked(&form, QStringLiteral("K700ProgWindowThresholds"));
        // Every name, value and heading of both lists is read whole.
        for (const char* name : { "MainThresholdSettingsLV", "MaskThresholdSettingsLV" }) {
            auto* list = form.findChild<TMyCustomListViewV2*>(QString::fromLatin1(name));
            ASSERT_NE(list, nullptr);
            EXPECT_GT(list->ItemCount(), 0) << name;
            const QFontMetrics metrics(list->font());
            for (int column = 0; column < list->header()->count(); ++column) {
                const int width = list->header()->sectionSize(column);
                EXPECT_GE(width, list->header()->sectionSizeHint(column)) << name << ' ' << column;
                for (int row = 0; row < list->ItemCount(); ++row)
                    EXPECT_GT(width, metrics.horizontalAdvance(list->CellText(row, column)))
                        << list->CellText(row, column).toStdString();
            }
        }

        Dialogs.FileAnswers = { dir.filePath(QStringLiteral("x.txt")) };
        Press(form, "SaveThresholdSettingsToFileGomb");
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("x.ths"))));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.txt"))));

        // Saving over it asks; Cancel shows the dialog again, whose cancel saves nothing and says nothing.
        Dialogs.Shown.clear();
        Dialogs.FileAnswers = { dir.filePath(QStringLiteral("x.ths")) };
        Dialogs.Answers = { TModalResult::mrCancel };
        Press(form, "SaveThresholdSettingsToFileGomb");
        EXPECT_EQ(Dialogs.Shown, QStringList { QStringLiteral("The file already exists!\r\nOverwrite?") });

        Dialogs.FileAnswers = { dir.filePath(QStringLiteral("x.ths")) };
        const int shown = Dialogs.Shown.size();
        Press(form, "LoadThresholdSettingsFromFileGomb");
        EXPECT_EQ(Dialogs.Shown.size(), shown) << Dialogs.Shown.join('\n').toStdString();
    });
}

TEST_F(K700PrgWindowTest, ThresholdsEditedInThePagesListOrLoadedFromAFileAreHeldThroughEchoReads)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        THART_VtlK700* engine = device->K700Engine();
        TEchoInfoStorageHolder& store = *engine->EchoInfoStorageHolder();
        // A loaded file brings new points: the mid point is looked up each time.
        const auto midPoint = [engine]() -> TThresholdSettingsItem& {
            return *engine->ThresholdCurveDescriptorSettings()
                        ->GetUserSettingsSet()
                        ->GetMainThresholdSettings()
                        ->GetThresholdSettingsItems()
                        ->GetItem(1);
        };
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        const uint16_t fromDevice = midPoint().GetADCValue();
        const auto echoGetKeeps = [&](uint16_t Held) {
            ClearSeen();
            form.EchoListGetRequested(1);
            ASSERT_TRUE(WaitIdle(20000));
            EXPECT_GT(SeenCommand(144), 0);
            EXPECT_FALSE(CommandTrail().contains(QStringLiteral("144(12)"))) << CommandTrail().join(' ').toStdString();
            EXPECT_EQ(midPoint().GetADCValue(), Held);
            EXPECT_TRUE(store.GetThresholdEditsHeld());
        };

        // A file with the mid point 300 higher, loaded after the device's set was read again.
        midPoint().SetADCValue(static_cast<uint16_t>(fromDevice + 300));
        Dialogs.FileAnswers = { dir.filePath(QStringLiteral("raised.ths")) };
        Press(form, "SaveThresholdSettingsToFileGomb");
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        ASSERT_EQ(midPoint().GetADCValue(), fromDevice);
        Dialogs.FileAnswers = { dir.filePath(QStringLiteral("raised.ths")) };
        Press(form, "LoadThresholdSettingsFromFileGomb");
        ASSERT_EQ(midPoint().GetADCValue(), fromDevice + 300);
        echoGetKeeps(static_cast<uint16_t>(fromDevice + 300));

        // Read again (asked first), then edited in the list's point editor.
        Dialogs.Answers = { TModalResult::mrYes };
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        ASSERT_EQ(midPoint().GetADCValue(), fromDevice);
        ASSERT_FALSE(store.GetThresholdEditsHeld());
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* editor = qobject_cast<TThresholdSettingsItemEditForm*>(top); editor && editor->isVisible()) {
                    editor->findChild<QSpinBox*>(QStringLiteral("ADCValueSPE"))->setValue(fromDevice + 200);
                    editor->findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->click();
                }
        });
        bool accepted = false;
        form.EditThresholdPoint(&midPoint(), accepted);
        ASSERT_TRUE(accepted);
        ASSERT_EQ(midPoint().GetADCValue(), fromDevice + 200);
        echoGetKeeps(static_cast<uint16_t>(fromDevice + 200));
    });
}

// A threshold file saved from the window holds what the window holds: loading it back marks no point changed
// and holds nothing, so closing would ask nothing; after a read of the device's set, after a write the
// device kept, and after the device's set was read again following that write.
TEST_F(K700PrgWindowTest, LoadingTheThresholdFileJustSavedMarksNothing)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        THART_VtlK700* engine = device->K700Engine();
        TEchoInfoStorageHolder& store = *engine->EchoInfoStorageHolder();
        TTHSettingsType& set = *engine->ThresholdCurveDescriptorSettings()->GetUserSettingsSet();
        const auto markedPoints = [&] {
            QStringList marked;
            for (const TThresholdSettings* settings :
                { set.GetMainThresholdSettings(), set.GetMaskThresholdSettings() })
                for (int i = 0; i < settings->GetThresholdSettingsItems()->Count(); ++i)
                    if (const TThresholdSettingsItem* item = settings->GetThresholdSettingsItems()->GetItem(i);
                        item->GetModified())
                        marked << item->GetCaptionName();
            return marked;
        };
        const auto load = [&](const QString& Name) {
            Dialogs.FileAnswers = { dir.filePath(Name) };
            Press(form, "LoadThresholdSettingsFromFileGomb");
        };
        const auto saveAndLoad = [&](const QString& Name) {
            Dialogs.FileAnswers = { dir.filePath(Name) };
            Press(form, "SaveThresholdSettingsToFileGomb");
            ASSERT_TRUE(QFile::exists(dir.filePath(Name)));
            load(Name);
        };
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        ASSERT_TRUE(markedPoints().isEmpty());

        saveAndLoad(QStringLiteral("read.ths"));
        EXPECT_EQ(markedPoints().join(u',').toStdString(), "") << "after a read";
        EXPECT_FALSE(store.GetThresholdEditsHeld()) << "after a read";

        // The mid point raised and written; the device keeps it. (A load brings new points: it is looked up
        // each time.)
        const auto mid = [&]() -> TThresholdSettingsItem& {
            return *set.GetMainThresholdSettings()->GetThresholdSettingsItems()->GetItem(1);
        };
        mid().SetADCValue(static_cast<uint16_t>(mid().GetADCValue() + 200));
        HoldThresholdEdits(store);
        Dialogs.Answers = { TModalResult::mrYes };
        Press(form, "SendThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        ASSERT_TRUE(CommandTrail().contains(QStringLiteral("145(12)"))) << CommandTrail().join(' ').toStdString();
        ASSERT_FALSE(store.GetThresholdEditsHeld());
        saveAndLoad(QStringLiteral("written.ths"));
        EXPECT_EQ(markedPoints().join(u',').toStdString(), "") << "after a write";
        EXPECT_FALSE(store.GetThresholdEditsHeld()) << "after a write";

        // The device's set read again: the file saved after the write is still what the device holds.
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        load(QStringLiteral("written.ths"));
        EXPECT_EQ(markedPoints().join(u',').toStdString(), "") << "read again";
        EXPECT_FALSE(store.GetThresholdEditsHeld()) << "read again";

        // A file that differs is still held and marked.
        mid().SetADCValue(static_cast<uint16_t>(mid().GetADCValue() + 100));
        Dialogs.FileAnswers = { dir.filePath(QStringLiteral("raised.ths")) };
        Press(form, "SaveThresholdSettingsToFileGomb");
        Dialogs.Answers = { TModalResult::mrYes };
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        load(QStringLiteral("raised.ths"));
        EXPECT_EQ(markedPoints(), QStringList { mid().GetCaptionName() });
        EXPECT_TRUE(store.GetThresholdEditsHeld());
    });
}

// Both lists of the threshold page open the point editor from a double click, Enter and their menu; an
// applied edit changes the point itself, and the threshold map is recomputed from it.
TEST_F(K700PrgWindowTest, TheThresholdPagesListsOpenThePointEditor)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        ShowPage(form, "ThresholdSettingsTabSheet");
        THART_VtlK700* engine = device->K700Engine();
        TTHSettingsType& user = *engine->ThresholdCurveDescriptorSettings()->GetUserSettingsSet();
        TEchoInfoStorageHolder& store = *engine->EchoInfoStorageHolder();
        // Answers the next editor that shows: a new AD value applied, or cancelled when NewValue is 0.
        int opened = 0;
        const auto answerEditor = [&](double NewValue) {
            QTimer::singleShot(0, [&, NewValue] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* editor = qobject_cast<TThresholdSettingsItemEditForm*>(top);
                        editor && editor->isVisible()) {
                        ++opened;
                        if (NewValue == 0) {
                            editor->reject();
                            continue;
                        }
                        editor->findChild<QSpinBox*>(QStringLiteral("ADCValueSPE"))
                            ->setValue(static_cast<int>(NewValue));
                        editor->findChild<QPushButton*>(QStringLiteral("ApplyGomb"))->click();
                    }
            });
        };
        struct TWay {
            const char* Name;
            std::function<void(TMyCustomListViewV2&)> Open;
        };
        const auto rowCentre
            = [](TMyCustomListViewV2& List) { return List.visualRect(List.model()->index(1, 0)).center(); };
        const TWay ways[] = {
            { "double click",
                [&](TMyCustomListViewV2& List) {
                    QTest::mouseDClick(List.viewport(), Qt::LeftButton, {}, rowCentre(List));
                } },
            { "Enter", [](TMyCustomListViewV2& List) { QTest::keyClick(&List, Qt::Key_Return); } },
            { "menu",
                [](TMyCustomListViewV2& List) {
                    QAction* edit = List.FindEditModeMenuItem(EditModeTag::EditItem);
                    ASSERT_NE(edit, nullptr);
                    ASSERT_TRUE(edit->isEnabled());
                    edit->trigger();
                } },
        };
        for (const char* name : { "MainThresholdSettingsLV", "MaskThresholdSettingsLV" }) {
            auto* list = form.findChild<TMyCustomListViewV2*>(QString::fromLatin1(name));
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->ItemCount(), 1) << name;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(*list));
            list->setFocus();
            for (const TWay& way : ways) {
                opened = 0;
                answerEditor(0);
                way.Open(*list);
                EXPECT_EQ(opened, 1) << name << ", " << way.Name;
            }
        }

        // The echo data give the threshold map its points.
        form.EchoListGetRequested(1);
        ASSERT_TRUE(WaitIdle(20000));
        auto* main = form.findChild<TMyCustomListViewV2*>(QStringLiteral("MainThresholdSettingsLV"));
        TThresholdSettingsItem& mid = *user.GetMainThresholdSettings()->GetThresholdSettingsItems()->MidPoint();
        const uint16_t raised = static_cast<uint16_t>(mid.GetADCValue() + 100);
        answerEditor(raised);
        QTest::mouseDClick(main->viewport(), Qt::LeftButton, {}, rowCentre(*main));
        EXPECT_EQ(mid.GetADCValue(), raised);
        ASSERT_NE(store.GetThresholdMap()->GetItemByGroupIDAndTypeID(110000, 701), nullptr);
        EXPECT_EQ(store.GetThresholdMap()->GetItemByGroupIDAndTypeID(110000, 701)->GetAmplValue(), raised);
        EXPECT_TRUE(store.GetThresholdEditsHeld());
    });
}

// The point editor's A/D value is a whole number: a decimal separator typed into it beeps and is not taken,
// so Send carries the number the field showed, and the device keeps it (read back), under a decimal point and
// a decimal comma alike.
TEST_F(K700PrgWindowTest, ThePointEditorsADValueSendsWhatItShows)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TTHSettingsType& user = *device->K700Engine()->ThresholdCurveDescriptorSettings()->GetUserSettingsSet();
        const auto mid = [&]() -> TThresholdSettingsItem& {
            return *user.GetMainThresholdSettings()->GetThresholdSettingsItems()->GetItem(1);
        };
        ShowPage(form, "ThresholdSettingsTabSheet");
        auto* list = form.findChild<TMyCustomListViewV2*>(QStringLiteral("MainThresholdSettingsLV"));
        ASSERT_NE(list, nullptr);
        const struct {
            QChar Decimal, Thousand;
            const char* Keys;
            const char* Shown;
        } cases[] = { { u'.', u',', "9.5", "95" }, { u',', u'.', "9,5", "95" }, { u',', u'.', "2.4", "24" } };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Keys << " with the decimal separator " << c.Decimal.toLatin1());
            TFormatScope format(c.Decimal, c.Thousand);
            Dialogs.Answers = { TModalResult::mrYes };
            Press(form, "RefreshThresholdSettingsGomb");
            ASSERT_TRUE(WaitIdle(20000));
            ASSERT_GT(list->ItemCount(), 1);
            QString shown;
            QTimer::singleShot(0, [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* editor = qobject_cast<TThresholdSettingsItemEditForm*>(top);
                        editor && editor->isVisible()) {
                        auto* adc = editor->findChild<QSpinBox*>(QStringLiteral("ADCValueSPE"));
                        adc->setFocus();
                        adc->selectAll();
                        QTest::keyClicks(adc, c.Keys);
                        shown = adc->text();
                        SaveShotIfAsked(editor, QStringLiteral("K700ThresholdPointEditor"));
                        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("ApplyGomb")), Qt::LeftButton);
                    }
            });
            QTest::mouseDClick(
                list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
            ASSERT_EQ(shown.toStdString(), c.Shown);
            ASSERT_EQ(mid().GetADCValue(), shown.toInt());

            ClearSeen();
            Dialogs.Answers = { TModalResult::mrYes };
            Press(form, "SendThresholdSettingsGomb");
            ASSERT_TRUE(WaitIdle(20000));
            ASSERT_TRUE(CommandTrail().contains(QStringLiteral("145(12)"))) << CommandTrail().join(' ').toStdString();
            Press(form, "RefreshThresholdSettingsGomb");
            ASSERT_TRUE(WaitIdle(20000));
            EXPECT_EQ(mid().GetADCValue(), shown.toInt()) << "the device keeps what the field showed";
        }
    });
}

TEST_F(K700PrgWindowTest, RefreshingTheThresholdsAsksBeforeDroppingTheDiagramsDrag)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TEchoInfoStorageHolder& store = *device->K700Engine()->EchoInfoStorageHolder();
        TK700EchoListMapFrame* frame = form.EchoListMapFrame();
        ShowPage(form, "EchoMapTabSheet");
        frame->ShowEchoMapDiagram();
        form.EchoListGetRequested(1);
        ASSERT_TRUE(WaitIdle(20000));
        auto* diagram = dynamic_cast<TK700EchoListMapWForm*>(frame->GetEchoListMapDiagramForm());
        ASSERT_NE(diagram, nullptr);
        diagram->SetClickEditOn(true);
        diagram->Chart()->Replot();
        const TThresholdMapItem* mid = store.GetThresholdMap()->GetItemByGroupIDAndTypeID(110000, 701);
        ASSERT_NE(mid, nullptr);
        TThresholdSettingsItem& point = *mid->GetThresholdSettingsItem();
        K700ThresholdDrag(*diagram, mid->GetDistValue(), mid->GetAmplValue(), 300).Release();
        const uint16_t dragged = point.GetADCValue();
        ASSERT_TRUE(store.GetThresholdEditsHeld());

        // No keeps the drag and reads nothing.
        ClearSeen();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrNo };
        Press(form, "RefreshThresholdSettingsGomb");
        RunLineFor(200);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown[0].contains(QLatin1String("Discard the threshold changes?")));
        EXPECT_EQ(SeenCommand(144), 0);
        EXPECT_EQ(point.GetADCValue(), dragged);
        EXPECT_TRUE(store.GetThresholdEditsHeld());

        // Yes reads the device's set in its place.
        Dialogs.Answers = { TModalResult::mrYes };
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        EXPECT_TRUE(CommandTrail().contains(QStringLiteral("144(12)")));
        EXPECT_NE(point.GetADCValue(), dragged);
        EXPECT_FALSE(store.GetThresholdEditsHeld());
        // The chart's line runs through the points read, not the dropped drag.
        const TThresholdMapItem* redrawn = store.GetThresholdMap()->GetItemByGroupIDAndTypeID(110000, 701);
        ASSERT_NE(redrawn, nullptr);
        EXPECT_EQ(redrawn->GetADValue(), point.GetADCValue());
        EXPECT_FALSE(point.GetModified());
        frame->CloseAndFreeEchoMapDiagram();
    });
}

// Threshold edits not applied are asked about when the user closes the window, as parameters are: Cancel keeps
// the window, Yes sends them (the window stays while they go). Edits the window is closed with stay changed
// for the next window, which shows them as changed, not as the device's.
TEST_F(K700PrgWindowTest, ClosingWithThresholdEditsNotAppliedAsksAndTheEditsStayChanged)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    THART_VtlK700* engine = device->K700Engine();
    TEchoInfoStorageHolder& store = *engine->EchoInfoStorageHolder();
    const auto midPoint = [engine]() -> TThresholdSettingsItem& {
        return *engine->ThresholdCurveDescriptorSettings()
                    ->GetUserSettingsSet()
                    ->GetMainThresholdSettings()
                    ->GetThresholdSettingsItems()
                    ->GetItem(1);
    };
    const auto raiseMidPoint = [&] {
        midPoint().SetADCValue(static_cast<uint16_t>(midPoint().GetADCValue() + 200));
        HoldThresholdEdits(store);
    };
    uint16_t edited = 0;
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        Press(form, "RefreshThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        raiseMidPoint();
        EXPECT_TRUE(midPoint().GetModified());

        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrCancel };
        form.close();
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown[0].contains(QLatin1String("threshold settings changed")))
            << Dialogs.Shown[0].toStdString();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(SeenCommand(145), 0);

        Dialogs.Answers = { TModalResult::mrYes };
        form.close();
        ASSERT_TRUE(WaitIdle(20000));
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(CommandTrail().contains(QStringLiteral("145(12)"))) << CommandTrail().join(' ').toStdString();
        EXPECT_FALSE(store.GetThresholdEditsHeld());
        EXPECT_FALSE(midPoint().GetModified());

        raiseMidPoint();
        edited = midPoint().GetADCValue();
    });
    // Reopened: the edit is still held and still marked changed.
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm&) {
        EXPECT_TRUE(store.GetThresholdEditsHeld());
        EXPECT_EQ(midPoint().GetADCValue(), edited);
        EXPECT_TRUE(midPoint().GetModified());
    });
}

// A second Get stops Auto Refresh while its read is under way: the LF map is left with its first pages only.
// Sending the thresholds then draws them as over the last complete map: the inhibit level under its ceiling
// and the end point beyond the cut map.
TEST_F(K700PrgWindowTest, AnAutoRefreshStoppedDuringItsMapReadKeepsTheThresholdsOfTheLastCompleteMap)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TEchoInfoStorageHolder& store = *device->K700Engine()->EchoInfoStorageHolder();
        const TEchoMapItems& lf = *store.GetLFEchoMap();
        const auto line = [&store] {
            const TThresholdMapItems& map = *store.GetThresholdMap();
            QStringList points;
            for (int i = 0; i < map.Count(); ++i)
                if (const TThresholdMapItem* item = map.GetItem(i); item->GetGroupID() == 110000)
                    points << QStringLiteral("%1:%2").arg(item->GetTypeID()).arg(item->GetADValue());
            return points;
        };
        ShowPage(form, "EchoMapTabSheet");
        auto* frame = form.findChild<TK700EchoListMapFrame*>();
        ASSERT_NE(frame, nullptr);
        QAction* get = frame->FindAction(QStringLiteral("Action_GetEchoFromDev"));
        get->trigger();
        ASSERT_TRUE(WaitIdle(20000));
        const int samples = lf.Count();
        const QStringList whole = line();
        ASSERT_TRUE(whole.contains(QStringLiteral("600:1200"))) << whole.join(' ').toStdString();
        ASSERT_EQ(whole.filter(QStringLiteral("702:")).size(), 1) << whole.join(' ').toStdString();

        frame->FindAction(QStringLiteral("Action_AutoRefresh"))->trigger();
        get->trigger();
        ASSERT_TRUE(WaitUntil([&] { return lf.Count() > 0 && lf.Count() < samples; }, 20000));
        get->trigger();
        ASSERT_TRUE(WaitIdle(20000));
        ASSERT_FALSE(frame->IsRepeating());
        ASSERT_LT(lf.Count(), samples) << "the read was not cut short";

        Press(form, "SendThresholdSettingsGomb");
        ASSERT_TRUE(WaitIdle(20000));
        EXPECT_TRUE(CommandTrail().contains(QStringLiteral("145(12)")));
        EXPECT_EQ(line().join(' ').toStdString(), whole.join(' ').toStdString());
    });
}

TEST_F(K700PrgWindowTest, ClearingTOT1IsAskedFirst)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        Dialogs.Answers = { TModalResult::mrNo };
        Press(form, "ClearTOT1Gomb");
        RunLineFor(200);
        EXPECT_EQ(SeenCommand(137), 0);
        Dialogs.Answers = { TModalResult::mrYes };
        Press(form, "ClearTOT1Gomb");
        ASSERT_TRUE(WaitIdle(20000));
        EXPECT_EQ(SeenCommand(137), 1) << CommandTrail().join(' ').toStdString();
        EXPECT_EQ(K700->TOT1MilliLitres, 0u);
    });
}

TEST_F(K700PrgWindowTest, AutoRefreshReadsInTheBackgroundAndLeavesTheEchoPageUsable)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        ShowPage(form, "EchoMapTabSheet");
        auto* frame = form.findChild<TK700EchoListMapFrame*>();
        ASSERT_NE(frame, nullptr);
        QAction* get = frame->FindAction(QStringLiteral("Action_GetEchoFromDev"));
        auto* otherPage = form.findChild<QPushButton*>(QStringLiteral("RefreshThresholdSettingsGomb"));
        ASSERT_NE(otherPage, nullptr);
        // Off until the thresholds are read, which the first run of the repetition does.
        auto* sendThresholds = form.findChild<QPushButton*>(QStringLiteral("SendThresholdSettingsGomb"));
        ASSERT_NE(sendThresholds, nullptr);
        ASSERT_FALSE(sendThresholds->isEnabled());
        const QString ownTip = otherPage->toolTip();
        frame->FindAction(QStringLiteral("Action_AutoRefresh"))->trigger();
        get->trigger();
        ASSERT_TRUE(frame->IsRepeating());

        auto* tree = form.findChild<QWidget*>(QStringLiteral("DevicePrgTreeView"));
        ASSERT_NE(tree, nullptr);

        // A repeated read under way: no wait dialog; the echo page with its Stop, the tree and the other pages
        // stay usable; only a button that would start a transfer is greyed, and it says why.
        ASSERT_TRUE(
            WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_ReadingDeviceData; }, 20000));
        EXPECT_FALSE(form.WaitDialog()->isVisible());
        EXPECT_TRUE(form.isEnabled());
        EXPECT_TRUE(frame->isEnabled());
        EXPECT_TRUE(get->isEnabled());
        EXPECT_TRUE(tree->isEnabled());
        EXPECT_TRUE(otherPage->parentWidget()->isEnabled());
        EXPECT_FALSE(otherPage->isEnabled());
        EXPECT_TRUE(otherPage->toolTip().contains(QStringLiteral("Auto Refresh")))
            << otherPage->toolTip().toStdString();

        // Between two runs the button stays greyed: it does not flicker with each read.
        ASSERT_TRUE(WaitUntil(
            [&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE_BUT_AutoRepeatTimerActive; }, 20000));
        QCoreApplication::processEvents();
        EXPECT_FALSE(otherPage->isEnabled());
        // The read brought the thresholds; their Send waits for the end of the repetition too.
        EXPECT_FALSE(sendThresholds->isEnabled());

        // Stop: the repetition ends and the button is usable again with its own tip.
        get->trigger();
        ASSERT_TRUE(WaitIdle(20000));
        QCoreApplication::processEvents();
        EXPECT_FALSE(frame->IsRepeating());
        EXPECT_FALSE(Net->AutoRepeatTimerIsProgress());
        EXPECT_TRUE(otherPage->isEnabled());
        EXPECT_EQ(otherPage->toolTip(), ownTip);
        EXPECT_TRUE(sendThresholds->isEnabled());
    });
}
