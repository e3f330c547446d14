/*
 * Shows an open-channel flow method with its values and keeps a picture in step with the selected
 * method. The constructor sets up the rows, fills the method list and disables every row. Changes
 * of the combo and each binding lead to FlumeChanged, which turns the selected value into a
 * picture name.
 */
#include "models/k700/frames/TDevK700FlowMeasFrame.h"

#include "controls/MyPHControlsForDTM.h"
#include "models/k700/rules/K700FrameRules.h"

#include "ui_TDevK700FlowMeasFrame.h"

namespace {

using D = TParamDigitSType;

// The method must stay the first row: the constructor splits the table after it to give it a wider
// value.
constexpr TK700BoundRow FlowMeasRows[] = {
    { "ParshallCsatorna", 340, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Parshall flume:") },
    { "P41SpinEdit", 341, D::pdst_NotSegmented, "P41:" },
    { "P42SpinEdit", 342, D::pdst_NotSegmented, "P42:" },
    { "DistanceBetweenTransducerfaceandLevel", 46, D::pdst_NotSegmented, "P46:" },
};

} // namespace

TDevK700FlowMeasFrame::TDevK700FlowMeasFrame(QWidget* Parent)
    : TK700ParamFrame(Parent)
    , FUi(std::make_unique<Ui::TDevK700FlowMeasFrame>())
{
    FUi->setupUi(this);
    // The method's captions are long: its combo is wider than the value rows.
    const std::span<const TK700BoundRow> rows(FlowMeasRows);
    SetUpK700Rows(this, rows.first(1), 0, 520);
    // The caption width returned by the first call is not passed on, so these rows line up among
    // themselves only.
    SetUpK700Rows(this, rows.subspan(1), 0, 140);
    SetK700ComboLines(FUi->ParshallCsatorna, K700FlumeLines());
    for (const TK700BoundRow& r : FlowMeasRows)
        KeepK700RowOff(findChild<TMyBaseControlWithPHForDTM*>(QString::fromLatin1(r.Name)), false);
    TValueComboBox* combo = FUi->ParshallCsatorna->GetValueComboBox();
    combo->SetOnCaptionValueChanged([this](TObject*) { FlumeChanged(); });
    combo->SetOnChange([this](TObject*) { FlumeChanged(); });
}

TDevK700FlowMeasFrame::~TDevK700FlowMeasFrame() = default;

std::span<const TK700BoundRow> TDevK700FlowMeasFrame::Rows() const
{
    return FlowMeasRows;
}

void TDevK700FlowMeasFrame::DoBound()
{
    // Binding may leave the combo's value as it was and report no change, so the picture is
    // brought up to date here.
    FlumeChanged();
}

void TDevK700FlowMeasFrame::FlumeChanged()
{
    TValueComboBox* combo = FUi->ParshallCsatorna->GetValueComboBox();
    // With nothing selected the index is negative and the name stays empty, which clears the
    // picture.
    const QString name
        = combo->GetItemIndex() < 0 ? QString() : K700FlumePictureName(combo->GetCaptionValueInInteger());
    if (name.isEmpty()) {
        FUi->ParshaFlumeImage->clear();
        FShownPicture.clear();
    } else if (LoadK700Picture(FUi->ParshaFlumeImage, name)) {
        // The name changes only after a successful load, so it keeps matching the image that is
        // still on show.
        FShownPicture = name;
    }
}

TMyPHComboBoxForDTM* TDevK700FlowMeasFrame::Flume() const
{
    return FUi->ParshallCsatorna;
}
