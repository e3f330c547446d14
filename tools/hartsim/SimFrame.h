#pragma once
// The simulator's own framing, written apart from the program's codec so that each checks the other:
// it takes master requests off a byte stream and builds slave replies.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace hartsim {

// One master request as it came over the line.
struct SimRequest {
    int Preambles = 0;
    bool LongFrame = false;
    bool FromPrimary = false;
    uint8_t PollingAddress = 0; // short frames: the address byte's low six bits
    QByteArray LongAddress; // long frames: the five address bytes, master bit cleared
    uint8_t Command = 0;
    QByteArray Data;
    QByteArray Raw; // preambles through checksum
};

// One slave reply before framing.
struct SimReplyFrame {
    int Preambles = 5;
    bool LongFrame = false;
    bool ToPrimary = true;
    bool BurstMode = false;
    uint8_t PollingAddress = 0;
    QByteArray LongAddress; // five bytes
    uint8_t Command = 0;
    uint8_t FirstByte = 0; // response code or communication-error byte
    uint8_t StatusByte = 0;
    QByteArray Data;
};

// Reads the request stream. Feed it bytes; TakeRequest gives the next whole request with a good
// checksum. Bytes before a frame (noise, other delimiters) and frames with a bad checksum are dropped
// and described by Skipped().
class SimRequestReader {
public:
    void Feed(const QByteArray& Bytes) { FBuffer += Bytes; }
    void Clear() { FBuffer.clear(); }
    bool HasPending() const { return !FBuffer.isEmpty(); }
    std::optional<SimRequest> TakeRequest();
    // Notes on what was dropped since the last call (one line each), then cleared.
    QStringList TakeSkipped();

private:
    QByteArray FBuffer;
    QStringList FSkipped;
};

uint8_t SimXor(const QByteArray& Bytes, int From, int To);
// Preambles, delimiter, address, command, byte count, the two status bytes, data, checksum.
QByteArray EncodeSimReply(const SimReplyFrame& Reply);

// Packed ASCII of the simulator (4 characters in 3 bytes, spaces padding the last group).
QByteArray SimPackASCII(const QString& Text, int Bytes);
QString SimUnpackASCII(const QByteArray& Bytes);

// Big-endian writers of the reply data.
void PutU16(QByteArray& Out, uint16_t Value);
void PutU24(QByteArray& Out, uint32_t Value);
void PutU32(QByteArray& Out, uint32_t Value);
void PutFloat(QByteArray& Out, float Value);
// A measured value as the replies carry it: its unit code, then the value.
void PutUnitFloat(QByteArray& Out, uint8_t UnitCode, float Value);
float GetFloat(const QByteArray& In, int Offset);

} // namespace hartsim
