/*
 * Keeps the part that status holders share: setters that report only real changes, update brackets
 * that gather those reports, and the way to and from hex text in XML. The bytes themselves lie in
 * descendants and are reached through SetByteValue and GetByteValue. A change made by a setter
 * ends in NotifyChanged, which tells the links at once outside a bracket and leaves the report to
 * the outermost EndUpdate inside one, so begins and ends must pair up.
 */
#include "hart/TBaseStatusAndErrorHolder.h"

#include <QCoreApplication>

namespace {

int HexDigit(QChar C)
{
    // indexOf gives -1 for a character that is no hex digit, which the XML loader tests for;
    // toUpper lets lower-case digits pass, so "a" gives 10.
    const int value = QStringLiteral("0123456789ABCDEF").indexOf(C.toUpper());
    return value;
}

} // namespace

TBaseStatusAndErrorHolder::TBaseStatusAndErrorHolder(TComponent* AOwner)
    : TComponent(AOwner)
{
}

void TBaseStatusAndErrorHolder::BeginUpdate()
{
    // Only the outermost begin is reported, so the test has to come before Begin makes the bracket
    // active.
    if (!FUpdate.Active())
        NotifyEventLinks();
    FUpdate.Begin();
}

void TBaseStatusAndErrorHolder::EndUpdate()
{
    // An end without a begin reports like the last end.
    FUpdate.End();
    if (FUpdate.Active())
        return;
    // Links hear OnEndUpdate first and OnChanged after it, the latter only when a change was
    // marked.
    NotifyEndUpdate();
    if (FUpdate.Changed())
        NotifyChanged();
}

void TBaseStatusAndErrorHolder::RegisterLink(TAdditionalTransStatusErrorEventLink* Link)
{
    FEventLinks.Register(Link);
}

void TBaseStatusAndErrorHolder::UnRegisterLink(TAdditionalTransStatusErrorEventLink* Link)
{
    FEventLinks.Unregister(Link);
}

void TBaseStatusAndErrorHolder::NotifyEventLinks()
{
    FEventLinks.ForEach(
        [this](TAdditionalTransStatusErrorEventLink* link) { CallEvent(TNotifyEvent(link->OnBeginUpdate), this); });
}

void TBaseStatusAndErrorHolder::NotifyEndUpdate()
{
    FEventLinks.ForEach(
        [this](TAdditionalTransStatusErrorEventLink* link) { CallEvent(TNotifyEvent(link->OnEndUpdate), this); });
}

void TBaseStatusAndErrorHolder::NotifyChanged()
{
    // The mark is set before the bracket test; otherwise a change inside a bracket would be lost
    // to EndUpdate.
    FUpdate.Mark();
    if (FUpdate.Active())
        return;
    FEventLinks.ForEach(
        [this](TAdditionalTransStatusErrorEventLink* link) { CallEvent(TNotifyEvent(link->OnChanged), this); });
}

bool TBaseStatusAndErrorHolder::StoreByte(uint8_t& Field, uint8_t Value)
{
    if (Field != Value) {
        Field = Value;
        NotifyChanged();
    }
    // True means the byte was accepted, not that it changed: storing an equal value is silent and
    // still succeeds.
    return true;
}

void TBaseStatusAndErrorHolder::RaiseByteIndexOutOfRange()
{
    throw EListError(QCoreApplication::translate("TBaseStatusAndErrorHolder", "\"ByteIndex\" out of range!"));
}

uint8_t TBaseStatusAndErrorHolder::GetByteValue(int Index) const
{
    uint8_t value = 0;
    return GetByteValue(Index, value) ? value : 0;
}

bool TBaseStatusAndErrorHolder::GetValue(int ByteIndex, int BitIndexAtByte, bool& BitValue) const
{
    uint8_t value = 0;
    // On failure BitValue keeps what the caller put in it. For a byte 0x0A, bit 3 reads true and
    // bit 2 false.
    if (BitIndexAtByte < 0 || BitIndexAtByte > 7 || !GetByteValue(ByteIndex, value))
        return false;
    BitValue = (value >> BitIndexAtByte) & 1;
    return true;
}

bool TBaseStatusAndErrorHolder::SetValueAndIncUsedByteNum(int ByteIndex, uint8_t Value)
{
    BeginUpdate();
    const bool taken = SetByteValue(ByteIndex, Value);
    // The count rises by one whatever ByteIndex is, so IsByteUsed fits the stored bytes only if
    // they come in order from 0, each once.
    if (taken)
        SetUsedByteNum(static_cast<uint8_t>(FUsesByteNum + 1));
    EndUpdate();
    return taken;
}

void TBaseStatusAndErrorHolder::SetUsedByteNum(uint8_t Value)
{
    if (FUsesByteNum != Value) {
        FUsesByteNum = Value;
        NotifyChanged();
    }
}

void TBaseStatusAndErrorHolder::SetValidState(bool Value)
{
    if (FValid != Value) {
        FValid = Value;
        NotifyChanged();
    }
}

void TBaseStatusAndErrorHolder::SetUsedOn(bool Value)
{
    if (FUsedOn != Value) {
        FUsedOn = Value;
        NotifyChanged();
    }
}

void TBaseStatusAndErrorHolder::AssignTo(TPersistent* Dest)
{
    auto* target = dynamic_cast<TBaseStatusAndErrorHolder*>(Dest);
    if (!target) {
        TComponent::AssignTo(Dest);
        return;
    }
    target->BeginUpdate();
    target->SetUsedByteNum(FUsesByteNum);
    target->SetValidState(FValid);
    target->SetUsedOn(FUsedOn);
    // Bytes of the target past the delivered count keep their old values.
    for (int i = 0; i < FUsesByteNum; ++i)
        target->SetByteValue(i, GetByteValue(i));
    target->EndUpdate();
}

TTransAddST_BoolArray TBaseStatusAndErrorHolder::ByteToBits(uint8_t Byte)
{
    TTransAddST_BoolArray bits {};
    // Element 0 is the lowest bit: 0x05 sets elements 0 and 2.
    for (int i = 0; i < 8; ++i)
        bits[i] = (Byte >> i) & 1;
    return bits;
}

bool TBaseStatusAndErrorHolder::GetAStatusAndErrorValuesInXmlNode(TXmlNode Root) const
{
    if (Root.IsNull() || FUsesByteNum == 0)
        return false;
    QByteArray bytes;
    for (int i = 0; i < FUsesByteNum; ++i)
        bytes.append(static_cast<char>(GetByteValue(i)));
    Root.AddChild(QStringLiteral("Item"))
        .SetAttribute(QStringLiteral("Values"), QString::fromLatin1(bytes.toHex().toUpper()));
    return true;
}

bool TBaseStatusAndErrorHolder::LoadAStatusAndErrorValuesFromXmlNode(TXmlNode Root)
{
    const TXmlNode item = Root.Name() == QLatin1String("Item") ? Root : Root.Child(QStringLiteral("Item"));
    if (item.IsNull())
        return false;
    SetValidState(false);
    BeginUpdate();
    // The count must be back at 0 here, because each stored pair raises it by one.
    InitValues();
    const QString text = item.Attribute(QStringLiteral("Values"));
    // The even length guarantees that text[i + 1] exists in the loop.
    bool ok = !text.isEmpty() && text.size() % 2 == 0;
    for (int i = 0; ok && i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        ok = high >= 0 && low >= 0;
        if (ok)
            SetValueAndIncUsedByteNum(i / 2, static_cast<uint8_t>(high << 4 | low));
    }
    // Set before EndUpdate, so that the flag and the bytes reach the links as one change.
    if (ok)
        SetValidState(true);
    EndUpdate();
    return ok;
}

int DeviceSpecificStatusByte(int Index)
{
    if (Index < 0 || Index > 16)
        return -1;
    // Index 5 stays 5, 6 becomes 14 and 16 becomes 24.
    return Index < 6 ? Index : Index + 8;
}
