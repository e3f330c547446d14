#pragma once
// Echo-map files of the generic engine's echo map: XML with the shared settings-file header under ".map"
// (with the device data), the same XML without device data (".xml"), or CSV (".csv"). The format is
// written only; loading any file is refused as of an unknown kind.
//
// XML points: <Item ID Distance_Value Distance_Unit Distance_UnitCode Amplitude_Value Amplitude_Unit
// Amplitude_UnitCode Selected_Peak/> under Echomap_Data, numbers with the local settings' decimal separator.
// With the CRC switched on every written point feeds twelve bytes to CRC_Checksum: its position in the
// holder (32-bit signed), its distance and its amplitude (Single bit patterns), each least significant byte
// first; so the checksum depends on the points' order even where their values are equal. CSV: a header
// line, then "position;distance;unit;amplitude;unit;peak" lines with the local list and decimal
// separators.

#include "echo/TEchoMapSaveSettingsClass.h"
#include "params/TTableSaveAndLoader.h"

class TEchoMapHolder;
namespace EchomapContainer {
class TEchoMapItem;
} // namespace EchomapContainer

class TEchomapSaveAndLoader
    : public TTableSaveAndLoader<TEchoMapHolder, EchomapContainer::TEchoMapItem, TEchoMapSaveSettingsClass> {
public:
    explicit TEchomapSaveAndLoader(TComponent* AOwner);

    TEchoMapSaveSettingsClass* GetEchomapSaveAndLoadSettings() const { return FSettings.get(); }

    // The holder saved. Not owned; forgotten when it goes away.
    TEchoMapHolder* GetSavingEchomapHolder() const { return Source(); }
    void SetSavingEchomapHolder(TEchoMapHolder* Value) { SetSource(Value); }

protected:
    bool ItemQualifiesForSave(const EchomapContainer::TEchoMapItem* Item) const override;
    int32_t WriteFileContent(TSavedFajlTypes Form, int32_t Counted, QByteArray& Data) override;
    TLoadedFajlTypes DetectLoadFileKind(const QString& FileName, const QString& Head) const override;

private:
    uint32_t FeedItemCRC(int32_t Position, const EchomapContainer::TEchoMapItem* Item, uint32_t Running) const;
    int32_t SaveToXmlStream(bool SysDefForm, int32_t Counted, QByteArray& Data);
    int32_t SaveToCsvStream(QByteArray& Data);
};
