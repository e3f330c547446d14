/*
 * Stores the handlers through which one observer follows a curve. The observer fills them with the
 * setters and registers the link; the curve then hands a getter such as GetOnItemAdd to its link
 * list to fire that event. TEchoCurveItems names these getters directly, so a renamed one no
 * longer compiles there.
 */
#pragma once
// Observer link of a curve of echo-map or threshold-map points (TEchoCurveItems): the base link's change,
// bracket and enabled-state events, and the point and refresh-flag events. The curve never calls the
// inherited OnBeforeDestroy.

#include "foundation/TBaseEventLink.h"

#include <functional>

template <class TItem> class TEchoCurveEventLinks : public TBaseEventLink {
public:
    using TItemEvent = std::function<void(TObject* Sender, TItem* Item)>;
    using TRefreshFlagChangedEvent = std::function<void(TObject* Sender, bool RefreshFlagState)>;

    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;
    // The curve fires the event under this name, while the handler itself stays in the base link's
    // enabled event.
    TNotifyEvent GetOnEnabledStateChanged() const { return GetOnEnabledChanged(); }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { SetOnEnabledChanged(std::move(Value)); }

    TItemEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TItemEvent Value) { FOnItemChanged = std::move(Value); }
    TItemEvent GetOnItemAdd() const { return FOnAddOrInsertItem; }
    void SetOnItemAdd(TItemEvent Value) { FOnAddOrInsertItem = std::move(Value); }
    // Delete on the curve reaches this handler twice for one point, so a handler that counts
    // points down would subtract 2.
    TItemEvent GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TItemEvent Value) { FOnItemDel = std::move(Value); }
    TNotifyEvent GetOnSetRefreshFlag() const { return FOnSetRefreshFlag; }
    void SetOnSetRefreshFlag(TNotifyEvent Value) { FOnSetRefreshFlag = std::move(Value); }
    TNotifyEvent GetOnClearRefreshFlag() const { return FOnClearRefreshFlag; }
    void SetOnClearRefreshFlag(TNotifyEvent Value) { FOnClearRefreshFlag = std::move(Value); }
    // Fired before the set or clear event: two SetRefreshFlag calls on a cleared flag run this
    // handler once and FOnSetRefreshFlag twice.
    TRefreshFlagChangedEvent GetOnRefreshFlagChanged() const { return FOnRefreshFlagChanged; }
    void SetOnRefreshFlagChanged(TRefreshFlagChangedEvent Value) { FOnRefreshFlagChanged = std::move(Value); }

private:
    TItemEvent FOnItemChanged;
    TItemEvent FOnAddOrInsertItem;
    TItemEvent FOnItemDel;
    TNotifyEvent FOnSetRefreshFlag;
    TNotifyEvent FOnClearRefreshFlag;
    TRefreshFlagChangedEvent FOnRefreshFlagChanged;
};
