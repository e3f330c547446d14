/*
 * Drives the PIN entry dialog through its two password fields and checks what it returns or
 * refuses. A scripted dialog object stands in for the message boxes, so a refusal can be read from
 * its Shown list. Each test gets a fresh form and an empty list from the fixture.
 */
#include "app/TBTModulSetPINCodeForm.h"
#include "platform/UserDialogs.h"
#include "support/NamedInputs.h"
#include "support/Shots.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PINCodeFormTest : public ::testing::Test {
protected:
    void SetUp() override { SetUserDialogs(&Dialogs); }
    // Runs before the fixture's members are destroyed, so the global pointer does not outlast
    // Dialogs.
    void TearDown() override { SetUserDialogs(nullptr); }
    QLineEdit* Field(const char* Name) { return Form.findChild<QLineEdit*>(QString::fromLatin1(Name)); }
    TScriptedDialogs Dialogs;
    TBTModulSetPINCodeForm Form { nullptr };
};

TEST_F(PINCodeFormTest, TheSamePinTwiceIsTakenAsFourDigits)
{
    Form.show();
    QTest::keyClicks(Field("PasswordEdit"), QStringLiteral("7"));
    QTest::keyClick(Field("PasswordEdit"), Qt::Key_Return);
    QTest::keyClicks(Field("PasswordRetryEdit"), QStringLiteral("7"));
    ExpectEveryInputNamed(&Form, QStringLiteral("window"));
    SaveShotIfAsked(&Form, QStringLiteral("bt_pin_code"));
    QTest::keyClick(Field("PasswordRetryEdit"), Qt::Key_Return);
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_EQ(Form.GetPINCode(), 7);
    // The number loses leading zeros, so the string form pads to four digits: 7 gives "0007".
    EXPECT_EQ(Form.GetPINCodeInStr(), QStringLiteral("0007"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

TEST_F(PINCodeFormTest, RefusedInputsSayWhy)
{
    struct Case {
        QString First, Second, Reason;
    };
    const Case cases[] = {
        { QString(), QStringLiteral("1"), QStringLiteral("The input field can not be empty!") },
        { QStringLiteral("1"), QString(), QStringLiteral("The input field can not be empty!") },
        { QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("The two passwords do not match!") },
    };
    for (const Case& c : cases) {
        Field("PasswordEdit")->setText(c.First);
        Field("PasswordRetryEdit")->setText(c.Second);
        Form.OkClick();
        // Shown grows across the cases, so the newest entry belongs to this one.
        EXPECT_EQ(Dialogs.Shown.last(), QStringLiteral("Wrong password input!\r\n") + c.Reason);
        EXPECT_NE(Form.result(), QDialog::Accepted);
    }
    Field("PasswordEdit")->clear();
    // Typed key by key because setText bypasses a QLineEdit validator; the "a" is dropped, leaving
    // 1245.
    QTest::keyClicks(Field("PasswordEdit"), QStringLiteral("12a45"));
    EXPECT_EQ(Field("PasswordEdit")->text(), QStringLiteral("1245")) << "digits only, four at most";
    EXPECT_EQ(Field("PasswordEdit")->echoMode(), QLineEdit::Password);
}

} // namespace
