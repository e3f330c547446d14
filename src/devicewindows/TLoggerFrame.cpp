/*
 * Runs the page where the user sets the logging mode, its two parameters and the device's clock.
 * User edits of the mode and the clock pass through the handlers connected in the constructor,
 * which update the controls or FRTC_Value and then call ReportBound. Mode and clock values set by
 * FillBound or the setters go in with events off, so they are not reported as edits. ApplyMode
 * overwrites the other logging controls, so a mode has to be set before the values that go with
 * it.
 */
#include "devicewindows/TLoggerFrame.h"
#include "ui_TLoggerFrame.h"

#include "devicewindows/NoValueControls.h"
#include "devicewindows/PageFrameTables.h"
#include "devicewindows/TDateSettingsForm.h"
#include "devicewindows/TSharedDeviceDialogs.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <utility>

namespace {

// The third column picks digits of the parameter: a single digit by its number, a pair by a mask,
// and 0 where the control has the parameter to itself. In P38 a value of 1231 gives month 12
// through 1100 and day 31 through 11.
constexpr TFrameBinding LoggerBindings[] = {
    { "NaplozasMod_ComboBox", 34, 1, TBindingKind::Choice },
    { "HibakNaplozasa_ComboBox", 34, 2, TBindingKind::Choice },
    { "StatuszNaplozasa_ComboBox", 34, 3, TBindingKind::Choice },
    { "P35_SpinEdit", 35, 0, TBindingKind::Number },
    { "P36_SpinEdit", 36, 0, TBindingKind::Number },
    { "EvSzamSpinEdit", 37, 0, TBindingKind::Whole },
    { "HonapSpinEdit", 38, 1100, TBindingKind::Whole },
    { "NapSpinEdit", 38, 11, TBindingKind::Whole },
    { "OraSpinEdit", 39, 1100, TBindingKind::Whole },
    { "PercSpinEdit", 39, 11, TBindingKind::Whole },
};

} // namespace

TLoggerFrame::TLoggerFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TLoggerFrame"));
    // The local ui holds only pointers: setupUi places the widgets under this frame, which owns
    // them, so the members copied below stay valid after ui is gone.
    Ui::TLoggerFrame ui;
    ui.setupUi(this);
    ModeGroupBox = ui.LoggingModeGroupBox;
    ErrorStatusGroupBox = ui.ErrorStatusGroupBox;
    ClockGroupBox = ui.ClockGroupBox;
    NotAvailableLabel = ui.NotAvailableLabel;
    NaplozasMod_ComboBox = ui.NaplozasMod_ComboBox;
    HibakNaplozasa_ComboBox = ui.HibakNaplozasa_ComboBox;
    StatuszNaplozasa_ComboBox = ui.StatuszNaplozasa_ComboBox;
    P35_SpinEdit = ui.P35_SpinEdit;
    P36_SpinEdit = ui.P36_SpinEdit;
    P35_Label = ui.P35_Label;
    P36_Label = ui.P36_Label;
    EvSzamSpinEdit = ui.EvSzamSpinEdit;
    HonapSpinEdit = ui.HonapSpinEdit;
    NapSpinEdit = ui.NapSpinEdit;
    OraSpinEdit = ui.OraSpinEdit;
    PercSpinEdit = ui.PercSpinEdit;
    for (QComboBox* combo : { NaplozasMod_ComboBox, HibakNaplozasa_ComboBox, StatuszNaplozasa_ComboBox })
        combo->setCurrentIndex(-1);
    for (QDoubleSpinBox* edit : { P35_SpinEdit, P36_SpinEdit })
        UnboundFloatEdit(edit);
    QPushButton* dateButton = ui.DateGomb;
    QPushButton* systemTime = ui.SystemTimeGomb;
    // The captions, values and enabled states start as those of mode 0, while the mode combo
    // itself still shows no choice.
    WithEventsOff([&] { ApplyMode(0); });

    // The activated signal comes from a user's choice and not from setCurrentIndex, so
    // SetNaplozasMod_ItemIndex has to call ApplyMode itself. Here ApplyMode runs ahead of the
    // reports because they read the indexes it has just set.
    connect(NaplozasMod_ComboBox, &QComboBox::activated, this, [this](int Mode) {
        ApplyMode(Mode);
        // A mode that logs chooses the logging of errors and of status changes: what the page shows of them is
        // what the parameter takes. One that logs nothing asks for neither.
        if (LoggerModeState(Mode).CombosEnabled)
            for (const QComboBox* combo : { HibakNaplozasa_ComboBox, StatuszNaplozasa_ComboBox })
                ReportBound(combo, combo->currentIndex());
        ReportBound(NaplozasMod_ComboBox, Mode);
    });
    // Unlike activated, valueChanged also fires when code calls setValue, which is why the clock's
    // handlers test GetEventChangeDisabled first.
    connect(EvSzamSpinEdit, &QSpinBox::valueChanged, this,
        [this](int Value) { DateFieldChanged(EvSzamSpinEdit, &TRTC_Type::Year, Value); });
    connect(HonapSpinEdit, &QSpinBox::valueChanged, this,
        [this](int Value) { DateFieldChanged(HonapSpinEdit, &TRTC_Type::Mounth, Value); });
    connect(NapSpinEdit, &QSpinBox::valueChanged, this,
        [this](int Value) { DateFieldChanged(NapSpinEdit, &TRTC_Type::Day, Value); });
    connect(OraSpinEdit, &QSpinBox::valueChanged, this, [this](int Value) {
        if (GetEventChangeDisabled())
            return;
        FRTC_Value.Hour = static_cast<uint16_t>(Value);
        ReportBound(OraSpinEdit, Value);
    });
    connect(PercSpinEdit, &QSpinBox::valueChanged, this, [this](int Value) {
        if (GetEventChangeDisabled())
            return;
        FRTC_Value.Minute = static_cast<uint16_t>(Value);
        ReportBound(PercSpinEdit, Value);
    });
    for (const QObject* control : { static_cast<QObject*>(NaplozasMod_ComboBox), static_cast<QObject*>(EvSzamSpinEdit),
             static_cast<QObject*>(HonapSpinEdit), static_cast<QObject*>(NapSpinEdit),
             static_cast<QObject*>(OraSpinEdit), static_cast<QObject*>(PercSpinEdit) })
        ReportsItself(control);
    SetBindings(LoggerBindings);
    connect(systemTime, &QPushButton::clicked, this, [this] { TakeSystemTime(); });
    connect(dateButton, &QPushButton::clicked, this, [this] { AskDate(); });
}

void TLoggerFrame::ApplyMode(int Mode)
{
    const TLoggerModeState state = LoggerModeState(Mode);
    // The mode's own numbers replace what was entered, so an edit of P35 or P36 does not survive a
    // choice of mode, even of the same mode again.
    P35_SpinEdit->setValue(state.P35Value);
    P35_SpinEdit->setEnabled(state.P35Enabled);
    P35_Label->setText(state.P35Label);
    P36_SpinEdit->setValue(state.P36Value);
    P36_SpinEdit->setEnabled(state.P36Enabled);
    P36_Label->setText(state.P36Label);
    for (QComboBox* combo : { HibakNaplozasa_ComboBox, StatuszNaplozasa_ComboBox }) {
        // A mode that logs chooses the first line of each, also of a setting the device gave no value for; one
        // that logs nothing chooses none (a setting the device gave no value for keeps saying so).
        if (state.CombosEnabled) {
            EndNoValue(combo);
            combo->setCurrentIndex(0);
        } else if (!ShowsNoValue(combo)) {
            combo->setCurrentIndex(-1);
        }
        combo->setEnabled(state.CombosEnabled);
    }
}

void TLoggerFrame::UpdateDayMaximum()
{
    // A day the device gave no value for stays to be given: the shorter month cuts no number behind its empty
    // text into a day to report.
    if (ShowsNoValue(NapSpinEdit)) {
        WithEventsOff([&] { NapSpinEdit->setMaximum(DaysInMonth(FRTC_Value.Year, FRTC_Value.Mounth)); });
        KeepNoValueShown(NapSpinEdit);
        return;
    }
    // Going from 31 January to February 2023 lowers the maximum to 28. The spin box cuts its value
    // to 28 and emits valueChanged, and with events on DateFieldChanged stores and reports that
    // day; its nested call back here finds the maximum already set.
    NapSpinEdit->setMaximum(DaysInMonth(FRTC_Value.Year, FRTC_Value.Mounth));
}

void TLoggerFrame::FillBound(const TFrameBinding& Row, double Value)
{
    // The mode goes through its setter because selecting the combo line alone would leave P35, P36
    // and their captions at the previous mode.
    if (IsRowOf(Row, NaplozasMod_ComboBox)) {
        SetNaplozasMod_ItemIndex(static_cast<int>(Value));
        return;
    }
    // The clock's fields go into the record too, so that the day's maximum follows the device's month.
    const std::pair<QSpinBox*, uint16_t TRTC_Type::*> clock[] = { { EvSzamSpinEdit, &TRTC_Type::Year },
        { HonapSpinEdit, &TRTC_Type::Mounth }, { NapSpinEdit, &TRTC_Type::Day }, { OraSpinEdit, &TRTC_Type::Hour },
        { PercSpinEdit, &TRTC_Type::Minute } };
    // Each row fills its own field only: a field whose row the device did not give stays empty.
    for (const auto& [edit, field] : clock)
        if (IsRowOf(Row, edit)) {
            // The value is limited before it is narrowed, since a bare cast to 16 bits would wrap:
            // -1 is stored as 0 and not 65535, and 70000 as 65535 and not 4464.
            FRTC_Value.*field = static_cast<uint16_t>(std::clamp(static_cast<int>(Value), 0, 0xFFFF));
            WithEventsOff([&] {
                UpdateDayMaximum();
                edit->setValue(FRTC_Value.*field);
            });
            return;
        }
    TPageFrameBase::FillBound(Row, Value);
}

void TLoggerFrame::MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason)
{
    TPageFrameBase::MarkBoundNotRead(Row, Reason);
    // An empty Reason leaves the captions alone; ApplyMode writes them again when a mode is next
    // set.
    if (!Reason.isEmpty() && IsRowOf(Row, NaplozasMod_ComboBox))
        for (QLabel* label : { P35_Label, P36_Label })
            label->clear();
}

void TLoggerFrame::DateFieldChanged(QSpinBox* Edit, uint16_t TRTC_Type::*Field, int Value)
{
    if (GetEventChangeDisabled())
        return;
    // The field is stored first because UpdateDayMaximum reads the record and not the spin boxes.
    // A day cut by a shorter month is reported ahead of the month, as the nested change finishes
    // before the ReportBound below.
    FRTC_Value.*Field = static_cast<uint16_t>(Value);
    // A shorter month lowers the day, which reports itself.
    UpdateDayMaximum();
    ReportBound(Edit, Value);
}

void TLoggerFrame::TakeSystemTime()
{
    uint16_t hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(Now(), hour, minute, second, msec);
    FRTC_Value.Hour = hour;
    FRTC_Value.Minute = minute;
    // Seconds and milliseconds have no control on this page; they are kept in the record and
    // handed out by GetRTC_Value.
    FRTC_Value.Sec = second;
    FRTC_Value.MSec = msec;
    // The reports come from the valueChanged handlers, which run when the number shown changes.
    OraSpinEdit->setValue(hour);
    PercSpinEdit->setValue(minute);
}

void TLoggerFrame::AskDate()
{
    // The dialog is a shared one and is not deleted here. Closing it with anything but Accepted
    // leaves the clock as it was.
    TDateSettingsForm* dialog = TSharedDeviceDialogs::DateSettingsForm();
    if (dialog->exec() != QDialog::Accepted)
        return;
    uint16_t year = 0, month = 0, day = 0;
    DecodeDate(dialog->GetDate(), year, month, day);
    // All three fields are stored before any spin box changes, so each day limit is computed from
    // the new date. With the year alone stored, going from 29 February 2024 to 31 March 2023 would
    // pass through February 2023 and report a day 28 that belongs to neither date.
    FRTC_Value.Year = year;
    FRTC_Value.Mounth = month;
    FRTC_Value.Day = day;
    EvSzamSpinEdit->setValue(year);
    HonapSpinEdit->setValue(month);
    UpdateDayMaximum();
    NapSpinEdit->setValue(day);
}

// Gives -1 while no mode is chosen.
int TLoggerFrame::GetNaplozasMod_ItemIndex() const
{
    return NaplozasMod_ComboBox->currentIndex();
}

void TLoggerFrame::SetNaplozasMod_ItemIndex(int Value)
{
    WithEventsOff([&] {
        NaplozasMod_ComboBox->setCurrentIndex(Value);
        ApplyMode(Value);
    });
}

int TLoggerFrame::GetHibakNaplozasa_ItemIndex() const
{
    return HibakNaplozasa_ComboBox->currentIndex();
}

void TLoggerFrame::SetHibakNaplozasa_ItemIndex(int Value)
{
    SetSilently(HibakNaplozasa_ComboBox, Value);
}

int TLoggerFrame::GetStatuszNaplozasa_ItemIndex() const
{
    return StatuszNaplozasa_ComboBox->currentIndex();
}

void TLoggerFrame::SetStatuszNaplozasa_ItemIndex(int Value)
{
    SetSilently(StatuszNaplozasa_ComboBox, Value);
}

float TLoggerFrame::GetP35_Value() const
{
    return static_cast<float>(P35_SpinEdit->value());
}

void TLoggerFrame::SetP35_Value(float Value)
{
    SetSilently(P35_SpinEdit, Value);
}

float TLoggerFrame::GetP36_Value() const
{
    return static_cast<float>(P36_SpinEdit->value());
}

void TLoggerFrame::SetP36_Value(float Value)
{
    SetSilently(P36_SpinEdit, Value);
}

void TLoggerFrame::SetRTC_Value(const TRTC_Type& Value)
{
    WithEventsOff([&] {
        FRTC_Value = Value;
        EvSzamSpinEdit->setValue(Value.Year);
        HonapSpinEdit->setValue(Value.Mounth);
        // With events off the month's handler does not move the limit, so it is set here before
        // the day: coming from February 2023, a limit still at 28 would cut 31 March to 28.
        UpdateDayMaximum();
        NapSpinEdit->setValue(Value.Day);
        OraSpinEdit->setValue(Value.Hour);
        PercSpinEdit->setValue(Value.Minute);
    });
}

bool TLoggerFrame::GetLoggerBoxVisible() const
{
    // isHidden reads the label's own flag, so the answer does not depend on whether the page
    // itself is on screen.
    return NotAvailableLabel->isHidden();
}

void TLoggerFrame::SetLoggerBoxVisible(bool Value)
{
    // The getter looks at the label alone, so the three groups and the label have to be switched
    // together.
    ModeGroupBox->setVisible(Value);
    ErrorStatusGroupBox->setVisible(Value);
    ClockGroupBox->setVisible(Value);
    NotAvailableLabel->setVisible(!Value);
}
