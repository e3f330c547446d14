#pragma once
// The standard CRC-32 (IEEE 802.3, as zlib computes it) over bytes, UTF-16 text, streams, files and XML
// subtrees, and the eight-digit hexadecimal text the settings files store it as.
//
// A "running value" is the CRC register before the final inversion: a checksum starts at 0xFFFFFFFF, is fed
// with ReCountCRC and ends with NOT. The whole-input operations (stream, file, XML) return finished values.
// Nothing here raises: a missing input or a read failure gives 0, which cannot be told from a real 0.

#include "platform/TComponent.h"

#include <QChar>
#include <QString>

#include <cstdint>

class QIODevice;
class TXmlDocument;
class TXmlNode;

class TCRC_Generator : public TComponent {
public:
    explicit TCRC_Generator(TComponent* AOwner = nullptr);

    // One byte into a running value.
    uint32_t ReCountCRC(uint8_t B, uint32_t OldCRC) const;
    // One UTF-16 unit into a running value: its low byte first, then its high byte.
    uint32_t ReCountCRC(QChar C, uint32_t OlcdCRC) const;
    // Every UTF-16 unit of S in order, so the CRC of a text is that of its UTF-16LE bytes. An empty text
    // returns OldCRC unchanged.
    uint32_t ReCountCRC(const QString& S, uint32_t OldCRC) const;
    // A block of bytes into a running value.
    uint32_t ReCountCRC(const char* Data, int64_t Size, uint32_t OldCRC) const;

    // Eight upper-case hexadecimal digits, most significant first; Value is inverted first when Invert.
    static QString LongwordToHex(uint32_t Value, bool Invert);
    // The low 32 bits of a hexadecimal text with or without a leading '$', read as a 64-bit number; 0 for
    // an empty text or one that does not convert.
    static uint32_t HexToLongword(const QString& Hex);

    // CRC of a whole random-access stream, read from its start. The position is restored in every case;
    // a missing, closed, unreadable or sequential stream or a failed read gives 0.
    uint32_t GetStreamCRC32(QIODevice* Stream) const;
    // CRC of a file's contents; 0 when it does not exist or cannot be read.
    uint32_t GetFileCRC32(const QString& FileName) const;
    QString GetFileCRC32InHex(const QString& FileName, const QString& PreSign) const;

    // CRC of the attribute values and element texts below Node (see the walk in the .cpp); element names,
    // Node's own attributes and text, and white space between elements do not count. 0 for a null node.
    uint32_t GetXmlNodeCRC32(const TXmlNode& Node) const;
    QString GetXmlNodeCRC32InHex(const TXmlNode& Node, const QString& PreSign) const;
    // The same below the document element; 0 for a missing document or one without a root element.
    uint32_t GetXmlCRC32(const TXmlDocument* Document) const;
    QString GetXmlCRC32InHex(const TXmlDocument* Document, const QString& PreSign) const;
};
