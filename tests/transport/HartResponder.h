#pragma once
// A scripted HART field device on the far (master) side of a pseudo-terminal. It cuts the bytes the
// program writes into HART request frames (preambles, delimiter, address, expansion bytes, command, byte
// count, data, checksum), records each with its arrival time, and answers by the script: the next queued
// reply, cut into chunks with pauses between them, or silence. Its times and pauses count on the program's
// clock (a manual line clock in tests that want exact times).

#include "support/HexBytes.h"
#include "support/PtyPair.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>

class QSocketNotifier;
class TClockTimer;

struct HartRequest {
    QByteArray Frame;
    qint64 AtMs = 0; // the program clock's tick count
};

// How the device answers one request. Empty Reply means silence.
struct HartReplyScript {
    QByteArray Reply;
    int DelayMs = 0; // before the first byte
    int ChunkSize = 0; // 0: all at once
    int ChunkPauseMs = 0;
};

class HartResponder {
public:
    explicit HartResponder(PtyPair& Pty);
    ~HartResponder();

    // Answers the next requests in this order; once the queue is empty, Default answers.
    void Queue(const HartReplyScript& Script) { FScripts.push_back(Script); }
    void SetDefault(const std::optional<HartReplyScript>& Script) { FDefault = Script; }
    // Writes bytes unasked, as a device talking out of turn.
    void Push(const QByteArray& Bytes);

    const QList<HartRequest>& Requests() const { return FRequests; }
    // Time of the last byte of each reply chunk written, on the program clock's tick count.
    const QList<qint64>& ChunkTimes() const { return FChunkTimes; }
    static qint64 NowMs();
    // Bytes read from the program and written to it: a line clock moves on only while both ends have
    // taken up what the other wrote.
    qint64 BytesIn() const { return FBytesIn; }
    qint64 BytesOut() const { return FBytesOut; }

    // Length of the HART frame at the start of Bytes once its header is complete (0 before that);
    // leading preambles (0xFF) are counted in.
    static int FrameLength(const QByteArray& Bytes);
    // A short-frame ACK to Request with two status bytes and Data, behind five preambles.
    static QByteArray AckFor(const QByteArray& Request, const QByteArray& Data);

private:
    void ReadMaster();
    void Answer();
    void WriteChunks(const HartReplyScript& Script, int Offset);
    // Runs Write after DelayMs on the program's clock.
    void After(int DelayMs, std::function<void()> Write);

    PtyPair& FPty;
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::unique_ptr<QObject> FContext; // owns pending chunk writes; dies with the responder
    std::list<std::unique_ptr<TClockTimer>> FTimers;
    qint64 FBytesIn = 0;
    qint64 FBytesOut = 0;
    QByteArray FInput;
    QList<HartRequest> FRequests;
    QList<qint64> FChunkTimes;
    std::deque<HartReplyScript> FScripts;
    std::optional<HartReplyScript> FDefault;
};
