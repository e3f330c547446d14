#pragma once
// The hold on the K700's threshold set. While the user has edits in the user set that are not applied to
// the device, the engine's echo reads leave the device's descriptor unread, so no refresh replaces them;
// an explicit read asks first. The hold is the echo store's: the engine's store, which the echo diagram
// and the programming window share, so an edit made in either window is held for both. Writing the set
// and reading the device's set (also the read that follows a threshold reset) let go of it.

#include <cstdint>

class QWidget;
class TEchoInfoStorageHolder;
class TThresholdSettingsItem;

// The user changed the set in place: hold it and rebuild the threshold map.
void HoldThresholdEdits(TEchoInfoStorageHolder& Store);

// Whether a read of the device's thresholds may replace the set: with edits held the user is asked first
// ("Discard the threshold changes?"); Yes lets go of the hold, No keeps it. True without a store.
bool MayDiscardThresholdEdits(TEchoInfoStorageHolder* Store);

// What the user chose on closing a window while edits are held (K700UnsentThresholdEditsQuestion): Send
// them (the window stays open while they go), Close (they stay held, and changed, for the next window) or
// Stay. Close without a store or without edits.
enum class THeldThresholdEditsAtClose { Close, Send, Stay };
THeldThresholdEditsAtClose AskAboutHeldThresholdEditsAtClose(TEchoInfoStorageHolder* Store);

// The point editor dialog on one point of the set, owned by Parent; OK holds the edit. True when the
// dialog closed with OK.
bool EditHeldThresholdPoint(QWidget* Parent, TThresholdSettingsItem* Item, TEchoInfoStorageHolder* Store);

// A ".ths" file chosen by the user and loaded into the set (LoadThresholdSettingsFile) is held as an edit,
// unless it holds what the set held (ThresholdSetContent). Answers the load's result.
int32_t LoadHeldThresholdSettingsFile(TEchoInfoStorageHolder* Store);
