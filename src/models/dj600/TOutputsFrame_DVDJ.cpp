/*
 * Extends the finished Dx600 outputs page with one more row, holding a caption, an edit and a
 * unit, and binds the edit to its parameter. The base constructor must already have built the
 * current-output group with a grid layout.
 */
#include "models/dj600/TOutputsFrame_DVDJ.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TOutputsFrame_DVDJ::TOutputsFrame_DVDJ(QWidget* Parent)
    : TOutputsFrame_Dx600(Parent)
{
    setObjectName(QStringLiteral("TOutputsFrame_DVDJ"));
    auto* current = findChild<QGroupBox*>(QStringLiteral("CurrentOutputGroupBox"));
    auto* grid = qobject_cast<QGridLayout*>(current->layout());
    // The binding row below uses this same object name; the two must stay equal.
    auto* fixedCurrent = NewFloatEdit("RogzitettKimenetiAram_SpinEdit", 3, current);
    auto* caption = new QLabel(tr("&Fix output current:"), current);
    caption->setObjectName(QStringLiteral("FixOutputCurrentLabel"));
    caption->setBuddy(fixedCurrent);
    // Read once before anything is added, because the count grows with the first widget and would
    // spread the three over different rows.
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(fixedCurrent, row, 1);
    grid->addWidget(NewLabel("FixOutputCurrentUnitLabel", QStringLiteral("mA"), current), row, 2);
    SetFixedCurrentEdit(fixedCurrent);
    // The fixed output current (P08) goes in before the 4 mA and 20 mA values.
    std::vector<TFrameBinding> rows { { "RogzitettKimenetiAram_SpinEdit", 8, 0, TBindingKind::Number } };
    rows.insert(rows.end(), Dx600Bindings().begin(), Dx600Bindings().end());
    SetBindings(rows);
}
