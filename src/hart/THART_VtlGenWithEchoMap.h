#pragma once
// The maker's engine of the older echo-map transmitters: the echo map read record by record with command
// 136 into an echo-map holder, with the parameters that describe the map.

#include "hart/THART_VtlGeneric.h"

class TEchoMapHolder;

class THART_VtlGenWithEchoMap : public THART_VtlGeneric {
public:
    explicit THART_VtlGenWithEchoMap(TComponent* AOwner);
    ~THART_VtlGenWithEchoMap() override;

    QString GetClassName() const override { return QStringLiteral("HART_VtlGenWithEchoMap"); }
    // The maker engine's reset, then the holder emptied.
    void Init() override;
    TOwnReply ProcessOwnReply() override;
    // For 136: "Read single data pair from Echo map (nn/nn)" with the map's size and the record asked.
    QString GetCommandNameStr(uint16_t Cmd) const override;

    TEchoMapHolder* EchoMapHolder() const { return FEchoMapHolder.get(); }
    // 136 for a record (0 asks the size only); the record is remembered.
    bool RdEchoMapPair(uint8_t record_num);
    // Records 0 to the size, then the map's parameters with command 131, copied into the holder.
    void PrepareEchomapReadBatch();
    // P04, P05, P06, P10, P11 and P70 to P75 checked.
    virtual void MarkEchoMapParamsChecked();

    bool Process_RDECHOMAPPAIR(); // 136

protected:
    // The checked parameters' values (and the units of P04, P10 and P11) into the holder's infos.
    uint8_t CopyParamsToEchoMapInfos();

    TOwnedObject<TEchoMapHolder> FEchoMapHolder;
};
