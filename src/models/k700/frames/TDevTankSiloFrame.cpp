/*
 * Edits a tank's shape, bottom shape and dimensions, with a picture of the shape and a message
 * that depends on a hidden state box. Shape changes from either combo are gathered into one queued
 * picture update, while the state box drives the message group directly. The derived frame adds
 * the calculation mode row, its own picture names and a bottom list that follows the tank shape.
 * Both frames use one table, so row positions matter to the constructor and to Rows().
 */
#include "models/k700/frames/TDevTankSiloFrame.h"

#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyPHCheckBoxCustom.h"
#include "models/k700/rules/K700FrameRules.h"
#include "params/TBaseParamItem.h"
#include "params/TValueNameLists.h"

#include "ui_TDevTankSiloFrame.h"

namespace {

using D = TParamDigitSType;

// The older frame binds all but the last row: its calculation mode is not on the page.
constexpr TK700BoundRow Dx900ProTankSiloRows[] = {
    { "TartalyAlakzat", 40, D::pdst_DigitA, QT_TRANSLATE_NOOP("K700Frames", "Tank Shape:") },
    { "TartalyAlakzatBValue", 40, D::pdst_DigitB, QT_TRANSLATE_NOOP("K700Frames", "Bottom Shape (P40-b):") },
    { "TartalyDimenzioP41", 41, D::pdst_NotSegmented, "P41:", nullptr, 2 },
    { "TartalyDimenzioP42", 42, D::pdst_NotSegmented, "P42:", nullptr, 2 },
    { "TartalyDimenzioP43", 43, D::pdst_NotSegmented, "P43:", nullptr, 2 },
    { "TartalyDimenzioP44", 44, D::pdst_NotSegmented, "P44:", nullptr, 2 },
    { "TartalyDimenzioP45", 45, D::pdst_NotSegmented, "P45:", nullptr, 2 },
    { "CalculationModeVMTOnOff", 40, D::pdst_DigitD, QT_TRANSLATE_NOOP("K700Frames", "Calculation Mode:") },
};

constexpr int TankSiloParameter = 40;
// Rows 2 to 6 are the dimensions P41 to P45; inserting a row before them means changing this
// index.
constexpr size_t TankSiloFirstDimensionRow = 2;

} // namespace

TDevTankSiloFrame::TDevTankSiloFrame(QWidget* Parent)
    : TK700ParamFrame(Parent)
    , FUi(std::make_unique<Ui::TDevTankSiloFrame>())
{
    FUi->setupUi(this);
    // The shape lists' names are long; the dimensions are numbers and need less room.
    const int captions = SetUpK700Rows(this, Dx900ProTankSiloRows, 0, 340);
    // Passing the first call's caption width keeps these five rows in the same caption column
    // while their values shrink from 340 to 160.
    SetUpK700Rows(this, std::span(Dx900ProTankSiloRows).subspan(TankSiloFirstDimensionRow, 5), captions, 160);
    // The row was set up with the others, so the derived frame only has to show it.
    FUi->CalculationModeVMTOnOff->hide();
    FUi->MsgLabel->setText(TankSiloVMTMessage());
    // Here the values 1 and 2 of digit D both check the box; the derived frame narrows this to 1.
    SetUpVMTOnStateBox(FUi->VMTOnStateCheckBox, TankSiloParameter, 1, 2);
    connect(FUi->VMTOnStateCheckBox, &QCheckBox::stateChanged, this, [this] { VMTStateChanged(); });
    TValueComboBox* shape = FUi->TartalyAlakzat->GetValueComboBox();
    // A value read from the holder reports a changed caption value; a value the user chose reports a change.
    shape->SetOnCaptionValueChanged([this](TObject*) {
        // The bottom's list is chosen before the picture update is requested, because the picture
        // code uses the bottom's value too.
        TankShapeChanged();
        ShapeChanged();
    });
    shape->SetOnChange([this](TObject*) {
        TankShapeChanged();
        ShapeChanged();
    });
    TValueComboBox* bottom = FUi->TartalyAlakzatBValue->GetValueComboBox();
    bottom->SetOnCaptionValueChanged([this](TObject*) { ShapeChanged(); });
    bottom->SetOnChange([this](TObject*) { ShapeChanged(); });
    // Gives the message group its first state, as the box may not have reported a change yet.
    VMTStateChanged();
}

TDevTankSiloFrame::~TDevTankSiloFrame() = default;

std::span<const TK700BoundRow> TDevTankSiloFrame::Rows() const
{
    // Leaves off the last of the eight rows, so the calculation mode has to stay at the end of the
    // table.
    return std::span<const TK700BoundRow>(Dx900ProTankSiloRows).first(std::size(Dx900ProTankSiloRows) - 1);
}

void TDevTankSiloFrame::DoBound()
{
    // The state box is not in the row table, so it is given the holder here.
    FUi->VMTOnStateCheckBox->SetParameterHolder(GetParameterHolder());
    TankShapeChanged();
    ShapeChanged();
    VMTStateChanged();
}

QString TDevTankSiloFrame::GetShapePictureName(int Code) const
{
    return TankShapePictureName(Code);
}

int TDevTankSiloFrame::GetShapeCode() const
{
    // The code combines both combos' current values, so it is meaningful only once the bottom's
    // list has settled.
    return TankShapeCode(FUi->TartalyAlakzat->GetValueComboBox()->GetCaptionValueInInteger(),
        FUi->TartalyAlakzatBValue->GetValueComboBox()->GetCaptionValueInInteger());
}

// The picture follows after the current change has run its course: a new shape reloads the bottom's list
// (an empty one clears the bottom combo) after the shape combo has reported its change.
void TDevTankSiloFrame::ShapeChanged()
{
    // Several changes in a row cause one update: the first queues it and the others return here,
    // since the queued call reads the values current when it runs.
    if (FShapeUpdatePending)
        return;
    FShapeUpdatePending = true;
    QMetaObject::invokeMethod(this, &TDevTankSiloFrame::UpdateShapePicture, Qt::QueuedConnection);
}

void TDevTankSiloFrame::UpdateShapePicture()
{
    // Cleared first, so that a change arriving from now on queues a new update, whichever way this
    // one returns.
    FShapeUpdatePending = false;
    // A shape the device never gave has no picture.
    if (const TBaseParamItem* shape = FUi->TartalyAlakzat->GetParameterItem(); shape && shape->GetValueNotRead()) {
        // The picture and its recorded name are dropped together, so no shape from an earlier
        // holder stays on show.
        FUi->TartalyAlakzatImage->clear();
        FShownPicture.clear();
        return;
    }
    const QString name = GetShapePictureName(GetShapeCode());
    // An empty name or a failed load leaves both the earlier picture and its recorded name.
    if (LoadK700Picture(FUi->TartalyAlakzatImage, name))
        FShownPicture = name;
}

void TDevTankSiloFrame::SetMsgLabelVisible(bool Value)
{
    FMsgLabelVisible = Value;
    // The flag is one of two inputs to the message's visibility, so a new value is applied at once
    // without waiting for the box to change.
    VMTStateChanged();
}

void TDevTankSiloFrame::VMTStateChanged()
{
    FUi->MsgGroupBox->setVisible(
        VMTMessageVisible(FUi->VMTOnStateCheckBox->checkState() == Qt::Checked, FMsgLabelVisible));
}

TMyPHComboBoxForDTM* TDevTankSiloFrame::TankShape() const
{
    return FUi->TartalyAlakzat;
}
TMyPHComboBoxForDTM* TDevTankSiloFrame::BottomShape() const
{
    return FUi->TartalyAlakzatBValue;
}
TMyPHCheckBox* TDevTankSiloFrame::VMTOnStateCheckBox() const
{
    return FUi->VMTOnStateCheckBox;
}
QWidget* TDevTankSiloFrame::MessageGroup() const
{
    return FUi->MsgGroupBox;
}

TDx900ProDevTankSiloFrame::TDx900ProDevTankSiloFrame(QWidget* Parent)
    : TDevTankSiloFrame(Parent)
{
    // The base constructor has already set up all eight rows, this one included.
    Form()->CalculationModeVMTOnOff->show();
    SetUpVMTOnStateBox(Form()->VMTOnStateCheckBox, TankSiloParameter, 1, 1);
}

std::span<const TK700BoundRow> TDx900ProDevTankSiloFrame::Rows() const
{
    // Includes the calculation mode row that the base frame leaves off.
    return Dx900ProTankSiloRows;
}

QString TDx900ProDevTankSiloFrame::GetShapePictureName(int Code) const
{
    return Dx900ProTankShapePictureName(Code);
}

void TDx900ProDevTankSiloFrame::TankShapeChanged()
{
    TBaseParamItem* bottom = Form()->TartalyAlakzatBValue->GetParameterItem();
    const int shape = Form()->TartalyAlakzat->GetValueComboBox()->GetCaptionValueInInteger();
    // The shape's value serves as the index of the bottom's name list. Without an item, or with a
    // value outside the table, such as 5 with five lists, the current list stays.
    if (!bottom || shape < 0 || shape >= bottom->GetValueNameListsTable()->Count())
        return;
    bottom->SetSelectedValueNameListIndex(shape);
    // Choosing the list changes only the item; the combo shows it after this refresh.
    Form()->TartalyAlakzatBValue->RefreshFromParameterItem();
}

TMyPHComboBoxForDTM* TDx900ProDevTankSiloFrame::CalculationMode() const
{
    return Form()->CalculationModeVMTOnOff;
}

void TDx900ProDevTankSiloFrame::ApplyK700WindowOptions()
{
    SetK700ComboLines(Form()->CalculationModeVMTOnOff, K700CalculationModeLines());
    // This also updates the message group, through VMTStateChanged.
    SetMsgLabelVisible(false);
}
