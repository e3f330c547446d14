/*
 * Adds a calculation mode combo, a message and a state box above the inherited table list, all
 * driven by parameter 40, digit D. The box turns the digit into checked or not, and its
 * stateChanged signal leads to VMTStateChanged, which shows or hides the message and enables the
 * table. Code that changes the holder, the range or the message switch must see that this method
 * runs again.
 */
#include "models/k700/frames/TVMTOnOff_Frame_V2.h"

#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyPHCheckBoxCustom.h"
#include "models/k700/rules/K700FrameRules.h"

#include "ui_TVMTOnOffPanel_V2.h"

#include <QVBoxLayout>

namespace {

using D = TParamDigitSType;

constexpr int VMTOnOffParameter = 40;

constexpr TK700BoundRow VMTOnOffRows[] = {
    { "CalculationModeVMTOnOff", VMTOnOffParameter, D::pdst_DigitD,
        QT_TRANSLATE_NOOP("K700Frames", "Calculation Mode:") },
};

} // namespace

TVMTOnOff_Frame_V2::TVMTOnOff_Frame_V2(QWidget* Parent)
    : TVMTList_Frame(Parent)
    , FUi(std::make_unique<Ui::TVMTOnOffPanel_V2>())
    , FPanel(new QWidget(this))
{
    setObjectName(QStringLiteral("TVMTOnOff_Frame_V2"));
    FUi->setupUi(FPanel);
    FPanel->layout()->setContentsMargins(0, 0, 0, 0);
    // The list frame's layout holds the list; the combo and the message go above it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, FPanel);
    // The panel, not the frame, is the root for the row, here and in Bind.
    SetUpK700Rows(FPanel, VMTOnOffRows, 0, 260);
    FUi->MsgLabel->setText(VMTOnOffMessage());
    SetUpVMTOnStateBox(FUi->VMTOnStateCheckBox, VMTOnOffParameter, 1, 2);
    connect(FUi->VMTOnStateCheckBox, &QCheckBox::stateChanged, this, [this] { VMTStateChanged(); });
    SetVMTEnabled(false);
    VMTStateChanged();
}

TVMTOnOff_Frame_V2::~TVMTOnOff_Frame_V2() = default;

void TVMTOnOff_Frame_V2::Bind(TParameterHolderV3* Holder, TMyImageList* Icons)
{
    // The base class is the list frame, not TK700ParamFrame, so the row is bound here. The box is
    // not in the row table and needs the holder separately.
    BindK700Rows(FPanel, VMTOnOffRows, Holder, Icons);
    FUi->VMTOnStateCheckBox->SetParameterHolder(Holder);
    // stateChanged fires only when the state differs, so a new holder with the same state would
    // otherwise not bring the page up to date.
    VMTStateChanged();
}

void TVMTOnOff_Frame_V2::SetMsgLabelVisible(bool Value)
{
    FMsgLabelVisible = Value;
    VMTStateChanged();
}

void TVMTOnOff_Frame_V2::SetVMTOnMaxValue(int Value)
{
    SetUpVMTOnStateBox(FUi->VMTOnStateCheckBox, VMTOnOffParameter, 1, Value);
    // The box must read its item again for the new range to count: a digit of 2 is checked with
    // the range 1 to 2, but not once Value is 1.
    FUi->VMTOnStateCheckBox->RefreshFromParameterItem();
}

void TVMTOnOff_Frame_V2::ApplyK700WindowOptions()
{
    SetK700ComboLines(FUi->CalculationModeVMTOnOff, K700CalculationModeLines());
    FUi->MsgLabel->setText(K700VMTOnOffMessage());
    SetVMTOnMaxValue(1);
    SetMsgLabelVisible(false);
}

void TVMTOnOff_Frame_V2::VMTStateChanged()
{
    // A calculation mode the device never gave (the box neither on nor off) puts no table in use.
    const bool inUse = FUi->VMTOnStateCheckBox->checkState() == Qt::Checked;
    FUi->MsgGroupBox->setVisible(VMTMessageVisible(inUse, FMsgLabelVisible));
    SetVMTEnabled(inUse);
}

TMyPHComboBoxForDTM* TVMTOnOff_Frame_V2::CalculationMode() const
{
    return FUi->CalculationModeVMTOnOff;
}
TMyPHCheckBox* TVMTOnOff_Frame_V2::VMTOnStateCheckBox() const
{
    return FUi->VMTOnStateCheckBox;
}
QWidget* TVMTOnOff_Frame_V2::MessageGroup() const
{
    return FUi->MsgGroupBox;
}
QLabel* TVMTOnOff_Frame_V2::MessageLabel() const
{
    return FUi->MsgLabel;
}
