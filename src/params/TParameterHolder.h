#pragma once
// Component owning an older-model parameter collection, with the holder file format in which every model's
// parameter definitions are carried (the per-model parameter lists) and the value element that other
// documents embed.
//
// Holder file: UTF-8 XML, root "Levra_Parameter_Settings_Data_Block" with Version "2.0.0.0", Creation (Date,
// Time), Record_Number and Parameters_Data holding one full Item per item (see ParameterItemXml.h). Numbers
// are written with the decimal separator of the program-wide number format and read with either separator.
//
// A device object loads its model's list once, by resource name:
//   auto* holder = new TParameterHolder(owner);
//   holder->LoadFromResource(QStringLiteral("DEVVTLK700_PARAMETERLIST"));
// and the HART engines and windows then work on holder->GetParameters() by parameter number
// (GetItemByPID, SetPValue, GetPValueATDigitInteger, SetPValueATDigit, ...).

#include "params/TParameterItems.h"
#include "platform/OwnedObject.h"
#include "platform/TComponent.h"
#include "platform/TXmlNode.h"

#include <QByteArray>
#include <QString>

class QIODevice;

class TParameterHolder : public TComponent {
public:
    explicit TParameterHolder(TComponent* AOwner);
    ~TParameterHolder() override;

    TParameterItems* GetParameters() const { return FParameters.get(); }
    // Copies Value's items into the own collection.
    void SetParameters(TParameterItems* Value);

    bool GetLoadDefaultValueATInit() const { return FInitLoadToDefault; }
    void SetLoadDefaultValueATInit(bool Value) { FInitLoadToDefault = Value; }
    void SetOnLoadInitDefaultValueComplete(TNotifyEvent Value) { FOnLoadComplete = std::move(Value); }
    // End of the owner's set-up: with LoadDefaultValueATInit every item is reset to its default and
    // confirmed, then OnLoadInitDefaultValueComplete fires.
    void Loaded();

    // The holder file of all items; returns the number of items written.
    QByteArray SaveToBytes(int* ItemsWritten = nullptr) const;
    int SaveToStream(QIODevice* Stream) const;
    // 0 for an empty name or, without IfFileExitOwerride, an existing file; the file is replaced atomically,
    // so a failed write leaves what was there.
    int SaveToFile(const QString& FileName, bool IfFileExitOwerride) const;

    // Reads a holder file into the collection (cleared first); returns the number of Item elements read, 0
    // when the data is not a holder file or lacks its Parameters_Data element (the items stay then).
    int LoadFromBytes(const QByteArray& Data);
    int LoadFromStream(QIODevice* Stream);
    // 0 when the file does not exist or cannot be read.
    int LoadFromFile(const QString& FileName);
    // Loads a built-in parameter list by resource name (letter case does not matter). Raises EResNotFound
    // "Parameters data Resource not found!" when there is no such resource.
    int LoadFromResource(const QString& ResourceName);

    // The value element: sets Node's Record_Number and adds a short Item for each used item visible to
    // UserLevel and not hidden. False for a null node.
    bool GetParameterValuesInXmlNode(TXmlNode Node, uint8_t UserLevel) const;
    // Applies a value element in one collection update: the values of the used items it names (items it
    // names that are missing are created when CreateNotExistItem). True, with every value confirmed, when
    // the applied count equals Record_Number; otherwise every item goes back to its last confirmed value.
    bool LoadParameterValuesFromXmlNode(const TXmlNode& Node, bool CreateNotExistItem);

private:
    bool ApplyValueElements(const TXmlNode& Node, bool CreateNotExistItem);

    TNotifyEvent FOnLoadComplete;
    bool FInitLoadToDefault = false;
    TOwnedObject<TParameterItems> FParameters;
};
