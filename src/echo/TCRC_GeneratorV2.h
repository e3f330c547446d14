#pragma once
// The CRC-32 of the echo recording and threshold descriptor files: the standard CRC-32 (IEEE 802.3, as zlib
// computes it) over bytes, UTF-16 text, streams, files, the content of XML documents and nodes and the lines
// of an ini-file section, and the eight-digit hexadecimal text the files store it as.
//
// A "running value" is the CRC register before the final inversion: a checksum starts at 0xFFFFFFFF, is fed
// with ReCountCRC and ends with NOT. The whole-input operations return finished values. Nothing here raises:
// a missing input or a read failure gives 0, which cannot be told from a real 0.
//
// The content CRC of an XML node covers exactly the attribute values and the texts of text-only elements
// below it, in document order and without separators; element names, the node's own attributes, white space
// between elements, comments and processing instructions do not count. It equals the CRC-32 of the UTF-16LE
// bytes of the counted texts joined together.

#include "foundation/TMyBaseComponent.h"
#include "params/TCRC_Generator.h"

#include <QString>

#include <cstdint>

class QIODevice;
class TCustomIniFile;
class TXmlDocument;
class TXmlNode;

class TCRC_GeneratorV2 : public TMyComponent {
public:
    explicit TCRC_GeneratorV2(TComponent* AOwner = nullptr);

    // One byte into a running value.
    uint32_t ReCountCRC(uint8_t b, uint32_t OldCRC) const { return FCore.ReCountCRC(b, OldCRC); }
    // One UTF-16 unit into a running value: its low byte, then its high byte.
    uint32_t ReCountCRC(QChar character, uint32_t OlcdCRC) const { return FCore.ReCountCRC(character, OlcdCRC); }
    // Every UTF-16 unit of str in order; an empty text leaves the value unchanged.
    uint32_t ReCountCRC(const QString& str, uint32_t OldCRC) const { return FCore.ReCountCRC(str, OldCRC); }

    // Eight upper-case hexadecimal digits, most significant first; lw is complemented first when invert.
    static QString LongwordToHex(uint32_t lw, bool invert);
    // The value of a hexadecimal text with or without a leading "$"; 0 for an empty text, a text that is no
    // hexadecimal number, or one that does not fit in 32 bits.
    static uint32_t HexToLongword(const QString& aHex);

    // CRC of a whole random-access stream from position 0; the position is restored. 0 for no stream or a
    // failed read.
    uint32_t GetStreamCRC32(QIODevice* aStream) const { return FCore.GetStreamCRC32(aStream); }
    // CRC of a file's bytes; 0 when it does not exist or cannot be read.
    uint32_t GetFileCRC32(const QString& fileName) const { return FCore.GetFileCRC32(fileName); }
    QString GetFileCRC32InHex(const QString& fileName, const QString& preSign) const;

    // Content CRC over the descendants of aXmlNode; 0 for a null node.
    uint32_t GetXmlNodeCRC32(const TXmlNode& aXmlNode) const { return FCore.GetXmlNodeCRC32(aXmlNode); }
    QString GetXmlNodeCRC32InHex(const TXmlNode& aXmlNode, const QString& preSign) const;
    // Content CRC over the descendants of the document element; 0 for no document or no root element.
    uint32_t GetXmlCRC32(const TXmlDocument* aXMLDoc) const { return FCore.GetXmlCRC32(aXMLDoc); }
    QString GetXmlCRC32InHex(const TXmlDocument* aXMLDoc, const QString& preSign) const;

    // CRC of the lines "name=value" of an ini section, in file order and without separators, leaving out the
    // first line whose name is aCRC32TagName (names compare without regard to letter case, as ini names do).
    // 0 for a missing file, no ini object or a missing section.
    uint32_t GetIniFileCRC32(
        const QString& aFileNameWithPath, const QString& aSelectedSectionName, const QString& aCRC32TagName) const;
    uint32_t GetIniFileCRC32(
        const TCustomIniFile* aIniFile, const QString& aSelectedSectionName, const QString& aCRC32TagName) const;
    QString GetIniFileCRC32InHex(const QString& aFileNameWithPath, const QString& aSelectedSectionName,
        const QString& aCRC32TagName, const QString& preSign) const;

private:
    // The byte, text, stream and XML walks are those of the settings files' generator.
    TCRC_Generator FCore;
};
