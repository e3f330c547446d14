#pragma once
// A later start of the program, as the running copy sees it: it hands its command line over and waits for
// the answer, so it runs on a thread of its own while the test's event loop lets the running copy answer.

#include "app/TSingleInstance.h"
#include "support/WaitUntil.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <future>

inline std::future<bool> LaterStartHandsOver(const QString& Name, const QString& Folder, const QString& Program,
    const QStringList& Arguments = QStringList(), int TimeoutMs = 3000)
{
    return std::async(std::launch::async, [=] {
        const TSingleInstance later(Name, Folder);
        return later.HandOver(Program, Arguments, TimeoutMs);
    });
}

// Whether the running copy took the hand-over, its event loop running until the later start has its answer.
inline bool TakenBy(std::future<bool> HandOver)
{
    WaitUntil([&] { return HandOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
    return HandOver.get();
}
