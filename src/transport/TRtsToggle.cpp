#include "transport/TRtsToggle.h"

#include <cerrno>

#include <sys/ioctl.h>
#include <termios.h>

TRtsToggle::~TRtsToggle()
{
    Detach();
}

void TRtsToggle::Attach(int Fd)
{
    Detach();
    if (Fd < 0)
        return;
    FFd = Fd;
    FRtsRefused = false;
    FRtsRequests = 0;
    serial_rs485 conf {};
    if (ioctl(FFd, TIOCGRS485, &conf) == 0) {
        FSavedRs485 = conf;
        FSavedRs485Valid = true;
        conf.flags |= SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
        conf.flags &= ~static_cast<uint32_t>(SER_RS485_RTS_AFTER_SEND);
        conf.delay_rts_before_send = 0;
        conf.delay_rts_after_send = 0;
        FKernelMode = ioctl(FFd, TIOCSRS485, &conf) == 0;
    }
    if (FKernelMode)
        return;
    // A device refuses RTS by its nature, so its answer to the first call stands for every frame.
    if (!SetRts(false) && (errno == ENOTTY || errno == EINVAL)) {
        FRtsRefused = true;
        return;
    }
    FStopping = false;
    FWriteSerial = FDrainRequest = 0;
    FWorker = std::thread([this] { WorkerLoop(); });
}

void TRtsToggle::Detach()
{
    if (FFd < 0)
        return;
    if (FWorker.joinable()) {
        {
            std::lock_guard lock(FMutex);
            FStopping = true;
        }
        // Discarding the queued output ends a tcdrain that still waits for it.
        tcflush(FFd, TCOFLUSH);
        FWake.notify_all();
        FWorker.join();
        SetRts(false);
    }
    if (FKernelMode && FSavedRs485Valid)
        ioctl(FFd, TIOCSRS485, &FSavedRs485);
    FKernelMode = false;
    FSavedRs485Valid = false;
    FFd = -1;
}

void TRtsToggle::BeforeWrite()
{
    if (FFd < 0 || FKernelMode || FRtsRefused)
        return;
    std::lock_guard lock(FMutex);
    ++FWriteSerial;
    SetRts(true);
}

void TRtsToggle::AfterWrite()
{
    if (FFd < 0 || FKernelMode || FRtsRefused)
        return;
    {
        std::lock_guard lock(FMutex);
        FDrainRequest = FWriteSerial;
    }
    FWake.notify_all();
}

void TRtsToggle::WorkerLoop()
{
    std::unique_lock lock(FMutex);
    uint64_t handled = 0;
    for (;;) {
        FWake.wait(lock, [&] { return FStopping || FDrainRequest != handled; });
        if (FStopping)
            return;
        const uint64_t request = FDrainRequest;
        lock.unlock();
        // A signal that interrupts the drain would otherwise drop RTS while the frame's tail is still in the
        // transmitter, and the modem would cut it off.
        while (tcdrain(FFd) != 0 && errno == EINTR) { }
        lock.lock();
        handled = request;
        // A frame written meanwhile keeps RTS up; its own drain drops it.
        if (!FStopping && FWriteSerial == request)
            SetRts(false);
    }
}

bool TRtsToggle::SetRts(bool Level)
{
    // A device without modem lines refuses this; the frame goes out all the same.
    ++FRtsRequests;
    int bits = TIOCM_RTS;
    return ioctl(FFd, Level ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}
