#pragma once
// Serves simulated HART devices on a pseudo-terminal. The program (or a test) opens SlavePath() as its
// serial port; the server reads the requests from the master side on the Qt event loop of the thread
// that opened it, lets every device at the addressed place answer, writes the replies back and, unless
// told not to, keeps a transcript of every request and reply.

#include "SimDevice.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace hartsim {

struct SimTranscriptEntry {
    enum Kind { Request, Reply, Note };
    Kind EntryKind = Note;
    qint64 Ms = 0; // since the server opened
    QByteArray Bytes; // the request or reply as it went over the line
    QString Text; // what the server made of it
    // One line: time, REQ/RPL/---, the bytes in hexadecimal, the description.
    QString ToLine() const;
};

class SimServer {
public:
    SimServer();
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Opens a fresh pseudo-terminal and starts serving; false when none could be had.
    bool Open();
    void Close();
    bool IsOpen() const { return FMaster >= 0; }
    QString SlavePath() const { return FSlavePath; }

    // Devices on the line, owned by the server.
    SimDevice& AddDevice();
    int DeviceCount() const { return static_cast<int>(FDevices.size()); }
    SimDevice& Device(int Index) { return *FDevices.at(static_cast<size_t>(Index)); }
    void RemoveDevice(int Index);

    // Delay before a reply goes out (0: at once).
    int ReplyDelayMs = 0;
    // A request that stalls longer than this is thrown away when the next bytes come.
    int GapTimeoutMs = 300;
    // The line speed to act out (11 bits a character): a reply begins only once its request would have
    // finished arriving at this rate, and its bytes go out at this rate. 0: as fast as the terminal goes.
    int BaudRate = 0;

    // Whether Transcript() keeps each entry. The tests that read it keep the default; a long-running server
    // (the hartsim command, a polling benchmark) turns it off so its memory stays flat, and still hands each
    // entry to OnTranscript.
    bool KeepTranscript = true;
    const QList<SimTranscriptEntry>& Transcript() const { return FTranscript; }
    // The requests of the transcript, in order.
    QList<QByteArray> Requests() const;
    void ClearTranscript() { FTranscript.clear(); }
    // Line statistics since the server was made: bytes read from the line, bytes written to it.
    qint64 BytesIn() const { return FBytesIn; }
    qint64 BytesOut() const { return FBytesOut; }
    // A reply is still being paced out or waits for its delay (one left to DelayReply does not count).
    bool IsSending() const { return !FPaced.isEmpty() || FDelayedReplies > 0; }
    // Runs Send after DelayMs in place of the server's own system timer: a test gives one that counts on
    // its own clock.
    std::function<void(int DelayMs, std::function<void()> Send)> DelayReply;

    // Called with each transcript entry as it is made.
    std::function<void(const SimTranscriptEntry&)> OnTranscript;

private:
    void OnReadable();
    void Handle(const SimRequest& Request);
    void Send(const QByteArray& Bytes);
    // Sends Bytes (a device's later frame) after DelayMs, noted in the transcript as it goes out.
    void SendAfter(int DelayMs, const QByteArray& Bytes, const QString& Note);
    // Nanoseconds one character takes at BaudRate.
    qint64 CharacterNs() const;
    // Queues bytes for the paced line and starts it when idle.
    void SendPaced(const QByteArray& Bytes);
    void PaceTick();
    void Record(SimTranscriptEntry::Kind Kind, const QByteArray& Bytes, const QString& Text);

    int FMaster = -1;
    int FSlave = -1;
    QString FSlavePath;
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::vector<std::unique_ptr<SimDevice>> FDevices;
    SimRequestReader FReader;
    QElapsedTimer FClock;
    qint64 FLastByteMs = 0;
    // When the first byte of the request being read arrived (nanoseconds since opening).
    qint64 FRequestStartNs = 0;
    // The paced line: what it has to send, since when, and how much of it went out.
    QByteArray FPaced;
    qint64 FPacedStartNs = 0;
    qsizetype FPacedSent = 0;
    std::unique_ptr<QTimer> FPaceTimer;
    QList<SimTranscriptEntry> FTranscript;
    qint64 FBytesIn = 0;
    qint64 FBytesOut = 0;
    int FDelayedReplies = 0;
};

// Describes a request for the transcript ("short 5 cmd 0, 0 data bytes, 5 preambles").
QString DescribeRequest(const SimRequest& Request);

} // namespace hartsim
