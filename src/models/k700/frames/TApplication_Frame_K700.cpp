/*
 * Presents three digits of parameter 0 as combo boxes, each inside a titled group box. The
 * constructor builds the form, sets the rows up from the table and then names the values for
 * accessibility. Rows() hands the same table to the base class. The window replaces the lists
 * through ApplyK700WindowLists.
 */
#include "models/k700/frames/TApplication_Frame_K700.h"

#include "controls/MyPHControlsForDTM.h"
#include "models/k700/rules/K700FrameRules.h"

#include "ui_TApplication_Frame_K700.h"

namespace {

using D = TParamDigitSType;

// The group boxes carry the captions.
constexpr TK700BoundRow ApplicationRows[] = {
    { "OperatingModeComboBox", 0, D::pdst_DigitA, nullptr },
    { "CalculationSystemComboBox", 0, D::pdst_DigitC, nullptr },
    { "EngineeringUnitsComboBox", 0, D::pdst_DigitB, nullptr },
};

} // namespace

TApplication_Frame_K700::TApplication_Frame_K700(QWidget* Parent)
    : TK700ParamFrame(Parent)
    , FUi(std::make_unique<Ui::TApplication_Frame_K700>())
{
    // The rows are found by name among the children, so the form has to exist first.
    FUi->setupUi(this);
    SetUpK700Rows(this, ApplicationRows, 0, 260);
    // Row setup has just named these uncaptioned values after their objectNames; the group titles
    // replace those names and so must follow it.
    FUi->OperatingModeComboBox->GetValueObj()->setAccessibleName(FUi->OperatingModeGroupBox->title());
    FUi->CalculationSystemComboBox->GetValueObj()->setAccessibleName(FUi->CalculationSystemGroupBox->title());
    FUi->EngineeringUnitsComboBox->GetValueObj()->setAccessibleName(FUi->EngineeringUnitsGroupBox->title());
}

TApplication_Frame_K700::~TApplication_Frame_K700() = default;

std::span<const TK700BoundRow> TApplication_Frame_K700::Rows() const
{
    return ApplicationRows;
}

void TApplication_Frame_K700::ApplyK700WindowLists(bool KR700)
{
    SetK700ComboLines(FUi->OperatingModeComboBox, K700OperatingModeLines());
    SetK700ComboLines(FUi->EngineeringUnitsComboBox, K700EngineeringUnitLines());
    // Only this list depends on the variant; the other two are the same for both.
    SetK700ComboLines(FUi->CalculationSystemComboBox, K700CalculationSystemLines(KR700));
}

TMyPHComboBoxForDTM* TApplication_Frame_K700::OperatingMode() const
{
    return FUi->OperatingModeComboBox;
}
TMyPHComboBoxForDTM* TApplication_Frame_K700::CalculationSystem() const
{
    return FUi->CalculationSystemComboBox;
}
TMyPHComboBoxForDTM* TApplication_Frame_K700::EngineeringUnits() const
{
    return FUi->EngineeringUnitsComboBox;
}
