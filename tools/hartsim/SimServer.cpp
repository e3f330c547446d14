/*
 * Simulates a serial line on a pseudo-terminal: bytes read from the master end are gathered into
 * requests, each request is put to the devices, and their joined replies are written back at once,
 * after a delay, or at the pace of a baud rate. Open must come first, as it makes the descriptors,
 * restarts the clock that the timings share and creates the notifier that drives reading. The
 * notifier is also the context of the server's own delay timers, so destroying it in Close cancels
 * them. Devices, transcript and byte totals outlive a Close.
 */
#include "SimServer.h"

#include "SimPty.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace hartsim {

namespace {

// Without raw mode the terminal layer would echo bytes, translate line ends and act on control
// values, which spoils binary frames. If the settings cannot be read they stay as they are.
void MakeRaw(int Fd)
{
    termios tio {};
    if (tcgetattr(Fd, &tio) != 0)
        return;
    cfmakeraw(&tio);
    tcsetattr(Fd, TCSANOW, &tio);
}

QString Hex(const QByteArray& Bytes)
{
    return QString::fromLatin1(Bytes.toHex(' ').toUpper());
}

} // namespace

QString SimTranscriptEntry::ToLine() const
{
    // Indexed by EntryKind, so the order must follow the Kind enum. 12034 ms prints as "12.034",
    // with the seconds padded to six places.
    static const char* const Marks[] = { "REQ", "RPL", "---" };
    QString line = QStringLiteral("%1.%2 %3")
                       .arg(Ms / 1000, 6)
                       .arg(Ms % 1000, 3, 10, QLatin1Char('0'))
                       .arg(QLatin1String(Marks[EntryKind]));
    if (!Bytes.isEmpty())
        line += QLatin1Char(' ') + Hex(Bytes);
    if (!Text.isEmpty())
        line += QStringLiteral("  (") + Text + QLatin1Char(')');
    return line;
}

QString DescribeRequest(const SimRequest& Request)
{
    const QString address = Request.LongFrame ? QStringLiteral("long ") + Hex(Request.LongAddress).remove(' ')
                                              : QStringLiteral("short %1").arg(Request.PollingAddress);
    return QStringLiteral("%1 cmd %2, %3 data bytes, %4 preambles%5")
        .arg(address)
        .arg(Request.Command)
        .arg(Request.Data.size())
        .arg(Request.Preambles)
        .arg(Request.FromPrimary ? QString() : QStringLiteral(", secondary master"));
}

SimServer::SimServer() = default;

SimServer::~SimServer()
{
    Close();
}

bool SimServer::Open()
{
    // Reopening first releases the old descriptors, timers and half-read request.
    Close();
    // A program started from here (levra-probe in the tests) must not inherit the ends: a master held
    // open by a child keeps the line alive after Close, and its far end would never see the hang-up. The
    // pty's ends are therefore close-on-exec.
    SimPty pty;
    if (!OpenUnlockedPty(pty))
        return false;
    FMaster = pty.Master;
    FSlave = pty.Slave;
    // The server keeps its own slave end open so the master never sees a hang-up between clients.
    MakeRaw(FSlave);
    MakeRaw(FMaster);
    // OnReadable reads until nothing is left, so a blocking master would stall the event loop
    // there. Send relies on it too, to get EAGAIN from a full buffer.
    fcntl(FMaster, F_SETFL, fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    FSlavePath = pty.SlavePath;
    FClock.start();
    FNotifier = std::make_unique<QSocketNotifier>(FMaster, QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FNotifier.get(), [this] { OnReadable(); });
    return true;
}

void SimServer::Close()
{
    // The notifier must go while its descriptor is still open. The timers it cancels hold a
    // pointer to this server.
    FNotifier.reset();
    FPaceTimer.reset();
    FPaced.clear();
    // Their timers went with the notifier.
    FDelayedReplies = 0;
    if (FSlave >= 0)
        ::close(FSlave);
    if (FMaster >= 0)
        ::close(FMaster);
    FSlave = FMaster = -1;
    FReader.Clear();
}

SimDevice& SimServer::AddDevice()
{
    // Each device has its own allocation, so the returned reference stays valid while the vector
    // grows, until that device is removed.
    FDevices.push_back(std::make_unique<SimDevice>());
    return *FDevices.back();
}

void SimServer::RemoveDevice(int Index)
{
    // An index out of range is ignored. Devices after the removed one move down by one.
    if (Index >= 0 && Index < DeviceCount())
        FDevices.erase(FDevices.begin() + Index);
}

QList<QByteArray> SimServer::Requests() const
{
    QList<QByteArray> result;
    for (const SimTranscriptEntry& entry : FTranscript)
        if (entry.EntryKind == SimTranscriptEntry::Request)
            result.append(entry.Bytes);
    return result;
}

void SimServer::Record(SimTranscriptEntry::Kind Kind, const QByteArray& Bytes, const QString& Text)
{
    if (!KeepTranscript && !OnTranscript)
        return;
    SimTranscriptEntry entry { Kind, FClock.elapsed(), Bytes, Text };
    if (KeepTranscript)
        FTranscript.append(entry);
    if (OnTranscript)
        OnTranscript(entry);
}

void SimServer::OnReadable()
{
    char buffer[512];
    QByteArray received;
    while (true) {
        const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, n);
    }
    FBytesIn += received.size();
    if (received.isEmpty())
        return;
    const qint64 now = FClock.elapsed();
    // The gap is checked only when new bytes come, not by a timer. With the limit at 300, a rest
    // arriving 300 ms after the last bytes is still joined, and one after 301 ms starts afresh.
    if (FReader.HasPending() && now - FLastByteMs > GapTimeoutMs) {
        FReader.Clear();
        Record(SimTranscriptEntry::Note, {}, QStringLiteral("dropped an unfinished request after a gap"));
    }
    // Set only when nothing is pending; otherwise the second part of a split request would move
    // its start.
    if (!FReader.HasPending())
        FRequestStartNs = FClock.nsecsElapsed();
    FLastByteMs = now;
    FReader.Feed(received);
    while (const std::optional<SimRequest> request = FReader.TakeRequest()) {
        // Notes on skipped bytes go in before the request that followed them, which keeps the
        // transcript in line order.
        for (const QString& note : FReader.TakeSkipped())
            Record(SimTranscriptEntry::Note, {}, note);
        Handle(*request);
    }
    for (const QString& note : FReader.TakeSkipped())
        Record(SimTranscriptEntry::Note, {}, note);
}

void SimServer::Handle(const SimRequest& Request)
{
    Record(SimTranscriptEntry::Request, Request.Raw, DescribeRequest(Request));
    QByteArray replies;
    QList<SimDevice::LaterReply> later;
    bool anyone = false;
    // Every device is asked, so several at one address all answer, and their replies go out joined
    // in device order.
    for (const auto& device : FDevices) {
        if (!device->AnswersTo(Request))
            continue;
        anyone = true;
        QString note;
        const QByteArray reply = device->Answer(Request, note);
        if (reply.isEmpty())
            Record(SimTranscriptEntry::Note, {}, note.isEmpty() ? QStringLiteral("no reply") : note);
        else
            Record(SimTranscriptEntry::Reply, reply, note);
        replies += reply;
        later += device->TakeLaterReplies();
    }
    // Scheduled before the empty check below, so later frames go out even without a direct reply.
    // A ReplyDelayMs of 50 and a DelayMs of 200 give 250 ms from now.
    for (const SimDevice::LaterReply& repeat : later)
        SendAfter(std::max(0, ReplyDelayMs) + repeat.DelayMs, repeat.Bytes, QStringLiteral("repeated"));
    if (!anyone)
        Record(SimTranscriptEntry::Note, {}, QStringLiteral("no device at that address"));
    if (replies.isEmpty())
        return;
    if (BaudRate > 0) {
        // The request left the master at terminal speed; on the line it would still be arriving.
        const qint64 arrivedNs = FRequestStartNs + Request.Raw.size() * CharacterNs();
        const qint64 waitNs = std::max<qint64>(0, arrivedNs - FClock.nsecsElapsed());
        // Rounded up, so the reply does not start before the request would have ended. At 1200
        // baud ten bytes take 91666660 ns; with 2 ms already gone, 89.67 ms remain and become 90.
        const int waitMs = static_cast<int>((waitNs + 999999) / 1000000) + std::max(0, ReplyDelayMs);
        ++FDelayedReplies;
        QTimer::singleShot(waitMs, Qt::PreciseTimer, FNotifier.get(), [this, replies] {
            --FDelayedReplies;
            SendPaced(replies);
        });
    } else if (ReplyDelayMs <= 0) {
        Send(replies);
    } else if (DelayReply) {
        // The callback may run after Close, where Send finds no master and writes nothing, but it
        // must not outlive the server.
        DelayReply(ReplyDelayMs, [this, replies] { Send(replies); });
    } else {
        ++FDelayedReplies;
        QTimer::singleShot(ReplyDelayMs, FNotifier.get(), [this, replies] {
            --FDelayedReplies;
            Send(replies);
        });
    }
}

void SimServer::SendAfter(int DelayMs, const QByteArray& Bytes, const QString& Note)
{
    // Recorded when it runs, so the entry bears the time of sending.
    auto send = [this, Bytes, Note] {
        Record(SimTranscriptEntry::Reply, Bytes, Note);
        Send(Bytes);
    };
    if (DelayReply) {
        DelayReply(DelayMs, send);
        return;
    }
    ++FDelayedReplies;
    QTimer::singleShot(DelayMs, FNotifier.get(), [this, send] {
        --FDelayedReplies;
        send();
    });
}

qint64 SimServer::CharacterNs() const
{
    // 1200 baud gives 9166666 ns. PaceTick divides by this, and pacing is chosen only for a rate
    // above 0.
    return BaudRate > 0 ? 11LL * 1000000000LL / BaudRate : 0;
}

void SimServer::SendPaced(const QByteArray& Bytes)
{
    if (!FPaceTimer) {
        FPaceTimer = std::make_unique<QTimer>();
        FPaceTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(FPaceTimer.get(), &QTimer::timeout, FPaceTimer.get(), [this] { PaceTick(); });
    }
    // Bytes added while others are still going out keep the running start time and follow on
    // without a gap.
    if (FPaced.isEmpty()) {
        FPacedStartNs = FClock.nsecsElapsed();
        FPacedSent = 0;
    }
    FPaced += Bytes;
    // One tick per character, 9 ms at 1200 baud. At 115200 a character takes under 1 ms, so the
    // period is held at 1 and one tick sends several.
    FPaceTimer->start(static_cast<int>(std::max<qint64>(1, CharacterNs() / 1000000)));
    PaceTick();
}

// Writes every byte whose character has begun on the line by now.
void SimServer::PaceTick()
{
    // Counted from elapsed time, so a late tick catches up. The 1 added is the character already
    // begun: 20 ms at 1200 baud gives 2 + 1 = 3 bytes.
    const qint64 due = std::min<qint64>(FPaced.size(), (FClock.nsecsElapsed() - FPacedStartNs) / CharacterNs() + 1);
    if (due > FPacedSent) {
        Send(FPaced.mid(FPacedSent, due - FPacedSent));
        FPacedSent = due;
    }
    if (FPacedSent >= FPaced.size()) {
        FPaceTimer->stop();
        FPaced.clear();
    }
}

void SimServer::Send(const QByteArray& Bytes)
{
    qsizetype done = 0;
    // Nobody reading for a while (a full line buffer) loses the rest of the reply, as on a real line.
    for (int waits = 0; FMaster >= 0 && done < Bytes.size() && waits < 40;) {
        const ssize_t n = ::write(FMaster, Bytes.constData() + done, static_cast<size_t>(Bytes.size() - done));
        if (n > 0) {
            done += n;
            FBytesOut += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        // Waits up to 50 ms for room, blocking this thread. The 40 waits are counted over the
        // whole call, not since the last progress, which bounds them at about 2 seconds.
        pollfd pfd { FMaster, POLLOUT, 0 };
        ::poll(&pfd, 1, 50);
        ++waits;
    }
}

} // namespace hartsim
