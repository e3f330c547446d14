#pragma once
// What the echo recording file and the threshold descriptor file share: the "Header" with version and
// creation time, and the reading of the stored CRC. Stream content goes through params/StreamContent.h.

#include "platform/TXmlNode.h"

#include <QString>

#include <cstdint>
#include <optional>

// Appends "VersionInfo", "Creation" (the local time now) and an empty "CRC" to Header.
void WriteEchoFileHeader(TXmlNode Header, const QString& Version);
// The stored CRC: a text of one to eight hexadecimal digits (an optional "$" before them); nullopt for any
// other text, so a damaged CRC can never pass as 0.
std::optional<uint32_t> StoredCrc(const QString& Text);
