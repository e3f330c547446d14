/*
 * Bytes from the master side collect in FInput, are cut into whole frames and logged, and each
 * frame takes one script. The reply leaves by timers: After starts WriteChunks, which pushes one
 * chunk and schedules itself for the rest. Reading hangs on a socket notifier, so nothing is
 * received unless the Qt event loop runs.
 */
#include "HartResponder.h"
#include "support/HexBytes.h"

#include "platform/Clock.h"
#include "platform/TClockTimer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

HartResponder::HartResponder(PtyPair& Pty)
    : FPty(Pty)
    , FContext(std::make_unique<QObject>())
{
    FNotifier = std::make_unique<QSocketNotifier>(FPty.MasterFd(), QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FContext.get(), [this] { ReadMaster(); });
}

// Defined here because the header only forward-declares the notifier and timer classes, and
// unique_ptr needs the complete types to delete them.
HartResponder::~HartResponder() = default;

qint64 HartResponder::NowMs()
{
    return Clock().TickCountMs();
}

void HartResponder::Push(const QByteArray& Bytes)
{
    FBytesOut += Bytes.size();
    FPty.Write(Bytes);
}

void HartResponder::After(int DelayMs, std::function<void()> Write)
{
    // The empty slot comes first so that the handler can refer to its own timer. A std::list keeps
    // that reference valid while other timers are added or removed.
    auto& timer = FTimers.emplace_back();
    timer = std::make_unique<TClockTimer>(
        DelayMs,
        [this, &timer, Write = std::move(Write)] {
            // The timer goes once its handler is done; the handler may add the next one.
            QTimer::singleShot(0, FContext.get(), [this, t = timer.get()] {
                FTimers.remove_if([t](const std::unique_ptr<TClockTimer>& T) { return T.get() == t; });
            });
            Write();
        },
        TClockTimer::TKind::SingleShot);
    timer->Start();
}

int HartResponder::FrameLength(const QByteArray& Bytes)
{
    int pos = 0;
    while (pos < Bytes.size() && static_cast<uint8_t>(Bytes[pos]) == 0xFF)
        ++pos;
    if (pos >= Bytes.size())
        return 0;
    const uint8_t delimiter = static_cast<uint8_t>(Bytes[pos]);
    const int address = (delimiter & 0x80) ? 5 : 1;
    const int expansion = (delimiter >> 5) & 0x03;
    const int countAt = pos + 1 + address + expansion + 1;
    if (countAt >= Bytes.size())
        return 0;
    // For 02 80 00 00 82 the address is one byte without expansion, so the count sits at index 3
    // and the length is 3 + 1 + 0 + 1 = 5. Without the unsigned cast, counts above 127 would turn
    // negative.
    return countAt + 1 + static_cast<uint8_t>(Bytes[countAt]) + 1;
}

QByteArray HartResponder::AckFor(const QByteArray& Request, const QByteArray& Data)
{
    int pos = 0;
    while (pos < Request.size() && static_cast<uint8_t>(Request[pos]) == 0xFF)
        ++pos;
    QByteArray frame;
    frame.append(static_cast<char>(0x06));
    frame.append(Request.size() > pos + 1 ? Request[pos + 1] : '\0'); // address
    frame.append(Request.size() > pos + 2 ? Request[pos + 2] : '\0'); // command
    // The count includes the two status bytes, so Data may hold at most 253 bytes.
    frame.append(static_cast<char>(Data.size() + 2));
    frame.append('\0');
    frame.append('\0');
    frame.append(Data);
    char check = 0;
    for (char b : frame)
        check = static_cast<char>(check ^ b);
    frame.append(check);
    // The preambles are added last because the checksum must not cover them; without data, 06 80
    // 00 02 00 00 gives 84.
    return QByteArray(5, static_cast<char>(0xFF)) + frame;
}

void HartResponder::ReadMaster()
{
    char buffer[4096];
    // Reads until nothing is left, so the descriptor must be non-blocking or the last read would
    // wait here.
    for (;;) {
        const ssize_t n = ::read(FPty.MasterFd(), buffer, sizeof buffer);
        if (n == 0) {
            FNotifier->setEnabled(false); // the descriptor is at its end: nothing more will come
            break;
        }
        if (n < 0)
            break;
        FBytesIn += n;
        FInput.append(buffer, n);
    }
    for (;;) {
        const int length = FrameLength(FInput);
        // An incomplete frame stays in FInput until more bytes arrive.
        if (length == 0 || length > FInput.size())
            return;
        FRequests.append({ FInput.left(length), NowMs() });
        FInput.remove(0, length);
        Answer();
    }
}

void HartResponder::Answer()
{
    std::optional<HartReplyScript> script = FDefault;
    if (!FScripts.empty()) {
        script = FScripts.front();
        FScripts.pop_front();
    }
    if (!script || script->Reply.isEmpty())
        return;
    const HartReplyScript s = *script;
    After(s.DelayMs, [this, s] { WriteChunks(s, 0); });
}

void HartResponder::WriteChunks(const HartReplyScript& Script, int Offset)
{
    // A reply of 10 bytes with ChunkSize 4 goes out as 4, 4 and 2 bytes.
    const int size = Script.ChunkSize > 0 ? Script.ChunkSize : static_cast<int>(Script.Reply.size());
    Push(Script.Reply.mid(Offset, size));
    FChunkTimes.append(NowMs());
    const int next = Offset + size;
    if (next < Script.Reply.size())
        After(Script.ChunkPauseMs, [this, Script, next] { WriteChunks(Script, next); });
}
