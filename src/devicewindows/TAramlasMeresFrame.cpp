#include "devicewindows/TAramlasMeresFrame.h"

#include "devicewindows/PageFrameTables.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TAramlasMeresFrame::TAramlasMeresFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TAramlasMeresFrame"));
    QStringList methods;
    for (int i = 1; i <= 9; ++i)
        methods << tr("Parshall flume - P%1").arg(i);
    methods << tr("General PARSHALL flume") << tr("Palmer-Bowlus (D/2)") << tr("Palmer-Bowlus (D/3)")
            << tr("Palmer-Bowlus (Rectangular)") << tr("Khafagi Venturi") << tr("Bottom-step weir")
            << tr("Suppressed rectangular or BAZIN weir") << tr("Trapezoidal weir")
            << tr("Special trapezoidal (4:1) weir") << tr("V-notch weir") << tr("THOMSON (90°-notch) weir")
            << tr("Circular weir") << tr("General flow formula: Q[l/s]=1000*P41*h^P42, h[m]");
    auto* methodGroup = NewGroup("FlowMethodGroupBox", tr("Open channel flow measurement methods"), this);
    AramlasMeresModszerei_Combobox = NewCombo("AramlasMeresModszerei_Combobox", methods, methodGroup);
    (new QVBoxLayout(methodGroup))->addWidget(AramlasMeresModszerei_Combobox);

    auto* parameters = NewGroup("FlowParametersGroupBox", tr("Parameters"), this);
    AramlasMeresModszerei_P41_SpinEdit = NewFloatEdit("AramlasMeresModszerei_P41_SpinEdit", 3, parameters);
    AramlasMeresModszerei_P42_SpinEdit = NewFloatEdit("AramlasMeresModszerei_P42_SpinEdit", 3, parameters);
    AramlasMeresModszerei_P46_SpinEdit = NewFloatEdit("AramlasMeresModszerei_P46_SpinEdit", 3, parameters);
    P46UnitLabel = NewLabel("P46UnitLabel", FMertekegysegStr, parameters);
    FlowStructureImage = NewLabel("FlowStructureImage", QString(), parameters);
    FlowStructureImage->setMinimumSize(96, 72);
    auto* grid = new QGridLayout(parameters);
    grid->addWidget(new QLabel(QStringLiteral("P41:"), parameters), 0, 0);
    grid->addWidget(AramlasMeresModszerei_P41_SpinEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("P42:"), parameters), 1, 0);
    grid->addWidget(AramlasMeresModszerei_P42_SpinEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("P46:"), parameters), 2, 0);
    grid->addWidget(AramlasMeresModszerei_P46_SpinEdit, 2, 1);
    grid->addWidget(P46UnitLabel, 2, 2);
    auto* note = new QLabel(tr("Distance between transducer face and level of Q=0") + QStringLiteral("\n")
            + tr("* don't forget to set P04 too!"),
        parameters);
    grid->addWidget(note, 3, 0, 1, 3);
    grid->addWidget(FlowStructureImage, 0, 3, 4, 1);
    grid->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(methodGroup);
    layout->addWidget(parameters);
    layout->addStretch(1);

    connect(AramlasMeresModszerei_Combobox, &QComboBox::activated, this, [this] {
        const int method = AramlasMeresModszerei_Combobox->currentIndex();
        if (method < 0)
            return;
        ApplyMethod(method);
        DoChange(40, 11, method);
    });
    ReportFloatEdit(AramlasMeresModszerei_P41_SpinEdit, 41);
    ReportFloatEdit(AramlasMeresModszerei_P42_SpinEdit, 42);
    ReportFloatEdit(AramlasMeresModszerei_P46_SpinEdit, 46);
}

void TAramlasMeresFrame::ApplyMethod(int Method)
{
    if (const std::optional<std::array<bool, 2>> enabled = FlowMethodParamsEnabled(Method)) {
        AramlasMeresModszerei_P41_SpinEdit->setEnabled((*enabled)[0]);
        AramlasMeresModszerei_P42_SpinEdit->setEnabled((*enabled)[1]);
    }
    ShowPicture(FlowStructureImage, FlowMethodPictureName(Method));
}

void TAramlasMeresFrame::SetCalcSystemType(int Value)
{
    WithEventsOff([&] {
        FMertekEgysegRendszerTyp = Value;
        CalcSystemTypeChanged(Value);
    });
}

void TAramlasMeresFrame::SetMertekegyseg(const QString& Value)
{
    FMertekegysegStr = Value;
    P46UnitLabel->setText(Value);
}

int TAramlasMeresFrame::GetAramlasMeresModszerei_ItemIndex() const
{
    return AramlasMeresModszerei_Combobox->currentIndex();
}

void TAramlasMeresFrame::SetAramlasMeresModszerei_ItemIndex(int Value)
{
    WithEventsOff([&] {
        AramlasMeresModszerei_Combobox->setCurrentIndex(Value);
        ApplyMethod(Value);
    });
}

float TAramlasMeresFrame::GetP41_Value() const
{
    return static_cast<float>(AramlasMeresModszerei_P41_SpinEdit->value());
}

void TAramlasMeresFrame::SetP41_Value(float Value)
{
    SetSilently(AramlasMeresModszerei_P41_SpinEdit, Value);
}

float TAramlasMeresFrame::GetP42_Value() const
{
    return static_cast<float>(AramlasMeresModszerei_P42_SpinEdit->value());
}

void TAramlasMeresFrame::SetP42_Value(float Value)
{
    SetSilently(AramlasMeresModszerei_P42_SpinEdit, Value);
}

float TAramlasMeresFrame::GetP46_Value() const
{
    return static_cast<float>(AramlasMeresModszerei_P46_SpinEdit->value());
}

void TAramlasMeresFrame::SetP46_Value(float Value)
{
    SetSilently(AramlasMeresModszerei_P46_SpinEdit, Value);
}
