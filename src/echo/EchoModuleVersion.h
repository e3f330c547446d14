#pragma once
// The module version an echo file records in its header ("VersionInfo"), and its text forms.

#include <QString>

#include <cstdint>
#include <optional>

struct TTCDSHVersionType {
    uint16_t MajorVer = 0;
    uint16_t MinorVer = 0;
    uint16_t ReleaseVer = 0;
    uint16_t BuildVer = 0;
    bool operator==(const TTCDSHVersionType&) const = default;
};

// The echo-information store's version record has the same layout and text forms.
using TEInfoSHVersionType = TTCDSHVersionType;

// "Major.Minor.Release" (the build part is not shown).
QString ModuleVersionText(const TTCDSHVersionType& Version);

// Parses "a.b.c" or "a.b.c.d": the first three parts must be 16-bit integers, the fourth is optional (0 when
// missing or not an integer) and anything after a fourth "." is ignored. nullopt when the text is malformed.
std::optional<TTCDSHVersionType> ParseModuleVersion(const QString& Text);
