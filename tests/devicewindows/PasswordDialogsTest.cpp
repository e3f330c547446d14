// The device password dialogs and the unlock of the user security levels: the checks as tables, and the
// dialogs driven as a user would (from a queued callback while they run modally).

#include "support/WindowShots.h"

#include "devicewindows/TOpenDevicePasswordForm.h"
#include "devicewindows/TSetDeviceSecurityPSW.h"
#include "devicewindows/TUserSecurityLevelUnlockForm.h"
#include "devicewindows/rules/DevicePasswordChecks.h"
#include "devicewindows/rules/UserSecurityLevelUnlock.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs Steps against the modal dialog once it runs, then lets exec return.
int RunModal(QDialog& Dialog, const std::function<void(QDialog&)>& Steps)
{
    // The zero timer only queues the steps; they run once exec has started its own event loop.
    // Capturing by reference is sound because exec keeps this frame alive until the dialog has
    // ended.
    QTimer::singleShot(0, &Dialog, [&] {
        ASSERT_EQ(QApplication::activeModalWidget(), &Dialog);
        Steps(Dialog);
        // Steps that leave the dialog open would keep exec from ever returning, so it is rejected
        // here. A test that expected Accepted then fails on the result instead of hanging.
        if (Dialog.isVisible())
            Dialog.reject();
    });
    return Dialog.exec();
}

// Looks the field up by its Qt object name, so renaming a widget breaks the tests at run time, not
// at compile time. The function returns void because ASSERT_NE needs it, and a failed assert
// leaves only this function: the caller's later steps still run.
void TypeInto(QDialog& Dialog, const char* Field, const QString& Text)
{
    auto* edit = Dialog.findChild<QLineEdit*>(QString::fromLatin1(Field));
    ASSERT_NE(edit, nullptr) << Field;
    // Key clicks insert at the cursor, so text left from an earlier attempt has to go first.
    edit->clear();
    QTest::keyClicks(edit, Text);
}

// click() runs the connected handler before it returns, including any warning answered from the
// script. Callers can therefore check on the next line whether the dialog is still open.
void PressOk(QDialog& Dialog)
{
    Dialog.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
}

// Digests of the pass phrases the tests configure: text "superuser1234" with number "1234", text
// "caluser00119" with number "119".
TUserLevelUnlockDigests TestUnlockDigests()
{
    // The digits are digested without leading zeros: "caluser00119" goes with "119". The service
    // digests stay empty, so no entry can unlock that level with this set.
    TUserLevelUnlockDigests d;
    d.SuperUserText = UserLevelDigest(QStringLiteral("superuser1234"));
    d.SuperUserNumber = UserLevelDigest(QStringLiteral("1234"));
    d.CalUserText = UserLevelDigest(QStringLiteral("caluser00119"));
    d.CalUserNumber = UserLevelDigest(QStringLiteral("119"));
    return d;
}

class PasswordDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { SetUserDialogs(&Dialogs); }
    void TearDown() override { SetUserDialogs(nullptr); }
    TScriptedDialogs Dialogs;
};

} // namespace

TEST(DevicePasswordChecksTest, NumberAndTextModes)
{
    // An empty Expected means the entry is refused. That keeps a refusal apart from the valid
    // password "0000", whose value is also 0.
    struct Case {
        const char* Text;
        bool NumberMode;
        std::optional<TDevicePassword> Expected;
    };
    // In number mode up to four digits pass and the text is padded to four, so "7" gives 7 and
    // "0007". In text mode the value stays 0, and the nine letters are accepted in either case but
    // returned in upper case: "eRuERUeru" becomes "ERUERUERU". Eight letters, or an X among the
    // nine, are refused.
    const Case cases[] = {
        { "7", true, TDevicePassword { 7, QStringLiteral("0007") } },
        { "9999", true, TDevicePassword { 9999, QStringLiteral("9999") } },
        { "0000", true, TDevicePassword { 0, QStringLiteral("0000") } },
        { "12345", true, std::nullopt },
        { "12a4", true, std::nullopt },
        { "-12", true, std::nullopt },
        { "", true, std::nullopt },
        { "eRuERUeru", false, TDevicePassword { 0, QStringLiteral("ERUERUERU") } },
        { "ERUERUER", false, std::nullopt },
        { "ERUERUERX", false, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDevicePassword(QString::fromLatin1(c.Text), c.NumberMode), c.Expected) << c.Text;
}

// Only the first failed check is reported. Two empty fields give the error of the first one, and
// "12" with an empty second field counts as a missing entry, not as a mismatch.
TEST(DevicePasswordChecksTest, NewPasswordChecksInTheirOrder)
{
    using E = TSyntaxError;
    struct Case {
        const char* First;
        const char* Second;
        bool NumberMode;
        E Expected;
    };
    // The rows with equal entries each break a single format rule: "12345" is only too long, "1a"
    // only holds a letter, "ERU" only has the wrong length and "ERUERUERA" only has a wrong
    // letter.
    const Case cases[] = {
        { "", "", true, E::Syntax_ErrCode_UresPSW1 },
        { "12", "", true, E::Syntax_ErrCode_UresPSW2 },
        // Two valid but different entries: the mismatch comes before any format check.
        { "12", "13", true, E::Syntax_ErrCode_NemEgyezik2PSW },
        { "12345", "12345", true, E::Syntax_ErrCode_Nem4KarMax },
        { "1a", "1a", true, E::Syntax_ErrCode_NemSzam },
        { "7", "7", true, E::Syntax_ErrCode_Ok },
        { "ERU", "ERU", false, E::Syntax_ErrCode_Nem9KarHosszu },
        { "ERUERUERA", "ERUERUERA", false, E::Syntax_ErrCode_Nem_ERU_karakter },
        { "ERUERUERU", "ERUERUERU", false, E::Syntax_ErrCode_Ok },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNewDevicePassword(QString::fromLatin1(c.First), QString::fromLatin1(c.Second), c.NumberMode),
            c.Expected)
            << c.First << "/" << c.Second;
    // The dialog test further down expects these same two texts in Shown, so a change of wording
    // has to be made in both places.
    EXPECT_EQ(SyntaxErrorMessage(E::Syntax_ErrCode_NemEgyezik2PSW),
        QStringLiteral("Wrong password input!\r\nThe two passwords do not match!"));
    EXPECT_EQ(SyntaxErrorMessage(E::Syntax_ErrCode_Nem4KarMax),
        QStringLiteral("Wrong password input!\r\nThe password length is max 4!"));
}

TEST(UserSecurityLevelUnlockTest, EachLevelNeedsBothDigests)
{
    const TUserLevelUnlockDigests digests = TestUnlockDigests();
    // The three flags say which levels are offered to the user. A phrase whose digests match still
    // gives nothing when its level is not offered.
    struct Case {
        const char* Text;
        bool Super, Cal, Service;
        std::optional<uint8_t> Level;
    };
    // "superuser1234" matches the text digest, its digits 1234 match the number digest, and the
    // result is level 51. The last row offers all levels and shows that an empty entry does not
    // match the empty service digests.
    const Case cases[] = {
        { "superuser1234", true, false, false, 51 },
        { "superuser1234", false, true, true, std::nullopt }, // super user not offered
        { "caluser00119", true, true, false, 119 },
        { "caluser00119", true, false, false, std::nullopt },
        { "wrong", true, true, true, std::nullopt },
        { "", true, true, true, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnlockUserSecurityLevel(QString::fromLatin1(c.Text), digests, c.Super, c.Cal, c.Service), c.Level)
            << c.Text;

    // The text digest matches but the number digest does not: nothing, and the later levels are not tried.
    TUserLevelUnlockDigests mismatched = digests;
    // The typed text yields 1234 while this digest now belongs to 9999, so the super user level
    // fails on its second half only.
    mismatched.SuperUserNumber = UserLevelDigest(QStringLiteral("9999"));
    // Gives the next level the same text digest, so that its text check would succeed too if it
    // were reached.
    mismatched.CalUserText = digests.SuperUserText;
    mismatched.CalUserNumber = UserLevelDigest(QStringLiteral("51234"));
    EXPECT_EQ(UnlockUserSecurityLevel(QStringLiteral("superuser1234"), mismatched, true, true, false), std::nullopt);
    // No digests configured: nothing unlocks.
    EXPECT_EQ(UnlockUserSecurityLevel(QStringLiteral("superuser1234"), {}, true, true, true), std::nullopt);
}

// Levels provisioned before the salted form keep their unsalted MD5 lines, and they still unlock.
TEST(UserSecurityLevelUnlockTest, TheOlderDigestLinesStillUnlockTheirLevel)
{
    // The lines `levra-probe unlock-digest service` printed for "Pelkor-service01234" before.
    TUserLevelUnlockDigests digests;
    // Kept as literals on purpose: computing them with UserLevelDigest would let a change of the
    // digest pass here while stored settings stopped working.
    digests.ServiceUserText = QStringLiteral("39A06DFA985A9EA79AC8E4DF4E3D2227");
    digests.ServiceUserNumber = QStringLiteral("81DC9BDB52D04DC20036DBD8313ED055");
    EXPECT_EQ(UnlockUserSecurityLevel(QStringLiteral("Pelkor-service01234"), digests, true, true, true), 127);
}

// Salted lines already in settings files (these were made by Qt's PBKDF2 before the program derived the
// keys itself) still unlock their level, and a wrong number still does not.
TEST(UserSecurityLevelUnlockTest, TheSaltedLinesOfExistingSettingsStillUnlock)
{
    TUserLevelUnlockDigests digests;
    // Four parts separated by colons: scheme, iteration count, salt in hex and derived key in hex.
    // The salt is fixed in the line, so the same phrase must derive the same key every time.
    digests.ServiceUserText = QStringLiteral("PBKDF2-SHA256:1000:6c6576726173616c742d66697865642e:"
                                             "534204491fdc1fb14fdd129661d5d1fe876015c9dc1d3e778ecf3f020a549c08");
    digests.ServiceUserNumber = QStringLiteral("PBKDF2-SHA256:1000:6c6576726173616c742d66697865642e:"
                                               "05e2bfd1430c4e1df21a8896fd827842c54d57b2210e7f56af578d931e2b1193");
    EXPECT_EQ(UnlockUserSecurityLevel(QStringLiteral("Pelkor-service01234"), digests, true, true, true), 127);
    // One changed last digit alters both the whole text and the number taken from it, so neither
    // digest matches.
    EXPECT_EQ(UnlockUserSecurityLevel(QStringLiteral("Pelkor-service01235"), digests, true, true, true), std::nullopt);
}

// The salted form: both parts derived with PBKDF2 under their own salt; the iteration count is read from
// the digest (small here, so the test stays quick).
TEST(UserSecurityLevelUnlockTest, SaltedDigestsUnlockTheirLevelAndRefuseTheRest)
{
    const QString text = MakeUserLevelDigest(QStringLiteral("Pelkor-service01234"), 50);
    // The number for "Pelkor-service01234" is 1234: the leading zero is dropped and the hyphen
    // does not make it negative.
    const QString number = MakeUserLevelDigest(QStringLiteral("1234"), 50);
    EXPECT_TRUE(text.startsWith(QStringLiteral("PBKDF2-SHA256:50:"))) << text.toStdString();
    // Two digests of the same input differ, so they can't be compared as strings. A check has to
    // derive the key again with the salt stored in the line.
    EXPECT_NE(MakeUserLevelDigest(QStringLiteral("1234"), 50), number) << "each digest has its own salt";
    // The plain digest must not show up inside the salted line, as that would undo the salting.
    // Case is ignored because hex digits may be written either way.
    EXPECT_FALSE(text.contains(UserLevelDigest(QStringLiteral("Pelkor-service01234")), Qt::CaseInsensitive));

    // Fills in the service digests only. All three levels are offered, but the other two have
    // empty digests and can't match, so any result comes from the service pair.
    const auto level = [](const QString& Typed, const QString& Text, const QString& Number) {
        TUserLevelUnlockDigests digests;
        digests.ServiceUserText = Text;
        digests.ServiceUserNumber = Number;
        return UnlockUserSecurityLevel(Typed, digests, true, true, true);
    };
    const QString typed = QStringLiteral("Pelkor-service01234");
    EXPECT_EQ(level(typed, text, number), 127);
    // The form is recognised for each digest on its own, so a settings file may mix salted and
    // unsalted lines.
    EXPECT_EQ(level(typed, text, UserLevelDigest(QStringLiteral("1234"))), 127) << "one part of each form";
    EXPECT_EQ(level(QStringLiteral("Pelkor-service01235"), text, number), std::nullopt);
    // Case counts in the typed phrase, unlike in the device's text password.
    EXPECT_EQ(level(QStringLiteral("pelkor-service01234"), text, number), std::nullopt);
    // The text matches here, but the digits 1234 are checked against a digest of 4321, so the
    // level stays locked.
    EXPECT_EQ(level(typed, text, MakeUserLevelDigest(QStringLiteral("4321"), 50)), std::nullopt);

    // A damaged digest matches nothing, and never asks for more work than the limit.
    const QStringList parts = text.split(QLatin1Char(':'));
    // In order: no key part, a count of zero, a negative count, one above the limit, a salt that
    // is not hex, an empty key, the bare scheme name, and an unsalted digest one character short
    // of its 32. The empty key matters most, since comparing zero bytes would succeed for any
    // phrase.
    const QString damaged[] = {
        parts.mid(0, 3).join(QLatin1Char(':')),
        QStringList({ parts[0], QStringLiteral("0"), parts[2], parts[3] }).join(QLatin1Char(':')),
        QStringList({ parts[0], QStringLiteral("-5"), parts[2], parts[3] }).join(QLatin1Char(':')),
        QStringList({ parts[0], QString::number(UserLevelDigestMaxIterations + 1), parts[2], parts[3] })
            .join(QLatin1Char(':')),
        QStringList({ parts[0], parts[1], QStringLiteral("zz") + parts[2].mid(2), parts[3] }).join(QLatin1Char(':')),
        QStringList({ parts[0], parts[1], parts[2], QString() }).join(QLatin1Char(':')),
        QStringLiteral("PBKDF2-SHA256"),
        UserLevelDigest(typed).left(31),
    };
    // The phrase is the right one each time, so a refusal can only come from the damage.
    for (const QString& digest : damaged)
        EXPECT_FALSE(UserLevelDigestMatches(typed, digest)) << digest.toStdString();
}

TEST(UserSecurityLevelUnlockTest, DigestsComeFromTheSettingsFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("levra.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written as raw bytes with CRLF line ends, so the test pins the section and key names that
    // the loader must find.
    file.write(
        "[UserSecurityLevelUnlock]\r\nSuperUserText=" + UserLevelDigest(QStringLiteral("superuser1234")).toLatin1()
        + "\r\nSuperUserNumber=" + UserLevelDigest(QStringLiteral("1234")).toLatin1() + "\r\n");
    // Closing flushes the buffered text; the loader opens the file by its path and would otherwise
    // find it incomplete.
    file.close();
    const TUserLevelUnlockDigests digests = LoadUserLevelUnlockDigests(ini);
    EXPECT_EQ(UnlockUserSecurityLevel(QStringLiteral("superuser1234"), digests, true, true, true),
        std::optional<uint8_t>(51));
    // A missing key, like a missing file below, yields an empty digest and no error; such a level
    // simply can't be unlocked.
    EXPECT_TRUE(digests.CalUserText.isEmpty());
    EXPECT_TRUE(LoadUserLevelUnlockDigests(dir.filePath(QStringLiteral("missing.ini"))).SuperUserText.isEmpty());
}

TEST_F(PasswordDialogsTest, NewPasswordDialogWarnsUntilBothEntriesAreGood)
{
    TSetDeviceSecurityPSW dialog(nullptr, true);
    // One reply for each expected warning: the first two OK presses fail and the third shows none.
    Dialogs.Answers = { TModalResult::mrOk, TModalResult::mrOk };
    const int result = RunModal(dialog, [](QDialog& d) {
        SaveWindowShot(&d, QStringLiteral("TSetDeviceSecurityPSW"));
        TypeInto(d, "PasswordEdit1", QStringLiteral("12"));
        TypeInto(d, "PasswordEdit2", QStringLiteral("13"));
        PressOk(d);
        // Typing again works because a refused entry leaves the dialog open. These two entries
        // match, so the check gets past the mismatch and stops at the length.
        TypeInto(d, "PasswordEdit1", QStringLiteral("12345"));
        TypeInto(d, "PasswordEdit2", QStringLiteral("12345"));
        PressOk(d);
        TypeInto(d, "PasswordEdit1", QStringLiteral("7"));
        TypeInto(d, "PasswordEdit2", QStringLiteral("7"));
        PressOk(d);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Dialogs.Shown,
        QStringList({ QStringLiteral("Wrong password input!\r\nThe two passwords do not match!"),
            QStringLiteral("Wrong password input!\r\nThe password length is max 4!") }));
    EXPECT_EQ(dialog.GetPassword(), 7);
    EXPECT_EQ(dialog.GetPasswordStr(), QStringLiteral("0007"));
}

TEST_F(PasswordDialogsTest, PasswordDialogTakesANumberAndCancelEndsIt)
{
    TOpenDevicePasswordForm dialog(nullptr, true);
    Dialogs.Answers = { TModalResult::mrOk };
    EXPECT_EQ(RunModal(dialog,
                  [](QDialog& d) {
                      SaveWindowShot(&d, QStringLiteral("TOpenDevicePasswordForm"));
                      // Not a number, so OK warns once and keeps the dialog open. The 42 that
                      // follows is accepted without a second warning, which is why Shown holds one
                      // message.
                      TypeInto(d, "PasswordEdit", QStringLiteral("x1"));
                      PressOk(d);
                      TypeInto(d, "PasswordEdit", QStringLiteral("42"));
                      PressOk(d);
                  }),
        QDialog::Accepted);
    EXPECT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_EQ(dialog.GetPassword(), 42);
    EXPECT_EQ(dialog.GetPasswordStr(), QStringLiteral("0042"));
    // A new run starts with an empty field; Escape ends it with Cancel.
    EXPECT_EQ(RunModal(dialog,
                  [](QDialog& d) {
                      // The same dialog object runs a second time, so the 42 from the first run
                      // must have been cleared.
                      EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("PasswordEdit"))->text().isEmpty());
                      QTest::keyClick(&d, Qt::Key_Escape);
                  }),
        QDialog::Rejected);
}

TEST_F(PasswordDialogsTest, UnlockDialogClosesWithCancelAtTheFourthWrongEntry)
{
    TUserSecurityLevelUnlockForm dialog(nullptr, TestUnlockDigests());
    // Three replies for four wrong entries: the fourth closes the dialog without a warning.
    Dialogs.Answers = { TModalResult::mrOk, TModalResult::mrOk, TModalResult::mrOk };
    int wrongWhileOpen = 0;
    const int result = RunModal(dialog, [&](QDialog& d) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(d.isVisible()) << i;
            TypeInto(d, "PasswordEdit", QStringLiteral("guess"));
            PressOk(d);
            // Checked after OK has been handled, so it counts the attempts the dialog survived: i
            // = 0, 1 and 2, but not 3.
            if (d.isVisible())
                ++wrongWhileOpen;
        }
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(wrongWhileOpen, 3);
    EXPECT_EQ(Dialogs.Shown.size(), 3);
    // With nothing unlocked the form reports 17, so callers should look at the dialog result and
    // not treat the level alone as a sign of success.
    EXPECT_EQ(dialog.GetUserSecurityLevel(), 17);

    // A new form starts with its own count of wrong entries, so the right phrase is accepted at
    // once.
    TUserSecurityLevelUnlockForm second(nullptr, TestUnlockDigests());
    EXPECT_EQ(RunModal(second,
                  [](QDialog& d) {
                      SaveWindowShot(&d, QStringLiteral("TUserSecurityLevelUnlockForm"));
                      TypeInto(d, "PasswordEdit", QStringLiteral("superuser1234"));
                      PressOk(d);
                  }),
        QDialog::Accepted);
    EXPECT_EQ(second.GetUserSecurityLevel(), 51);
}

// Enter in a filled field moves on to the next one; in the last field it presses OK, so that a typed
// password and Enter end the dialog. Enter in an empty field does nothing.
TEST_F(PasswordDialogsTest, EnterInTheLastFilledFieldPressesOk)
{
    TUserSecurityLevelUnlockForm unlock(nullptr, TestUnlockDigests());
    EXPECT_EQ(RunModal(unlock,
                  [](QDialog& d) {
                      auto* edit = d.findChild<QLineEdit*>(QStringLiteral("PasswordEdit"));
                      // The field is still empty, so Return must neither close the dialog nor
                      // count as a wrong entry with a warning; the empty Shown at the end confirms
                      // the latter.
                      QTest::keyClick(edit, Qt::Key_Return);
                      EXPECT_TRUE(d.isVisible());
                      TypeInto(d, "PasswordEdit", QStringLiteral("superuser1234"));
                      QTest::keyClick(edit, Qt::Key_Return);
                  }),
        QDialog::Accepted);
    EXPECT_EQ(unlock.GetUserSecurityLevel(), 51);

    TSetDeviceSecurityPSW twoFields(nullptr, true);
    EXPECT_EQ(RunModal(twoFields,
                  [](QDialog& d) {
                      auto* first = d.findChild<QLineEdit*>(QStringLiteral("PasswordEdit1"));
                      auto* second = d.findChild<QLineEdit*>(QStringLiteral("PasswordEdit2"));
                      TypeInto(d, "PasswordEdit1", QStringLiteral("12"));
                      // Key_Enter is the keypad key and Key_Return the main one; the two dialogs
                      // here cover one each.
                      QTest::keyClick(first, Qt::Key_Enter);
                      EXPECT_TRUE(d.isVisible());
                      // Shows that Enter only moved the focus. Had it pressed OK, the empty second
                      // field would have brought up a warning.
                      EXPECT_EQ(d.focusWidget(), second);
                      TypeInto(d, "PasswordEdit2", QStringLiteral("12"));
                      QTest::keyClick(second, Qt::Key_Enter);
                  }),
        QDialog::Accepted);
    EXPECT_EQ(twoFields.GetPassword(), 12);
    // Covers both dialogs. No Answers are scripted in this test because no warning is expected.
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}
