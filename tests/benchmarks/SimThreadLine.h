#pragma once
// The simulator's default device on a pseudo-terminal, served by a thread of its own so that the
// simulator's work is not the master's; counts the requests it answers.

#include "SimServer.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>

class SimThreadLine {
public:
    SimThreadLine()
    {
        FThread.start();
        FContext.moveToThread(&FThread);
        QMetaObject::invokeMethod(
            &FContext,
            [this] {
                FServer = std::make_unique<hartsim::SimServer>();
                FServer->AddDevice();
                FServer->KeepTranscript = false;
                FServer->OnTranscript = [this](const hartsim::SimTranscriptEntry& Entry) {
                    if (Entry.EntryKind == hartsim::SimTranscriptEntry::Request)
                        ++FRequests;
                };
                if (FServer->Open())
                    FPath = FServer->SlavePath().toStdString();
            },
            Qt::BlockingQueuedConnection);
    }
    ~SimThreadLine()
    {
        QMetaObject::invokeMethod(
            &FContext, [this] { FServer.reset(); }, Qt::BlockingQueuedConnection);
        FThread.quit();
        FThread.wait();
    }
    SimThreadLine(const SimThreadLine&) = delete;
    SimThreadLine& operator=(const SimThreadLine&) = delete;

    // Empty when the pseudo-terminal could not be opened.
    const std::string& Path() const { return FPath; }
    int Requests() const { return FRequests; }

private:
    QThread FThread;
    QObject FContext;
    std::unique_ptr<hartsim::SimServer> FServer;
    std::string FPath;
    std::atomic<int> FRequests { 0 };
};
