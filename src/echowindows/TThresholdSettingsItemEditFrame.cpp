/*
 * Keeps the edit widgets in step with two sources, one threshold point and six parameters of the
 * store. A user edit runs through WriteBackEdits into the point and then starts the store's
 * recalculation, while the point's change notices come back through LoadItemFields. The parameters
 * are shown by ReloadInfoParamEdits and written when ApplyToParamItemsTo is called. Each direction
 * could trigger the other, so FUpdateProgress and FUpdateInfoParamsProgress mark a load or a write
 * under way.
 */
#include "echowindows/TThresholdSettingsItemEditFrame.h"

#include "ui_TThresholdSettingsItemEditFrame.h"

#include "controls/TComponentWatch.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapInfoParamEventLinks.h"
#include "echo/TEchoMapInfoParamItem.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItemEventLink.h"
#include "echowindows/ThresholdItemEdits.h"

namespace {
// Positions of the parameters in the store's echo-information list.
constexpr int MaxDistancePosition = 0;
constexpr int BlockingValue1Position = 1;
constexpr int TresholdValuePosition = 5;

// Holds a flag at true for one scope and clears it on any way out, including an early return or an
// exception. It ends at false whatever the flag was before, so two guards on one flag must not be
// nested.
struct TFlagGuard {
    bool& Flag;
    explicit TFlagGuard(bool& F)
        : Flag(F)
    {
        Flag = true;
    }
    ~TFlagGuard() { Flag = false; }
};
} // namespace

TThresholdSettingsItemEditFrame::TThresholdSettingsItemEditFrame(QWidget* Parent)
    : QFrame(Parent)
    , FUi(std::make_unique<Ui::TThresholdSettingsItemEditFrame>())
    , FThresholdSettingsItemEventLink(std::make_unique<TThresholdSettingsItemEventLink>(nullptr))
    , FEchoInfoStorageHolder(std::make_unique<TComponentWatch<TEchoInfoStorageHolder>>([this] { StoreRemoved(); }))
{
    FUi->setupUi(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    FUi->IntfMainTHOffsetValueSPE->setVisible(false);
    FUi->IntfMainTHOffsetValueLabel->setVisible(false);

    FThresholdSettingsItemEventLink->SetOnChanged([this](TObject*) { LoadItemFields(); });
    FThresholdSettingsItemEventLink->SetOnEndUpdate([this](TObject*) { LoadItemFields(); });
    FThresholdSettingsItemEventLink->SetOnBeforeDestroy([this](TObject*) { PointDestroyed(); });
    TEchoMapInfoParamItem** params[]
        = { &FParams.P04, &FParams.P05, &FParams.P34, &FParams.P35, &FParams.P4000, &FParams.P4001 };
    // Link i belongs to the parameter slot at index i. BindParams and UnbindParams list the slots
    // in this same order; a different order there would pair a parameter with the wrong link.
    for (int i = 0; i < 6; ++i) {
        FParamLinks[i] = std::make_unique<TEchomapInfoParamItemEventLink>(nullptr);
        FParamLinks[i]->SetOnChanged([this](TObject*) { ReloadInfoParamEdits(); });
        FParamLinks[i]->SetOnValueChanged([this](TObject*) { ReloadInfoParamEdits(); });
        // The slot's address is captured by value because the params array ends with the
        // constructor, while the FParams member it points to lives as long as the frame.
        TEchoMapInfoParamItem** slot = params[i];
        FParamLinks[i]->SetOnBeforeDestroy([this, slot](TObject*) { ParamDestroyed(*slot); });
    }

    // valueChanged also fires when code calls setValue, so loading a point reaches this handler
    // too and FUpdateProgress has to stop it there.
    for (QSpinBox* edit : { FUi->DistCoarseValueSPE, FUi->ADCValueSPE, FUi->WithCoarseValueSPE })
        connect(edit, &QSpinBox::valueChanged, this, &TThresholdSettingsItemEditFrame::DistCoarseValueSPEChange);
    for (QDoubleSpinBox* edit : { FUi->DistanceSPE, FUi->AmplitudeSPE, FUi->DistWidthSPE })
        connect(edit, &QDoubleSpinBox::valueChanged, this, &TThresholdSettingsItemEditFrame::DistCoarseValueSPEChange);
    connect(FUi->EnabledCheckBox, &QCheckBox::clicked, this, &TThresholdSettingsItemEditFrame::EnabledCheckBoxClick);
    connect(FUi->LockedOnCheckBox, &QCheckBox::clicked, this, &TThresholdSettingsItemEditFrame::LockedOnCheckBoxClick);

    ShowPanels();
    LoadItemFields();
    SetMainThresholdOffsetEditEnabled(false);
}

TThresholdSettingsItemEditFrame::~TThresholdSettingsItemEditFrame()
{
    // Both setters run while the widgets and the link objects still exist: they take the links off
    // the point and the parameters and clear the point's selection.
    SetThresholdSettingsItem(nullptr);
    SetEchoInfoStorageHolder(nullptr);
}

QPushButton* TThresholdSettingsItemEditFrame::Button(const char* Name) const
{
    return findChild<QPushButton*>(QString::fromLatin1(Name));
}

// ---- the point ------------------------------------------------------------------------------------------

void TThresholdSettingsItemEditFrame::SetThresholdSettingsItem(TThresholdSettingsItem* Value)
{
    if (FThresholdSettingsItem == Value)
        return;
    setUpdatesEnabled(false);
    if (FThresholdSettingsItem) {
        // The link comes off before the deselection, so this frame gets no notice from the point
        // it is leaving.
        FThresholdSettingsItem->UnRegisterLink(FThresholdSettingsItemEventLink.get());
        FThresholdSettingsItem->SetSelected(false);
    }
    FThresholdSettingsItem = Value;
    if (Value) {
        Value->RegisterLink(FThresholdSettingsItemEventLink.get());
        Value->SetSelected(true);
    }
    ShowPanels();
    LoadItemFields();
    setUpdatesEnabled(true);
}

void TThresholdSettingsItemEditFrame::PointDestroyed()
{
    // The point is leaving its list: forget it (it unregisters its links itself) and show the prompt.
    FThresholdSettingsItem = nullptr;
    ShowPanels();
    LoadItemFields();
}

void TThresholdSettingsItemEditFrame::ShowPanels()
{
    const bool shown = FThresholdSettingsItem != nullptr;
    FUi->TopTopPanel->setVisible(!shown);
    FUi->TopPanel1->setVisible(shown);
    FUi->TopPanel2->setVisible(shown);
    FUi->TopPanel3->setVisible(shown && FEditAllFieldsEnabled);
    adjustSize();
}

void TThresholdSettingsItemEditFrame::SetEditAllFieldsEnabled(bool Value)
{
    FEditAllFieldsEnabled = Value;
    ShowPanels();
}

void TThresholdSettingsItemEditFrame::LoadItemFields()
{
    // Filling the spin boxes fires valueChanged for each one that changes. Without the guard the
    // first would write the widgets back while the others still show the old values.
    const TFlagGuard guard(FUpdateProgress);
    TThresholdSettingsItem* point = FThresholdSettingsItem;
    // The states follow from the point alone, never from what the widgets report: while the window is
    // disabled (a refresh running) every child reads as disabled and the edits would stay so afterwards.
    const bool editable = point != nullptr;
    // Without a point this is false as well, and the numbers last shown stay in the disabled
    // edits. A point without a width leaves just the width edits and their labels disabled.
    const bool width = point && ThresholdItemHasWidth(point);
    if (point) {
        const TThresholdItemFields fields = ReadThresholdItemFields(*point);
        ShowThresholdItemFields(*FUi, fields);
        FUi->SelectedThresholdItemNameValueLabel->setText(fields.CaptionName);
    } else {
        FUi->SelectedThresholdItemNameValueLabel->setText(QStringLiteral("-"));
    }
    FUi->EnabledCheckBox->setEnabled(editable);
    FUi->WithCoarseValueLabel->setEnabled(width);
    FUi->DistWidthLabel->setEnabled(width);
    for (QWidget* edit : std::initializer_list<QWidget*> {
             FUi->LockedOnCheckBox, FUi->DistCoarseValueSPE, FUi->ADCValueSPE, FUi->DistanceSPE, FUi->AmplitudeSPE })
        edit->setEnabled(editable);
    FUi->WithCoarseValueSPE->setEnabled(width);
    FUi->DistWidthSPE->setEnabled(width);
}

bool TThresholdSettingsItemEditFrame::WriteItemFields()
{
    return WriteThresholdItemFields(FThresholdSettingsItem, ThresholdItemFieldsShown(*FUi), false);
}

void TThresholdSettingsItemEditFrame::DistCoarseValueSPEChange()
{
    WriteBackEdits();
}

void TThresholdSettingsItemEditFrame::EnabledCheckBoxClick()
{
    WriteBackEdits();
}

void TThresholdSettingsItemEditFrame::LockedOnCheckBoxClick()
{
    WriteBackEdits();
}

void TThresholdSettingsItemEditFrame::WriteBackEdits()
{
    if (FUpdateProgress || !FAutoApplyToEnabled)
        return;
    // The recalculation starts if the write reports true. With no store set, the point is still
    // written and the recalculation is left out.
    if (WriteItemFields())
        if (TEchoInfoStorageHolder* store = FEchoInfoStorageHolder->Get()) {
            store->SetThresholdEditsHeld(true);
            store->StartReCalcThresholdMaps();
        }
}

// ---- the store and its parameters ---------------------------------------------------------------------

TEchoInfoStorageHolder* TThresholdSettingsItemEditFrame::GetEchoInfoStorageHolder() const
{
    return FEchoInfoStorageHolder->Get();
}

void TThresholdSettingsItemEditFrame::UnbindParams()
{
    TEchoMapInfoParamItem* params[]
        = { FParams.P04, FParams.P05, FParams.P34, FParams.P35, FParams.P4000, FParams.P4001 };
    // Empty slots, for example after ParamDestroyed, are skipped. FParams is cleared afterwards,
    // so a second call finds nothing to unregister.
    for (int i = 0; i < 6; ++i)
        if (params[i])
            params[i]->UnRegisterLink(FParamLinks[i].get());
    FParams = {};
}

void TThresholdSettingsItemEditFrame::BindParams()
{
    TEchoInfoStorageHolder* store = FEchoInfoStorageHolder->Get();
    TEchoMapInfoParamItems* list = store && store->GetEchoMapParamInfos() ? store->GetEchoInfoParameters() : nullptr;
    if (!list)
        return;
    // Three parameters are taken by their place in the list and three by their number, so a slot's
    // name is not its index: P34 is read from position 5.
    FParams.P04 = list->GetItem(MaxDistancePosition);
    FParams.P05 = list->GetItem(BlockingValue1Position);
    FParams.P34 = list->GetItem(TresholdValuePosition);
    FParams.P35 = list->FindItemByParamNumberID(35);
    FParams.P4000 = list->FindItemByParamNumberID(4000);
    FParams.P4001 = list->FindItemByParamNumberID(4001);
    TEchoMapInfoParamItem* params[]
        = { FParams.P04, FParams.P05, FParams.P34, FParams.P35, FParams.P4000, FParams.P4001 };
    for (int i = 0; i < 6; ++i)
        if (params[i])
            params[i]->RegisterLink(FParamLinks[i].get());
}

void TThresholdSettingsItemEditFrame::SetEchoInfoStorageHolder(TEchoInfoStorageHolder* Value)
{
    if (FEchoInfoStorageHolder->Get() == Value)
        return;
    // UnbindParams takes the links off the old store's parameters and BindParams reads the new
    // store from FEchoInfoStorageHolder, so Set has to come between them. With a null store the
    // slots stay empty and the numbers shown are left alone.
    UnbindParams();
    FEchoInfoStorageHolder->Set(Value);
    BindParams();
    ReloadInfoParamEdits();
}

void TThresholdSettingsItemEditFrame::StoreRemoved()
{
    // The store frees its parameters with it; their destruction notices have cleared the references.
    FParams = {};
    ReloadInfoParamEdits();
}

void TThresholdSettingsItemEditFrame::ParamDestroyed(TEchoMapInfoParamItem* Param)
{
    // All six slots are compared because a parameter found by position may also have been found by
    // number. If another link has already cleared the slot, Param is null and the loop changes
    // nothing.
    TEchoMapInfoParamItem** paramSlots[]
        = { &FParams.P04, &FParams.P05, &FParams.P34, &FParams.P35, &FParams.P4000, &FParams.P4001 };
    for (TEchoMapInfoParamItem** slot : paramSlots)
        if (*slot == Param)
            *slot = nullptr;
    ReloadInfoParamEdits();
}

void TThresholdSettingsItemEditFrame::SetMainThresholdOffsetEditEnabled(bool Value)
{
    FMainThresholdOffsetEditEnabled = Value;
    // Worked out anew even when Value is unchanged, because the result also depends on the bound
    // parameters. ReloadInfoParamEdits passes the current value back in for that reason.
    const TThresholdParamEditEnabling enabling = ThresholdParamEditEnabling(Value, FParams);
    FUi->MainTHOffsetValueSPE->setEnabled(enabling.Offset);
    FUi->DevP04ParamValueSPE->setEnabled(enabling.P04);
    FUi->DevP05ParamValueSPE->setEnabled(enabling.P05);
    FUi->MainTHOffsetValueApplyGomb->setEnabled(enabling.Apply);
    ShowPanels();
}

void TThresholdSettingsItemEditFrame::ReloadInfoParamEdits()
{
    SetMainThresholdOffsetEditEnabled(FMainThresholdOffsetEditEnabled);
    // ApplyToParamItemsTo sets this flag while it writes. A notice from one parameter would
    // otherwise set the edits back to the values of parameters not yet written.
    if (FUpdateInfoParamsProgress)
        return;
    if (FParams.P04)
        FUi->DevP04ParamValueSPE->setValue(FParams.P04->GetValueInFloat());
    if (FParams.P05)
        FUi->DevP05ParamValueSPE->setValue(FParams.P05->GetValueInFloat());
    // The cast drops the fraction, so 12.9 is shown as 12.
    if (FParams.P34)
        FUi->MainTHOffsetValueSPE->setValue(static_cast<int>(FParams.P34->GetValueInFloat()));
    if (FParams.P35 && FParams.P4000)
        FUi->IntfMainTHOffsetValueSPE->setValue(static_cast<int>(FParams.P4000->GetValueInFloat()));
    FUi->IntfMainTHOffsetValueLabel->setVisible(FUi->IntfMainTHOffsetValueSPE->isVisible());
}

bool TThresholdSettingsItemEditFrame::ApplyToParamItemsTo(bool aAllItem)
{
    const TFlagGuard guard(FUpdateInfoParamsProgress);
    TThresholdParamEditValues values;
    values.Offset = FUi->MainTHOffsetValueSPE->value();
    values.P04 = FUi->DevP04ParamValueSPE->value();
    values.P05 = FUi->DevP05ParamValueSPE->value();
    values.InterfaceOffset = FUi->IntfMainTHOffsetValueSPE->value();
    return ApplyThresholdParamEdits(FParams, values, aAllItem);
}
