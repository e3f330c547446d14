/*
 * Tests the recording settings dialog through a small derived form, from the checks at the start
 * to the XML file a finished recording leaves. A normal recording runs in three steps:
 * StartRecordingClick, ReallyStartRecording as the owner's trigger, then StopRecordingClick. The
 * program clock is moved by hand and questions are answered from a script, so times and messages
 * are known in advance. The fixture installs both before the form is made and removes them after
 * the form and its device are gone.
 */
#include "app/TRecordingSettingsForm.h"
#include "devicewindows/TDateSettingsForm.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TSharedDeviceDialogs.h"
#include "params/TCRC_Generator.h"
#include "platform/Clock.h"
#include "platform/TXmlDocument.h"
#include "platform/TXmlNode.h"
#include "platform/UserDialogs.h"
#include "support/NamedInputs.h"
#include "support/Shots.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialog as an application would derive it: one element per sample.
class SampleRecordingForm : public TRecordingSettingsForm {
public:
    using TRecordingSettingsForm::TRecordingSettingsForm;
    int OptionsIndex() const override { return 0; }
    // Counts the blocks this form has written, apart from the base class's own counter, so a test
    // can tell when a sample was taken.
    int Blocks = 0;

protected:
    // Called by the base class when a sample is due. A derived form adds its data under Root and
    // also has to raise FDataBlocksNum itself.
    void WriteDataBlock(TXmlNode Root, TDateTime Time) override
    {
        // The time is in days, so six decimals resolve less than a tenth of a second and blocks a
        // second apart stay distinct.
        Root.AddChild(QStringLiteral("DataBlock")).SetAttribute(QStringLiteral("Time"), QString::number(Time, 'f', 6));
        ++Blocks;
        ++FDataBlocksNum;
    }
};

class RecordingSettingsFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClock(&Clock);
        SetUserDialogs(&Dialogs);
        // The device is a plain pointer made with NewObject, so it has to go back through
        // FreeObject. The form is given it and is therefore made after it.
        Device = NewObject<TDev_HartVtlGeneric>(nullptr, -1, -1);
        Form = std::make_unique<SampleRecordingForm>(nullptr, Device);
        Form->OnSampleTimerProgress = [this](TObject*, uint32_t remaining) { Countdown << remaining; };
        Path = Dir.filePath(QStringLiteral("record.dat"));
    }
    void TearDown() override
    {
        // The form goes before the device it was given, and the clock and dialogs are taken out
        // last, so nothing global points to the fixture's members afterwards.
        Form.reset();
        FreeObject(Device);
        SetUserDialogs(nullptr);
        SetClock(nullptr);
    }
    // One second on the program clock, and the dialog's timer has seen it.
    void Second()
    {
        // The manual clock moves at once, but the form notices it when its timer next runs, so a
        // new countdown report is waited for. If none comes, the wait gives up and the caller's
        // counts show it.
        const int before = Countdown.size();
        Clock.AdvanceMs(1000);
        WaitUntil([&] { return Countdown.size() > before; }, 1000);
    }
    // A group's year, month, day, hour and minute.
    QList<int> Fields(const QString& Prefix) const
    {
        // The values come from the spin boxes by object name, so Prefix has to be Start or End, as
        // in StartYearSpinEdit.
        QList<int> values;
        for (const char* name : { "Year", "Month", "Day", "Hour", "Minute" })
            values << Form->findChild<QSpinBox*>(Prefix + QLatin1String(name) + QStringLiteral("SpinEdit"))->value();
        return values;
    }
    static QByteArray Bytes(const QString& File)
    {
        QFile f(File);
        // A file that can't be opened reads as empty, so a test that compares contents first makes
        // sure that its reference is not empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Day 45000.5 is noon on 15 March 2023; the whole part is the date and the half is the time of
    // day.
    TManualClock Clock { 45000.5 };
    TScriptedDialogs Dialogs;
    QTemporaryDir Dir;
    QString Path;
    TDev_HartVtlGeneric* Device = nullptr;
    std::unique_ptr<SampleRecordingForm> Form;
    QList<uint32_t> Countdown;
};

TEST_F(RecordingSettingsFormTest, NowWaitsForTheTriggerThenSamplesEveryTimeSlice)
{
    Form->SetFilePath(Path);
    Form->SetComments(QStringLiteral("tank 3"));
    Form->StartRecordingClick();
    ASSERT_TRUE(Form->GetRecordingProgress());
    EXPECT_EQ(Form->GetRecordProgressState(), TRecordProgressState::rsWaitForFirstStartTrigger);
    EXPECT_EQ(Form->Blocks, 0) << "a normal recording waits for its owner's trigger";
    EXPECT_TRUE(Form->windowTitle().endsWith(QStringLiteral(" (Recording is in progress)")));

    Form->ReallyStartRecording();
    EXPECT_EQ(Form->Blocks, 1);
    // The trigger takes the first sample and reports the full slice of 60 seconds at once, before
    // the clock has moved.
    ASSERT_EQ(Countdown, QList<uint32_t> { 60 });
    for (int i = 0; i < 60; ++i)
        Second();
    // The first report of 60 and the sixty from 59 down to 0 make 61. At 0 there is still one
    // block; the next second writes the second one and the countdown is back at 60.
    EXPECT_EQ(Countdown.size(), 61);
    EXPECT_EQ(Countdown.at(1), 59u);
    EXPECT_EQ(Countdown.last(), 0u);
    EXPECT_EQ(Form->Blocks, 1);
    Second();
    EXPECT_EQ(Form->Blocks, 2) << "the block at the end of the slice";
    EXPECT_EQ(Form->RemainingSeconds(), 60u);
    Form->show();
    Form->resize(560, Form->sizeHint().height());
    ExpectEveryInputNamed(Form.get(), QStringLiteral("recording settings"));
    SaveShotIfAsked(Form.get(), QStringLiteral("recording_settings_running"));

    Form->StopRecordingClick();
    EXPECT_FALSE(Form->GetRecordingProgress());
    TXmlDocument file;
    // The file is read back after the stop, which adds the end time and leaves the checksum
    // complete.
    ASSERT_TRUE(file.LoadFromFile(Path));
    TXmlNode root = file.DocumentElement();
    EXPECT_EQ(root.Name(), QStringLiteral("Levra_Record_Data_file"));
    EXPECT_EQ(root.Children(QStringLiteral("DataBlock")).size(), 2);
    TXmlNode header = root.Child(QStringLiteral("Header"));
    TXmlNode info = header.Child(QStringLiteral("RecordingInfo"));
    EXPECT_EQ(info.ChildText(QStringLiteral("Comments")), QStringLiteral("tank 3"));
    EXPECT_EQ(info.ChildText(QStringLiteral("End")), info.ChildText(QStringLiteral("End")).trimmed());
    EXPECT_TRUE(info.ChildText(QStringLiteral("End")).contains(QLatin1Char('@')));
    EXPECT_NE(info.ChildText(QStringLiteral("End")), info.ChildText(QStringLiteral("Start")))
        << "the end is the stop time";
    const QString crc = header.ChildText(QStringLiteral("CRC_Checksum"));
    // A 32-bit checksum written in hex has 8 digits.
    ASSERT_EQ(crc.size(), 8);
    // The checksum was made while its own element was empty, so the element is emptied again
    // before it is computed for comparison.
    header.SetChildText(QStringLiteral("CRC_Checksum"), QString());
    EXPECT_EQ(TCRC_Generator().GetXmlCRC32InHex(&file, QString()), crc)
        << "the checksum covers the file without itself";
}

TEST_F(RecordingSettingsFormTest, ARefusedStartLeavesTheFileAsItWas)
{
    // A finished recording to continue, and a foreign file chosen for replacing.
    Form->SetFilePath(Path);
    Form->StartRecordingClick();
    Form->ReallyStartRecording();
    Form->StopRecordingClick();
    const QByteArray recorded = Bytes(Path);
    ASSERT_FALSE(recorded.isEmpty());

    int errors = 0;
    // The owner refuses the start by setting the flag to false.
    Form->OnStartRecording = [](TObject*, TRecordModeType, bool& ok) { ok = false; };
    Form->OnStartError = [&](TObject*) { ++errors; };
    // The clock moves on by 5 seconds, so a new start or end time written to the file would change
    // its bytes.
    Clock.AdvanceMs(5000);
    Form->StartRecordingClick();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Dialogs.Shown.last(), QStringLiteral("Failed to start recording!"));
    EXPECT_EQ(Bytes(Path), recorded) << "continued file";

    const QString other = Dir.filePath(QStringLiteral("other.dat"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Something/>");
    f.close();
    // The name answered ends in .txt, yet the path expected below is other.dat: the form gives the
    // chosen file its own extension. The second answer agrees to replace the file that already
    // exists there.
    Dialogs.FileAnswers = { Dir.filePath(QStringLiteral("other.txt")) };
    Dialogs.Answers = { TModalResult::mrYes };
    Form->BrowseClick();
    ASSERT_EQ(Form->GetFilePath(), other);
    EXPECT_TRUE(Form->GetFileOverwrite());
    Form->StartRecordingClick();
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(Bytes(other), QByteArray("<Something/>"))
        << "a file chosen for replacing is untouched until the start is taken";

    // Not replacing it, the foreign file is refused for its format.
    Form->OnStartRecording = nullptr;
    Form->StartRecordingClick();
    EXPECT_EQ(Dialogs.Shown.last(), QStringLiteral("The specified file format is not correct, select another file!"));
    EXPECT_FALSE(Form->GetRecordingProgress());
}

TEST_F(RecordingSettingsFormTest, StartChecks)
{
    Form->StartRecordingClick();
    // The missing name is reported before any times are looked at, so the path has to be set for
    // the next check to be reached.
    EXPECT_EQ(Dialogs.Shown.last(), QStringLiteral("No file name specified!\r\nPlease enter the file name!"));
    Form->SetFilePath(Path);
    // A period of zero hours puts the end on the start, which is refused just like an earlier end.
    Form->findChild<QSpinBox*>(QStringLiteral("PeriodHoursSpinEdit"))->setValue(0);
    Form->StartRecordingClick();
    EXPECT_EQ(Dialogs.Shown.last(),
        QStringLiteral("The end time is less than the start time or the two values are equal!\r\nTo start the "
                       "recording is not possible!"));
    Form->SetStartMode(1);
    Form->findChild<QSpinBox*>(QStringLiteral("StartYearSpinEdit"))->setValue(2024);
    Form->findChild<QSpinBox*>(QStringLiteral("StartMonthSpinEdit"))->setValue(2);
    auto* day = Form->findChild<QSpinBox*>(QStringLiteral("StartDaySpinEdit"));
    // The day's upper limit follows the month and year: February has 29 days in 2024, and changing
    // the year alone to 2023 brings it down to 28.
    EXPECT_EQ(day->maximum(), 29);
    Form->findChild<QSpinBox*>(QStringLiteral("StartYearSpinEdit"))->setValue(2023);
    EXPECT_EQ(day->maximum(), 28);
    // A refused start must not leave a new file behind.
    EXPECT_FALSE(QFile::exists(Path));
}

TEST_F(RecordingSettingsFormTest, CalendarTakesThePickedDayAndThePresentTime)
{
    // The fixture's clock starts at noon, so 3 hours and 25 minutes later it is 15:25.
    Clock.AdvanceMs((3 * 60 + 25) * 60 * 1000); // 15:25
    Form->SetStartMode(1);
    Form->SetEndMode(1);
    Form->show();
    Form->resize(Form->sizeHint());
    ExpectEveryInputNamed(Form.get(), QStringLiteral("recording settings"));
    SaveShotIfAsked(Form.get(), QStringLiteral("recording_settings_dates"));
    ASSERT_EQ(Fields(QStringLiteral("End")), (QList<int> { 2023, 3, 15, 15, 25 }));

    // The shared date dialog is answered in turn: a leap day with Ok for the start, Cancel for the end.
    struct Case {
        const char* Group;
        QDate Picked;
        const char* Button;
        QList<int> Expected;
    };
    // Hour and minute are set to 0 before the dialog opens, which tells the two answers apart: Ok
    // takes the picked day with the present 15:25, while Cancel keeps the old day and leaves 0:00.
    const Case cases[] = {
        { "Start", QDate(2024, 2, 29), "OkGomb", { 2024, 2, 29, 15, 25 } },
        { "End", QDate(2025, 7, 4), "CancelGomb", { 2023, 3, 15, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Group);
        Form->findChild<QSpinBox*>(QLatin1String(c.Group) + QStringLiteral("HourSpinEdit"))->setValue(0);
        Form->findChild<QSpinBox*>(QLatin1String(c.Group) + QStringLiteral("MinuteSpinEdit"))->setValue(0);
        bool answered = false;
        // The click on the calendar button does not return until the modal dialog closes. The
        // answer is therefore queued first and runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TDateSettingsForm*>(QApplication::activeModalWidget());
            ASSERT_EQ(dialog, TSharedDeviceDialogs::DateSettingsForm());
            dialog->Calendar()->setSelectedDate(c.Picked);
            if (QByteArray(c.Button) == "OkGomb") {
                ExpectEveryInputNamed(dialog, QStringLiteral("calendar"));
                SaveShotIfAsked(dialog, QStringLiteral("recording_settings_calendar"));
            }
            dialog->findChild<QPushButton*>(QLatin1String(c.Button))->click();
            answered = true;
        });
        Form->findChild<QPushButton*>(QLatin1String(c.Group) + QStringLiteral("CalendarButton"))->click();
        // Without this, a dialog that never opened would go unnoticed in the Cancel case, where
        // the fields stay as they were.
        EXPECT_TRUE(answered);
        EXPECT_EQ(Fields(QLatin1String(c.Group)), c.Expected);
    }
    EXPECT_EQ(Form->findChild<QSpinBox*>(QStringLiteral("StartDaySpinEdit"))->maximum(), 29);

    // The start the picked day gives is the one recorded.
    Form->SetFilePath(Path);
    // The end date still stands in March 2023, before the picked start, so the end is switched
    // back to mode 0 and no longer comes from those fields.
    Form->SetEndMode(0);
    Form->StartRecordingClick();
    ASSERT_TRUE(Form->GetRecordingProgress());
    EXPECT_EQ(Form->GetStartTime(), EncodeDate(2024, 2, 29) + EncodeTime(15, 25, 0, 0));
    // The start can't be changed while a recording is in progress, so its calendar button is
    // disabled.
    EXPECT_FALSE(Form->findChild<QPushButton*>(QStringLiteral("StartCalendarButton"))->isEnabled());
    Form->StopRecordingClick();
}

} // namespace
