#pragma once
// A scripted ZEM908 modem on the far (master) side of a pseudo-terminal. It cuts what the port writes into
// command frames (a binary command is two bytes; an AT command is the text the script knows, or whatever
// came in one piece), records each with its arrival time, and answers from its table: the reply after a
// delay, optionally in two pieces with a pause between them. Commands it has no answer for get silence.

#include "support/PtyPair.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

struct FakeModemAnswer {
    QByteArray Reply;
    int DelayMs = 0;
    // When above 0, the reply goes out in two pieces: SplitAt bytes, a pause of PauseMs, the rest.
    int SplitAt = 0;
    int PauseMs = 0;
};

class FakeZEM908Modem {
public:
    explicit FakeZEM908Modem(PtyPair& Pty);
    ~FakeZEM908Modem();

    void Answer(const QByteArray& Request, const FakeModemAnswer& Answer) { FAnswers[Request] = Answer; }
    void Answer(const QByteArray& Request, const QByteArray& Reply) { FAnswers[Request] = { Reply }; }
    void Forget(const QByteArray& Request) { FAnswers.remove(Request); }

    const QList<QByteArray>& Requests() const { return FRequests; }
    // Hears each request as it is recorded (before its answer is scheduled).
    std::function<void(const QByteArray& Request)> OnRequest;
    const QList<qint64>& RequestTimes() const { return FRequestTimes; }
    qint64 NowMs() const { return FClock.elapsed(); }

private:
    void ReadMaster();
    int NextRequestLength() const;
    void Reply(const FakeModemAnswer& Answer);

    PtyPair& FPty;
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::unique_ptr<QObject> FContext; // owns pending replies; dies with the modem
    QElapsedTimer FClock;
    QByteArray FInput;
    QMap<QByteArray, FakeModemAnswer> FAnswers;
    QList<QByteArray> FRequests;
    QList<qint64> FRequestTimes;
};
