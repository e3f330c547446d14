#pragma once
// What every parameter-bound control keeps and does the same way: the holder and item it is bound to
// (both held weakly: a freed holder, or an item deleted from it, unbinds the control and its hint
// window), the links on them, its own or referenced settings, its hint window, the event lock and the
// wrong-assignment flag; the item look-up by number and digit, the common refresh steps, the write
// preconditions, the refusal path, message 3011 to the parent and the hint operations.
//
// The control supplies what differs: how it refreshes (Refresh), and optionally how it reacts to a
// settings change. Everything runs on the main thread.

#include "controls/CompPHSettings.h"
#include "controls/TComponentWatch.h"
#include "controls/TMyParamItemHintWindow.h"
#include "foundation/WeakRef.h"
#include "params/TParamItemEventLink.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3EventLink.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// Applies a font with its colour to a control.
void ApplyControlFont(QWidget* Control, const TControlFont& Font);

class TParamBinding {
public:
    // Control is the bound widget (parent of the hint window, sender of 3011 to its parent).
    TParamBinding(QWidget* Control, std::function<void()> Refresh);
    ~TParamBinding();
    TParamBinding(const TParamBinding&) = delete;
    TParamBinding& operator=(const TParamBinding&) = delete;

    TParameterHolderV3* GetParameterHolder() const { return FParameterHolder->Get(); }
    void SetParameterHolder(TParameterHolderV3* Value);
    TBaseParamItem* GetParameterItem() const { return FParameterItem.Get(); }
    void SetParameterItem(TBaseParamItem* Value);
    // Binds the item that the settings name, when a holder is set.
    void UpdateParameterItem();
    TBaseParamItem* FindItem() const;

    bool GetEventLocked() const { return FEventLocked; }
    void SetEventLocked(bool Value) { FEventLocked = Value; }
    bool GetAssigmentValueWrong() const { return FAssigmentValueWrong; }
    // Stores the flag and sends message 3011 (flag, 0) to the control's parent synchronously.
    void SetAssigmentValueWrong(bool Value);

    TCompPHSettings* GetCPHSettings() const { return FCPHSettings; }
    // Referenced settings are linked (the external flag on); own settings copy Value.
    void SetCPHSettings(TCompPHSettings* Value);
    bool GetUseExternalCPHSettings() const { return FUseExternalCPHSettings; }
    void SetUseExternalCPHSettings(bool Value);
    // What a settings change does besides the default steps (look-up, refresh, hint settings, repaint).
    void SetOnSettingsChanged(std::function<void()> Value) { FOnSettingsChanged = std::move(Value); }

    TMyParamItemHintWindow* GetHintWindow() const { return FHintWindow; }

    // A composite row: its refresh sets no font and ends by unlocking only (the value part reports
    // validity itself), and binding the same item again still refreshes.
    void SetCompositeMode(bool Value) { FComposite = Value; }

    // Loading bracket: no refresh between BeginLoad and Loaded; Loaded binds the item and refreshes with
    // InitAtLoad.
    void BeginLoad() { FLoading = true; }
    void Loaded();
    bool IsLoading() const { return FLoading; }

    // Asks the control to refresh, unless it is loading or writing its own value.
    void RequestRefresh();

    // The common refresh around ShowValue: lock, read-only (SetReadOnly), validity font, visibility and
    // enabling; then always unlock, the hint when focused, and the wrong flag from the item's validity.
    // Nothing without holder and item.
    void RunRefresh(const std::function<void(bool ReadOnly)>& SetReadOnly,
        const std::function<void(TBaseParamItem* Item)>& ShowValue, bool SkipWhenLocked = false);
    // The refresh's last step alone (unlock, hint, wrong flag).
    void FinishRefresh();

    // The item to write to when the preconditions hold (after message 3011 with 0); null otherwise.
    TBaseParamItem* BeginWrite();
    // Brackets the typed write, so that the item's change does not refresh the control that wrote it.
    void WriteValue(const std::function<void()>& Write);
    // A candidate the item refused: wrong flag, NotValid font, the not-assigned hint when focused.
    void Refuse(bool SetFont = true);
    // A candidate the item accepted.
    void Accept() { HideNotAssignedHint(); }

    void ShowNotValidParamHint();
    void HideNotValidParamHint();
    void ShowNotAssignedHint();
    void HideNotAssignedHint();
    void SetNotValidFont();

    // Whether the user changed the control since the last refresh (for write-back on leaving).
    bool GetUserEdited() const { return FUserEdited; }
    void SetUserEdited(bool Value) { FUserEdited = Value; }

private:
    void HolderRemoved();
    // Item not read: the control's hint is the reason (its own hint comes back once Item holds a value).
    void ShowNotReadReason(const TBaseParamItem* Item);
    void CPHSettingsChanged();
    void ApplyHintSettings();
    bool HintsApply(bool NeedsVisible) const;

    QWidget* FControl;
    std::function<void()> FRefresh;
    std::function<void()> FOnSettingsChanged;
    std::unique_ptr<TComponentWatch<TParameterHolderV3>> FParameterHolder;
    std::unique_ptr<TParameterItemsPHV3EventLink> FPHItemsLink;
    TWeakRef<TBaseParamItem> FParameterItem;
    std::unique_ptr<TParamItemEventLink> FParameterItemLink;
    std::unique_ptr<TCompPHSettings> FOwnSettings;
    TCompPHSettings* FCPHSettings = nullptr;
    bool FUseExternalCPHSettings = false;
    std::unique_ptr<TCompPHSettingsEventLink> FCPHSettingsEventLink;
    // A child of the control, which frees it; unbound from the item when the binding goes.
    QPointer<TMyParamItemHintWindow> FHintWindow;
    bool FEventLocked = false;
    bool FAssigmentValueWrong = false;
    bool FLoading = false;
    bool FWriting = false;
    bool FUserEdited = false;
    bool FComposite = false;
};
