/*
 * Writes the version, creation stamp and an empty CRC element into a file header, and parses a CRC
 * from its hex text.
 */
#include "echo/EchoFileSupport.h"

#include "platform/Clock.h"

void WriteEchoFileHeader(TXmlNode Header, const QString& Version)
{
    Header.SetChildText(QStringLiteral("VersionInfo"), Version);
    TXmlNode creation = Header.AddChild(QStringLiteral("Creation"));
    // Read once, so date and time describe the same instant even around midnight.
    const TDateTime now = Now();
    // The file's creation stamp in its own form, whatever separators the screen uses.
    const TFormatSettings file = TFormatSettings::Invariant();
    creation.SetAttribute(QStringLiteral("Date"), FormatDateTime(QStringLiteral("yyyy.mm.dd"), now, file));
    creation.SetAttribute(QStringLiteral("Time"), FormatDateTime(QStringLiteral("h:nn:ss"), now, file));
    Header.AddChild(QStringLiteral("CRC"));
}

std::optional<uint32_t> StoredCrc(const QString& Text)
{
    QString digits = Text.trimmed();
    if (digits.startsWith(u'$'))
        digits.remove(0, 1);
    // Eight hex digits fill 32 bits, so longer text is refused; "$1F" arrives here as "1F" and
    // gives 31.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const uint32_t value = digits.toUInt(&ok, 16);
    return ok ? std::optional<uint32_t>(value) : std::nullopt;
}
