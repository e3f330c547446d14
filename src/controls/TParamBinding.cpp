/*
 * Ties one widget to one parameter item and keeps the two in step. Events of the holder, the item
 * and the settings arrive through link objects and end in SetParameterItem or RequestRefresh,
 * which call the control's FRefresh callback; RunRefresh then does the common steps around showing
 * the value. Writes go the other way: BeginWrite hands out the item or null, and WriteValue
 * brackets the store. FLoading holds refreshes back, FEventLocked marks a refresh in progress, and
 * FWriting keeps the display from replacing text the user is typing.
 */
#include "controls/TParamBinding.h"

#include "controls/ParamBindingRules.h"
#include "params/TBaseParamItem.h"
#include "params/TParameterItemsPHV3.h"
#include "platform/WindowMessage.h"

#include <QCoreApplication>

void ApplyControlFont(QWidget* Control, const TControlFont& Font)
{
    Control->setFont(Font.Font);
    QPalette palette = Control->palette();
    // An invalid colour leaves the palette as it is. Three roles are set because widgets draw
    // their text from different ones: edits from Text, labels from WindowText, buttons from
    // ButtonText.
    if (Font.Color.isValid()) {
        palette.setColor(QPalette::Text, Font.Color);
        palette.setColor(QPalette::WindowText, Font.Color);
        palette.setColor(QPalette::ButtonText, Font.Color);
    }
    Control->setPalette(palette);
}

TParamBinding::TParamBinding(QWidget* Control, std::function<void()> Refresh)
    : FControl(Control)
    , FRefresh(std::move(Refresh))
    , FParameterHolder(std::make_unique<TComponentWatch<TParameterHolderV3>>([this] { HolderRemoved(); }))
    , FPHItemsLink(std::make_unique<TParameterItemsPHV3EventLink>(nullptr))
    , FParameterItemLink(std::make_unique<TParamItemEventLink>(nullptr))
    , FOwnSettings(std::make_unique<TCompPHSettings>())
    , FCPHSettingsEventLink(std::make_unique<TCompPHSettingsEventLink>())
    , FHintWindow(new TMyParamItemHintWindow(Control))
{
    FPHItemsLink->SetOnUserSecurityLevelChanged([this](TObject*) { RequestRefresh(); });
    FPHItemsLink->SetOnVersionCInfoChanged([this](TObject*) { RequestRefresh(); });
    // An item deleted from its holder, or the holder's items going, unbind the control.
    FPHItemsLink->SetOnItemDel([this](TObject*, TBaseParamItem* Item) {
        if (Item && FParameterItem.RefersTo(Item))
            SetParameterItem(nullptr);
    });
    FPHItemsLink->SetOnBeforeDestroy([this](TObject*) { SetParameterItem(nullptr); });
    FParameterItemLink->SetOnChanged([this](TObject*) { RequestRefresh(); });
    FParameterItemLink->SetOnBeforeDestroy([this](TObject*) { SetParameterItem(nullptr); });
    FCPHSettings = FOwnSettings.get();
    FOwnSettings->OnChanged = [this](TObject*) { CPHSettingsChanged(); };
    FCPHSettingsEventLink->SetOnChanged([this](TObject*) { CPHSettingsChanged(); });
    // The settings are going away themselves, so only the pointer is dropped; later uses of
    // FCPHSettings test it for null.
    FCPHSettingsEventLink->SetOnBeforeDestroy([this](TObject*) {
        if (FUseExternalCPHSettings)
            FCPHSettings = nullptr;
    });
}

TParamBinding::~TParamBinding()
{
    // Cleared first: unbinding below passes through SetParameterItem, which would otherwise call
    // back into a control that is being destroyed.
    FRefresh = nullptr;
    SetParameterHolder(nullptr);
    // Referenced settings can outlive this binding, so they must let go of the link before it is
    // freed with the other members.
    if (FUseExternalCPHSettings && FCPHSettings)
        FCPHSettings->UnRegisterLink(FCPHSettingsEventLink.get());
    if (FOwnSettings)
        FOwnSettings->OnChanged = nullptr;
}

void TParamBinding::SetParameterHolder(TParameterHolderV3* Value)
{
    TParameterHolderV3* current = FParameterHolder->Get();
    if (current == Value)
        return;
    if (current) {
        // The link leaves the old holder before the item is unbound, and joins the new one only
        // after its item is bound.
        current->UnRegisterLink(FPHItemsLink.get());
        SetParameterItem(nullptr);
    }
    FParameterHolder->Set(Value);
    if (Value) {
        SetParameterItem(FindItem());
        Value->RegisterLink(FPHItemsLink.get());
    }
}

// Runs when the watch reports the holder gone. It drops the item reference directly instead of
// calling SetParameterItem, so no refresh is requested here.
void TParamBinding::HolderRemoved()
{
    FParameterItem.Reset();
    if (FHintWindow)
        FHintWindow->SetParameterItem(nullptr);
}

// Gives null without a holder, its parameters or settings, so callers can pass the result straight
// to SetParameterItem to unbind.
TBaseParamItem* TParamBinding::FindItem() const
{
    TParameterHolderV3* holder = FParameterHolder->Get();
    if (!holder || !holder->GetParameters() || !FCPHSettings)
        return nullptr;
    return holder->GetParameters()->GetItemByParamNumberIDAndParamDigitSType(
        FCPHSettings->GetParameterNumberID(), FCPHSettings->GetParameterDigit());
}

void TParamBinding::UpdateParameterItem()
{
    // Without a holder the present item stays, so one set directly through SetParameterItem is not
    // lost.
    if (FParameterHolder->Get())
        SetParameterItem(FindItem());
}

void TParamBinding::SetParameterItem(TBaseParamItem* Value)
{
    if (FParameterItem.Holds(Value)) {
        if (FComposite && !FLoading && FRefresh)
            FRefresh();
        return;
    }
    // The reference and its link move first, so that the hint window and the refresh below already
    // meet the new item.
    RelinkParamItem(FParameterItem, *FParameterItemLink, Value);
    if (FHintWindow)
        FHintWindow->SetParameterItem(Value);
    if (!FLoading && FRefresh)
        FRefresh();
}

void TParamBinding::SetAssigmentValueWrong(bool Value)
{
    FAssigmentValueWrong = Value;
    if (QWidget* parent = FControl->parentWidget()) {
        TWindowMessage message(WindowMessages::InvalidValue, Value ? 1 : 0, 0);
        QCoreApplication::sendEvent(parent, &message);
    }
}

void TParamBinding::SetCPHSettings(TCompPHSettings* Value)
{
    // With referenced settings only the pointer and the link move, and null is allowed. With own
    // settings the values are copied into them, and null or the own object itself is ignored.
    if (FUseExternalCPHSettings) {
        if (FCPHSettings != Value) {
            if (FCPHSettings)
                FCPHSettings->UnRegisterLink(FCPHSettingsEventLink.get());
            FCPHSettings = Value;
            if (Value)
                Value->RegisterLink(FCPHSettingsEventLink.get());
        }
    } else if (Value && FOwnSettings && Value != FOwnSettings.get())
        FOwnSettings->Assign(Value);
    FControl->update();
}

void TParamBinding::SetUseExternalCPHSettings(bool Value)
{
    if (FUseExternalCPHSettings == Value)
        return;
    if (Value) {
        // FCPHSettings pointed at the object freed here, so it is cleared at once and stays null
        // until SetCPHSettings names the referenced settings.
        FOwnSettings.reset();
        FCPHSettings = nullptr;
    } else if (FCPHSettings)
        FCPHSettings->UnRegisterLink(FCPHSettingsEventLink.get());
    FUseExternalCPHSettings = Value;
    if (!Value)
        FCPHSettings = nullptr;
}

void TParamBinding::Loaded()
{
    // Must come before the look-up, since SetParameterItem skips its refresh while loading.
    FLoading = false;
    UpdateParameterItem();
    // Covers the case where the look-up found the item already bound, for which SetParameterItem
    // does not refresh a plain control.
    if (FCPHSettings && FCPHSettings->GetInitAtLoad() && FRefresh)
        FRefresh();
}

void TParamBinding::RequestRefresh()
{
    // During the control's own write the refresh still runs (font, wrong flag and 3011 follow the item at
    // once); only the value display is skipped, so the text being typed stays as it is.
    if (!FLoading && FRefresh)
        FRefresh();
}

void TParamBinding::CPHSettingsChanged()
{
    // The number or digit may have changed, so the item is looked up before refreshing. The
    // explicit refresh is still needed, because an unchanged item may have to be shown with new
    // fonts or visibility.
    UpdateParameterItem();
    RequestRefresh();
    ApplyHintSettings();
    if (FOnSettingsChanged)
        FOnSettingsChanged();
    FControl->update();
}

void TParamBinding::ApplyHintSettings()
{
    if (!FCPHSettings || !FHintWindow)
        return;
    const TNotValidHintSettings* hint = FCPHSettings->GetNotValidHintSettings();
    FHintWindow->ApplySettingsFromHintSettings(hint);
    FHintWindow->SetShowUnitStr(hint->GetShowUnitStrEnabled());
    FHintWindow->SetUnitStrInParamItemUnit(hint->GetShowUnitInParamItemUnit());
}

void TParamBinding::RunRefresh(const std::function<void(bool ReadOnly)>& SetReadOnly,
    const std::function<void(TBaseParamItem* Item)>& ShowValue, bool SkipWhenLocked)
{
    TParameterHolderV3* holder = FParameterHolder->Get();
    TBaseParamItem* item = FParameterItem.Get();
    // Checked before locking, so an early return leaves the lock as it was. The lock is a flag,
    // not a count: a nested refresh without SkipWhenLocked releases it for the outer one too.
    if (!holder || !item || (SkipWhenLocked && FEventLocked))
        return;
    FEventLocked = true;
    try {
        if (SetReadOnly)
            SetReadOnly(item->IsReadOnly());
        if (FCPHSettings) {
            TCompPHSettingsStyleSettings* styles = FCPHSettings->GetStyleSettings();
            if (!FComposite)
                ApplyControlFont(
                    FControl, (item->GetValueValid() ? styles->GetValid() : styles->GetNotValid())->GetFont());
            const TBindingVisibility decision = DecideBindingVisibility(*item, *holder, *FCPHSettings);
            // An unset decision leaves the widget's present state alone; the same holds for
            // enabling.
            if (decision.Visible)
                FControl->setVisible(*decision.Visible);
            if (decision.Enabled)
                FControl->setEnabled(*decision.Enabled);
        }
        if (ShowValue && !FWriting)
            ShowValue(item);
        ShowNotReadReason(item);
    } catch (...) {
        // A throwing callback must not leave the control locked, so the closing steps run before
        // the exception goes on.
        FinishRefresh();
        throw;
    }
    FinishRefresh();
}

void TParamBinding::FinishRefresh()
{
    FEventLocked = false;
    // During the control's own write the edit is still under way, so the mark survives the refresh
    // that the write causes.
    if (!FWriting)
        FUserEdited = false;
    if (FComposite)
        return;
    if (FControl->hasFocus())
        ShowNotValidParamHint();
    // Fetched anew, since the callbacks run before this point may have unbound the item.
    if (TBaseParamItem* item = FParameterItem.Get())
        SetAssigmentValueWrong(!item->GetValueValid());
}

TBaseParamItem* TParamBinding::BeginWrite()
{
    TBaseParamItem* item = FParameterItem.Get();
    if (!BindingWriteAllowed(item, FParameterHolder->Get(), FEventLocked, FCPHSettings))
        return nullptr;
    // Clears the mark of an earlier refusal before the new attempt; Refuse sets it again. A
    // refused candidate thus sends the parent 0, then 1.
    SetAssigmentValueWrong(false);
    return item;
}

void TParamBinding::ShowNotReadReason(const TBaseParamItem* Item)
{
    // The control's own hint is kept aside while the hint says why the control shows no value.
    static constexpr const char* ownHint = "levraOwnHint";
    const QVariant kept = FControl->property(ownHint);
    // The kept property exists only while a reason is displayed. Setting an invalid QVariant
    // removes it, while an empty own hint is kept as a valid empty string and so comes back too.
    if (!Item->GetValueNotRead()) {
        if (kept.isValid()) {
            FControl->setToolTip(kept.toString());
            FControl->setProperty(ownHint, QVariant());
        }
        return;
    }
    // Only the first unread refresh saves the hint; a second one would save the reason text as the
    // control's own.
    if (!kept.isValid())
        FControl->setProperty(ownHint, FControl->toolTip());
    FControl->setToolTip(Item->GetNotReadReason());
}

void TParamBinding::WriteValue(const std::function<void()>& Write)
{
    FWriting = true;
    try {
        TBaseParamItem* item = FParameterItem.Get();
        // Read before the write, which may itself clear the state. The item is fetched again
        // afterwards because the write can unbind it.
        const bool notRead = item && item->GetValueNotRead();
        Write();
        // What the user gave an item the device gave no value for is the user's value, also when it equals
        // what the item held.
        if (notRead && (item = FParameterItem.Get()))
            item->TakeGivenValue();
    } catch (...) {
        FWriting = false;
        throw;
    }
    FWriting = false;
}

void TParamBinding::Refuse(bool SetFont)
{
    SetAssigmentValueWrong(true);
    // Callers pass false to keep the present font; the flag and the hint do not depend on it.
    if (SetFont)
        SetNotValidFont();
    if (FControl->hasFocus())
        ShowNotAssignedHint();
}

bool TParamBinding::HintsApply(bool NeedsVisible) const
{
    // Hints are shown only with the binding's own settings. isHidden() concerns the control
    // itself, so it stays false under a hidden parent.
    return FCPHSettings && !FUseExternalCPHSettings && (!NeedsVisible || !FControl->isHidden())
        && FCPHSettings->GetNotValidHintSettings()->GetShowNotValidHint() && FHintWindow;
}

void TParamBinding::ShowNotValidParamHint()
{
    TBaseParamItem* item = FParameterItem.Get();
    if (FLoading || !HintsApply(true) || !item || item->GetValueValid())
        return;
    FHintWindow->ShowOwnerParamHint();
}

void TParamBinding::HideNotValidParamHint()
{
    TBaseParamItem* item = FParameterItem.Get();
    if (HintsApply(true) && item && !item->GetValueValid())
        FHintWindow->ReleaseOwnerParamHint();
}

void TParamBinding::ShowNotAssignedHint()
{
    if (!FLoading && HintsApply(true))
        FHintWindow->ShowNotValidValueNotAssignedHint();
}

void TParamBinding::HideNotAssignedHint()
{
    if (HintsApply(true))
        FHintWindow->ReleaseNotValidHint();
}

void TParamBinding::SetNotValidFont()
{
    if (FCPHSettings)
        ApplyControlFont(FControl, FCPHSettings->GetStyleSettings()->GetNotValid()->GetFont());
}
