#pragma once
// A named echo map: one echo-map curve with an identifier and a caption. The map owns its curve for its
// whole life; writing EchoMap copies into it.
//
// Changes of the identifier, the caption, the value-ok flag or the curve as a whole (through EchoMap) are
// reported to the list of named maps; changes inside the curve are reported by the curve to its own links.

#include "echo/TEchoMapItems.h"
#include "foundation/TBaseItem.h"

#include <QString>

#include <memory>

class TEchoMapsItem : public TBaseItem {
public:
    TEchoMapsItem();
    ~TEchoMapsItem() override;

    int32_t GetEItemID() const { return FEItemID; }
    void SetEItemID(int32_t Value);
    const QString& GetCaptionName() const { return FCaptionName; }
    void SetCaptionName(const QString& Value);
    TEchoMapItems* GetEchoMap() const { return FEchoMapItems.get(); }
    // Copies Value into the owned curve and reports a change; nothing for the owned curve itself. Null
    // raises EConvertError and changes nothing.
    void SetEchoMap(TEchoMapItems* Value);

    // The item's flag, written inside an update bracket of the map.
    void SetValueOkValid(bool Value) override;

    // Into another TEchoMapsItem: identifier and caption as plain values, a copy of the curve, then the value-ok
    // flag and time stamps with one change of the target. Into any other TBaseItem only the latter; any other
    // target raises EConvertError.
    void AssignTo(TPersistent* Dest) override;

protected:
    // Identifier -1, empty caption, the curve emptied.
    void Init() override;

private:
    int32_t FEItemID = -1;
    QString FCaptionName;
    std::unique_ptr<TEchoMapItems> FEchoMapItems;
};
