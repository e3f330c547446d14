/*
 * Puts a combo box above the inherited list and lets it decide whether the table is in use. A
 * user's pick arrives through the combo's signal and reports both the item and the parameter
 * change, while a value filled in by code goes through SetLinearizalas_ItemIndex and reports the
 * item change alone. Both paths pass through ApplyIndex before any listener is called.
 */
#include "devicewindows/TVMTOnOffList_Frame.h"
#include "ui_TVMTOnOffList_Frame.h"

#include "devicewindows/NoValueControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr TFrameBinding LinearizationBindings[] = {
    { "LinearizalasEnabled_Combobox", 47, 1, TBindingKind::Choice },
};

} // namespace

std::span<const TFrameBinding> TVMTOnOffList_Frame::Bindings() const
{
    return LinearizationBindings;
}

void TVMTOnOffList_Frame::FillBound(const TFrameBinding& Row, double Value)
{
    // Names are compared as text, so a row for another control is ignored. A matching value is cut
    // to an integer: 1.0 selects item 1.
    if (qstrcmp(Row.ObjectName, LinearizationBindings[0].ObjectName) == 0)
        SetLinearizalas_ItemIndex(static_cast<int>(Value));
}

void TVMTOnOffList_Frame::MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason)
{
    if (qstrcmp(Row.ObjectName, LinearizationBindings[0].ObjectName) != 0)
        return;
    // An empty reason only ends the no-value display; the selected index stays as it is.
    if (Reason.isEmpty()) {
        EndNoValue(LinearizalasEnabled_Combobox);
        return;
    }
    // Index -1 clears the selection and counts as off in ApplyIndex; OnChangeLinItemIndex
    // listeners receive the -1 too.
    SetLinearizalas_ItemIndex(-1);
    ShowNoValue(LinearizalasEnabled_Combobox, Reason);
}

TVMTOnOffList_Frame::TVMTOnOffList_Frame(QWidget* Parent)
    : TVMTList_Frame(Parent)
    , LinearizationGroupBox(new QGroupBox(this))
{
    setObjectName(QStringLiteral("TVMTOnOffList_Frame"));
    Ui::TVMTOnOffList_Frame ui;
    ui.setupUi(LinearizationGroupBox);
    LinearizalasEnabled_Combobox = ui.LinearizalasEnabled_Combobox;
    // The selector stands above the list.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, LinearizationGroupBox);
    // QComboBox emits activated for a user's choice, even of the item already selected, but not
    // for setCurrentIndex.
    connect(LinearizalasEnabled_Combobox, &QComboBox::activated, this, [this](int Index) {
        ApplyIndex(Index);
        CallEvent(OnChangeLinItemIndex, this, Index);
        if (OnChangeParamValue && !FParamEventHeld)
            OnChangeParamValue(
                this, LinearizationBindings[0].P, LinearizationBindings[0].Digit, static_cast<double>(Index));
    });
}

void TVMTOnOffList_Frame::ApplyIndex(int Index)
{
    // Index 1 alone means on, so 0 and -1 act alike. A setting absent from DisabledSetings leaves
    // its aspect untouched.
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
