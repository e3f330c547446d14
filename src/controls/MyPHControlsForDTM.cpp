/*
 * Ties rows made of a caption, a value part, a unit and a state icon to a parameter item through a
 * binding. A refresh from the binding writes the caption, icon and unit, and RefreshValueObject
 * hands the settings and holder on to the value part, which looks up the item itself. The two
 * derived rows supply a spin edit or a combo box as that part. In the other direction, the value
 * part reports a refused value by a window message, which the row turns into a hint.
 */
#include "controls/MyPHControlsForDTM.h"

#include "foundation/TCustomUnitCodeTableComp.h"
#include "params/TBaseParamItem.h"
#include "platform/WindowMessage.h"

TMyBaseControlWithPHForDTM::TMyBaseControlWithPHForDTM(QWidget* Parent)
    : TParamBoundControl<TMyBaseControlForDTM>(Parent)
{
    FBinding = std::make_unique<TParamBinding>(this, [this] { RefreshFromParameterItem(); });
    FBinding->SetCompositeMode(true);
    FBinding->SetOnSettingsChanged([this] { CPHSettingsChanged(); });
}

TMyBaseControlWithPHForDTM::~TMyBaseControlWithPHForDTM()
{
    // The binding's callbacks capture this, so it goes while the row's labels and value part can
    // still be reached.
    FBinding.reset();
}

void TMyBaseControlWithPHForDTM::Loaded()
{
    TMyBaseControlForDTM::Loaded();
    FBinding->Loaded();
}

// Without an item the row shows no unit when units are off.
void TMyBaseControlWithPHForDTM::CPHSettingsChanged()
{
    const TCompPHSettings* settings = FBinding->GetCPHSettings();
    // Only the off mode clears the text; in the other modes a row without an item keeps the unit
    // it had.
    if ((!FBinding->GetParameterHolder() || !FBinding->GetParameterItem()) && settings
        && settings->GetDimUnitShowMode() == TParamDimUnitMode::pdum_ShowUnitOff)
        GetUnitLabel()->SetUnitText(QString());
    ArrangeControls();
}

void TMyBaseControlWithPHForDTM::RefreshFromParameterItem()
{
    // FBinding is null until the constructor's assignment is done and again once the destructor
    // resets it.
    if (!FBinding) {
        RefreshValueObject();
        return;
    }
    FBinding->RunRefresh(nullptr, [this](TBaseParamItem* item) {
        if (GetCaptionLabel()->GetUsedParamItemCaption())
            GetCaptionLabel()->SetCaption(item->GetCaption());
        // The icon must come before RefreshValueObject: the combo row may replace it there with
        // the Empty icon, which the reverse order would overwrite.
        ShowStateIcon(item);
        RefreshValueObject();
        // Stays empty when units are off, the value was not read, or no unit text is found, and so
        // clears the label's earlier unit.
        QString unit;
        // A value the device never gave has no unit of the device's either.
        switch (item->GetValueNotRead() ? TParamDimUnitMode::pdum_ShowUnitOff
                                        : FBinding->GetCPHSettings()->GetDimUnitShowMode()) {
        case TParamDimUnitMode::pdum_ShowUnitAuto:
            unit = item->GetValueUnitVisible() ? item->GetValueUnit() : QString();
            // An item that keeps only its unit code (the newer model's tables) shows the code's text.
            if (unit.isEmpty() && item->GetValueUnitVisible() && item->GetValueUnitCode() != 0)
                if (const TCustomUnitCodeTableComp* table = item->GetUnitCodeTableComp())
                    unit = table->GetUnitStrByUnitCode(item->GetValueUnitCode());
            break;
        case TParamDimUnitMode::pdum_ShowUnitOn:
            // Unlike the auto mode, this does not ask GetValueUnitVisible.
            unit = item->GetValueUnitForced();
            break;
        default:
            break;
        }
        GetUnitLabel()->SetUnitText(unit);
    });
    // The callback above needs an item, so without one the value part gets its settings and holder
    // here.
    if (!FBinding->GetParameterItem())
        RefreshValueObject();
    ArrangeControls();
    update();
}

void TMyBaseControlWithPHForDTM::ShowStateIcon(TBaseParamItem* Item)
{
    // Without an image list the pixmap stays null and the picture is cleared.
    QPixmap icon;
    if (const TMyImageList* list = GetStateImageList()) {
        TMyImageIndexType state = TMyImageIndexType::tmi_Valid;
        // The first match wins: a value both changed and not valid shows the NotValid icon, and
        // Insecure shows only on a read, valid, unchanged value.
        if (Item->GetValueNotRead())
            state = TMyImageIndexType::tmi_Empty;
        else if (!Item->GetValueValid())
            state = TMyImageIndexType::tmi_NotValid;
        else if (Item->GetValueChanged())
            state = TMyImageIndexType::tmi_Changed;
        else if (Item->GetValueInsecure())
            state = TMyImageIndexType::tmi_Insecure;
        list->GetIcon(state, icon);
    }
    GetStateImage()->SetPicture(icon);
}

// Message 3011 from the value part: a refused value shows the not-assigned hint beside the row while the
// value part has the focus; anything else hides it.
bool TMyBaseControlWithPHForDTM::event(QEvent* Event)
{
    // The type is compared first because the cast is valid only for a TWindowMessage.
    if (Event->type() == TWindowMessage::EventType()
        && static_cast<TWindowMessage*>(Event)->Msg == WindowMessages::InvalidValue) {
        if (static_cast<TWindowMessage*>(Event)->WParam == 1) {
            // Without the focus a refused value leaves the hint as it is, neither shown nor
            // hidden.
            if (GetValueObj() && GetValueObj()->hasFocus())
                FBinding->ShowNotAssignedHint();
        } else
            FBinding->HideNotAssignedHint();
        return true;
    }
    return TMyBaseControlForDTM::event(Event);
}

void TMyBaseControlWithPHForDTM::DoEnter()
{
    FBinding->ShowNotValidParamHint();
}

// Both hints go, since a refused value may have raised the second one while the row was in use.
void TMyBaseControlWithPHForDTM::DoExit()
{
    FBinding->HideNotValidParamHint();
    FBinding->HideNotAssignedHint();
}

TMyPHSpinEditForDTMCustom::TMyPHSpinEditForDTMCustom(QWidget* Parent)
    : TMyBaseControlWithPHForDTM(Parent)
    , FValueSpinEdit(CreateValueObject())
{
    InstallValueObject(FValueSpinEdit);
    // A virtual call made in the base constructor does not reach this class's override, so the
    // first refresh is made here.
    RefreshValueObject();
}

TValueSpinEdit* TMyPHSpinEditForDTMCustom::CreateValueObject()
{
    auto* edit = new TValueSpinEdit(this);
    edit->resize(100, 21);
    return edit;
}

void TMyPHSpinEditForDTMCustom::RefreshValueObject()
{
    if (!FValueSpinEdit)
        return;
    // Settings and holder go first because UpdateParameterItem uses them to find the item.
    FValueSpinEdit->SetCPHSettings(GetCPHSettings());
    FValueSpinEdit->SetParameterHolder(GetParameterHolder());
    FValueSpinEdit->UpdateParameterItem();
}

TMyPHComboBoxForDTMCustom::TMyPHComboBoxForDTMCustom(QWidget* Parent)
    : TMyBaseControlWithPHForDTM(Parent)
    , FValueComboBox(CreateValueObject())
{
    FValueComboBox->SetOnEnabledChanged([this](TObject*) { ValueEnabledChanged(); });
    InstallValueObject(FValueComboBox);
    RefreshValueObject();
}

TValueComboBox* TMyPHComboBoxForDTMCustom::CreateValueObject()
{
    auto* combo = new TValueComboBox(this);
    combo->resize(120, 21);
    return combo;
}

void TMyPHComboBoxForDTMCustom::RefreshValueObject()
{
    if (!FValueComboBox)
        return;
    FValueComboBox->SetCPHSettings(GetCPHSettings());
    FValueComboBox->SetParameterHolder(GetParameterHolder());
    FValueComboBox->UpdateParameterItem();
    // Binding may change the combo's lines without changing its enabled state, so the icon is
    // checked again here.
    ValueEnabledChanged();
}

// A combo without lines, disabled, shows the Empty icon.
void TMyPHComboBoxForDTMCustom::ValueEnabledChanged()
{
    const TMyImageList* list = GetStateImageList();
    // This method only sets the Empty icon; the item's state icon returns when ShowStateIcon next
    // runs.
    if (!list || FValueComboBox->count() != 0 || FValueComboBox->isEnabled())
        return;
    QPixmap icon;
    if (list->GetIcon(TMyImageIndexType::tmi_Empty, icon))
        GetStateImage()->SetPicture(icon);
}
