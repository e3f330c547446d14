#include "models/hz800/TOutputsFrame_HZ800.h"

#include "models/hz800/rules/HZ800Parameters.h"
#include "models/hz800/rules/HZ800Units.h"
#include "ui_TOutputsFrame_HZ800.h"

using HZ800Param::ErrorIndication;
using HZ800Param::Output20mA;
using HZ800Param::Output4mA;
using HZ800Param::UnitsDigit;
using HZ800Param::WholeValue;

namespace {

constexpr TFrameBinding OutputsBindings[] = {
    { "OutputValueFor4mA_SpinEdit", Output4mA, WholeValue, TBindingKind::Number },
    { "OutputValueFor20mA_SpinEdit", Output20mA, WholeValue, TBindingKind::Number },
    { "ErrorIndication_Combobox", ErrorIndication, UnitsDigit, TBindingKind::Choice },
};

} // namespace

TOutputsFrame_HZ800::TOutputsFrame_HZ800(QWidget* Parent)
    : TOutputsFrame(Parent)
    , FUi(std::make_unique<Ui::TOutputsFrame_HZ800>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TOutputsFrame_HZ800"));
    SetCurrentOutputControls({ FUi->OutputValueFor4mA_SpinEdit, FUi->OutputValueFor20mA_SpinEdit, FUi->Unit4mALabel,
        FUi->Unit20mALabel, FUi->ErrorIndication_Combobox });
    SetBindings(OutputsBindings);
}

TOutputsFrame_HZ800::~TOutputsFrame_HZ800() = default;

bool TOutputsFrame_HZ800::GetErrorIndicationFieldOn() const
{
    return !FUi->ErrorIndication_Label->isHidden() && !FUi->ErrorIndication_Combobox->isHidden();
}

void TOutputsFrame_HZ800::SetErrorIndicationFieldOn(bool Value)
{
    FUi->ErrorIndication_Label->setVisible(Value);
    FUi->ErrorIndication_Combobox->setVisible(Value);
}

void TOutputsFrame_HZ800::MertekegysegCodeChanged(int Code)
{
    if (!FUnitConversionOn)
        return;
    // Each converted value is shown and reported as an edit, so the new unit's values are marked for sending.
    const auto convert = [this, Code](float& Field, QDoubleSpinBox* Edit) {
        const std::optional<float> value = HZ800ConvertOutputValue(Field, FMertekegysegCodeOld, Code);
        if (!value)
            return;
        Field = *value;
        SetSilently(Edit, *value);
        WithEventsForcedOn([&] { ReportBound(Edit, *value); });
    };
    convert(FOutputValue4mA, FUi->OutputValueFor4mA_SpinEdit);
    convert(FOutputValue20mA, FUi->OutputValueFor20mA_SpinEdit);
}
