#pragma once
// Messages a window posts to itself to defer work to the next turn of the event loop. The numbers are
// the program's own message numbers.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdint>

namespace WindowMessages {
constexpr uint32_t WM_USER = 1024;
constexpr uint32_t WM_APP = 0x8000;
constexpr uint32_t MainWindowShown = 1025;
constexpr uint32_t AutoRepeatEnd = 6026;
constexpr uint32_t TransferEnd = 6027;
constexpr uint32_t InvalidValue = 3011;
constexpr uint32_t ShowStatusWindow = 99545;
constexpr uint32_t QueryStatusWindow = 99546;
} // namespace WindowMessages

class TWindowMessage : public QEvent {
public:
    TWindowMessage(uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0)
        : QEvent(EventType())
        , Msg(Msg)
        , WParam(WParam)
        , LParam(LParam)
    {
    }
    static QEvent::Type EventType()
    {
        static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    uint32_t Msg;
    intptr_t WParam;
    intptr_t LParam;
};

// Queues a message for Receiver; it arrives through Receiver's event() on a later turn of the loop.
inline void PostWindowMessage(QObject* Receiver, uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0)
{
    QCoreApplication::postEvent(Receiver, new TWindowMessage(Msg, WParam, LParam));
}
