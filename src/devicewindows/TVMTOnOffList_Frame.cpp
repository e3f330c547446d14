#include "devicewindows/TVMTOnOffList_Frame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

TVMTOnOffList_Frame::TVMTOnOffList_Frame(QWidget* Parent)
    : TVMTList_Frame(Parent)
    , LinearizationGroupBox(new QGroupBox(tr("Linearization:"), this))
    , LinearizalasEnabled_Combobox(new QComboBox(LinearizationGroupBox))
{
    setObjectName(QStringLiteral("TVMTOnOffList_Frame"));
    LinearizationGroupBox->setObjectName(QStringLiteral("LinearizationGroupBox"));
    LinearizalasEnabled_Combobox->setObjectName(QStringLiteral("LinearizalasEnabled_Combobox"));
    LinearizalasEnabled_Combobox->addItems({ tr("Linearization off"), tr("Linearization on") });
    auto* group = new QHBoxLayout(LinearizationGroupBox);
    group->addWidget(LinearizalasEnabled_Combobox);
    group->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, LinearizationGroupBox);
    connect(LinearizalasEnabled_Combobox, &QComboBox::activated, this, [this](int Index) {
        ApplyIndex(Index);
        CallEvent(OnChangeLinItemIndex, this, Index);
        if (OnChangeParamValue && !FParamEventHeld)
            OnChangeParamValue(this, LinearizationParameter, 1, static_cast<double>(Index));
    });
}

void TVMTOnOffList_Frame::ApplyIndex(int Index)
{
    const bool on = Index == 1;
    if (DisabledSetings.Contains(TDisabledSetting::dset_Visible))
        List()->setVisible(on);
    if (DisabledSetings.Contains(TDisabledSetting::dset_Enabled))
        SetVMTEnabled(on);
}

int TVMTOnOffList_Frame::GetLinearizalas_ItemIndex() const
{
    return LinearizalasEnabled_Combobox->currentIndex();
}

void TVMTOnOffList_Frame::SetLinearizalas_ItemIndex(int Value)
{
    FParamEventHeld = true;
    LinearizalasEnabled_Combobox->setCurrentIndex(Value);
    FParamEventHeld = false;
    ApplyIndex(Value);
    CallEvent(OnChangeLinItemIndex, this, Value);
}

bool TVMTOnOffList_Frame::GetLinearizalas_Enabled() const
{
    return LinearizalasEnabled_Combobox->isEnabled();
}

void TVMTOnOffList_Frame::SetLinearizalas_Enabled(bool Value)
{
    LinearizalasEnabled_Combobox->setEnabled(Value);
}
