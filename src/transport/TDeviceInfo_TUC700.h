#pragma once
// Identity of the PolyNODE gateway module: its tag and its software version (three bytes, major in bits 16
// to 23, minor in 8 to 15, build in 0 to 7). Both setters notify only a real change.
//
// Make it with NewObject<TDeviceInfo_TUC700>(owner) so that Init sets the defaults.

#include "foundation/TBasePropertyHolder.h"

#include <cstdint>

class TDeviceInfo_TUC700 : public TBasePropertyHolder {
public:
    // The version of a gateway that has not reported one.
    static constexpr uint32_t SW_VersionUnknown = 0xFFFFFF;

    using TBasePropertyHolder::TBasePropertyHolder;

    // No tag, version unknown; listeners hear of it once.
    void Init() override;

    const QString& GetDeviceTag() const { return FDeviceTag; }
    void SetDeviceTag(const QString& Value);
    uint32_t GetSW_Version() const { return FSW_Version; }
    void SetSW_Version(uint32_t Value);
    // "MM.mm.bb" with two digits each; empty while the version is unknown.
    QString GetSW_VersionInStr() const;

private:
    QString FDeviceTag;
    uint32_t FSW_Version = SW_VersionUnknown;
};
