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

    // Writes the request and collects what comes back until the line has been quiet for QuietMs
    // (empty when nothing came within WaitMs).
    QByteArray Transact(const QByteArray& Request, int WaitMs = 500, int QuietMs = 60);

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
