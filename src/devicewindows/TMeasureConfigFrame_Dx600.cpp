#include "devicewindows/TMeasureConfigFrame_Dx600.h"

#include "controls/ComboFilling.h"
#include "controls/TStringHolder.h"
#include "devicewindows/PageFrameTables.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TMeasureConfigFrame_Dx600::TMeasureConfigFrame_Dx600(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
{
    setObjectName(QStringLiteral("TMeasureConfigFrame_Dx600"));
    auto* modes = NewGroup("MeasurementModeGroupBox", tr("Measurement mode"), this);
    MeasurementMode_ComboBox = NewCombo("MeasurementMode_ComboBox", {}, modes);
    MeasurementUnit_Combobox = NewCombo("MeasurementUnit_Combobox", {}, modes);
    BargraphMode_Combobox = NewCombo("BargraphMode_Combobox", { tr("Echo strength"), tr("Current output") }, modes);
    TemperatureMod_Combobox = NewCombo("TemperatureMod_Combobox", { tr("Celsius"), tr("Fahrenheit") }, modes);
    TimeMode_Combobox = NewCombo("TimeMode_Combobox", { tr("sec"), tr("min"), tr("hour"), tr("day") }, modes);
    Rounding_Combobox = NewCombo("Rounding_Combobox",
        { tr("No rounding"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"),
            QStringLiteral("50") },
        modes);
    auto* modeGrid = new QGridLayout(modes);
    const std::pair<QString, QComboBox*> rows[]
        = { { tr("Measurement mode"), MeasurementMode_ComboBox }, { tr("Engineering units"), MeasurementUnit_Combobox },
              { tr("Bargraph mode"), BargraphMode_Combobox }, { tr("Temperature"), TemperatureMod_Combobox },
              { tr("Time"), TimeMode_Combobox }, { tr("Rounding"), Rounding_Combobox } };
    int r = 0;
    for (const auto& [caption, combo] : rows) {
        modeGrid->addWidget(new QLabel(caption, modes), r, 0);
        modeGrid->addWidget(combo, r++, 1);
    }

    auto* range = NewGroup("MeasuringRangeGroupBox", tr("Measuring range"), this);
    MaximalisMeresiTavolsagSpinEdit = NewFloatEdit("MaximalisMeresiTavolsagSpinEdit", 3, range);
    MinimalisMeresiTavolsagSpinEdit = NewFloatEdit("MinimalisMeresiTavolsagSpinEdit", 3, range);
    TavoliBlokkolasSpinEdit = NewFloatEdit("TavoliBlokkolasSpinEdit", 3, range);
    auto* rangeGrid = new QGridLayout(range);
    const std::tuple<QString, QDoubleSpinBox*, const char*> distances[] = {
        { tr("Maximum (P4):"), MaximalisMeresiTavolsagSpinEdit, "P4UnitLabel" },
        { tr("Minimum (P5):"), MinimalisMeresiTavolsagSpinEdit, "P5UnitLabel" },
        { tr("Far end (P6):"), TavoliBlokkolasSpinEdit, "P6UnitLabel" },
    };
    r = 0;
    for (const auto& [caption, edit, unitName] : distances) {
        QLabel* unit = NewLabel(unitName, FMertekEgysegUnit, range);
        unit->setProperty("Tag", DistanceUnitLabelTag);
        rangeGrid->addWidget(new QLabel(caption, range), r, 0);
        rangeGrid->addWidget(edit, r, 1);
        rangeGrid->addWidget(unit, r++, 2);
    }
    auto* farEndNote = new QLabel(tr("If the value is zero, does not active the far end blocking."), range);
    farEndNote->setWordWrap(true);
    rangeGrid->addWidget(farEndNote, r, 0, 1, 3);

    auto* diagram = NewGroup("DiagramGroupBox", QString(), this);
    auto* picture = NewLabel("MeasureConfigDiagramImage", QString(), diagram);
    ShowPicture(picture, QStringLiteral("MeasureConfigDiagram"));
    auto* captions = new QVBoxLayout;
    for (const QString& caption : { QStringLiteral("P4"), tr("Programmed measuring range of the applications"),
             QStringLiteral("P5"), QStringLiteral("P6"), tr("Measured distance"), tr("Level") }) {
        auto* label = new QLabel(caption, diagram);
        label->setWordWrap(true);
        captions->addWidget(label);
    }
    captions->addStretch(1);
    auto* diagramRow = new QHBoxLayout(diagram);
    diagramRow->addWidget(picture);
    diagramRow->addLayout(captions, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(modes);
    left->addWidget(range);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(diagram, 2);

    connect(MeasurementMode_ComboBox, &QComboBox::activated, this, [this] { ModeSelected(); });
    connect(MeasurementUnit_Combobox, &QComboBox::activated, this, [this] { UnitSelected(); });
    ReportComboAsDigit(BargraphMode_Combobox, 1, 2);
    ReportComboAsDigit(TemperatureMod_Combobox, 2, 1);
    ReportComboAsDigit(TimeMode_Combobox, 2, 3);
    ReportComboAsDigit(Rounding_Combobox, 3, 1);
    ReportFloatEdit(MaximalisMeresiTavolsagSpinEdit, 4);
    ReportFloatEdit(MinimalisMeresiTavolsagSpinEdit, 5);
    ReportFloatEdit(TavoliBlokkolasSpinEdit, 6);
}

void TMeasureConfigFrame_Dx600::RefillCombos(int Mode, int UnitIndex)
{
    FillMeasModeAndUnitCombos(Mode, FMERModAndME, MeasurementMode_ComboBox, MeasurementUnit_Combobox,
        FMertekEgysegRendszerTyp, FMertekEgysegUnit, FMeasureModeNum, UnitIndex);
}

void TMeasureConfigFrame_Dx600::FillMeasModeAndUnitItems()
{
    if (!FMERModAndME) {
        for (QComboBox* combo : { MeasurementMode_ComboBox, MeasurementUnit_Combobox }) {
            combo->clear();
            combo->setCurrentIndex(-1);
            combo->setEnabled(false);
        }
        return;
    }
    if (FMertekEgysegRendszerTyp == -1)
        SetMertekEgysegRendszerType(0);
    RefillCombos(0, -1);
    SetMeasureModeIndex(MeasurementMode_ComboBox->currentIndex());
}

void TMeasureConfigFrame_Dx600::MertekEgysegRendszerTypeChanged()
{
    if (FMERModAndME)
        RefillCombos(MeasurementMode_ComboBox->currentIndex(), -1);
}

void TMeasureConfigFrame_Dx600::MertekegysegChanged(const QString&)
{
    if (FMERModAndME)
        RefillCombos(MeasurementMode_ComboBox->currentIndex(), -1);
}

void TMeasureConfigFrame_Dx600::SpecificGravityChanged(float)
{
    // The unit of mode 3 depends on the density: the unit is reported again.
    UnitSelected();
}

void TMeasureConfigFrame_Dx600::SetMeasurementModeIndex(int Value)
{
    WithEventsOff([&] {
        MeasurementMode_ComboBox->setCurrentIndex(Value);
        SetMeasureModeIndex(Value);
    });
}

void TMeasureConfigFrame_Dx600::SetMeasureUnitIndex(int Value)
{
    WithEventsOff([&] {
        if (FMERModAndME)
            RefillCombos(MeasurementMode_ComboBox->currentIndex(), Value);
        MeasurementUnit_Combobox->setCurrentIndex(Value);
        SetMertekEgysegUnitIndex(MeasurementUnit_Combobox->currentIndex());
    });
}

void TMeasureConfigFrame_Dx600::ModeSelected()
{
    const int mode = MeasurementMode_ComboBox->currentIndex();
    SetMeasureModeIndex(mode);
    if (mode < 0)
        return;
    if (FMERModAndME)
        RefillCombos(mode, -1);
    if (MeasurementUnit_Combobox->currentIndex() >= 0)
        WithEventsForcedOn([&] { UnitSelected(); });
    DoChange(1, 1, mode);
}

void TMeasureConfigFrame_Dx600::UnitSelected()
{
    SetMertekEgysegUnitIndex(MeasurementUnit_Combobox->currentIndex());
    DoChange(2, 2, FMertekEgysegUnitIndex);
}

QString TMeasureConfigFrame_Dx600::GetVolumeMassMertekegysegText() const
{
    return VolumeMassUnitText(
        MeasurementUnit_Combobox->currentText(), FMeasureModeIndex, TimeMode_Combobox->currentText(), FSpecificGravity);
}

#define DX600_CONFIG_COMBO(Name, Combo)                                                                                \
    int TMeasureConfigFrame_Dx600::Get##Name() const                                                                   \
    {                                                                                                                  \
        return Combo->currentIndex();                                                                                  \
    }                                                                                                                  \
    void TMeasureConfigFrame_Dx600::Set##Name(int Value)                                                               \
    {                                                                                                                  \
        SetSilently(Combo, Value);                                                                                     \
    }
#define DX600_CONFIG_FLOAT(Name, Edit)                                                                                 \
    float TMeasureConfigFrame_Dx600::Get##Name() const                                                                 \
    {                                                                                                                  \
        return static_cast<float>(Edit->value());                                                                      \
    }                                                                                                                  \
    void TMeasureConfigFrame_Dx600::Set##Name(float Value)                                                             \
    {                                                                                                                  \
        SetSilently(Edit, Value);                                                                                      \
    }

DX600_CONFIG_COMBO(TimeMode_ItemIndex, TimeMode_Combobox)
DX600_CONFIG_COMBO(TemperatureMode_ItemIndex, TemperatureMod_Combobox)
DX600_CONFIG_COMBO(BargraphMode_ItemIndex, BargraphMode_Combobox)
DX600_CONFIG_COMBO(Rounding_ItemIndex, Rounding_Combobox)
DX600_CONFIG_FLOAT(P4_Value, MaximalisMeresiTavolsagSpinEdit)
DX600_CONFIG_FLOAT(P5_Value, MinimalisMeresiTavolsagSpinEdit)
DX600_CONFIG_FLOAT(P6_Value, TavoliBlokkolasSpinEdit)

#undef DX600_CONFIG_COMBO
#undef DX600_CONFIG_FLOAT
