#include "devicewindows/TDeviceMessageWindow.h"

#include "platform/UserDialogs.h"

TDeviceMessageWindow::TDeviceMessageWindow(TWindowProc Proc)
    : FProc(std::move(Proc))
{
}

intptr_t TDeviceMessageWindow::SendMessage(uint32_t Msg, intptr_t WParam, intptr_t LParam)
{
    return FProc ? FProc(Msg, WParam, LParam) : 0;
}

bool TDeviceMessageWindow::event(QEvent* Event)
{
    if (Event->type() != TWindowMessage::EventType())
        return QObject::event(Event);
    const auto* message = static_cast<TWindowMessage*>(Event);
    // A posted message has no one to hear the answer, nor its failure: the user is told, as of any
    // failure inside the message loop, and the loop goes on.
    RunShowingExceptions([&] { SendMessage(message->Msg, message->WParam, message->LParam); });
    return true;
}

intptr_t SendDeviceWindowMessage(QObject* Handle, uint32_t Msg, intptr_t WParam, intptr_t LParam)
{
    auto* window = qobject_cast<TDeviceMessageWindow*>(Handle);
    return window ? window->SendMessage(Msg, WParam, LParam) : 0;
}
