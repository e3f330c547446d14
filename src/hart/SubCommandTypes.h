#pragma once
// Types of the sub-command protocol carried inside the maker's HART command 200: the results of the reply
// check and of reply processing with their texts, the reply's error and status words, and the event of a
// finished request.

#include "platform/TObject.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

enum class TSubCommandFrameError {
    scfErr_None,
    scfErr_NoFrame,
    scfErr_CRC,
    scfErr_Length,
    scfErr_LengthTooShort,
    scfErr_InvalidFrame, // never produced; kept for its text
    scfErr_UnknownFrameError,
};

enum class TSubCommError {
    SCmErr_OK,
    SCmErr_WRONGCMD,
    SCmErr_UNKOWNCMD,
    SCmErr_FRAMEERROR,
    SCmErr_SLAVEERROR,
};

// The two words at the start of every reply.
struct TSubCommandErrStatus {
    uint16_t Error = 0;
    uint16_t Status = 0;
    bool operator==(const TSubCommandErrStatus&) const = default;
};

// A request frame is complete: its bytes and their number.
using TSubCommandEngineFrameAssembledCompletEvent
    = std::function<void(TObject* Sender, const QByteArray& Frame, uint8_t Count)>;

// "Ok - None", "Wrong CMD", "Unknown CMD", "Frame error", "Slave engine error".
QString SubCommErrorText(TSubCommError Value);
// "None", "No frame", "CRC Error (Calculated: XXXX; Received: XXXX)", "Length Error", ...; the two CRCs
// appear only in the CRC text.
QString SubCommandFrameErrorText(TSubCommandFrameError Value, uint16_t CalculatedCRC, uint16_t ReceivedCRC);
