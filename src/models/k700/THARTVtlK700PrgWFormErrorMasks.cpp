// The "Error Mask Settings" page of the K700 programming window: the field communication mask (P39) and
// the relay mask (P38), each as 16 bit boxes above its value control. A bit group is usable exactly when
// its value control is, so a parameter the user may not edit also locks its bits.

#include "models/k700/THARTVtlK700PrgWForm.h"

#include "ui_THARTVtlK700ErrorMaskPage.h"

#include "controls/DevErrorMasksHolder.h"
#include "controls/MyPHControlsForDTM.h"
#include "controls/TErrorMasksBitsItem.h"
#include "controls/TMyErrorMasksCheckBox.h"
#include "params/TParameterHolderV3.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct TK700ErrorMaskGroup {
    int32_t Parameter;
    uint32_t DefaultMask;
};
constexpr TK700ErrorMaskGroup K700FieldCommMask { 39, 65535 };
constexpr TK700ErrorMaskGroup K700RelayMask { 38, 1 };
constexpr int K700ErrorMaskBits = 16;

// Gives the bit panel the value control's enabled state whenever that state changes.
class TK700MaskEnabledFollower : public QObject {
public:
    TK700MaskEnabledFollower(QWidget* Value, QWidget* Bits)
        : QObject(Value)
        , FValue(Value)
        , FBits(Bits)
    {
        Value->installEventFilter(this);
    }
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FValue && Event->type() == QEvent::EnabledChange)
            FBits->setEnabled(FValue->isEnabled());
        return QObject::eventFilter(Watched, Event);
    }

private:
    QWidget* FValue;
    QWidget* FBits;
};

std::unique_ptr<TDx900ProDevErrorMasksHolder> K700MakeMaskHolder(
    TParameterHolderV3* Holder, const TK700ErrorMaskGroup& Group)
{
    auto mask = std::make_unique<TDx900ProDevErrorMasksHolder>(nullptr);
    mask->SetErrorMasksParamID(Group.Parameter);
    mask->SetErrorMasksParamDigit(TParamDigitSType::pdst_NotSegmented);
    mask->SetDefaultErrorMasksValue(Group.DefaultMask);
    mask->SetParameterHolder(Holder);
    mask->SetUsedOn(true);
    mask->SetEnabled(true);
    return mask;
}

// The 16 bit boxes, byte 0 in the first column and byte 1 in the second.
void K700FillMaskBits(QWidget* Panel, TDx900ProDevErrorMasksHolder* Mask, const QString& Prefix)
{
    auto* grid = qobject_cast<QGridLayout*>(Panel->layout());
    for (int id = 0; id < K700ErrorMaskBits; ++id) {
        auto* box = new TMyErrorMasksCheckBox(Panel);
        box->setObjectName(QStringLiteral("%1Bit%2CheckBox").arg(Prefix).arg(id));
        box->GetCEMHSettings()->SetBitID(id);
        if (const TErrorMasksBitsItem* bit = Mask->GetErrorMasksBits()->FoundItemByByteBitID(id)) {
            box->setText(bit->GetCaptionName());
            box->setToolTip(bit->GetCommentHintInfo());
        }
        box->SetDevErrorMasksHolder(Mask);
        grid->addWidget(box, id % 8, id / 8);
    }
}

// The row's own caption (with its mnemonic) names the value; the spin box is wide enough for five digits.
void K700BindMaskValue(QWidget* Edit, TParameterHolderV3* Holder, int32_t Parameter, const QString& Caption)
{
    auto* value = static_cast<TMyPHSpinEditForDTM*>(Edit);
    TCaptionLabel* caption = value->GetCaptionLabel();
    caption->SetUsedParamItemCaption(false);
    caption->SetCaption(Caption);
    caption->setBuddy(value->GetValueSpinEdit());
    // The row places its parts by their sizes: the caption takes its text's.
    caption->adjustSize();
    value->GetValueSpinEdit()->setMinimumWidth(
        value->GetValueSpinEdit()->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 24);
    value->GetCPHSettings()->SetParameterNumberID(Parameter);
    value->GetCPHSettings()->SetParameterDigit(TParamDigitSType::pdst_NotSegmented);
    value->SetParameterHolder(Holder);
}

} // namespace

void THARTVtlK700PrgWForm::BuildErrorMaskPage()
{
    QWidget* page = AddPage(QStringLiteral("ErrorMaskSettingsTabPage"), tr("Error Mask Settings"));
    // A small window scrolls the two groups instead of squeezing their rows.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("ErrorMaskSettingsScrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    Ui::THARTVtlK700ErrorMaskPage ui;
    ui.setupUi(content);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    TParameterHolderV3* holder = FParameterHolderV3.get();
    K700DevErMH_P39 = K700MakeMaskHolder(holder, K700FieldCommMask);
    K700DevErMH_P38 = K700MakeMaskHolder(holder, K700RelayMask);
    K700FillMaskBits(ui.ErrorMaskP39BitsPanel, K700DevErMH_P39.get(), QStringLiteral("ErrorMaskP39"));
    K700FillMaskBits(ui.ErrorMaskP38BitsPanel, K700DevErMH_P38.get(), QStringLiteral("ErrorMaskP38"));
    K700BindMaskValue(ui.ErrorMaskP39ValueEdit, holder, K700FieldCommMask.Parameter, tr("Error &mask value (P39):"));
    K700BindMaskValue(ui.ErrorMaskP38ValueEdit, holder, K700RelayMask.Parameter, tr("Relay Error mask &value (P38):"));

    ErrorMaskP39Group = ui.ErrorMaskP39BitsPanel;
    ErrorMaskP38Group = ui.ErrorMaskP38BitsPanel;
    ErrorMaskP39ValueEdit = ui.ErrorMaskP39ValueEdit;
    ErrorMaskP38ValueEdit = ui.ErrorMaskP38ValueEdit;
    new TK700MaskEnabledFollower(ErrorMaskP39ValueEdit, ErrorMaskP39Group);
    new TK700MaskEnabledFollower(ErrorMaskP38ValueEdit, ErrorMaskP38Group);
    ApplyErrorMaskEnabledStates();
}

void THARTVtlK700PrgWForm::ApplyErrorMaskEnabledStates()
{
    ErrorMaskP39Group->setEnabled(ErrorMaskP39ValueEdit->isEnabled());
    ErrorMaskP38Group->setEnabled(ErrorMaskP38ValueEdit->isEnabled());
}
