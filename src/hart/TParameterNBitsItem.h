#pragma once
// A named bit of a parameter word: parameter number, byte and bit, with a caption, texts for the two
// states and check, modified and downloaded marks. The bit's value lives in the parameter-word table the
// item refers to (ParameterNItemsObj, held weakly).

#include "foundation/EventLinkList.h"
#include "foundation/TBaseItem.h"
#include "foundation/WeakRef.h"
#include "hart/TParameterNBitsEventLinks.h"

class TParameterNItems;
class TParameterNBitsItems;

class TParameterNBitsItem : public TBaseItem {
public:
    // Into another bit item: every field but the parameter-word table (the destination keeps reading its
    // own device's words), then one change of the destination.
    void AssignTo(TPersistent* Dest) override;

    TParameterNBitsItems* GetBits() const;

    // The table's row of ParamNum, bit BitIndex of byte ByteIndex; false without a table, a row or with a
    // negative ParamNum.
    bool GetValue() const;
    // Writes a differing bit into the row (table set, ParamNum 0 or more): DownloadedOk off, Modified on
    // when the bit changed, one value change.
    void SetValue(bool Value);
    QString GetValueInStr() const { return GetValue() ? FTrueValueStr : FFalseValueStr; }
    // The true text sets the bit, the false text clears it; any other text does nothing.
    void SetValueInStr(const QString& Value);
    // OneParamBitWidth of the collection (0 without one) * ParamNum + ByteIndex * 8 + BitIndex.
    int32_t GetByteBitID() const;

    TParameterNItems* GetParameterNItemsObj() const { return FParameterNItemsObj.Get(); }
    void SetParameterNItemsObj(TParameterNItems* Value);

    bool GetUsedOn() const { return FUsedOn; }
    void SetUsedOn(bool Value) { Store(FUsedOn, Value); }
    bool GetEnabled() const { return FEnabled; }
    // A change also calls each link's OnEnabledStateChanged.
    void SetEnabled(bool Value);
    int32_t GetParamNum() const { return FParamNum; }
    void SetParamNum(int32_t Value) { Store(FParamNum, Value); }
    uint8_t GetByteIndex() const { return FByteIndex; }
    void SetByteIndex(uint8_t Value) { Store(FByteIndex, Value); }
    uint8_t GetBitIndex() const { return FBitIndex; }
    void SetBitIndex(uint8_t Value) { Store(FBitIndex, Value); }
    QString GetCaptionName() const { return FCaptionName; }
    void SetCaptionName(const QString& Value) { Store(FCaptionName, Value); }
    QString GetTrueStrValue() const { return FTrueValueStr; }
    void SetTrueStrValue(const QString& Value) { Store(FTrueValueStr, Value); }
    QString GetFalseStrValue() const { return FFalseValueStr; }
    void SetFalseStrValue(const QString& Value) { Store(FFalseValueStr, Value); }
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value) { Store(FChecked, Value); }
    bool GetModified() const { return FModified; }
    void SetModified(bool Value) { Store(FModified, Value); }
    bool GetDownloadedOk() const { return FDownloadedOk; }
    void SetDownloadedOk(bool Value) { Store(FDownloadedOk, Value); }

    void RegisterLink(TParameterNBitsItemEventLink* Link) { FEventLinkList.Register(Link); }
    void UnRegisterLink(TParameterNBitsItemEventLink* Link) { FEventLinkList.Unregister(Link); }
    void Changed(bool AllItems) override;

protected:
    void Init() override;
    void DoDestroy() override;
    void ValueChanged() override;
    void ValidChanged() override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;

private:
    TEventLinkList<TParameterNBitsItemEventLink> FEventLinkList;
    TWeakRef<TParameterNItems> FParameterNItemsObj;
    bool FUsedOn = true;
    bool FEnabled = true;
    int32_t FParamNum = -1;
    uint8_t FByteIndex = 0;
    uint8_t FBitIndex = 0;
    QString FCaptionName;
    QString FTrueValueStr = QStringLiteral("true");
    QString FFalseValueStr = QStringLiteral("false");
    bool FChecked = false;
    bool FModified = false;
    bool FDownloadedOk = false;
};
