#include "devicewindows/TOutputsFrame_Dx600.h"

#include "devicewindows/PageFrameTables.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TOutputsFrame_Dx600::TOutputsFrame_Dx600(QWidget* Parent)
    : TOutputsFrame(Parent)
{
    setObjectName(QStringLiteral("TOutputsFrame_Dx600"));
    auto* current = NewGroup("CurrentOutputGroupBox", tr("Current output"), this);
    OutputValueFor4mA_SpinEdit = NewFloatEdit("OutputValueFor4mA_SpinEdit", 3, current);
    OutputValueFor20mA_SpinEdit = NewFloatEdit("OutputValueFor20mA_SpinEdit", 3, current);
    Unit4mALabel = NewLabel("Unit4mALabel", FMertekegysegStr, current);
    Unit20mALabel = NewLabel("Unit20mALabel", FMertekegysegStr, current);
    ErrorIndication_Combobox = NewCombo("ErrorIndication_Combobox",
        { tr("Hold-last value"), QStringLiteral("3.6mA"), QStringLiteral("22mA") }, current);
    auto* currentGrid = new QGridLayout(current);
    currentGrid->addWidget(new QLabel(tr("Assignment of 4 mA:"), current), 0, 0);
    currentGrid->addWidget(OutputValueFor4mA_SpinEdit, 0, 1);
    currentGrid->addWidget(Unit4mALabel, 0, 2);
    currentGrid->addWidget(new QLabel(tr("Assignment of 20 mA:"), current), 1, 0);
    currentGrid->addWidget(OutputValueFor20mA_SpinEdit, 1, 1);
    currentGrid->addWidget(Unit20mALabel, 1, 2);
    currentGrid->addWidget(new QLabel(tr("Error indication by the current output:"), current), 2, 0);
    currentGrid->addWidget(ErrorIndication_Combobox, 2, 1, 1, 2);
    currentGrid->setColumnStretch(3, 1);

    RelayGroupBox = NewGroup("RelayGroupBox", tr("Relay"), this);
    RelayFunction_Combobox = NewCombo("RelayFunction_Combobox",
        { tr("Differential Level Control"), tr("Relay is energised in case of Echo Loss"),
            tr("Relay is de-energised in case of Echo Loss"), tr("Counter") },
        RelayGroupBox);
    ReleParameter_MeghuzasiErtek_SpinEdit = NewFloatEdit("ReleParameter_MeghuzasiErtek_SpinEdit", 3, RelayGroupBox);
    ReleParameter_MeghuzasiErtek_SpinEdit->setToolTip(QStringLiteral("P14"));
    ReleParameter_ElengedesiErtek_SpinEdit = NewFloatEdit("ReleParameter_ElengedesiErtek_SpinEdit", 3, RelayGroupBox);
    ReleParameter_ElengedesiErtek_SpinEdit->setToolTip(QStringLiteral("P15"));
    ReleImpulzusArany_Combobox = NewCombo("ReleImpulzusArany_Combobox",
        { QStringLiteral("1:1"), QStringLiteral("1:10"), QStringLiteral("1:100"), QStringLiteral("1:1000"),
            QStringLiteral("1:10000") },
        RelayGroupBox);
    RelayFunctionImage = NewLabel("RelayFunctionImage", QString(), RelayGroupBox);
    RelayFunctionImage->setMinimumSize(96, 64);
    auto* relayGrid = new QGridLayout(RelayGroupBox);
    relayGrid->addWidget(new QLabel(tr("Relay function:"), RelayGroupBox), 0, 0);
    relayGrid->addWidget(RelayFunction_Combobox, 0, 1, 1, 2);
    relayGrid->addWidget(new QLabel(tr("Energised value (EN):"), RelayGroupBox), 1, 0);
    relayGrid->addWidget(ReleParameter_MeghuzasiErtek_SpinEdit, 1, 1);
    relayGrid->addWidget(new QLabel(tr("De-Energised value (DEN):"), RelayGroupBox), 2, 0);
    relayGrid->addWidget(ReleParameter_ElengedesiErtek_SpinEdit, 2, 1);
    relayGrid->addWidget(new QLabel(tr("Pulse rate:"), RelayGroupBox), 3, 0);
    relayGrid->addWidget(ReleImpulzusArany_Combobox, 3, 1);
    relayGrid->addWidget(RelayFunctionImage, 1, 2, 3, 1);
    relayGrid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addWidget(RelayGroupBox);
    layout->addStretch(1);

    connect(ErrorIndication_Combobox, &QComboBox::activated, this, [this](int Index) {
        FErrorIndicationMod = Index;
        DoChange(12, 1, Index);
    });
    connect(OutputValueFor4mA_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FOutputValue4mA = static_cast<float>(Value);
        DoChange(10, 0, Value);
    });
    connect(OutputValueFor20mA_SpinEdit, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (GetEventChangeDisabled())
            return;
        FOutputValue20mA = static_cast<float>(Value);
        DoChange(11, 0, Value);
    });
    connect(RelayFunction_Combobox, &QComboBox::activated, this, [this] { RelayFunctionSelected(); });
    ReportFloatEdit(ReleParameter_MeghuzasiErtek_SpinEdit, 14);
    ReportFloatEdit(ReleParameter_ElengedesiErtek_SpinEdit, 15);
    ReportComboAsDigit(ReleImpulzusArany_Combobox, 16, 1);
}

void TOutputsFrame_Dx600::ShowMertekegyseg(const QString& Text)
{
    Unit4mALabel->setText(Text);
    Unit20mALabel->setText(Text);
}

void TOutputsFrame_Dx600::ShowOutputValueFor4mA(float Value)
{
    OutputValueFor4mA_SpinEdit->setValue(Value);
}

void TOutputsFrame_Dx600::ShowOutputValueFor20mA(float Value)
{
    OutputValueFor20mA_SpinEdit->setValue(Value);
}

void TOutputsFrame_Dx600::ShowErrorIndication(int Index)
{
    ErrorIndication_Combobox->setCurrentIndex(Index);
}

void TOutputsFrame_Dx600::ApplyRelayFunction(int Index)
{
    const TRelayFunctionState state = RelayFunctionState(Index);
    if (state.RelayValuesEnabled) {
        ReleParameter_MeghuzasiErtek_SpinEdit->setEnabled(*state.RelayValuesEnabled);
        ReleParameter_ElengedesiErtek_SpinEdit->setEnabled(*state.RelayValuesEnabled);
    }
    if (state.PulseRateEnabled)
        ReleImpulzusArany_Combobox->setEnabled(*state.PulseRateEnabled);
    if (state.ClearPulseRate)
        ReleImpulzusArany_Combobox->setCurrentIndex(-1);
    if (Index >= 0 && Index <= 3)
        ShowPicture(RelayFunctionImage, state.Picture);
}

void TOutputsFrame_Dx600::RelayFunctionSelected()
{
    const int index = RelayFunction_Combobox->currentIndex();
    if (index < 0)
        return;
    ApplyRelayFunction(index);
    WithEventsForcedOn([&] {
        if (ReleImpulzusArany_Combobox->currentIndex() >= 0)
            DoChange(16, 1, ReleImpulzusArany_Combobox->currentIndex());
        DoChange(15, 0, ReleParameter_ElengedesiErtek_SpinEdit->value());
        DoChange(14, 0, ReleParameter_MeghuzasiErtek_SpinEdit->value());
    });
    DoChange(13, 1, index);
}

int TOutputsFrame_Dx600::GetRelayFunction_ItemIndex() const
{
    return RelayFunction_Combobox->currentIndex();
}

void TOutputsFrame_Dx600::SetRelayFunction_ItemIndex(int Value)
{
    WithEventsOff([&] {
        RelayFunction_Combobox->setCurrentIndex(Value);
        ApplyRelayFunction(Value);
    });
}

float TOutputsFrame_Dx600::GetRelayMeghuzasiErtek() const
{
    return static_cast<float>(ReleParameter_MeghuzasiErtek_SpinEdit->value());
}

void TOutputsFrame_Dx600::SetRelayMeghuzasiErtek(float Value)
{
    SetSilently(ReleParameter_MeghuzasiErtek_SpinEdit, Value);
}

float TOutputsFrame_Dx600::GetRelayElengedesiErtek() const
{
    return static_cast<float>(ReleParameter_ElengedesiErtek_SpinEdit->value());
}

void TOutputsFrame_Dx600::SetRelayElengedesiErtek(float Value)
{
    SetSilently(ReleParameter_ElengedesiErtek_SpinEdit, Value);
}

int TOutputsFrame_Dx600::GetRelayImpulzusArany() const
{
    return ReleImpulzusArany_Combobox->currentIndex();
}

void TOutputsFrame_Dx600::SetRelayImpulzusArany(int Value)
{
    SetSilently(ReleImpulzusArany_Combobox, Value);
}

bool TOutputsFrame_Dx600::GetRelayBoxVisible() const
{
    return !RelayGroupBox->isHidden();
}

void TOutputsFrame_Dx600::SetRelayBoxVisible(bool Value)
{
    RelayGroupBox->setVisible(Value);
}
