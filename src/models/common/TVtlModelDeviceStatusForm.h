#pragma once
// The status window of a model: the family's window with the model's bit texts and error colours from one
// table; every status bit paints lime. Construction: NewObject<TVtlModelDeviceStatusForm>(Owner, NodeID,
// DeviceID, Table) or a subclass that passes its table.

#include "devicewindows/TVtlGenDeviceStatusANDErrorForm.h"
#include "models/common/rules/ModelStatusTable.h"

class TVtlModelDeviceStatusForm : public TVtlGenDeviceStatusANDErrorForm {
    Q_OBJECT
public:
    TVtlModelDeviceStatusForm(TComponent* AOwner, int aNodeID, int aDeviceID, const TModelStatusTable& Table);

    const TModelStatusTable& Table() const { return FTable; }

protected:
    void InitBitColors() override;

private:
    TModelStatusTable FTable;
};
