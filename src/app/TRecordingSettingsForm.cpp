/*
 * Drives a recording from the checked settings to the finished record file. StartRecordingClick
 * reads the times, opens or creates the XML document, builds its header in memory and asks the
 * owner, and then the start timer or the first trigger leads to ReallyStartRecording. From there
 * SampleTick counts the seconds, writes a data block when the count has run out and watches the
 * end time. The regular ways to end meet in StopRecording, which saves the file with its checksum;
 * a refused start goes through StartFailure and drops the document. FRecordingProgress locks the
 * settings meanwhile, and FRecordProgressState decides whether a start trigger acts at once or is
 * remembered.
 */
#include "app/TRecordingSettingsForm.h"
#include "ui_TRecordingSettingsForm.h"

#include "devicewindows/TDateSettingsForm.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TLedIndicator.h"
#include "devicewindows/TSharedDeviceDialogs.h"
#include "devicewindows/rules/DeviceWindowColors.h"
#include "foundation/ProgramFile.h"
#include "hart/HARTTypes.h"
#include "hart/THART_Generic.h"
#include "params/TCRC_Generator.h"
#include "params/TDeviceIdentData.h"
#include "params/TMyLocalSettingsInfo.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"
#include "platform/TXmlDocument.h"
#include "platform/TXmlNode.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>

namespace {

// Both timers run at this interval, and the sample countdown is loaded with minutes times 60, one
// count per tick. Another interval would stretch or shrink the time slice unless that factor
// changes with it.
constexpr int recordingTickMs = 1000;
// Counted in characters of the comments text, line breaks included.
constexpr int recordingCommentsMax = 50;

void recordingError(const QString& Text)
{
    UserDialogs().MessageDlg(Text, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
}

// Gregorian rule: 2024 and 2000 give February 29 days, 1900 and 2023 give it 28. The clamp keeps
// the table index within 0 to 11 for a month out of range.
int recordingDaysInMonth(int Year, int Month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return Month == 2 && leap ? 29 : days[std::clamp(Month, 1, 12) - 1];
}

// Year, month, day, hour and minute of a group's fields (seconds 0); false for an impossible date.
bool recordingFieldsTime(QSpinBox* const (&Fields)[5], TDateTime& Value)
{
    // Both parts are decoded into locals first, so Value keeps its old content when either one is
    // refused. The date is the whole days and the time the fraction of a day, hence the plain sum.
    TDateTime date = 0;
    TDateTime time = 0;
    if (!TryEncodeDate(Fields[0]->value(), Fields[1]->value(), Fields[2]->value(), date)
        || !TryEncodeTime(Fields[3]->value(), Fields[4]->value(), 0, 0, time))
        return false;
    Value = date + time;
    return true;
}

// Seconds are dropped. The fields are set from year to minute, and that order matters: the year
// and month handlers adjust the day's maximum before the day itself arrives. Going from 28
// February to 31 March, the month first raises the maximum to 31; a day set earlier would be cut
// to 28.
void recordingSetFields(QSpinBox* const (&Fields)[5], TDateTime Value)
{
    uint16_t y, m, d, h, n, s, ms;
    DecodeDate(Value, y, m, d);
    DecodeTime(Value, h, n, s, ms);
    const int values[5] = { y, m, d, h, n };
    for (int i = 0; i < 5; ++i)
        Fields[i]->setValue(values[i]);
}

} // namespace

TRecordingSettingsForm::TRecordingSettingsForm(QWidget* AOwner, TDev_HartGeneric* aRecordingDevice)
    : QDialog(AOwner)
    , FRecordingDevice(aRecordingDevice)
    , FLocalSettings(std::make_unique<TMyLocalSettingsInfo>(nullptr))
    , FCRCGenerator(std::make_unique<TCRC_Generator>(nullptr))
    , FSampleTimer(recordingTickMs, [this] { SampleTick(); })
    , FStartTimer(recordingTickMs, [this] { StartTimeTick(); })
{
    setObjectName(QStringLiteral("RecordingSettingsForm"));
    CreateControls();
    FBaseCaption = tr("Recording...");
    if (FRecordingDevice && FDeviceInfoShowCaptionOn)
        if (const THART_Generic* engine = FRecordingDevice->DeviceHARTEngine()) {
            const TDeviceIdentData* id = engine->DeviceIdentData();
            // The three numbers are hexadecimal, padded to 2, 2 and 6 digits: 38, 6 and 4660
            // appear as 26.06.001234.
            FBaseCaption += Format(QStringLiteral(" [Device: %0.2x.%0.2x.%0.6x]"),
                { id->GetFactoryID(), id->GetTypeID(), id->GetDevID() });
        }
    RefreshCaption();
    InitHook();
}

// A recording that still runs is finished properly: the end time becomes the present one and the
// file gets its checksum. The stop flag keeps OnStopRecording from firing, though
// OnRecordingProgress is still called, so its receiver must be alive here. The derived part is
// already destroyed at this point, so nothing on this path may call WriteDataBlock or
// WriteOptions.
TRecordingSettingsForm::~TRecordingSettingsForm()
{
    if (FRecordingProgress) {
        FRecordingStopOut = true;
        UpdateEndTime(NowSeconds());
        StopRecording(TRecordProgressState::rsStop);
    }
}

void TRecordingSettingsForm::CreateControls()
{
    FUi = std::make_unique<Ui::TRecordingSettingsForm>();
    FUi->setupUi(this);
    FPathEdit = FUi->FilePathEdit;
    FBrowseButton = FUi->BrowseButton;
    FStartNow = FUi->StartFirstRadio;
    FStartDate = FUi->StartDateRadio;
    FEndPeriod = FUi->EndFirstRadio;
    FEndDate = FUi->EndDateRadio;
    FPeriodHours = FUi->PeriodHoursSpinEdit;
    FPeriodMinutes = FUi->PeriodMinutesSpinEdit;
    FTimeSlice = FUi->TimeSliceSpinEdit;
    FOptionsList = FUi->OptionsCheckList;
    FComments = FUi->CommentsMemo;
    FStartButton = FUi->StartRecordingButton;
    FStopButton = FUi->StopRecordingButton;
    FCancelButton = FUi->CancelButton;
    FHideButton = FUi->HideButton;
    FBackground = FUi->BackgroundCheckBox;
    FRecordingLed = FUi->RecordingLed;
    FSampledLed = FUi->SampledLed;
    // The order year, month, day, hour, minute is relied on by index wherever a group of fields is
    // read, set or connected.
    QSpinBox* const start[5] = { FUi->StartYearSpinEdit, FUi->StartMonthSpinEdit, FUi->StartDaySpinEdit,
        FUi->StartHourSpinEdit, FUi->StartMinuteSpinEdit };
    QSpinBox* const end[5] = { FUi->EndYearSpinEdit, FUi->EndMonthSpinEdit, FUi->EndDaySpinEdit, FUi->EndHourSpinEdit,
        FUi->EndMinuteSpinEdit };
    std::copy(std::begin(start), std::end(start), std::begin(FStartFields));
    std::copy(std::begin(end), std::end(end), std::begin(FEndFields));
    // The member arrays are passed, not the local ones above, because the connected lambdas keep
    // references to them for the life of the dialog.
    ConnectDateFields(FStartFields, FStartDateControls, FUi->StartCalendarButton, FUi->StartClockButton);
    ConnectDateFields(FEndFields, FEndDateControls, FUi->EndCalendarButton, FUi->EndClockButton);
    FStopButton->hide();
    ShowLeds(false);

    // Setting the shortened text raises textChanged again; that second pass finds exactly 50
    // characters and stops. A text of 53 characters loses its last 3, whether typed, pasted or set
    // by SetComments.
    connect(FComments, &QPlainTextEdit::textChanged, this, [this] {
        if (FComments->toPlainText().size() > recordingCommentsMax)
            FComments->setPlainText(FComments->toPlainText().left(recordingCommentsMax));
    });
    connect(FBrowseButton, &QPushButton::clicked, this, &TRecordingSettingsForm::BrowseClick);
    connect(FStartButton, &QPushButton::clicked, this, &TRecordingSettingsForm::StartRecordingClick);
    connect(FStopButton, &QPushButton::clicked, this, &TRecordingSettingsForm::StopRecordingClick);
    connect(FCancelButton, &QPushButton::clicked, this, &TRecordingSettingsForm::reject);
    // Closes the dialog while the recording goes on: the timers and the document are members, so
    // they need the object but not a visible window.
    connect(FHideButton, &QPushButton::clicked, this, [this] {
        if (FRecordModeType == TRecordModeType::rMode_SilentBackGround && FRecordingProgress)
            done(QDialog::Accepted);
    });
    // SetRecordModeType sets the check box again, but to the state it already has, which raises no
    // signal, so the two do not call each other endlessly.
    connect(FBackground, &QCheckBox::toggled, this, [this](bool on) {
        SetRecordModeType(on ? TRecordModeType::rMode_SilentBackGround : TRecordModeType::rMode_Normal);
    });
    // A switch makes both radio buttons report. The handler ignores which one it was and looks at
    // the date button alone, so both reports lead to the same mode.
    for (QRadioButton* radio : { FStartNow, FStartDate })
        connect(radio, &QRadioButton::toggled, this, [this] { SetStartMode(FStartDate->isChecked() ? 1 : 0); });
    for (QRadioButton* radio : { FEndPeriod, FEndDate })
        connect(radio, &QRadioButton::toggled, this, [this] { SetEndMode(FEndDate->isChecked() ? 1 : 0); });
    UpdateModeControls();
}

void TRecordingSettingsForm::ConnectDateFields(
    QSpinBox* (&Fields)[5], QList<QWidget*>& DateControls, QPushButton* Calendar, QPushButton* Clock)
{
    for (int i = 0; i < 5; ++i) {
        DateControls << Fields[i];
        // The day's range follows the year and month while no recording holds the fields.
        connect(Fields[i], &QSpinBox::valueChanged, this, [this, &Fields, i] {
            // Lowering the maximum also pulls the day back: the 31st becomes the 28th when the
            // month changes to February 2023. It does not return to 31 when a longer month is
            // chosen afterwards.
            if (i <= 2 && !FRecordingProgress)
                Fields[2]->setMaximum(recordingDaysInMonth(Fields[0]->value(), Fields[1]->value()));
        });
    }
    DateControls << Calendar << Clock;
    connect(Calendar, &QPushButton::clicked, this, [this, &Fields] { AskDate(Fields); });
    // The button is disabled during a recording, and the handler checks the flag as well, so the
    // fields keep showing the start and end in force.
    connect(Clock, &QPushButton::clicked, this, [this, &Fields] {
        if (FRecordingProgress)
            return;
        recordingSetFields(Fields, Now());
    });
}

// ---- Properties

void TRecordingSettingsForm::SetRecordModeType(TRecordModeType Value)
{
    // Stored before the check box is touched, because its toggled handler calls back into this
    // method with the same value.
    FRecordModeType = Value;
    FBackground->setChecked(Value == TRecordModeType::rMode_SilentBackGround);
    FHideButton->setEnabled(Value == TRecordModeType::rMode_SilentBackGround);
}

// Value is 0 for a start at once and 1 for the date in the start fields. The mode is stored before
// the radio button changes, since that change re-enters this method through the toggled handler.
void TRecordingSettingsForm::SetStartMode(int Value)
{
    FStartMode = Value;
    (Value == 1 ? FStartDate : FStartNow)->setChecked(true);
    UpdateModeControls();
}

// Works as SetStartMode does: 0 takes the period in hours and minutes, 1 the date in the end
// fields.
void TRecordingSettingsForm::SetEndMode(int Value)
{
    FEndMode = Value;
    (Value == 1 ? FEndDate : FEndPeriod)->setChecked(true);
    UpdateModeControls();
}

void TRecordingSettingsForm::UpdateModeControls()
{
    // While a recording runs all the settings are disabled, and a mode set from code must not
    // enable some of them again. EndRecordingControls catches up on the update afterwards.
    if (FRecordingProgress)
        return;
    for (QWidget* control : FStartDateControls)
        control->setEnabled(FStartMode == 1);
    for (QWidget* control : FEndDateControls)
        control->setEnabled(FEndMode == 1);
    FPeriodHours->setEnabled(FEndMode == 0);
    FPeriodMinutes->setEnabled(FEndMode == 0);
}

uint16_t TRecordingSettingsForm::GetTimeSlice() const
{
    return static_cast<uint16_t>(FTimeSlice->value());
}

void TRecordingSettingsForm::SetTimeSlice(uint16_t Minutes)
{
    FTimeSlice->setValue(Minutes);
}

QString TRecordingSettingsForm::GetComments() const
{
    return FComments->toPlainText();
}

// Text beyond the limit is cut by the textChanged handler, so GetComments may return less than was
// given here.
void TRecordingSettingsForm::SetComments(const QString& Value)
{
    FComments->setPlainText(Value);
}

int TRecordingSettingsForm::DeviceIndexID() const
{
    return FRecordingDevice ? FRecordingDevice->GetMyDevID() : -1;
}

void TRecordingSettingsForm::SetFilePath(const QString& Value)
{
    if (Value == FFilePath || FRecordingProgress)
        return;
    FFilePath = Value;
    FPathEdit->setText(Value);
    if (FXmlFile) {
        SaveRecordFile();
        CloseDocument();
    }
    // The permission to overwrite was given for the previous path and does not carry over.
    // BrowseClick therefore sets it after calling this method.
    FFileOwerWrite = false;
    FConfigurationBlocksNum = 0;
    FDataBlocksNum = 0;
}

void TRecordingSettingsForm::RefreshCaption()
{
    setWindowTitle(FRecordingProgress
            ? FBaseCaption + QStringLiteral(" (") + tr("Recording is in progress") + QStringLiteral(")")
            : FBaseCaption);
}

void TRecordingSettingsForm::SetProgressState(TRecordProgressState State)
{
    // Stored before the event, so a handler that asks GetRecordProgressState sees the state it is
    // being told about.
    FRecordProgressState = State;
    if (OnRecordingProgress)
        OnRecordingProgress(this, FStartTime, FEndTime, State);
}

// The present time without its milliseconds, since the start, end and sample times are handled in
// whole seconds.
TDateTime TRecordingSettingsForm::NowSeconds() const
{
    uint16_t h, n, s, ms;
    const TDateTime now = Now();
    DecodeTime(now, h, n, s, ms);
    return now - ms / MSecsPerDay;
}

// ---- Start

bool TRecordingSettingsForm::ReadStartAndEnd(TDateTime& Start, TDateTime& End) const
{
    // Error messages are shown from here, so the caller just gives up on false. Start may already
    // have been written by then, which is why StartRecordingClick passes locals and copies them to
    // the members on success.
    if (FStartMode == 0)
        Start = NowSeconds();
    else if (!recordingFieldsTime(FStartFields, Start)) {
        recordingError(tr("The start of recording date is not correct!"));
        return false;
    }
    // TDateTime counts in days, so minutes are divided by 1440: a period of 1 hour 30 minutes adds
    // 90 / 1440 = 0.0625. In this mode the end is provisional, as ReallyStartRecording counts the
    // period anew from the first sample.
    if (FEndMode == 0)
        End = Start + (FPeriodHours->value() * 60 + FPeriodMinutes->value()) / (24.0 * 60.0);
    else if (!recordingFieldsTime(FEndFields, End)) {
        recordingError(tr("The end of recording date is not correct!"));
        return false;
    }
    // Whole seconds compared, so a period of 0:00 is refused whatever the rounding.
    if (qRound64(End * SecsPerDay) <= qRound64(Start * SecsPerDay)) {
        recordingError(tr("The end time is less than the start time or the two values are equal!\r\nTo start the "
                          "recording is not possible!"));
        return false;
    }
    // The fields carry no seconds, so a start set to 10:15 counts as elapsed at 10:15:20; 10:16 is
    // the first minute still accepted then. An immediate start needs no such check, having just
    // been read from the clock.
    if (FStartMode == 1 && Start < NowSeconds()) {
        recordingError(tr("The start time has already elapsed!\r\nTo start the recording is not possible!"));
        return false;
    }
    return true;
}

void TRecordingSettingsForm::StartRecordingClick()
{
    if (FRecordingProgress || !FRecordingDevice) {
        RefreshCaption();
        return;
    }
    if (FFilePath.isEmpty()) {
        recordingError(tr("No file name specified!\r\nPlease enter the file name!"));
        return;
    }
    TDateTime start = 0;
    TDateTime end = 0;
    if (!ReadStartAndEnd(start, end))
        return;
    FStartTime = start;
    FEndTime = end;
    bool enabled = true;
    // The owner can refuse before the record file is opened or any control changes. With no
    // handler set, the start is allowed.
    if (OnStartRecordingIsEnabled)
        OnStartRecordingIsEnabled(this, FRecordModeType, FStartMode, enabled);
    // The order counts: BuildHeader needs the document that OpenRecordFile creates. On failure the
    // document is dropped, because OpenRecordFile refuses to work while one is still open and the
    // next attempt would fail.
    if (!enabled || !OpenRecordFile() || !BuildHeader()) {
        CloseDocument();
        return;
    }
    // Raised before the owner's events, so that from here on the path is locked and a second click
    // on start changes nothing.
    FRecordingProgress = true;
    FFirstStartTriggerOk = false;
    FRecordingStopOut = false;
    FStartButton->hide();
    FStopButton->show();
    SetSettingsControlsEnabled(false);
    bool accepted = true;
    if (FStartMode == 0) {
        // The state comes before the event, so an owner that calls ReallyStartRecording from
        // inside its handler starts the sampling right away.
        SetProgressState(TRecordProgressState::rsWaitForFirstStartTrigger);
        FRecordingLed->SetColor(TWinColor::clRed);
        FRecordingLed->setToolTip(tr("Recording"));
        if (OnStartRecording)
            OnStartRecording(this, FRecordModeType, accepted);
    } else {
        SetProgressState(TRecordProgressState::rsWaitForStartTimeDate);
        FRecordingLed->SetColor(TWinColor::clYellow);
        FRecordingLed->setToolTip(tr("Wait for the start date"));
        if (OnStartRecordingWaitWhileStartTimerElapsed)
            OnStartRecordingWaitWhileStartTimerElapsed(this, FRecordModeType, accepted);
    }
    // The header reaches the file only now that the owner has taken the start.
    if (!accepted || !SaveRecordFile()) {
        StartFailure();
        return;
    }
    ShowLeds(true);
    if (FStartMode == 1)
        FStartTimer.Start();
    // Background mode needs no trigger from the owner. With an immediate start, this call takes
    // the first sample at once. With a start date the state is still rsWaitForStartTimeDate, so
    // the call just notes the trigger and StartTimeTick begins the sampling when the date arrives.
    // Either way the dialog closes and the recording lives on in the object.
    if (FRecordModeType == TRecordModeType::rMode_SilentBackGround) {
        ReallyStartRecording();
        done(QDialog::Accepted);
    }
    RefreshCaption();
}

void TRecordingSettingsForm::StartTimeTick()
{
    // Stopped for the length of the handler and restarted just when the start date lies ahead, so
    // no further start tick follows once the date is reached.
    FStartTimer.Stop();
    if (Now() < FStartTime) {
        SetProgressState(TRecordProgressState::rsWaitForStartTimeDate);
        FStartTimer.Start();
        return;
    }
    SetProgressState(TRecordProgressState::rsWaitForFirstStartTrigger);
    FRecordingLed->SetColor(TWinColor::clRed);
    FRecordingLed->setToolTip(tr("Recording"));
    bool accepted = true;
    // The owner can still refuse when the date arrives. The header is already on disk by then,
    // unlike at a refusal in StartRecordingClick.
    if (OnStartTimerElapsed)
        OnStartTimerElapsed(this, FRecordModeType, accepted);
    if (!accepted) {
        StartFailure();
        return;
    }
    // In normal mode a trigger that came during the wait was remembered in FFirstStartTriggerOk
    // and is used up here. Without one, the dialog stays in rsWaitForFirstStartTrigger until the
    // owner calls ReallyStartRecording.
    if (FRecordModeType == TRecordModeType::rMode_SilentBackGround || FFirstStartTriggerOk || FNotWaitFirstSign) {
        FFirstStartTriggerOk = false;
        // ReallyStartRecording goes ahead in this state alone. It is assigned directly, so the
        // owner gets no second progress event for it.
        FRecordProgressState = TRecordProgressState::rsWaitForFirstStartTrigger;
        ReallyStartRecording();
    }
}

// Begins the sampling if the recording is waiting for its first trigger. In any other state it
// just remembers the call, so a trigger that arrives before the start date is not lost.
void TRecordingSettingsForm::ReallyStartRecording()
{
    if (FRecordProgressState != TRecordProgressState::rsWaitForFirstStartTrigger) {
        FFirstStartTriggerOk = true;
        return;
    }
    FFirstStartTriggerOk = false;
    FStartTimer.Stop();
    FRecordingLed->SetColor(TWinColor::clRed);
    // The first block is taken at once, not after the first time slice.
    WriteSample();
    // The period runs from the first sample rather than from the click: with a click at 10:00:00,
    // a trigger at 10:00:20 and a period of 1:00, the end moves to 11:00:20. An end given as a
    // date stays as it is.
    if (FEndMode == 0)
        UpdateEndTime(NowSeconds() + (FPeriodHours->value() * 60 + FPeriodMinutes->value()) / (24.0 * 60.0));
    // Minutes become one-second ticks: a time slice of 5 loads 300.
    FRecordingSampleTimeTimerAktValue = GetTimeSlice() * 60u;
    FSampleTimer.Start();
    SetProgressState(TRecordProgressState::rsWaitForTimerExpiredTimeSlice);
    if (OnSampleTimerProgress)
        OnSampleTimerProgress(this, FRecordingSampleTimeTimerAktValue);
}

void TRecordingSettingsForm::WriteSample()
{
    SetProgressState(TRecordProgressState::rsSampledStart);
    FSampledLed->SetColor(TWinColor::clLime);
    // The block is added to the document in memory; it reaches the file when StopRecording saves.
    if (FXmlFile)
        WriteDataBlock(FXmlFile->DocumentElement(), NowSeconds());
    FSampledLed->SetColor(TWinColor::clNone);
    SetProgressState(TRecordProgressState::rsSampledEnd);
}

// Each tick either lowers the countdown or, when it finds it at 0, writes a sample and loads it
// again. The time slice is read from its field at each reload.
void TRecordingSettingsForm::SampleTick()
{
    if (FRecordingSampleTimeTimerAktValue > 0) {
        --FRecordingSampleTimeTimerAktValue;
        if (OnSampleTimerProgress)
            OnSampleTimerProgress(this, FRecordingSampleTimeTimerAktValue);
        SetProgressState(TRecordProgressState::rsWaitForTimerExpiredTimeSlice);
    } else {
        WriteSample();
        FRecordingSampleTimeTimerAktValue = GetTimeSlice() * 60u;
        SetProgressState(TRecordProgressState::rsWaitForTimerExpiredTimeSlice);
    }
    // Checked after the sample, so a block due on the final tick is still written. The return
    // matters: StopRecording has already hidden the lights and closed the document.
    if (Now() >= FEndTime) {
        StopRecording(TRecordProgressState::rsStopWhenTimerExpired);
        return;
    }
    // Toggled on each tick, which makes the light blink while sampling runs.
    FRecordingLed->SetColor(FRecordingLed->IsLit() ? TWinColor::clNone : TWinColor::clRed);
}

// ---- The record file

bool TRecordingSettingsForm::OpenRecordFile()
{
    // An open document belongs to a recording that has not been closed and must not be replaced.
    if (FXmlFile || FFilePath.isEmpty())
        return false;
    auto document = std::make_unique<TXmlDocument>();
    // An existing file is loaded and continued unless overwriting was confirmed, so its earlier
    // data blocks are kept. In the other cases the document stays empty and BuildHeader creates
    // the root. The root's name tells a record file from other XML.
    if (!FFileOwerWrite && QFileInfo::exists(FFilePath)) {
        if (!document->LoadFromFile(FFilePath) || document->DocumentElement().Name() != QLatin1String(RootName)) {
            recordingError(tr("The specified file format is not correct, select another file!"));
            return false;
        }
    }
    FXmlFile = std::move(document);
    return true;
}

// Date and time are joined by "@" in the formats held by FLocalSettings. BuildHeader sets those up
// first, and UpdateEndTime relies on them later, so all times in the header look alike.
QString TRecordingSettingsForm::DateAtTime(TDateTime Value) const
{
    const TFormatSettings format = FLocalSettings->FileFormatSettings();
    return FormatDateTime(FLocalSettings->GetDateFormat(), Value, format) + QLatin1Char('@')
        + FormatDateTime(FLocalSettings->GetTimeFormat(), Value, format);
}

// Rebuilds the header in memory and leaves saving to the caller. An exception while building
// becomes false, which cancels the start.
bool TRecordingSettingsForm::BuildHeader()
{
    if (!FXmlFile)
        return false;
    try {
        // Numbers and dates of the file in the program's own formats, with "." as decimal separator.
        FLocalSettings->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
        FLocalSettings->InitDefaultLocalSettings();
        FLocalSettings->SetDecimalSeparator(QLatin1Char('.'));
        const TFormatSettings format = FLocalSettings->FileFormatSettings();
        TXmlNode root = FXmlFile->DocumentElement();
        if (root.IsNull())
            root = FXmlFile->CreateDocumentElement(QString::fromLatin1(RootName));
        TXmlNode header = root.Child(QStringLiteral("Header"));
        if (header.IsNull())
            header = root.AddChild(QStringLiteral("Header"));
        // A continued file already has a header. It is emptied and refilled for the new recording,
        // while the other children of the root, such as earlier data blocks, stay.
        for (const TXmlNode& child : header.Children())
            header.RemoveChild(child);
        header.SetChildText(QStringLiteral("Version"), GetProgramFileVersion());
        TMyLocalSettingsInfo::GetValuesInXmlNode(FLocalSettings.get(), header);
        const TDateTime now = Now();
        TXmlNode creation = header.AddChild(QStringLiteral("CreationInfo"));
        creation.SetAttribute(QStringLiteral("Date"), FormatDateTime(FLocalSettings->GetDateFormat(), now, format));
        creation.SetAttribute(QStringLiteral("Time"), FormatDateTime(FLocalSettings->GetTimeFormat(), now, format));
        TXmlNode device = header.AddChild(QStringLiteral("DeviceDatas"));
        // Without a device engine the "DeviceDatas" element is still there but empty.
        if (const THART_Generic* engine = FRecordingDevice ? FRecordingDevice->DeviceHARTEngine() : nullptr) {
            const TDeviceIdentData* id = engine->DeviceIdentData();
            TXmlNode factory = device.AddChild(QStringLiteral("FactoryInfo"));
            factory.SetAttributeInt(QStringLiteral("FactoryID"), id->GetFactoryID());
            factory.SetAttribute(
                QStringLiteral("FactoryName"), GetManufacturerName(id->GetFactoryID(), id->GetTypeID()));
            TXmlNode type = device.AddChild(QStringLiteral("TypeInfo"));
            type.SetAttributeInt(QStringLiteral("TypeID"), id->GetTypeID());
            type.SetAttribute(QStringLiteral("TypeName"), GetDeviceTypeName(id->GetTypeID(), id->GetFactoryID()));
            device.SetChildText(QStringLiteral("SerialNumber"), id->GetSerialNumber());
            device.SetChildText(QStringLiteral("Tag"), engine->GetTag());
            device.SetChildText(QStringLiteral("Descriptor"), engine->GetDescriptor());
            device.SetChildText(QStringLiteral("Messages"), engine->GetMessage());
            device.SetChildText(
                QStringLiteral("Date"), FormatDateTime(FLocalSettings->GetDateFormat(), engine->GetDate(), format));
            device.SetChildInt(QStringLiteral("ShortAddress"), id->GetShortAddress());
        }
        TXmlNode info = header.AddChild(QStringLiteral("RecordingInfo"));
        info.SetChildText(QStringLiteral("Start"), DateAtTime(FStartTime));
        info.SetChildText(QStringLiteral("End"), DateAtTime(FEndTime));
        info.SetChildInt(QStringLiteral("TimeSlice"), GetTimeSlice());
        TXmlNode options = info.AddChild(QStringLiteral("Options"));
        // A derived dialog may have added entries before returning false; they are removed, and
        // the empty "Options" element remains.
        if (!WriteOptions(options))
            for (const TXmlNode& child : options.Children())
                options.RemoveChild(child);
        info.SetChildText(QStringLiteral("Comments"), GetComments());
        info.SetChildInt(QStringLiteral("ConfigurationBlocksNumber"), FConfigurationBlocksNum);
        info.SetChildInt(QStringLiteral("DataBlocksNumber"), FDataBlocksNum);
        // A placeholder until StopRecording puts the checksum in. A file whose recording has not
        // been finished therefore has this element empty.
        header.SetChildText(QStringLiteral("CRC_Checksum"), QString());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Also false when no document is open, which StartRecordingClick treats as a failed start.
bool TRecordingSettingsForm::SaveRecordFile()
{
    return FXmlFile && FXmlFile->SaveToFile(FFilePath);
}

// Keeps the member and the header in step. The header changes in memory alone, so a save must
// follow for the file to show it. With no document open, just the member changes.
void TRecordingSettingsForm::UpdateEndTime(TDateTime Value)
{
    FEndTime = Value;
    if (!FXmlFile)
        return;
    TXmlNode info = FXmlFile->DocumentElement().Child(QStringLiteral("Header")).Child(QStringLiteral("RecordingInfo"));
    if (!info.IsNull())
        info.SetChildText(QStringLiteral("End"), DateAtTime(Value));
}

void TRecordingSettingsForm::CloseDocument()
{
    FXmlFile.reset();
}

// ---- Stop

void TRecordingSettingsForm::StopRecordingClick()
{
    // The real end replaces the planned one before StopRecording saves the file, because
    // StopRecording itself does not look at the clock.
    UpdateEndTime(NowSeconds());
    StopRecording(TRecordProgressState::rsStop);
}

void TRecordingSettingsForm::ReallyStopRecording()
{
    // Stays set until the next StartRecordingClick clears it, and keeps OnStopRecording silent, as
    // the caller already knows of the stop.
    FRecordingStopOut = true;
    UpdateEndTime(NowSeconds());
    StopRecording(TRecordProgressState::rsStop);
}

// Finishes the file, then tells the owner. By the time the events fire, the flag is down and the
// document closed, so a handler can read the file or set another path. A call with no recording
// running does nothing.
void TRecordingSettingsForm::StopRecording(TRecordProgressState FinalState)
{
    if (!FRecordingProgress)
        return;
    EndRecordingControls();
    if (FXmlFile) {
        // At an expired recording the header shows the planned end, not the slightly later moment
        // of the tick that noticed it.
        if (FinalState == TRecordProgressState::rsStopWhenTimerExpired)
            UpdateEndTime(FEndTime);
        // The first save puts the data blocks on disk, the second adds the checksum. The sum is
        // computed before the element receives its text, since arguments are evaluated ahead of
        // the call, so it is taken while the placeholder from BuildHeader is still in place.
        SaveRecordFile();
        FXmlFile->DocumentElement()
            .Child(QStringLiteral("Header"))
            .SetChildText(QStringLiteral("CRC_Checksum"), FCRCGenerator->GetXmlCRC32InHex(FXmlFile.get(), QString()));
        SaveRecordFile();
        CloseDocument();
    }
    // The permission covers one recording. Starting again with the same path continues the file
    // just written instead of replacing it.
    FFileOwerWrite = false;
    SetProgressState(FinalState);
    if (!FRecordingStopOut && OnStopRecording)
        OnStopRecording(this);
    RefreshCaption();
}

// Timers off, flags down, the buttons, settings and lights as before the start.
void TRecordingSettingsForm::EndRecordingControls()
{
    FSampleTimer.Stop();
    FStartTimer.Stop();
    // Must go down before the settings are enabled: UpdateModeControls returns early while it is
    // set, and the date and period fields would then all stay enabled whatever the modes.
    FRecordingProgress = false;
    FFirstStartTriggerOk = false;
    FStartButton->show();
    FStopButton->hide();
    SetSettingsControlsEnabled(true);
    ShowLeds(false);
}

// The document is dropped without a save. The timers are stopped and the controls restored before
// the message appears, so the dialog is back in its idle state while the user reads it. The owner
// hears of the end first, through OnStopRecording, and of the error after the message is closed.
void TRecordingSettingsForm::StartFailure()
{
    EndRecordingControls();
    CloseDocument();
    FFileOwerWrite = false;
    SetProgressState(TRecordProgressState::rsStop);
    RefreshCaption();
    if (!FRecordingStopOut && OnStopRecording)
        OnStopRecording(this);
    recordingError(tr("Failed to start recording!"));
    if (OnStartError)
        OnStartError(this);
}

// The hide and stop buttons are left out on purpose of use: both have to work while a recording
// runs.
void TRecordingSettingsForm::SetSettingsControlsEnabled(bool Enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*> { FBrowseButton, FStartNow, FStartDate, FEndPeriod,
             FEndDate, FTimeSlice, FOptionsList, FComments, FBackground, FCancelButton, FPeriodHours, FPeriodMinutes })
        control->setEnabled(Enabled);
    for (QWidget* control : FStartDateControls + FEndDateControls)
        control->setEnabled(Enabled);
    // Everything was just enabled without regard to the modes; this disables again the fields that
    // the chosen start and end modes do not use.
    if (Enabled)
        UpdateModeControls();
}

void TRecordingSettingsForm::ShowLeds(bool Visible)
{
    FRecordingLed->setVisible(Visible);
    FSampledLed->setVisible(Visible);
    if (Visible)
        FSampledLed->SetColor(TWinColor::clNone);
}

// ---- Browse, show and close

void TRecordingSettingsForm::BrowseClick()
{
    // Asks again after a folder was chosen or an overwrite was declined, until a usable name is
    // found or the file dialog is cancelled. Cancelling keeps the previous path.
    for (;;) {
        const std::optional<QString> chosen
            = UserDialogs().SaveFileName(tr("Record data file"), tr("Record data file|*.dat|All files|*.*"), FFilePath);
        if (!chosen || chosen->isEmpty())
            return;
        const QFileInfo info(*chosen);
        if (info.isDir())
            continue;
        // The last extension is replaced by ".dat": "run.txt" becomes "run.dat" and "run.1.txt"
        // becomes "run.1.dat". The check for an existing file follows on the resulting name, which
        // can differ from the one picked.
        const QString path = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".dat");
        if (!QFileInfo::exists(path)) {
            SetFilePath(path);
            FFileOwerWrite = false;
            return;
        }
        if (UserDialogs().MessageDlg(tr("The file already exists!\r\nOverwrite?"), TMsgDlgType::mtWarning,
                { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel })
            == TModalResult::mrYes) {
            SetFilePath(path);
            // Set after SetFilePath, which clears it for a new path. Nothing is deleted here; the
            // old content is replaced when a recording starts and its header is saved.
            FFileOwerWrite = true;
            return;
        }
    }
}

void TRecordingSettingsForm::AskDate(QSpinBox* const (&Fields)[5])
{
    // The calendar dialog must not change the fields of a running recording.
    if (FRecordingProgress)
        return;
    TDateSettingsForm* dialog = TSharedDeviceDialogs::DateSettingsForm();
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The picked day at the present hour and minute.
    recordingSetFields(Fields, DateOf(dialog->GetDate()) + TimeOf(Now()));
}

void TRecordingSettingsForm::showEvent(QShowEvent* event)
{
    // Each show offers the present time afresh, and dates entered earlier are lost. When the
    // dialog is shown again during a background recording, the fields are left alone.
    if (!FRecordingProgress) {
        recordingSetFields(FStartFields, Now());
        recordingSetFields(FEndFields, Now());
    }
    QDialog::showEvent(event);
}

void TRecordingSettingsForm::reject()
{
    if (!FRecordingProgress) {
        QDialog::reject();
        return;
    }
    // In normal mode the dialog cannot close without ending the recording, so any answer but yes
    // keeps both going.
    if (FRecordModeType == TRecordModeType::rMode_Normal) {
        if (UserDialogs().MessageDlg(tr("The recording is in progress! Really abort the process?"),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel })
            != TModalResult::mrYes)
            return;
        StopRecordingClick();
        QDialog::reject();
        return;
    }
    // In background mode there are three outcomes: yes stops the recording and closes, no closes
    // and lets it run, and cancel keeps the dialog open. The caller of exec can tell the first two
    // apart by the result, Accepted or mrNo.
    const TModalResult answer
        = UserDialogs().MessageDlg(tr("The recording is in progress!\r\nAbort the recording now?"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel });
    if (answer == TModalResult::mrYes) {
        StopRecordingClick();
        done(QDialog::Accepted);
    } else if (answer == TModalResult::mrNo) {
        done(static_cast<int>(TModalResult::mrNo));
    }
}

void TRecordingSettingsForm::closeEvent(QCloseEvent* event)
{
    // Closing in background mode lets the recording run; in normal mode it asks first.
    if (FRecordingProgress && FRecordModeType == TRecordModeType::rMode_Normal) {
        // The close is refused first, because reject asks the user and closes the dialog itself if
        // the answer is yes.
        event->ignore();
        reject();
        return;
    }
    // For a visible dialog QDialog passes the close on to reject, so in background mode the
    // question with three answers appears there.
    QDialog::closeEvent(event);
}

// Minimising the dialog takes the window of its parent along; without a parent just the dialog is
// minimised.
void TRecordingSettingsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized() && parentWidget())
        parentWidget()->window()->showMinimized();
    QDialog::changeEvent(event);
}
