/*
 * Keeps five simulation fields in step with two sources, the user's edits and the device's values,
 * and decides when the start button may be used. An edit passes through one handler that marks the
 * value as known and typed, refreshes the button and emits ValueEdited. A device value comes in
 * through ShowDeviceValue, which leaves a typed field alone. The setters raise FSetting while they
 * write, which is how the handler tells the program's changes from the user's.
 */
#include "models/common/TSzimulaciosSettingsFrame.h"

#include "controls/CaptionValueLines.h"
#include "devicewindows/RunWithFlag.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "models/common/rules/ModelWindowRules.h"
#include "platform/UserDialogs.h"
#include "ui_TSzimulaciosSettingsFrame.h"

#include <QSignalBlocker>

TSzimulaciosSettingsFrame::TSzimulaciosSettingsFrame(QWidget* Parent)
    : QWidget(Parent)
    , ui(std::make_unique<Ui::TSzimulaciosSettingsFrame>())
{
    ui->setupUi(this);
    ui->SimModeComboBox->SetCaptionValueMode(true);
    // Runs before the signals are connected, so filling the list for the first time cannot count
    // as an edit.
    SetModeItems({ tr("Off=0"), tr("Triangle wave=1"), tr("Fix value (P86)=2") });
    // Builds one handler per value. The value is recorded before ValueEdited goes out, so a slot
    // that asks IsTyped or ValuesKnown already gets the new answer.
    auto reportEdit = [this](int Value) {
        return [this, Value] {
            if (FSetting)
                return;
            FKnown.SetTyped(Value);
            FTyped.insert(Value);
            UpdateStartButton();
            emit ValueEdited(Value);
        };
    };
    // Has no FSetting test, unlike the handlers below, because the edits must follow a mode set by
    // the program too. Connected first, it also runs before ValueEdited is emitted.
    connect(ui->SimModeComboBox, &QComboBox::currentIndexChanged, this, [this] { UpdateEditsEnabled(); });
    connect(ui->SimModeComboBox, &QComboBox::currentIndexChanged, this, reportEdit(SimModeValue));
    connect(ui->SimCycleTimeSpinEdit, &QSpinBox::valueChanged, this, reportEdit(SimCycleTimeValue));
    connect(ui->SimLowerValueSpinEdit, &QDoubleSpinBox::valueChanged, this, reportEdit(SimLowerValue));
    connect(ui->SimUpperValueSpinEdit, &QDoubleSpinBox::valueChanged, this, reportEdit(SimUpperValue));
    connect(ui->SimOverAllTimeSpinEdit, &QSpinBox::valueChanged, this, reportEdit(SimOverAllTimeValue));
    SetOverAllTimeEditVisible(false);
}

template <class F> void TSzimulaciosSettingsFrame::Setting(F Write)
{
    // Works because the controls emit their change signals during the write itself, while the flag
    // is still up.
    RunWithFlag(FSetting, Write);
}

// Defined here, where the generated Ui class is complete, as unique_ptr needs that to delete it.
TSzimulaciosSettingsFrame::~TSzimulaciosSettingsFrame() = default;

void TSzimulaciosSettingsFrame::SetModeItems(const QStringList& Items)
{
    // Read before clear(), which loses the selection.
    const int mode = GetSimMode();
    {
        const QSignalBlocker blocker(ui->SimModeComboBox);
        ui->SimModeComboBox->clear();
        ui->SimModeComboBox->addItems(Items);
        // Qt selects the first item when items are added to an empty combo box. Going back to -1
        // lets SetSimMode choose the old mode with signals on again, and leaves nothing chosen if
        // the new list lacks that mode.
        ui->SimModeComboBox->setCurrentIndex(-1);
    }
    SetSimMode(mode);
}

int TSzimulaciosSettingsFrame::GetSimMode() const
{
    return ui->SimModeComboBox->GetCaptionValueInInteger();
}

bool TSzimulaciosSettingsFrame::IsSimModeOn() const
{
    const int mode = GetSimMode();
    return mode != -1 && mode != 0;
}

void TSzimulaciosSettingsFrame::SetSimMode(int Value)
{
    TMyBaseComboBox* combo = ui->SimModeComboBox;
    const int index = CaptionValueFindByValue(combo->GetItems(), QString::number(Value),
        combo->GetCaptionValueSeparator(), combo->GetCaptionValueMultiValueSeparator());
    if (index != ui->SimModeComboBox->currentIndex())
        Setting([&] { ui->SimModeComboBox->setCurrentIndex(index); });
    // Called directly because an unchanged index emits no signal, for example when SetModeItems
    // has dropped the selection with signals blocked.
    UpdateEditsEnabled();
}

void TSzimulaciosSettingsFrame::UpdateEditsEnabled()
{
    const bool on = IsSimModeOn();
    ui->SimCycleTimeSpinEdit->setEnabled(on);
    ui->SimLowerValueSpinEdit->setEnabled(on);
    ui->SimUpperValueSpinEdit->setEnabled(on);
    ui->SimOverAllTimeSpinEdit->setEnabled(on);
}

int TSzimulaciosSettingsFrame::GetSimCycleTime() const
{
    return ui->SimCycleTimeSpinEdit->value();
}

void TSzimulaciosSettingsFrame::SetSimCycleTime(int Value)
{
    Setting([&] { ui->SimCycleTimeSpinEdit->setValue(Value); });
}

void TSzimulaciosSettingsFrame::SetSimCycleTimeRange(int Min, int Max)
{
    // A narrower range can change the value: 500 becomes 100 under a maximum of 100. The flag
    // keeps that from counting as typed.
    Setting([&] { ui->SimCycleTimeSpinEdit->setRange(Min, Max); });
}

float TSzimulaciosSettingsFrame::GetSimLowerValue() const
{
    return static_cast<float>(ui->SimLowerValueSpinEdit->value());
}

void TSzimulaciosSettingsFrame::SetSimLowerValue(float Value)
{
    Setting([&] { ui->SimLowerValueSpinEdit->setValue(Value); });
}

float TSzimulaciosSettingsFrame::GetSimUpperValue() const
{
    return static_cast<float>(ui->SimUpperValueSpinEdit->value());
}

void TSzimulaciosSettingsFrame::SetSimUpperValue(float Value)
{
    Setting([&] { ui->SimUpperValueSpinEdit->setValue(Value); });
}

int TSzimulaciosSettingsFrame::GetSimOverAllTime() const
{
    return ui->SimOverAllTimeSpinEdit->value();
}

void TSzimulaciosSettingsFrame::SetSimOverAllTime(int Value)
{
    Setting([&] { ui->SimOverAllTimeSpinEdit->setValue(Value); });
}

QString TSzimulaciosSettingsFrame::GetSimParamsUnitsStr() const
{
    return ui->SimLowerValueUnitLabel->text();
}

void TSzimulaciosSettingsFrame::SetSimParamsUnitsStr(const QString& Value)
{
    ui->SimLowerValueUnitLabel->setText(Value);
    ui->SimUpperValueUnitLabel->setText(Value);
}

bool TSzimulaciosSettingsFrame::GetOverAllTimeEditVisible() const
{
    // isHidden() reflects only the edit's own setting; isVisible() would also be false while the
    // window around it is not shown yet.
    return !ui->SimOverAllTimeSpinEdit->isHidden();
}

void TSzimulaciosSettingsFrame::SetValueFromDevice(int Value, bool FromDevice)
{
    FKnown.SetReadAt(Value, FromDevice);
    UpdateStartButton();
}

void TSzimulaciosSettingsFrame::ShowDeviceValue(int Value, double DeviceValue, bool FromDevice)
{
    // Returns before the known state is touched as well, so a typed value goes on counting for the
    // start even if the device did not give this one.
    if (IsTyped(Value))
        return;
    switch (Value) {
    case SimModeValue:
        SetSimMode(SimulationWholeValue(DeviceValue));
        break;
    case SimCycleTimeValue:
        SetSimCycleTime(SimulationWholeValue(DeviceValue));
        break;
    case SimLowerValue:
        SetSimLowerValue(static_cast<float>(DeviceValue));
        break;
    case SimUpperValue:
        SetSimUpperValue(static_cast<float>(DeviceValue));
        break;
    case SimOverAllTimeValue:
        SetSimOverAllTime(SimulationWholeValue(DeviceValue));
        break;
    // An unknown number must not reach FKnown, which holds just the five values.
    default:
        return;
    }
    SetValueFromDevice(Value, FromDevice);
}

void TSzimulaciosSettingsFrame::AskBeforeDeviceRead()
{
    // The dialog opens only if the rule asks for it with this count; any answer but Yes keeps the
    // edits. Clearing FTyped leaves FKnown as it is, so the start button does not change here.
    const int typed = static_cast<int>(FTyped.size());
    const bool discard = UserReadAsksFirst(typed)
        && UserDialogs().MessageDlg(
               DiscardChangesQuestion(), TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
            == TModalResult::mrYes;
    if (UserReadPlan(typed, discard).DiscardEdits)
        FTyped.clear();
}

void TSzimulaciosSettingsFrame::SetStartButton(QPushButton* Button)
{
    // The frame does not own the button; the QPointer turns null when the button is destroyed, and
    // UpdateStartButton then does nothing.
    FStartButton = Button;
    UpdateStartButton();
}

void TSzimulaciosSettingsFrame::UpdateStartButton()
{
    if (FStartButton)
        FStartButton->setEnabled(ValuesKnown());
}

bool TSzimulaciosSettingsFrame::ValuesKnown() const
{
    // A copy, so that marking the hidden overall time as typed does not stay in FKnown. If the
    // model shows that field later, it must again be read or typed.
    TWriteGroup sent = FKnown;
    // A model without the overall time does not send it.
    if (!GetOverAllTimeEditVisible())
        sent.SetTyped(SimOverAllTimeValue);
    return sent.CanWrite();
}

void TSzimulaciosSettingsFrame::SetOverAllTimeEditVisible(bool Value)
{
    ui->SimOverAllTimeLabel->setVisible(Value);
    ui->SimOverAllTimeSpinEdit->setVisible(Value);
    ui->SimOverAllTimeUnitLabel->setVisible(Value);
    // Showing or hiding the overall time changes what ValuesKnown requires.
    UpdateStartButton();
}
