#pragma once
// The state of a model window's service operation (a totaliser reset, a simulation start, stop or read, a
// background image save or clear, a threshold or echo-information transfer) while its batch runs. Such a
// batch runs under a settings status but carries none of the user's edits: a reply about a parameter the user
// edited and has not sent leaves the edit as it is (the unsent-edit rule), and at its end only the parameters
// the batch itself wrote or read count as the device's. Every model window keeps its service batches through
// this one class.

#include "devicewindows/rules/VtlPrgWindowRules.h"

#include <QList>

#include <functional>
#include <optional>

class TParameterItem;
class TParameterItems;

class TModelServiceBatch {
public:
    // Runs StartBatch, the network's start of the prepared batch, as a service batch. The network announces
    // the start (BatchStarted) before it returns; a refused start announces nothing and leaves no state.
    // Whether the batch started.
    bool Start(const std::function<void()>& StartBatch);
    // The network announced a batch start: it is a service batch exactly when Start is running it.
    void BatchStarted();
    bool Running() const { return FRunning; }
    // Whether a reply about Item only informs during the running batch: the user has an unsent edit of it,
    // which the reply must not replace. False outside a service batch and for a missing item, and for a
    // write reply (WrittenValue) that confirms the very value the edit holds: the device now holds it.
    bool KeepsEdit(const TParameterItem* Item, std::optional<double> WrittenValue = std::nullopt) const;
    // A reply of the running batch replaced parameter Number: at the end it counts as the device's value.
    void Replied(int Number);
    // The batch ended (Cancelled: the user cancelled it; Inputs as the family window gives them): the
    // parameters it replied about are the device's values (changed mark and checked state cleared in Items),
    // and no service batch runs any more; Saved, when given, hears each of them (a second view of the
    // parameters marks its row). What the window does then: of the family's plan for that end only what
    // marks nothing (VtlServiceBatchEndPlan), so the user's pending edits stay pending.
    TVtlBatchEndPlan End(const TVtlBatchEnd& Inputs, bool Cancelled, TParameterItems* Items,
        const std::function<void(int Number)>& Saved = {});

private:
    bool FStarting = false;
    bool FStartAnnounced = false;
    bool FRunning = false;
    QList<int> FReplied;
};
