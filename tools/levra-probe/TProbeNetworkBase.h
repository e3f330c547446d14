#pragma once
// A network on one serial port, set up as the program sets one up for a node, for the probe's commands
// that talk to devices: the port's reply times as given, every address detected, and the error that ended
// a detection kept. TNetwork is the network class (TBaseHARTNetwork or one that makes other engines).

#include "hart/TBaseHARTNetwork.h"
#include "transport/TComEngine.h"

#include <QString>

#include <optional>

template <class TNetwork = TBaseHARTNetwork> class TProbeNetworkBase {
public:
    TProbeNetworkBase(const QString& Port, std::optional<int> Wait, std::optional<int> Gap)
        : Net(nullptr, 0)
    {
        Engine.SetComMode(TComMode::tComM_SerialPort);
        Engine.SetPort(Port);
        if (Wait)
            Engine.SetWaitTimeout(*Wait);
        if (Gap)
            Engine.SetGapTime(*Gap);
        Net.SetComEngine(&Engine);
        Net.SetOnlyFirstDetect(false);
        Net.OnErrorByDeviceDetect = [this](TObject*, uint8_t, const QString& Text, bool End) {
            if (End)
                Failure = Text;
        };
    }
    ~TProbeNetworkBase() { Engine.Close(); }
    TProbeNetworkBase(const TProbeNetworkBase&) = delete;
    TProbeNetworkBase& operator=(const TProbeNetworkBase&) = delete;

    bool Open() { return Engine.Open(); }

    // What went wrong: the engine's text when the port was lost, else the network's, else Otherwise.
    QString FailureText(const QString& Otherwise) const
    {
        const QString lost = Engine.GetPortErrorText();
        return lost.isEmpty() ? Failure.value_or(Otherwise) : lost;
    }

    // The longest one request can take with these settings, with room to spare: every transmission of
    // the network's resends, each with the transport's retries.
    int RequestLimitMs(int Retries, int Resends = 0) const
    {
        int total = 0;
        for (int retry = 0; retry <= Retries; ++retry)
            total += TComEngine::SerialWaitTime(Engine.GetWaitTimeout(), retry, 40);
        total += TComEngine::SerialGapTime(Engine.GetGapTime(), Retries);
        return total * (Resends + 1) + 1000;
    }

    TComEngine Engine;
    TNetwork Net;
    std::optional<QString> Failure;
};
