/*
 * Binds the current output and relay rows and keeps a relay diagram in step with them. The base
 * class binds the rows from the table and then calls DoBound; that call, the constructor and
 * changes of the relay mode or function combo all lead to RelayChanged. There the two combo
 * positions and the values of parameters 14 and 15 give a picture name, and FShownPicture records
 * what was really loaded.
 */
#include "models/k700/frames/TOutputsFrameK700.h"

#include "controls/MyPHControlsForDTM.h"
#include "models/k700/rules/K700FrameRules.h"
#include "params/TParameterHolderV3.h"

#include "ui_TOutputsFrameK700.h"

#include <limits>

namespace {

using D = TParamDigitSType;

// Named because they are used twice: the table binds them to their rows, and RelayChanged reads
// the same items for the picture.
constexpr int RelayEnParameter = 14;
constexpr int RelayDenParameter = 15;
// The rows from here on sit in the relay settings group.
constexpr size_t RelayRowsStart = 6;

constexpr TK700BoundRow OutputsRows[] = {
    { "Assignment4mAValue", 10, D::pdst_NotSegmented,
        QT_TRANSLATE_NOOP("K700Frames", "Assignment of 4 mA - PV (P10):") },
    { "Assignment20mAValue", 11, D::pdst_NotSegmented,
        QT_TRANSLATE_NOOP("K700Frames", "Assignment of 20 mA - PV (P11):") },
    { "FixOutputCurrent", 8, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Fix output current (P8):") },
    { "ErrorIndicationByCurrentOutput", 12, D::pdst_DigitA,
        QT_TRANSLATE_NOOP("K700Frames", "Error indication by the current output:") },
    { "CurrentGeneratorMode", 12, D::pdst_DigitB, QT_TRANSLATE_NOOP("K700Frames", "Current generator mode:") },
    { "RecoveryMode", 12, D::pdst_DigitC, QT_TRANSLATE_NOOP("K700Frames", "Startup mode:") },
    { "RelayModeValue", 13, D::pdst_DigitA, QT_TRANSLATE_NOOP("K700Frames", "Relay mode:") },
    { "RelayFunctionValue", 13, D::pdst_DigitB, QT_TRANSLATE_NOOP("K700Frames", "Relay function:") },
    { "RelayPulseFactorUnits", 13, D::pdst_DigitC, QT_TRANSLATE_NOOP("K700Frames", "Pulse constans unit:") },
    { "RelayParamValueEn", RelayEnParameter, D::pdst_NotSegmented,
        QT_TRANSLATE_NOOP("K700Frames", "Energised value (EN):") },
    { "RelayParamValueDen", RelayDenParameter, D::pdst_NotSegmented,
        QT_TRANSLATE_NOOP("K700Frames", "De-Energised value (DEN):") },
    { "RelayDelayTimeValue", 16, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Relay delay time:") },
    { "RelayPulseFactorValue", 17, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Pulse constans (P17):") },
};

} // namespace

TOutputsFrameK700::TOutputsFrameK700(QWidget* Parent)
    : TK700ParamFrame(Parent)
    , FUi(std::make_unique<Ui::TOutputsFrameK700>())
{
    FUi->setupUi(this);
    // The current output and the relay settings each align their own caption column.
    const std::span<const TK700BoundRow> rows(OutputsRows);
    // With RelayRowsStart at 6, this takes rows 0 to 5, up to RecoveryMode, and the next call the
    // seven from RelayModeValue on. The 0 starts a new caption column each time.
    SetUpK700Rows(this, rows.first(RelayRowsStart), 0, 200);
    SetUpK700Rows(this, rows.subspan(RelayRowsStart), 0, 330);
    for (TMyPHComboBoxForDTM* relay : { FUi->RelayModeValue, FUi->RelayFunctionValue }) {
        TValueComboBox* combo = relay->GetValueComboBox();
        // Both events are hooked so that the diagram follows a new caption value as well as a
        // change made in the combo. RelayChanged only reads the rows, so running it twice for one
        // change does no harm.
        combo->SetOnCaptionValueChanged([this](TObject*) { RelayChanged(); });
        combo->SetOnChange([this](TObject*) { RelayChanged(); });
    }
    // No holder is bound yet, so EN and DEN count as not a number here; DoBound repeats the call
    // once real values can be read.
    RelayChanged();
}

TOutputsFrameK700::~TOutputsFrameK700() = default;

std::span<const TK700BoundRow> TOutputsFrameK700::Rows() const
{
    return OutputsRows;
}

void TOutputsFrameK700::DoBound()
{
    RelayChanged();
}

bool TOutputsFrameK700::GetRelayBoxVisible() const
{
    // isHidden tells whether the box itself was switched off. isVisible would also be false while
    // the page or its window is not on show.
    return !FUi->RelayBox->isHidden();
}

void TOutputsFrameK700::SetRelayBoxVisible(bool Value)
{
    FUi->RelayBox->setVisible(Value);
}

void TOutputsFrameK700::ApplyK700WindowOptions()
{
    // The list's element type is spelled out so that pointers to different control classes convert
    // to their common base.
    for (TMyBaseControlWithPHForDTM* row : std::initializer_list<TMyBaseControlWithPHForDTM*> {
             FUi->FixOutputCurrent, FUi->RelayPulseFactorValue, FUi->RelayPulseFactorUnits })
        KeepK700RowOff(row, false);
}

// The item's value, or not a number when the holder has none.
double TOutputsFrameK700::RowValue(int Parameter) const
{
    TParameterHolderV3* holder = GetParameterHolder();
    TBaseParamItem* item = holder ? holder->GetParameters()->GetItemByParamNumberID(Parameter) : nullptr;
    double value = std::numeric_limits<double>::quiet_NaN();
    // A failed read may have left something in value, so it is set back to not a number. Such a
    // value makes every <, > and == comparison false, so it cannot pass for a real level the way 0
    // could.
    if (item && !item->GetValueAsDouble(value))
        value = std::numeric_limits<double>::quiet_NaN();
    return value;
}

void TOutputsFrameK700::RelayChanged()
{
    const QString name = K700RelayPictureName(FUi->RelayModeValue->GetValueComboBox()->GetItemIndex(),
        FUi->RelayFunctionValue->GetValueComboBox()->GetItemIndex(), RowValue(RelayEnParameter),
        RowValue(RelayDenParameter));
    // The name is stored only after a successful load, so ShownRelayPictureName never reports a
    // picture that is not on show.
    if (LoadK700Picture(FUi->RelayDiagramImage, name)) {
        FShownPicture = name;
        return;
    }
    FUi->RelayDiagramImage->clear();
    FShownPicture.clear();
}

TMyPHComboBoxForDTM* TOutputsFrameK700::RelayMode() const
{
    return FUi->RelayModeValue;
}
TMyPHComboBoxForDTM* TOutputsFrameK700::RelayFunction() const
{
    return FUi->RelayFunctionValue;
}
