/*
 * Holds the callbacks through which an observer hears what the port list is doing. The list passes
 * one of the getters to its registered links, together with itself as sender and the event's
 * arguments.
 */
#pragma once
// Observer link of the port list: update start, end and progress, device and port arrival and removal.

#include "foundation/TBaseEventLink.h"

#include <QString>

#include <functional>

// Declared here with its underlying type, so the callback can take it by value without the port
// list's header, which itself includes this one.
enum class TCommUpdateProgressStates : int;

using TCommListUpdateProgressEvent
    = std::function<void(TObject* Sender, const QString& progress_msg, TCommUpdateProgressStates progress_state)>;
using TCommListPortArriveRemoveEvent = std::function<void(TObject* Sender, const QString& aPortName)>;

class TCommPortListEventLink : public TBaseEventLink {
public:
    using TBaseEventLink::TBaseEventLink;

    // Into another port-list link: the seven events, then what the base copies.
    void AssignTo(TPersistent* Dest) override;

    using TBaseEventLink::GetOnBeforeDestroy;
    using TBaseEventLink::SetOnBeforeDestroy;

    // Each getter returns a copy of the function, so a handler that replaces the field does not
    // destroy the copy being run.
    TNotifyEvent OnStartUpdateCommList() const { return FOnStartUpdateCommList; }
    TNotifyEvent OnEndUpdateCommList() const { return FOnEndUpdateCommList; }
    TCommListUpdateProgressEvent OnUpdateProgressCommList() const { return FOnUpdateProgressCommList; }
    TNotifyEvent OnDevicesArrived() const { return FOnDevicesArrived; }
    TNotifyEvent OnDevicesRemoved() const { return FOnDevicesRemoved; }
    TCommListPortArriveRemoveEvent OnDevicesPortArrived() const { return FOnDevicesPortArrived; }
    TCommListPortArriveRemoveEvent OnDevicesPortRemove() const { return FOnDevicesPortRemove; }

    // Public on purpose of use: observers set these fields directly, since the getters have no
    // setters beside them.
    TNotifyEvent FOnStartUpdateCommList;
    TNotifyEvent FOnEndUpdateCommList;
    TCommListUpdateProgressEvent FOnUpdateProgressCommList;
    TNotifyEvent FOnDevicesArrived;
    TNotifyEvent FOnDevicesRemoved;
    TCommListPortArriveRemoveEvent FOnDevicesPortArrived;
    TCommListPortArriveRemoveEvent FOnDevicesPortRemove;
};
