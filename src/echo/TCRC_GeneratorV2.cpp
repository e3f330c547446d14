/*
 * Computes the checksum of one ini section and converts finished checksums to prefixed hexadecimal
 * text and back. The path overload loads the ini file and hands it to the object overload, which
 * folds the section's lines through ReCountCRC. The InHex methods call their numeric counterparts
 * and put preSign before the digits, so a failed read comes out as preSign plus the digits of 0,
 * not as an empty text.
 */
#include "echo/TCRC_GeneratorV2.h"

#include "platform/SysUtils.h"
#include "platform/TIniFile.h"

#include <QFileInfo>

namespace {

constexpr uint32_t InitialRunningValue = 0xFFFFFFFFu;

// The name part of an ini line "name=value" (the whole line when it has no "=").
QString LineName(const QString& Line)
{
    const int equals = Line.indexOf(QLatin1Char('='));
    return equals < 0 ? Line : Line.left(equals);
}

} // namespace

TCRC_GeneratorV2::TCRC_GeneratorV2(TComponent* AOwner)
    : TMyComponent(AOwner)
    , FCore(nullptr)
{
}

QString TCRC_GeneratorV2::LongwordToHex(uint32_t lw, bool invert)
{
    return TCRC_Generator::LongwordToHex(lw, invert);
}

uint32_t TCRC_GeneratorV2::HexToLongword(const QString& aHex)
{
    if (aHex.isEmpty())
        return 0;
    // The "$" marks the text as hexadecimal for TryStrToInt64: "10" becomes "$10" and gives 16.
    const QString text = aHex.startsWith(QLatin1Char('$')) ? aHex : QLatin1Char('$') + aHex;
    int64_t value = 0;
    // Parsing in 64 bits lets an oversized number be refused instead of cut: "100000000" is
    // 4294967296 and gives 0.
    if (!TryStrToInt64(text, value) || value < 0 || value > 0xFFFFFFFFll)
        return 0;
    return static_cast<uint32_t>(value);
}

QString TCRC_GeneratorV2::GetFileCRC32InHex(const QString& fileName, const QString& preSign) const
{
    return preSign + LongwordToHex(GetFileCRC32(fileName), false);
}

QString TCRC_GeneratorV2::GetXmlNodeCRC32InHex(const TXmlNode& aXmlNode, const QString& preSign) const
{
    return preSign + LongwordToHex(GetXmlNodeCRC32(aXmlNode), false);
}

QString TCRC_GeneratorV2::GetXmlCRC32InHex(const TXmlDocument* aXMLDoc, const QString& preSign) const
{
    return preSign + LongwordToHex(GetXmlCRC32(aXMLDoc), false);
}

uint32_t TCRC_GeneratorV2::GetIniFileCRC32(
    const QString& aFileNameWithPath, const QString& aSelectedSectionName, const QString& aCRC32TagName) const
{
    if (aFileNameWithPath.isEmpty() || !QFileInfo(aFileNameWithPath).isFile())
        return 0;
    const TMemIniFile iniFile(aFileNameWithPath);
    return GetIniFileCRC32(&iniFile, aSelectedSectionName, aCRC32TagName);
}

uint32_t TCRC_GeneratorV2::GetIniFileCRC32(
    const TCustomIniFile* aIniFile, const QString& aSelectedSectionName, const QString& aCRC32TagName) const
{
    if (!aIniFile || !aIniFile->SectionExists(aSelectedSectionName))
        return 0;
    QStringList lines = aIniFile->ReadSectionValues(aSelectedSectionName);
    for (int i = 0; i < lines.size(); ++i) {
        // The stored checksum cannot cover its own line. Only the first match goes: with the tag
        // CRC, the lines A=1, crc=5, CRC=7 are counted as A=1CRC=7.
        if (LineName(lines[i]).compare(aCRC32TagName, Qt::CaseInsensitive) == 0) {
            lines.removeAt(i);
            break;
        }
    }
    uint32_t crc = InitialRunningValue;
    for (const QString& line : lines)
        crc = ReCountCRC(line, crc);
    // With no lines left the inverted start value is 0, the same result as for a missing section.
    return ~crc;
}

QString TCRC_GeneratorV2::GetIniFileCRC32InHex(const QString& aFileNameWithPath, const QString& aSelectedSectionName,
    const QString& aCRC32TagName, const QString& preSign) const
{
    return preSign + LongwordToHex(GetIniFileCRC32(aFileNameWithPath, aSelectedSectionName, aCRC32TagName), false);
}
