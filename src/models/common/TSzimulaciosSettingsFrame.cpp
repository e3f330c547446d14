#include "models/common/TSzimulaciosSettingsFrame.h"

#include "controls/CaptionValueLines.h"
#include "ui_TSzimulaciosSettingsFrame.h"

#include <QSignalBlocker>

TSzimulaciosSettingsFrame::TSzimulaciosSettingsFrame(QWidget* Parent)
    : QWidget(Parent)
    , ui(std::make_unique<Ui::TSzimulaciosSettingsFrame>())
{
    ui->setupUi(this);
    ui->SimModeComboBox->SetCaptionValueMode(true);
    SetModeItems({ tr("Off=0"), tr("Triangle wave=1"), tr("Fix value (P86)=2") });
    connect(ui->SimModeComboBox, &QComboBox::currentIndexChanged, this, [this] { UpdateEditsEnabled(); });
    SetOverAllTimeEditVisible(false);
}

TSzimulaciosSettingsFrame::~TSzimulaciosSettingsFrame() = default;

void TSzimulaciosSettingsFrame::SetModeItems(const QStringList& Items)
{
    const int mode = GetSimMode();
    {
        const QSignalBlocker blocker(ui->SimModeComboBox);
        ui->SimModeComboBox->clear();
        ui->SimModeComboBox->addItems(Items);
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
        ui->SimModeComboBox->setCurrentIndex(index);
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
    ui->SimCycleTimeSpinEdit->setValue(Value);
}

void TSzimulaciosSettingsFrame::SetSimCycleTimeRange(int Min, int Max)
{
    ui->SimCycleTimeSpinEdit->setRange(Min, Max);
}

float TSzimulaciosSettingsFrame::GetSimLowerValue() const
{
    return static_cast<float>(ui->SimLowerValueSpinEdit->value());
}

void TSzimulaciosSettingsFrame::SetSimLowerValue(float Value)
{
    ui->SimLowerValueSpinEdit->setValue(Value);
}

float TSzimulaciosSettingsFrame::GetSimUpperValue() const
{
    return static_cast<float>(ui->SimUpperValueSpinEdit->value());
}

void TSzimulaciosSettingsFrame::SetSimUpperValue(float Value)
{
    ui->SimUpperValueSpinEdit->setValue(Value);
}

int TSzimulaciosSettingsFrame::GetSimOverAllTime() const
{
    return ui->SimOverAllTimeSpinEdit->value();
}

void TSzimulaciosSettingsFrame::SetSimOverAllTime(int Value)
{
    ui->SimOverAllTimeSpinEdit->setValue(Value);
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
    return !ui->SimOverAllTimeSpinEdit->isHidden();
}

void TSzimulaciosSettingsFrame::SetOverAllTimeEditVisible(bool Value)
{
    ui->SimOverAllTimeLabel->setVisible(Value);
    ui->SimOverAllTimeSpinEdit->setVisible(Value);
    ui->SimOverAllTimeUnitLabel->setVisible(Value);
}
