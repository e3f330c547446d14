#pragma once
// Engines against simulated field devices over a pseudo-terminal, through the transport engine: the
// engine builds each request, the transport sends it on the serial line and hands the reply back, and
// the engine's Process takes it. Batches are walked as the network walks them.

#include "BatchWalk.h"
#include "GenericEngineFixture.h"
#include "SimLineClock.h"
#include "SimServer.h"
#include "support/HartEngineReplies.h"

#include "transport/TComEngine.h"

#include <gtest/gtest.h>

#include <memory>

class EngineLineTest : public ::testing::Test {
protected:
    using TWalk = TBatchWalk;

    void SetUp() override;
    void TearDown() override
    {
        LineClock.reset();
        Com.reset();
    }

    // Sends the engine's request and hands the reply to Process; cerr_TIMEDOUT when none came.
    TComError Exchange(THART_Generic& Engine);
    TWalk RunBatch(THART_Generic& Engine);
    // The data bytes of every request for Command that went over the line since the transcript was last
    // cleared, in order.
    QList<QByteArray> RequestData(uint8_t Command) const { return RequestDataOf(Server.Requests(), Command); }

    // A detection engine that found the device at Address and a device engine of class T made from it, as
    // the network makes them.
    template <class T = THART_Generic> TOwnedObject<T> Detect(uint8_t Address)
    {
        TOwnedObject<T> device(NewObject<T>(nullptr));
        DetectInto(*device, Address);
        return device;
    }

    hartsim::SimServer Server;
    std::unique_ptr<TComEngine> Com;
    // The wait and gap times count on it: they end when the line is quiet, not when a busy machine was
    // slow.
    std::unique_ptr<SimLineClock> LineClock;
    QList<QByteArray> Replies;
    QStringList Errors;

private:
    void DetectInto(THART_Generic& Device, uint8_t Address);
};

inline QList<TComError> AllOk(int Count)
{
    return QList<TComError>(Count, TComError::cerr_OK);
}
