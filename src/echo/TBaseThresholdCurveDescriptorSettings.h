#pragma once
// How an echo-measuring device forms its threshold curve: device values (unit code, initialised and source
// bits, transmit peak amplitude, gain step, threshold offset) and four complete settings sets: the current
// active set, the factory default set, the calibration set and the user set.
//
// Make descriptors with NewObject<T>(owner). Setters store a differing value and call Changed.
//
// XML: the content element "ThCDSettingsData" carries the attributes "InitedValue", "TxPkAmplitude", "Gain",
// "Fix", "ThresholdOffset", "Valid", "DistUnitCode" and, each only when selected, the set elements
// "CalSettingsSet", "UserSettingsSet", "FactoryDefaultSettingsSet", "CurrentActiveSet" in this order. The
// block element "ThresholdCurveDescriptorSettings" has "DataCount" (the number of sets) and the content.
//
// Files: the descriptor file "ThresholdCurveDSettingsDataBlock" holds a "Header" ("VersionInfo",
// "Creation", "CRC" and, when the data is Base64-packed, "Encoded") and "THCDSRoot" with the block. File
// routines answer the number of sets written or read; 0 is a failure and a failed load changes nothing. The
// threshold settings file (".ths") is this file with only the user set.

#include "echo/EchoModuleVersion.h"
#include "echo/TBasePropertyHolderObj.h"
#include "echo/TTHSettingsType.h"
#include "foundation/BaseTableTypes.h"
#include "platform/Events.h"
#include "platform/OwnedObject.h"
#include "platform/TXmlNode.h"

class QIODevice;

enum class TSetType { tSType_CActiveSet, tSType_FactDefSet, tSType_CalSet, tSType_UserSet };
using TSetTypes = TSet<TSetType>;

// All four sets.
TSetTypes AllSetTypes();

class TBaseThresholdCurveDescriptorSettings : public TBasePropertyHolderObj {
public:
    explicit TBaseThresholdCurveDescriptorSettings(TComponent* AOwner);
    ~TBaseThresholdCurveDescriptorSettings() override;

    // Into another descriptor: the seven device values and copies of the four sets, then one Changed of the
    // destination. Other destinations raise EConvertError.
    void AssignTo(TPersistent* Dest) override;

    // The multiplier of the set that Gain selects (0 .. 3 for GainMultipliers1 .. 4); 1.0 for any other gain
    // step and for a selected multiplier of 0.0.
    double GetAktFactDefGaingValue() const { return GainOf(FFactDefSettingsSet.get()); }
    double GetAktCalGainValue() const { return GainOf(FCalSettingsSet.get()); }
    double GetAktUserGainValue() const { return GainOf(FUserSettingsSet.get()); }
    double GetAktCurrentGainValue() const { return GainOf(FCurrentActiveSet.get()); }

    // Copy the gain multipliers, the automatic values and both point lists from one set into another inside
    // the target's bracket (its Valid, name, group and Enabled stay), then Changed. True.
    bool CopyCurrentActiveSetToUser();
    bool CopyCurrentActiveSetToCal();
    bool InitCurrentActiveSetFromUser();
    bool InitCurrentActiveSetFromCal();

    // Bit 0 of InitedValue; bits 1 and 2 as a number 0 .. 3.
    uint8_t GetOnlyInitedValue() const { return FInitedValue & 1; }
    uint8_t GetOnlySourceValue() const { return (FInitedValue >> 1) & 3; }

    // Content: writes this descriptor's values and the selected sets into aXmlRootItem. False for a null
    // element.
    bool GetThresholdCurveDescriptorSettingsInXmlNode(TXmlNode aXmlRootItem, TSetTypes aGetSetSettings);
    // Content: reads aXmlRootItem. With aCopyDataToDirect the values go straight into this descriptor (points
    // by TSItemID); otherwise into a fresh descriptor that this one copies only when everything was read.
    // True when at least one set element is present and every attribute and set read. A value that does not
    // convert fails the read.
    bool LoadThresholdCurveDescriptorSettingsFromXmlNode(TXmlNode aXmlRootItem, bool aCopyDataToDirect);
    // Block: adds "ThresholdCurveDescriptorSettings" to aXmlRootItem with aSaveTCDSettings's content.
    bool GetThresholdCurveDescriptorSettingsInXmlNode(
        TXmlNode aXmlRootItem, TBaseThresholdCurveDescriptorSettings* aSaveTCDSettings, TSetTypes aGetSetSettings);
    // Block: reads the child "ThresholdCurveDescriptorSettings" of aXmlRootItem into aLoadTCDSettings.
    bool LoadThresholdCurveDescriptorSettingsFromXmlNode(
        TXmlNode aXmlRootItem, TBaseThresholdCurveDescriptorSettings* aLoadTCDSettings, bool aCopyDataToDirect);
    static bool GetTHSettingsTypeInXmlNode(TXmlNode aNode, TTHSettingsType* aSet);
    // Reason, when given, tells why a read failed (the attribute or point that does not read).
    static bool LoadTHSettingsTypeFromXmlNode(
        TXmlNode aNode, TTHSettingsType* aSet, bool aCopyDataToDirect, QString* Reason = nullptr);

    virtual bool EncodeXmlNodeData(TXmlNode aNode);
    virtual bool DecodeXmlNodeData(TXmlNode aNode);
    virtual TTCDSHVersionType GetModuleVersion() const { return { 1, 2, 0, 0 }; }

    // Writes the descriptor file with the selected sets to aStream (emptied first). The number of sets
    // written; 0 for no stream or a block that could not be written.
    int32_t SaveToStream(QIODevice* aStream, TSetTypes aSaveGetSetSettings, bool aDataEncode);
    // Reads a descriptor file from aStream. The number of sets read; 0 for no stream, a parse error, a
    // missing part, a failed decoding, a value that does not convert or (with aCheckCRCAtLoad) a CRC
    // mismatch, which also sets LastLoadedCRCIsError. A failed load changes nothing but the last loaded
    // version (0.0.0.0) and the CRC mark.
    int32_t LoadFromStream(QIODevice* aStream, bool aCheckCRCAtLoad, bool aCopyDataToDirect);
    // An empty selection means all four sets. 0 for an empty name, an existing file without aIfFileExitOwerWrite
    // or a failed write; the file is replaced atomically.
    int32_t SaveToFile(
        const QString& aFileNameWithPath, TSetTypes aSaveGetSetSettings, bool aIfFileExitOwerWrite, bool aDataEncode);
    // 0 for an empty name or a file that cannot be read (GetLastLoadErrorText then says why); otherwise
    // LoadFromStream straight into this descriptor.
    int32_t LoadFromFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad);

    QString GetModuleVersionStr() const { return ModuleVersionText(GetModuleVersion()); }
    QString GetLastLoadedModuleVersionStr() const { return ModuleVersionText(FLastLoadedModuleVersion); }
    const TTCDSHVersionType& GetLastLoadedModuleVersion() const { return FLastLoadedModuleVersion; }
    bool GetLastLoadedCRCIsError() const { return FLastLoadedCRCIsError; }
    int32_t GetLastLoadedItemCount() const { return FLastLoadedItemCount; }
    // Why the last load failed: the file could not be read, is damaged, or a threshold point of a set read
    // straight into the receiving descriptor (as every file load is) was refused; empty when it did not fail.
    const QString& GetLastLoadErrorText() const { return FLastLoadErrorText; }
    int32_t GetLastSavedItemCount() const { return FLastSavedItemCount; }

    uint8_t GetDistanceUnitCode() const { return FDistanceUnitCode; }
    void SetDistanceUnitCode(uint8_t Value) { Store(FDistanceUnitCode, Value); }
    uint16_t GetInitedValue() const { return FInitedValue; }
    void SetInitedValue(uint16_t Value) { Store(FInitedValue, Value); }
    uint16_t GetTxPkAmplitude() const { return FTxPkAmplitude; }
    void SetTxPkAmplitude(uint16_t Value) { Store(FTxPkAmplitude, Value); }
    uint16_t GetGain() const { return FGain; }
    void SetGain(uint16_t Value) { Store(FGain, Value); }
    uint16_t GetFix() const { return FFix; }
    void SetFix(uint16_t Value) { Store(FFix, Value); }
    double GetThresholdOffsetValue() const { return FThresholdOffsetValue; }
    void SetThresholdOffsetValue(double Value);
    bool GetValid() const { return FValid; }
    void SetValid(bool Value) { Store(FValid, Value); }

    TTHSettingsType* GetCurrentActiveSet() const { return FCurrentActiveSet.get(); }
    TTHSettingsType* GetFactDefSettingsSet() const { return FFactDefSettingsSet.get(); }
    TTHSettingsType* GetCalSettingsSet() const { return FCalSettingsSet.get(); }
    TTHSettingsType* GetUserSettingsSet() const { return FUserSettingsSet.get(); }
    // Copy Value into the owned set; nothing else.
    void SetCurrentActiveSet(TTHSettingsType* Value) { AssignSet(FCurrentActiveSet.get(), Value); }
    void SetFactDefSettingsSet(TTHSettingsType* Value) { AssignSet(FFactDefSettingsSet.get(), Value); }
    void SetCalSettingsSet(TTHSettingsType* Value) { AssignSet(FCalSettingsSet.get(), Value); }
    void SetUserSettingsSet(TTHSettingsType* Value) { AssignSet(FUserSettingsSet.get(), Value); }
    TTHSettingsType* GetSet(TSetType aSetType) const;

protected:
    void Init() override;
    void Created() override;

private:
    double GainOf(const TTHSettingsType* aSet) const;
    static void AssignSet(TTHSettingsType* Target, TTHSettingsType* Source);
    bool CopySetValues(TTHSettingsType* Source, TTHSettingsType* Target);
    bool ReadContentAttributes(TXmlNode aXmlRootItem);
    bool ReadContentSets(TXmlNode aXmlRootItem, bool aCopyDataToDirect);
    int32_t LoadDocument(const QByteArray& Data, bool aCheckCRCAtLoad, bool aCopyDataToDirect);

    uint8_t FDistanceUnitCode = 0;
    uint16_t FInitedValue = 0;
    uint16_t FTxPkAmplitude = 0;
    uint16_t FGain = 0;
    uint16_t FFix = 0;
    TOwnedObject<TTHSettingsType> FCurrentActiveSet;
    TOwnedObject<TTHSettingsType> FFactDefSettingsSet;
    TOwnedObject<TTHSettingsType> FCalSettingsSet;
    TOwnedObject<TTHSettingsType> FUserSettingsSet;
    double FThresholdOffsetValue = 0.0;
    bool FValid = false;
    TTCDSHVersionType FLastLoadedModuleVersion;
    bool FLastLoadedCRCIsError = false;
    int32_t FLastLoadedItemCount = 0;
    int32_t FLastSavedItemCount = 0;
    QString FLastLoadErrorText;
};
