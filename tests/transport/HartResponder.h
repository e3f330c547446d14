#pragma once
// A scripted HART field device on the far (master) side of a pseudo-terminal. It cuts the bytes the
// program writes into HART request frames (preambles, delimiter, address, expansion bytes, command, byte
// count, data, checksum), records each with its arrival time, and answers by the script: the next queued
// reply, cut into chunks with pauses between them, or silence.

#include "support/HexBytes.h"
#include "support/PtyPair.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <deque>
#include <memory>
#include <optional>

class QSocketNotifier;

struct HartRequest {
    QByteArray Frame;
    qint64 AtMs = 0; // since the responder started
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
    void Push(const QByteArray& Bytes) { FPty.Write(Bytes); }

    const QList<HartRequest>& Requests() const { return FRequests; }
    // Arrival time of the last byte of each reply chunk written, since the responder started.
    const QList<qint64>& ChunkTimes() const { return FChunkTimes; }
    qint64 NowMs() const { return FClock.elapsed(); }

    // Length of the HART frame at the start of Bytes once its header is complete (0 before that);
    // leading preambles (0xFF) are counted in.
    static int FrameLength(const QByteArray& Bytes);
    // A short-frame ACK to Request with two status bytes and Data, behind five preambles.
    static QByteArray AckFor(const QByteArray& Request, const QByteArray& Data);

private:
    void ReadMaster();
    void Answer();
    void WriteChunks(const HartReplyScript& Script, int Offset);

    PtyPair& FPty;
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::unique_ptr<QObject> FContext; // owns pending chunk writes; dies with the responder
    QElapsedTimer FClock;
    QByteArray FInput;
    QList<HartRequest> FRequests;
    QList<qint64> FChunkTimes;
    std::deque<HartReplyScript> FScripts;
    std::optional<HartReplyScript> FDefault;
};
