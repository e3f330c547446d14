#pragma once
// A simulated HART line for tests: the simulator on the master side of a pseudo-terminal and a serial
// port opened on the slave side, as the program opens it (1200 baud, 8 data bits, odd parity).

#include "SimServer.h"
#include "hart/HARTFrame.h"

#include <QSerialPort>

#include <memory>

class HartSimLine {
public:
    HartSimLine();
    bool Ready() const { return FPort && FPort->isOpen(); }
    hartsim::SimServer Server;

    // Writes the request and collects what comes back: done once the simulator has read the whole request,
    // has no reply under way and every byte it wrote has been read here (empty when it did not answer).
    // WaitMs bounds a simulator that never gets there.
    QByteArray Transact(const QByteArray& Request, int WaitMs = 5000);

    // Builds a request with the program's codec, sends it and analyses the reply against the address
    // it was sent to.
    struct Exchange {
        THARTEncodedRequest Request;
        QByteArray Reply;
        THARTReplyAnalysis Analysis;
        TComError Result = TComError::cerr_TIMEDOUT;
    };
    Exchange Send(const THARTRequest& Request);

private:
    std::unique_ptr<QSerialPort> FPort;
};

// A request to a polling address or a long address.
THARTRequest ShortRequest(uint8_t Address, uint8_t Command, const QByteArray& Data = {});
THARTRequest LongRequest(
    const THART_Laddress& Address, uint8_t Command, const QByteArray& Data = {}, uint32_t HARTRevision = 5);
