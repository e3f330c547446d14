#pragma once
// Sees a network's work start, through an event link of its own (a window keeps the network's single-cast
// events for itself): what a test waits on after a click instead of a fixed time.

#include "hart/TBaseHARTNetwork.h"
#include "hart/THARTNetworkEventLinks.h"

#include <QCoreApplication>

#include <functional>

class TNetworkWorkWitness {
public:
    explicit TNetworkWorkWitness(TBaseHARTNetwork& Net)
        : FNet(Net)
    {
        FLink.SetOnSystemStateChanged([this](TObject*, int State) {
            if (State != static_cast<int>(TSystemStatus::sys_stat_IDLE))
                ++FStarts;
        });
        FNet.RegisterLink(&FLink);
    }
    ~TNetworkWorkWitness() { FNet.UnRegisterLink(&FLink); }
    TNetworkWorkWitness(const TNetworkWorkWitness&) = delete;
    TNetworkWorkWitness& operator=(const TNetworkWorkWitness&) = delete;

    // Runs Start (a click, a setting), then the events it posted: whether the network left its idle state on
    // the way, i.e. whether Start set work going on the line. Work started is over once the network is idle
    // again.
    bool StartedWork(const std::function<void()>& Start)
    {
        const int before = FStarts;
        Start();
        QCoreApplication::processEvents();
        return FStarts != before || FNet.GetSystemStatus() != TSystemStatus::sys_stat_IDLE;
    }

private:
    TBaseHARTNetwork& FNet;
    THARTNetworkEventLinks FLink;
    int FStarts = 0;
};
