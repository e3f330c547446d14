/*
 * Defines the callback holders through which observers hear of feature flag changes. Each link
 * builds on TBaseEventLink, republishes the base events that apply to it and adds handler slots of
 * its own. An observer stores its handlers through the setters, and the notifying side reads them
 * back through the getters; nothing here calls them.
 */
#pragma once
// Observer links of the feature flags: of the holder (its word changed), of one bit or digit item, and of
// an item collection (an item changed, was added or deleted).

#include "foundation/TBaseEventLink.h"
#include "params/TBaseItemEventLink.h"

#include <functional>

// The using lines make the listed base accessors public here and inherit the base constructors.
// Those constructors know nothing of the added slot, so it must be valid when default-initialised.
class TBaseDevFeatureFlagsEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeforeDestroy;
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEnabledChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeforeDestroy;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEnabledChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;

    TNotifyEvent GetOnValueChanged() const { return FOnValueChanged; }
    // Replaces the earlier handler, so a link holds one handler per event.
    void SetOnValueChanged(TNotifyEvent Value) { FOnValueChanged = std::move(Value); }

private:
    TNotifyEvent FOnValueChanged;
};

// Links of one bit or digit item.
using TFeatureBitsItemEventLink = TBaseItemEventLink;
using TFeatureDigitsItemEventLink = TBaseItemEventLink;

// (Sender collection, the item).
using TFeatureItemsItemEvent = std::function<void(TObject* Sender, TObject* Item)>;

// This list of republished events is shorter than the holder's: it leaves out the before-destroy
// and enabled-changed accessors.
class TFeatureItemsEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    using TBaseEventLink::TBaseEventLink;

    TFeatureItemsItemEvent GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TFeatureItemsItemEvent Value) { FOnItemChanged = std::move(Value); }
    TFeatureItemsItemEvent GetOnAddOrInsertItem() const { return FOnAddOrInsertItem; }
    void SetOnAddOrInsertItem(TFeatureItemsItemEvent Value) { FOnAddOrInsertItem = std::move(Value); }
    TFeatureItemsItemEvent GetOnDelItem() const { return FOnDelItem; }
    void SetOnDelItem(TFeatureItemsItemEvent Value) { FOnDelItem = std::move(Value); }

private:
    // These start empty, and calling an empty std::function throws, so a caller must test a slot
    // first.
    TFeatureItemsItemEvent FOnItemChanged;
    TFeatureItemsItemEvent FOnAddOrInsertItem;
    TFeatureItemsItemEvent FOnDelItem;
};
using TFeatureBitsItemsEventLink = TFeatureItemsEventLink;
using TFeatureDigitsItemsEventLink = TFeatureItemsEventLink;
