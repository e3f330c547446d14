#include "devicewindows/TTankSiloAlakFrame.h"

#include "controls/SmallControlRoutines.h"
#include "devicewindows/PageFrameTables.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

TTankSiloAlakFrame::TTankSiloAlakFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TTankSiloAlakFrame"));
    auto* shapeGroup = NewGroup("TankShapeGroupBox", tr("Tank/silo shape"), this);
    TartalyAlak_Combobox = NewCombo("TartalyAlak_Combobox",
        { tr("Standing cylindrical tank / silo domed shape bottom"),
            tr("Standing cylindrical tank / silo with conical bottom"),
            tr("Standing rectangular tank / silo (with chute)"), tr("Lying cylindrical tank /silo shape"),
            tr("Spherical tank") },
        shapeGroup);
    TartalyAlak_Combobox->setAccessibleName(shapeGroup->title());
    TartalyAlak_b_Combobox = NewCombo("TartalyAlak_b_Combobox",
        { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") }, shapeGroup);
    auto* shapeRow = new QHBoxLayout(shapeGroup);
    shapeRow->addWidget(TartalyAlak_Combobox, 1);
    shapeRow->addWidget(new QLabel(tr("b:"), shapeGroup));
    shapeRow->addWidget(TartalyAlak_b_Combobox);

    auto* sizeGroup = NewGroup("TankDimensionsGroupBox", tr("Tank / silo dimensions:"), this);
    auto* grid = new QGridLayout(sizeGroup);
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = QStringLiteral("TartalyAlak_P%1_SpinEdit").arg(41 + i).toLatin1();
        FDimensions[i] = NewFloatEdit(name.constData(), 3, sizeGroup);
        FDimensions[i]->setEnabled(i == 0);
        const QByteArray unitName = QStringLiteral("TartalyAlak_P%1_UnitLabel").arg(41 + i).toLatin1();
        FUnitLabels[i] = NewLabel(unitName.constData(), FMertekegysegStr, sizeGroup);
        grid->addWidget(new QLabel(QStringLiteral("P%1:").arg(41 + i), sizeGroup), i, 0);
        grid->addWidget(FDimensions[i], i, 1);
        grid->addWidget(FUnitLabels[i], i, 2);
        ReportFloatEdit(FDimensions[i], 41 + i);
    }
    TankShapeImage = NewLabel("TankShapeImage", QString(), sizeGroup);
    TankShapeImage->setMinimumSize(64, 80);
    grid->addWidget(TankShapeImage, 0, 3, 5, 1);
    grid->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shapeGroup);
    layout->addWidget(sizeGroup);
    layout->addStretch(1);

    connect(TartalyAlak_Combobox, &QComboBox::activated, this, [this] { ShapeSelected(); });
    ReportComboAsDigit(TartalyAlak_b_Combobox, 40, 2);
}

void TTankSiloAlakFrame::ApplyShape(int Shape)
{
    const TTankShapeState state = TankShapeState(Shape);
    if (state.P42ToP45)
        for (int i = 0; i < 4; ++i)
            FDimensions[i + 1]->setEnabled((*state.P42ToP45)[i]);
    TartalyAlak_b_Combobox->setEnabled(state.BEnabled);
    TartalyAlak_b_Combobox->setCurrentIndex(state.BEnabled ? 0 : -1);
    ShowPicture(TankShapeImage, GetTankShapePictureName(Shape));
}

void TTankSiloAlakFrame::ShapeSelected()
{
    const int shape = TartalyAlak_Combobox->currentIndex();
    ApplyShape(shape);
    WithEventsForcedOn([&] {
        // A disabled "b:" reports -1, which the parameter refuses: that digit stays.
        DoChange(40, 2, TartalyAlak_b_Combobox->isEnabled() ? TartalyAlak_b_Combobox->currentIndex() : -1);
    });
    DoChange(40, 1, shape);
}

void TTankSiloAlakFrame::SetCalcSystemType(int Value)
{
    WithEventsOff([&] {
        FMertekEgysegRendszerTyp = Value;
        CalcSystemTypeChanged(Value);
    });
}

void TTankSiloAlakFrame::SetMertekegyseg(const QString& Value)
{
    WithEventsOff([&] {
        FMertekegysegStr = Value;
        ShowMertekegyseg(Value);
    });
}

void TTankSiloAlakFrame::ShowMertekegyseg(const QString& Text)
{
    for (QLabel* label : FUnitLabels)
        label->setText(Text);
}

int TTankSiloAlakFrame::GetTartalyAlak_ItemIndex() const
{
    return TartalyAlak_Combobox->currentIndex();
}

void TTankSiloAlakFrame::SetTartalyAlak_ItemIndex(int Value)
{
    WithEventsOff([&] {
        TartalyAlak_Combobox->setCurrentIndex(Value);
        ApplyShape(Value);
    });
}

int TTankSiloAlakFrame::GetTartalyAlak_b_ItemIndex() const
{
    return TartalyAlak_b_Combobox->currentIndex();
}

void TTankSiloAlakFrame::SetTartalyAlak_b_ItemIndex(int Value)
{
    SetSilently(TartalyAlak_b_Combobox, Value);
}

float TTankSiloAlakFrame::GetTartalySiloMeret(int P) const
{
    return P >= 41 && P <= 45 ? static_cast<float>(FDimensions[P - 41]->value()) : 0.0f;
}

void TTankSiloAlakFrame::SetTartalySiloMeret(int P, float Value)
{
    if (P >= 41 && P <= 45)
        SetSilently(FDimensions[P - 41], Value);
}
