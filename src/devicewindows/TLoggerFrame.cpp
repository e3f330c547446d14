#include "devicewindows/TLoggerFrame.h"

#include "devicewindows/PageFrameTables.h"
#include "devicewindows/TDateSettingsForm.h"
#include "devicewindows/TSharedDeviceDialogs.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TLoggerFrame::TLoggerFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TLoggerFrame"));
    ModeGroupBox = NewGroup("LoggingModeGroupBox", tr("Logging mode - Operating mode:"), this);
    NaplozasMod_ComboBox = NewCombo("NaplozasMod_ComboBox",
        { tr("No logging"), tr("Linear logging"), tr("Event-controlled logging when the primary value changes"),
            tr("Event-controlled logging when primary value changes"),
            tr("Event-controlled logging when the primary value gets out of range") },
        ModeGroupBox);
    auto* parameters = NewGroup("LoggingParametersGroupBox", tr("Parameters"), ModeGroupBox);
    P35_SpinEdit = NewFloatEdit("P35_SpinEdit", 3, parameters);
    P36_SpinEdit = NewFloatEdit("P36_SpinEdit", 3, parameters);
    P35_Label = NewLabel("P35_Label", QString(), parameters);
    P36_Label = NewLabel("P36_Label", QString(), parameters);
    auto* parameterGrid = new QGridLayout(parameters);
    parameterGrid->addWidget(new QLabel(QStringLiteral("P35:"), parameters), 0, 0);
    parameterGrid->addWidget(P35_SpinEdit, 0, 1);
    parameterGrid->addWidget(P35_Label, 0, 2);
    parameterGrid->addWidget(new QLabel(QStringLiteral("P36:"), parameters), 1, 0);
    parameterGrid->addWidget(P36_SpinEdit, 1, 1);
    parameterGrid->addWidget(P36_Label, 1, 2);
    parameterGrid->setColumnStretch(3, 1);
    auto* modeLayout = new QVBoxLayout(ModeGroupBox);
    modeLayout->addWidget(NaplozasMod_ComboBox);
    modeLayout->addWidget(parameters);

    ErrorStatusGroupBox = NewGroup("ErrorStatusGroupBox", QString(), this);
    HibakNaplozasa_ComboBox = NewCombo("HibakNaplozasa_ComboBox",
        { tr("No logging"), tr("Logging of all errors and warnings"), tr("Logging of errors only"),
            tr("Logging of NoEcho only") },
        ErrorStatusGroupBox);
    StatuszNaplozasa_ComboBox = NewCombo(
        "StatuszNaplozasa_ComboBox", { tr("No logging"), tr("Logging of change in status") }, ErrorStatusGroupBox);
    auto* errorGrid = new QGridLayout(ErrorStatusGroupBox);
    errorGrid->addWidget(new QLabel(tr("Logging of errors and warnings"), ErrorStatusGroupBox), 0, 0);
    errorGrid->addWidget(HibakNaplozasa_ComboBox, 0, 1);
    errorGrid->addWidget(new QLabel(tr("Logging of changes in status"), ErrorStatusGroupBox), 1, 0);
    errorGrid->addWidget(StatuszNaplozasa_ComboBox, 1, 1);

    ClockGroupBox = NewGroup("ClockGroupBox", tr("Clock"), this);
    EvSzamSpinEdit = NewIntEdit("EvSzamSpinEdit", 1900, 2100, ClockGroupBox);
    HonapSpinEdit = NewIntEdit("HonapSpinEdit", 1, 12, ClockGroupBox);
    NapSpinEdit = NewIntEdit("NapSpinEdit", 1, 31, ClockGroupBox);
    OraSpinEdit = NewIntEdit("OraSpinEdit", 0, 23, ClockGroupBox);
    PercSpinEdit = NewIntEdit("PercSpinEdit", 0, 59, ClockGroupBox);
    auto* dateButton = new QPushButton(QStringLiteral("_"), ClockGroupBox);
    dateButton->setObjectName(QStringLiteral("DateGomb"));
    dateButton->setFixedWidth(28);
    auto* systemTime = new QPushButton(tr("System time"), ClockGroupBox);
    systemTime->setObjectName(QStringLiteral("SystemTimeGomb"));
    systemTime->setToolTip(tr("Set the current system time"));
    auto* clockGrid = new QGridLayout(ClockGroupBox);
    clockGrid->addWidget(new QLabel(tr("Year:"), ClockGroupBox), 0, 0);
    clockGrid->addWidget(EvSzamSpinEdit, 0, 1);
    clockGrid->addWidget(new QLabel(tr("Month:"), ClockGroupBox), 0, 2);
    clockGrid->addWidget(HonapSpinEdit, 0, 3);
    clockGrid->addWidget(new QLabel(tr("Day:"), ClockGroupBox), 0, 4);
    clockGrid->addWidget(NapSpinEdit, 0, 5);
    clockGrid->addWidget(dateButton, 0, 6);
    clockGrid->addWidget(new QLabel(tr("Clock:"), ClockGroupBox), 1, 0);
    clockGrid->addWidget(OraSpinEdit, 1, 1);
    clockGrid->addWidget(new QLabel(QStringLiteral(":"), ClockGroupBox), 1, 2, Qt::AlignCenter);
    clockGrid->addWidget(PercSpinEdit, 1, 3);
    clockGrid->addWidget(systemTime, 1, 4, 1, 3);
    clockGrid->setColumnStretch(7, 1);

    NotAvailableLabel
        = NewLabel("NotAvailableLabel", tr("This feature is not available for this type of device!"), this);
    NotAvailableLabel->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ModeGroupBox);
    layout->addWidget(ErrorStatusGroupBox);
    layout->addWidget(ClockGroupBox);
    layout->addWidget(NotAvailableLabel);
    layout->addStretch(1);
    WithEventsOff([&] { ApplyMode(0); });

    connect(NaplozasMod_ComboBox, &QComboBox::activated, this, [this](int Mode) {
        ApplyMode(Mode);
        DoChange(34, 1, Mode);
    });
    ReportComboAsDigit(HibakNaplozasa_ComboBox, 34, 2);
    ReportComboAsDigit(StatuszNaplozasa_ComboBox, 34, 3);
    ReportFloatEdit(P35_SpinEdit, 35);
    ReportFloatEdit(P36_SpinEdit, 36);
    connect(EvSzamSpinEdit, &QSpinBox::valueChanged, this,
        [this](int Value) { DateFieldChanged(&TRTC_Type::Year, Value, 37, 0); });
    connect(HonapSpinEdit, &QSpinBox::valueChanged, this,
        [this](int Value) { DateFieldChanged(&TRTC_Type::Mounth, Value, 38, 1100); });
    connect(NapSpinEdit, &QSpinBox::valueChanged, this,
        [this](int Value) { DateFieldChanged(&TRTC_Type::Day, Value, 38, 11); });
    connect(OraSpinEdit, &QSpinBox::valueChanged, this, [this](int Value) {
        if (GetEventChangeDisabled())
            return;
        FRTC_Value.Hour = static_cast<uint16_t>(Value);
        DoChange(39, 1100, Value);
    });
    connect(PercSpinEdit, &QSpinBox::valueChanged, this, [this](int Value) {
        if (GetEventChangeDisabled())
            return;
        FRTC_Value.Minute = static_cast<uint16_t>(Value);
        DoChange(39, 11, Value);
    });
    connect(systemTime, &QPushButton::clicked, this, [this] { TakeSystemTime(); });
    connect(dateButton, &QPushButton::clicked, this, [this] { AskDate(); });
}

void TLoggerFrame::ApplyMode(int Mode)
{
    const TLoggerModeState state = LoggerModeState(Mode);
    P35_SpinEdit->setValue(state.P35Value);
    P35_SpinEdit->setEnabled(state.P35Enabled);
    P35_Label->setText(state.P35Label);
    P36_SpinEdit->setValue(state.P36Value);
    P36_SpinEdit->setEnabled(state.P36Enabled);
    P36_Label->setText(state.P36Label);
    for (QComboBox* combo : { HibakNaplozasa_ComboBox, StatuszNaplozasa_ComboBox }) {
        combo->setCurrentIndex(state.CombosEnabled ? 0 : -1);
        combo->setEnabled(state.CombosEnabled);
    }
}

void TLoggerFrame::UpdateDayMaximum()
{
    NapSpinEdit->setMaximum(DaysInMonth(FRTC_Value.Year, FRTC_Value.Mounth));
}

void TLoggerFrame::DateFieldChanged(uint16_t TRTC_Type::*Field, int Value, int P, int Digit)
{
    if (GetEventChangeDisabled())
        return;
    FRTC_Value.*Field = static_cast<uint16_t>(Value);
    // A shorter month lowers the day, which reports itself.
    UpdateDayMaximum();
    DoChange(P, Digit, Value);
}

void TLoggerFrame::TakeSystemTime()
{
    uint16_t hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(Now(), hour, minute, second, msec);
    FRTC_Value.Hour = hour;
    FRTC_Value.Minute = minute;
    FRTC_Value.Sec = second;
    FRTC_Value.MSec = msec;
    OraSpinEdit->setValue(hour);
    PercSpinEdit->setValue(minute);
}

void TLoggerFrame::AskDate()
{
    TDateSettingsForm* dialog = TSharedDeviceDialogs::DateSettingsForm();
    if (dialog->exec() != QDialog::Accepted)
        return;
    uint16_t year = 0, month = 0, day = 0;
    DecodeDate(dialog->GetDate(), year, month, day);
    FRTC_Value.Year = year;
    FRTC_Value.Mounth = month;
    FRTC_Value.Day = day;
    EvSzamSpinEdit->setValue(year);
    HonapSpinEdit->setValue(month);
    UpdateDayMaximum();
    NapSpinEdit->setValue(day);
}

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
        UpdateDayMaximum();
        NapSpinEdit->setValue(Value.Day);
        OraSpinEdit->setValue(Value.Hour);
        PercSpinEdit->setValue(Value.Minute);
    });
}

bool TLoggerFrame::GetLoggerBoxVisible() const
{
    return NotAvailableLabel->isHidden();
}

void TLoggerFrame::SetLoggerBoxVisible(bool Value)
{
    ModeGroupBox->setVisible(Value);
    ErrorStatusGroupBox->setVisible(Value);
    ClockGroupBox->setVisible(Value);
    NotAvailableLabel->setVisible(!Value);
}
