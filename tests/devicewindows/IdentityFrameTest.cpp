// The identity frame and the device info box: values set from code fire nothing, the user's edits fire
// once per change, and dates the controls cannot hold do not fail.

#include "support/WindowShots.h"

#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/TDevIDAndInfo_Frame.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/TDateTime.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Drives the identity frame and the device info box through their child widgets, found by object
// name, and compares what the callbacks receive with what the getters and widgets show. In the
// frame tests a Set call stands for the program, and key presses or clicks stand for the user.
// Each test builds its own frame or box; the clock and the default format settings are shared by
// the whole process, so a test that replaces one puts it back before it ends.
TEST(IdentityFrameTest, CodeSetsSilentlyAndTheUserFiresOncePerChange)
{
    TDevIDAndInfo_Frame frame;
    QStringList fired;
    frame.OnDevTagChanged = [&](TObject*, const QString& Text) { fired << QStringLiteral("tag ") + Text; };
    frame.OnDevAddressChanged = [&](TObject*, uint8_t Address) { fired << QStringLiteral("address %1").arg(Address); };
    frame.OnTagDestrDateRefreshButtonClick = [&](TObject*) { fired << QStringLiteral("refresh"); };

    frame.SetDevTag(QStringLiteral("TANK"));
    frame.SetDevAddress(3);
    frame.SetDevMessage(QStringLiteral("HELLO"));
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_EQ(frame.GetDevTag(), QStringLiteral("TANK"));
    EXPECT_EQ(frame.GetDevAddress(), 3);

    auto* tag = frame.findChild<QLineEdit*>(QStringLiteral("TagEdit"));
    tag->setFocus();
    // The caret moves behind the set text without selecting it, so the typed characters are added
    // to TANK instead of replacing it.
    tag->end(false);
    QTest::keyClicks(tag, QStringLiteral("12"));
    EXPECT_EQ(fired, QStringList({ QStringLiteral("tag TANK1"), QStringLiteral("tag TANK12") }));
    // Eight characters at most.
    QTest::keyClicks(tag, QStringLiteral("3456"));
    // TANK12 already fills six places, so of the four keys only 3 and 4 get in.
    EXPECT_EQ(frame.GetDevTag(), QStringLiteral("TANK1234"));

    // Dropping the entries left by the typing lets the next check show that the click fires the
    // refresh and nothing else.
    fired.clear();
    frame.findChild<QPushButton*>(QStringLiteral("ReadTagAndDescriptorGomb"))->click();
    EXPECT_EQ(fired, QStringList({ QStringLiteral("refresh") }));

    frame.SetDevMaxPossibleAddress(63);
    EXPECT_EQ(frame.GetDevMaxPossibleAddress(), 63);
    EXPECT_FALSE(frame.GetDevLongTagUseable());
    frame.SetDevLongTagUseable(true);
    EXPECT_TRUE(frame.GetDevLongTagUseable());
    frame.resize(420, frame.sizeHint().height());
    SaveWindowShot(&frame, QStringLiteral("TDevIDAndInfo_Frame"));
}

// The short address as the user types it, then Tab: each new number typed is proposed once; an emptied or
// unreadable text proposes none, and leaving the field shows the address it held again, proposing nothing.
TEST(IdentityFrameTest, AnAddressWithoutANumberProposesNone)
{
    const struct {
        // In the last row \b is a Backspace: the 1 is proposed as soon as it is typed, then
        // deleted. The field therefore returns to 1 and not to the 3 set at the start.
        const char* Keys;
        // The whole list is compared, so a number proposed twice fails as well as a missing one.
        QStringList Proposed;
        const char* Shown;
    } cases[] = {
        { "", {}, "3" },
        { "e", {}, "3" }, // no key of a whole number: the field is left empty
        { "-", {}, "3" },
        { "7", { "7" }, "7" },
        { "1\b", { "1" }, "1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        TDevIDAndInfo_Frame frame;
        frame.SetDevAddress(3);
        QStringList proposed;
        frame.OnDevAddressChanged = [&](TObject*, uint8_t Address) { proposed << QString::number(Address); };
        frame.show();
        // Keyboard focus follows the active window, so the Tab and the focus check below depend on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        auto* field = frame.findChild<TMySpinEdit*>(QStringLiteral("PollingAddress"));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // With the old text selected the first key replaces it: typing 7 gives 7, not 37 or 73.
        field->selectAll();
        // An empty string would send no key at all, so this row deletes the selection with
        // Backspace.
        if (*c.Keys == 0)
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, QString::fromLatin1(c.Keys));
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(field->text(), QString::fromLatin1(c.Shown));
        EXPECT_EQ(frame.GetDevAddress(), QString::fromLatin1(c.Shown).toInt());
        EXPECT_EQ(proposed, c.Proposed);
    }
}

TEST(IdentityFrameTest, PackedFieldsUpperCaseAndRefuseWhatTheDeviceCannotKeep)
{
    TDevIDAndInfo_Frame frame;
    for (const char* name : { "TagEdit", "DesctriptorEdit", "MessageEdit" }) {
        auto* edit = frame.findChild<QLineEdit*>(QLatin1String(name));
        edit->setFocus();
        // The braces are refused one by one while the letters around them still enter, so five
        // keys leave three characters.
        QTest::keyClicks(edit, QStringLiteral("lo{x}"));
        EXPECT_EQ(edit->text(), QStringLiteral("LOX")) << name;
        EXPECT_FALSE(edit->toolTip().isEmpty()) << name << ": a refusal says why";
    }
}

TEST(IdentityFrameTest, DateOutOfThePickersRangeShowsNow)
{
    // A fixed clock makes "now" a known day that the fallback can be compared with.
    TManualClock clock(EncodeDate(2024, 5, 17));
    SetClock(&clock);
    TDevIDAndInfo_Frame frame;
    int fired = 0;
    frame.OnDevDateChanged = [&](TObject*, TDateTime) { ++fired; };
    // A date within range comes first, so the later jump to 2024 can only come from the 1850 date.
    frame.SetDevDate(EncodeDate(2001, 2, 3));
    auto* picker = frame.findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker"));
    EXPECT_EQ(picker->date(), QDate(2001, 2, 3));
    frame.SetDevDate(EncodeDate(1850, 1, 1));
    EXPECT_EQ(picker->date(), QDate(2024, 5, 17));
    EXPECT_EQ(fired, 0);
    // The clock lives on this test's stack, so it is unhooked before it goes out of scope.
    SetClock(nullptr);
}

// The identity page writes a date as the device list does: in the program's short date format.
TEST(IdentityFrameTest, TheDateShowsInTheProgramsShortDateFormat)
{
    // The checks in the loop do not end the test when they fail, so the saved settings are put
    // back in that case too.
    const TFormatSettings saved = DefaultFormatSettings();
    struct Case {
        // A slash in the pattern stands for the separator, and a single letter drops the leading
        // zero: d/mm/yy with a dot turns 2 January 2024 into 2.01.24.
        const char* Pattern;
        char Separator;
        const char* Expected;
    };
    for (const Case& c : { Case { "dd/mm/yyyy", '/', "02/01/2024" }, Case { "yyyy/m/d", '-', "2024-1-2" },
             Case { "d/mm/yy", '.', "2.01.24" } }) {
        TFormatSettings settings = saved;
        settings.ShortDateFormat = QString::fromLatin1(c.Pattern);
        settings.DateSeparator = QChar::fromLatin1(c.Separator);
        SetDefaultFormatSettings(settings);
        TDevIDAndInfo_Frame frame;
        frame.SetDevDate(EncodeDate(2024, 1, 2));
        auto* picker = frame.findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker"));
        EXPECT_EQ(picker->text().toStdString(), c.Expected) << c.Pattern;
        // The same text as the device list's cell.
        EXPECT_EQ(picker->text(), FormatDateTime(settings.ShortDateFormat, EncodeDate(2024, 1, 2)));
    }
    SetDefaultFormatSettings(saved);
}

TEST(DeviceInfoBoxTest, ShowsWhatItIsGiven)
{
    TDeviceInfoBox box;
    box.SetDeviceName(QStringLiteral("PHX"));
    box.SetDeviceFactoryName(QStringLiteral("Pelkor"));
    box.SetDeviceSW_Version(QStringLiteral("0321"));
    EXPECT_EQ(box.GetDeviceName(), QStringLiteral("PHX"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("ManufacturerStaticText"))->text(), QStringLiteral("Pelkor"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("SWVersionStaticText"))->text(), QStringLiteral("0321"));
    box.SetDeviceDate(EncodeDate(2024, 1, 2));
    EXPECT_FALSE(box.GetDeviceDate().isEmpty());
    // A date the platform cannot show leaves the text empty, without an error.
    box.SetDeviceDate(1.0e12);
    // The box showed 2 January 2024 just before, so an empty text also proves that the old date is
    // not left standing.
    EXPECT_TRUE(box.GetDeviceDate().isEmpty());
    EXPECT_TRUE(box.GetDevicePicture().isNull());
}
