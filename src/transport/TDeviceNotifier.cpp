#include "transport/TDeviceNotifier.h"

#include "transport/TUdevDeviceChangeSource.h"

TDeviceNotifier::TDeviceNotifier(const QString& aDeviceClass)
    : TDeviceNotifier(aDeviceClass, std::make_unique<TUdevDeviceChangeSource>(aDeviceClass))
{
}

TDeviceNotifier::TDeviceNotifier(const QString& aDeviceClass, std::unique_ptr<IDeviceChangeSource> aSource)
    : FDeviceClass(aDeviceClass)
    , FSource(std::move(aSource))
{
    if (FSource)
        FSource->SetHandler([this](const TDeviceChangeEvent& Event) { HandleEvent(Event); });
}

TDeviceNotifier::~TDeviceNotifier()
{
    // No event may reach a notifier on its way out.
    if (FSource)
        FSource->SetHandler(nullptr);
}

void TDeviceNotifier::HandleEvent(const TDeviceChangeEvent& aEvent)
{
    // Copied: a handler may free this notifier and with it the source that holds the event.
    const TDeviceChangeEvent Event = aEvent;
    if (Event.Action == TDeviceChangeAction::Other || Event.Subsystem != FDeviceClass)
        return;
    const bool arrived = Event.Action == TDeviceChangeAction::Added;
    // The handlers are copied for the same reason.
    const TDeviceNotifyEvent deviceEvent = arrived ? OnDeviceArrive : OnDeviceRemove;
    const TDevicePortNotifyEvent portEvent = arrived ? OnDevicePortArrive : OnDevicePortRemove;
    if (!Event.SysPath.isEmpty())
        CallEvent(deviceEvent, this, Event.SysPath);
    if (!Event.DevNode.isEmpty())
        CallEvent(portEvent, this, Event.DevNode);
}
