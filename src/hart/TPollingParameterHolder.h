#pragma once
// The polling parameters of one device (the maker's engines own one): the list of parameter numbers read
// along with the measured values while the device is polled, with the values last read, and the list's
// XML form.

#include "foundation/TMyBaseComponent.h"
#include "hart/TPollingParamItems.h"
#include "platform/TXmlNode.h"

#include <memory>

class TPollingParameterHolder : public TMyComponent {
public:
    explicit TPollingParameterHolder(TComponent* AOwner);
    ~TPollingParameterHolder() override;

    TPollingParamItems* PollingParameterTable() const { return FParamterTable.get(); }
    // Assigns Items into the holder's own list.
    void SetPollingParameterTable(TPollingParamItems* Items);
    // The number of items of the last successful XML load; -1 after a failed one.
    int32_t LastLoadedPNum() const { return FLastLoadedPNum; }
    bool GetEnabled() const { return FParamterTable ? FParamterTable->GetEnabled() : false; }
    void SetEnabled(bool Value);
    void RegisterLink(TPollingParamTableEventLinks* Link) { FParamterTable->RegisterLink(Link); }
    void UnRegisterLink(TPollingParamTableEventLinks* Link) { FParamterTable->UnRegisterLink(Link); }

    // From another holder: its list. Anything else as the base component does.
    void Assign(TPersistent* Source) override;

    // Adds under aXMLRoot an element aItemsRootName with the attribute RecordCount and one element Item
    // per list item (attributes PID, CaptionName, Value in the program's number format, Unit, UnitCode,
    // Group). False without a root or a name.
    bool AddParametersToXMLNode(TXmlNode aXMLRoot, const QString& aItemsRootName) const;
    // Reads the element aItemsRootName under aXMLRoot into a new list, one item per Item element (an
    // element whose number is already taken, or whose PID or Value cannot be read, is not taken). Only
    // when the number of items taken equals RecordCount is the list assigned into aParameterTable (or,
    // when that is null, into the holder's own list) and LastLoadedPNum set to it; otherwise nothing is
    // assigned, LastLoadedPNum becomes -1 and the result is false.
    bool GetParametersFromXMLNode(
        TXmlNode aXMLRoot, TPollingParamItems* aParameterTable, const QString& aItemsRootName);

private:
    std::unique_ptr<TPollingParamItems> FParamterTable;
    int32_t FLastLoadedPNum = -1;
};
