#pragma once
// Holder of the additional device status of command 48 (up to 25 bytes whose meaning depends on the
// HART revision). Descendants lay the bytes out; this base keeps the update brackets, the observers, the
// count of bytes the last reply delivered and the XML form.

#include "foundation/EventLinkList.h"
#include "foundation/WeakRef.h"
#include "platform/Events.h"
#include "platform/TComponent.h"
#include "platform/TUpdateCount.h"
#include "platform/TXmlNode.h"

#include <QList>

#include <array>
#include <cstdint>

// Observer of a status holder. Not owned by the holder; one freed without being unregistered drops out
// of the holder's list.
class TAdditionalTransStatusErrorEventLink : public TObject, public TWeakReferable {
public:
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnChanged;
};

using TTransAddST_BoolArray = std::array<bool, 8>;

class TBaseStatusAndErrorHolder : public TComponent {
public:
    // Create with NewObject so that InitValues reaches the descendant.
    explicit TBaseStatusAndErrorHolder(TComponent* AOwner);
    void AfterConstruction() override { InitValues(); }

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdatingProgress() const { return FUpdate.Active(); }
    void RegisterLink(TAdditionalTransStatusErrorEventLink* Link);
    void UnRegisterLink(TAdditionalTransStatusErrorEventLink* Link);

    // Stores a status byte (0..24); on a change raises the holder's change. False for an index the
    // holder does not have.
    virtual bool SetByteValue(int Index, uint8_t Value) = 0;
    // The status byte at Index; false for an index the holder does not have.
    virtual bool GetByteValue(int Index, uint8_t& Value) const = 0;
    // The byte, or 0 for an index the holder does not have.
    uint8_t GetByteValue(int Index) const;
    // Whether the last reply delivered the byte at Index.
    virtual bool IsByteUsed(int Index) const { return Index >= 0 && Index < FUsesByteNum; }
    // Forgets how many bytes were delivered; descendants also clear their bytes.
    virtual void InitValues() { FUsesByteNum = 0; }

    bool GetValue(int ByteIndex, uint8_t& Value) const { return GetByteValue(ByteIndex, Value); }
    // False for a bit index above 7 or a byte the holder does not have; bit 0 is the lowest.
    bool GetValue(int ByteIndex, int BitIndexAtByte, bool& BitValue) const;
    bool SetValue(int ByteIndex, uint8_t Value) { return SetByteValue(ByteIndex, Value); }
    // Inside one update: stores the byte and, when it was taken, counts it as delivered.
    bool SetValueAndIncUsedByteNum(int ByteIndex, uint8_t Value);
    bool GetUsedOnEnabledValue(int ByteIndex) const { return IsByteUsed(ByteIndex); }

    uint8_t UsedByteNum() const { return FUsesByteNum; }
    bool Valid() const { return FValid; }
    bool UsedOn() const { return FUsedOn; }
    void SetUsedByteNum(uint8_t Value);
    void SetValidState(bool Value);
    void SetUsedOn(bool Value);

    // Copies the delivered count, the flags and the delivered bytes into another status holder.
    void AssignTo(TPersistent* Dest) override;
    static TTransAddST_BoolArray ByteToBits(uint8_t Byte);

    // Adds an element Item whose attribute Values holds the delivered bytes as upper-case hex pairs
    // ("0A00FF"). False when Root is missing or no byte was delivered.
    bool GetAStatusAndErrorValuesInXmlNode(TXmlNode Root) const;
    // Reads Root itself when it is called Item, else its child Item: clears Valid, then inside one update
    // starts afresh and stores each hex pair as the next delivered byte. False without an Item, for an
    // empty or odd-length text, or at the first pair that is not hex (the bytes before it stay); Valid
    // is set only when every pair was taken.
    bool LoadAStatusAndErrorValuesFromXmlNode(TXmlNode Root);

protected:
    virtual void NotifyEventLinks();
    virtual void NotifyEndUpdate();
    virtual void NotifyChanged();
    // Stores Value into Field and raises a change when they differ; true.
    bool StoreByte(uint8_t& Field, uint8_t Value);
    // The text of the index exceptions of the descendants.
    [[noreturn]] static void RaiseByteIndexOutOfRange();

    TUpdateCount FUpdate;
    TEventLinkList<TAdditionalTransStatusErrorEventLink> FEventLinks;
    uint8_t FUsesByteNum = 0;
    bool FValid = false;
    bool FUsedOn = false;
};

// Maps the device-specific status index 0..16 to its command 48 byte (0..5, then 14..24); -1 above.
int DeviceSpecificStatusByte(int Index);
