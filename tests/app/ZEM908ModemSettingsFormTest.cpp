// The modem settings dialog and the main window's modem handlers against a scripted ZEM908 on a
// pseudo-terminal.

#include "AppTestSupport.h"

#include "app/TZEM908AdditionalModemSettingsForm.h"
#include "app/rules/ZEM908ModemSettingsRules.h"
#include "support/FakeZEM908Modem.h"
#include "support/HexBytes.h"
#include "support/PtyPair.h"
#include "transport/TZEM908ComPort.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The request constants serve twice: they pair a request with its scripted reply in Answer and
// Forget, and they are what the tests expect to find in Requests().
const QByteArray ModemReadFW = Hex("0707");
const QByteArray ModemGetStatus = Hex("0404");
// Firmware 4.4; a status of HART mode, everything off.
const QByteArray ModemFW44 = Hex("2C80AC");
const QByteArray ModemStatusPlain = Hex("010001");
// Configuration bytes with their check byte: HART and "RS only", HART and "loop power and RS".
const QByteArray ModemConfigRSOnly = Hex("0909");
const QByteArray ModemConfigLPOn = Hex("1111");

// Calls the rule functions directly, with no form or modem, and checks both directions of each
// mapping as well as the button states that follow from the modem's state.
TEST(ModemSettingsRulesTest, LoopPowerListAndButtonsStandForTheSameModes)
{
    using M = TZEM908LPRSMode;
    EXPECT_EQ(ModemLPRSModeOfListIndex(0), M::zemLPRSMode_RSOnlyOff);
    EXPECT_EQ(ModemLPRSModeOfListIndex(1), M::zemLPRSMode_LoopPowerOnRSOn);
    EXPECT_EQ(ModemLPRSModeOfListIndex(2), M::zemLPRSMode_RSOnlyOn);
    // Two off modes share the first list entry: index 0 gives zemLPRSMode_RSOnlyOff, yet
    // zemLPRSMode_LoopPowerOffRSOff is shown at index 0 too. A mode taken to the list and back may
    // therefore come out as the other off mode.
    EXPECT_EQ(ModemLPRSListIndexOfMode(M::zemLPRSMode_LoopPowerOffRSOff), 0);
    struct Case {
        bool LP, RS;
        M Mode;
    };
    for (const Case c :
        { Case { true, false, M::zemLPRSMode_LoopPowerOnRSOn }, Case { true, true, M::zemLPRSMode_LoopPowerOnRSOn },
            Case { false, true, M::zemLPRSMode_RSOnlyOn }, Case { false, false, M::zemLPRSMode_LoopPowerOffRSOff } }) {
        EXPECT_EQ(ModemLPRSModeOfButtons({ c.LP, c.RS }), c.Mode);
        const TModemLPRSButtons back = ModemButtonsOfLPRSMode(c.Mode);
        EXPECT_EQ(back.LoopPowerOn, c.LP);
        // Loop power brings the resistor with it, so the round trip is not exact for one case: LP
        // on with RS off becomes zemLPRSMode_LoopPowerOnRSOn, which comes back with both buttons
        // on.
        EXPECT_EQ(back.ResistorOn, c.RS || c.LP);
    }
    // In Bluetooth serial mode the modem can only go back to USB, and the name cannot be set.
    TModemViewFacts facts { true, true, true, true, 0x00010000 };
    TModemViewState view = ModemViewStateOf(facts);
    EXPECT_FALSE(view.SwitchToBTEnabled);
    EXPECT_TRUE(view.SwitchToUSBEnabled);
    EXPECT_FALSE(view.ResetEnabled);
    EXPECT_FALSE(view.NameEditEnabled);
    EXPECT_TRUE(view.ClearName);
    // The other three facts stay true; with this flag and the status word changed, all five view
    // values checked above turn to their opposite.
    facts.BluetoothSerialMode = false;
    facts.ErrorAndStatus = 0x00000001;
    view = ModemViewStateOf(facts);
    EXPECT_TRUE(view.NameEditEnabled && view.SwitchToBTEnabled && view.ResetEnabled && !view.SwitchToUSBEnabled);
    EXPECT_FALSE(view.ClearName);
}

// The member order matters: Modem is built on Pty, and Form, declared last, is destroyed first,
// while the modem and its pseudo-terminal still exist.
class ModemSettingsFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUserDialogs(&Dialogs);
        // A fatal failure here makes gtest skip the test body, so no test runs against a terminal
        // that did not open.
        ASSERT_TRUE(Pty.IsOpen());
        Modem.Answer(ModemReadFW, ModemFW44);
        Modem.Answer(ModemGetStatus, ModemStatusPlain);
    }
    // The installed pointer refers to a member of this fixture, so it is withdrawn before that
    // member is destroyed.
    void TearDown() override { SetUserDialogs(nullptr); }
    // Name must be the object name of a QLabel inside the form: findChild returns null for
    // anything else, and the result is dereferenced unchecked.
    QString LabelText(const char* Name) { return Form.findChild<QLabel*>(QLatin1String(Name))->text(); }

    TScriptedDialogs Dialogs;
    PtyPair Pty;
    FakeZEM908Modem Modem { Pty };
    TZEM908AdditionalModemSettingsForm Form { nullptr };
};

TEST_F(ModemSettingsFormTest, FirstReadShowsTheModemAndOkSendsTheChangedConfiguration)
{
    // The port and its settings are in place before show(), because showing the form leads to the
    // first read.
    Form.SetComPortName(Pty.SlavePath());
    Form.GetComPortZEM908()->SetCommandSendSettings({ TCommandSendSetting::CmdSendSet_OpenPortAutoIfNotOpen });
    Form.show();
    ASSERT_TRUE(WaitUntil([&] { return LabelText("VersionLabel") == QStringLiteral("4.4"); }));
    // The version comes from the first of two requests. Waiting until the form is enabled and the
    // port idle lets the status read finish too, so the request list compared below is complete.
    ASSERT_TRUE(WaitUntil([&] { return Form.isEnabled() && !Form.GetComPortZEM908()->IsDeviceBusy(); }));
    EXPECT_EQ(LabelText("CommModeLabel"), QStringLiteral("USB-serial"));
    EXPECT_EQ(Modem.Requests(), (QList<QByteArray> { ModemReadFW, ModemGetStatus }));
    SaveWindowShot(Form, QStringLiteral("modem_settings"));

    // The reply is scripted before the configuration can go out. List index 2 stands for
    // zemLPRSMode_RSOnlyOn, so Ok must send the bytes 0909.
    Modem.Answer(ModemConfigRSOnly, Hex("090009"));
    Form.findChild<QComboBox*>(QStringLiteral("LPRSComboBox"))->setCurrentIndex(2); // "Only RS On"
    EXPECT_EQ(Modem.Requests().size(), 2) << "without send-immediately nothing goes before Ok";
    Form.OkClick();
    ASSERT_TRUE(WaitUntil([&] { return !Form.isVisible(); }));
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_EQ(Modem.Requests().last(), ModemConfigRSOnly);
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << qPrintable(Dialogs.Shown.join('\n'));
}

TEST_F(ModemSettingsFormTest, ASilentModemAtTheFirstReadEndsTheDialogAsCancelled)
{
    // Takes back the firmware answer given in SetUp, so the very first request meets silence; the
    // status answer remains.
    Modem.Forget(ModemReadFW);
    Form.SetComPortName(Pty.SlavePath());
    // A short command timeout lets the dialog give up well before the wait below runs out.
    Form.GetComPortZEM908()->SetCommandTimeoutTime(40);
    Dialogs.Answers = { TModalResult::mrOk, TModalResult::mrOk };
    Form.show();
    ASSERT_TRUE(WaitUntil([&] { return !Form.isVisible(); }, 5000));
    EXPECT_EQ(Form.result(), QDialog::Rejected);
    // The shown messages are joined and searched, so the test fixes this text but not how many
    // messages appear.
    EXPECT_TRUE(Dialogs.Shown.join('\n').contains(
        QStringLiteral("The modem settings read failed!\nPlease check the modem and try again!")))
        << qPrintable(Dialogs.Shown.join('\n'));
}

// The add-network dialog's LP/RS buttons through the main window: true only when the modem took it.
struct TLPSendCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made of
    // characters gtest accepts there.
    const char* Name;
    std::optional<QByteArray> Reply; // none: the modem stays silent
    bool Expected;
};

class ModemLPSendTest : public AppMainWindowTest, public ::testing::WithParamInterface<TLPSendCase> { };

// Calls the main window's handler directly, as the dialog would, and takes its return value as the
// verdict; the handler returns only once the outcome is known.
TEST_P(ModemLPSendTest, TheSendHandlerAnswersWhatTheModemDid)
{
    PtyPair pty;
    FakeZEM908Modem modem { pty };
    if (GetParam().Reply)
        modem.Answer(ModemConfigLPOn, *GetParam().Reply);
    TAddNetworkForm* dialog = Form->GetAddNetworkForm();
    ASSERT_TRUE(dialog->OnMoreModemSettingsSendCmd);
    const bool sent = dialog->OnMoreModemSettingsSendCmd(
        dialog, pty.SlavePath(), TCommunicationMode::tComMode_SerialUsb, true, true);
    EXPECT_EQ(sent, GetParam().Expected);
    // Even the silent case must have sent its request; the check also guards first() below, which
    // needs a list that is not empty.
    ASSERT_FALSE(modem.Requests().isEmpty());
    EXPECT_EQ(modem.Requests().first(), ModemConfigLPOn);
    // A call that does not come from the add-network dialog, or has no port, does nothing.
    EXPECT_FALSE(dialog->OnMoreModemSettingsSendCmd(
        nullptr, pty.SlavePath(), TCommunicationMode::tComMode_SerialUsb, true, true));
    EXPECT_FALSE(
        dialog->OnMoreModemSettingsSendCmd(dialog, QString(), TCommunicationMode::tComMode_SerialUsb, true, true));
}

// The accepting reply begins with the configuration byte sent, 11, while the refusing one begins
// with 00. With no reply scripted, the handler has to come back with false by itself.
INSTANTIATE_TEST_SUITE_P(Replies, ModemLPSendTest,
    ::testing::Values(TLPSendCase { "Accepted", Hex("110011"), true }, TLPSendCase { "Refused", Hex("000101"), false },
        TLPSendCase { "Silent", std::nullopt, false }),
    [](const ::testing::TestParamInfo<TLPSendCase>& Info) { return std::string(Info.param.Name); });

// Both results come back through reference arguments that start as false, so finding them true
// proves that the handler filled them in.
TEST_F(AppMainWindowTest, TheStatusReadAnswersTheModemsLoopPowerAndFailsOnSilence)
{
    PtyPair pty;
    FakeZEM908Modem modem { pty };
    modem.Answer(ModemGetStatus, Hex("110011")); // HART, loop power and RS on
    TAddNetworkForm* dialog = Form->GetAddNetworkForm();
    bool loop = false;
    bool resistor = false;
    ASSERT_TRUE(dialog->OnMoreModemSettingsRefreshStatus(
        dialog, pty.SlavePath(), TCommunicationMode::tComMode_SerialUsb, loop, resistor));
    EXPECT_TRUE(loop);
    EXPECT_TRUE(resistor);
    // The same request on the same port now gets no reply, so the handler must report failure
    // although an earlier read succeeded.
    modem.Forget(ModemGetStatus);
    EXPECT_FALSE(dialog->OnMoreModemSettingsRefreshStatus(
        dialog, pty.SlavePath(), TCommunicationMode::tComMode_SerialUsb, loop, resistor));
}

} // namespace
