/*
 * Stores a parameter list as XML in two forms: whole items in a document of its own, and bare
 * values in a node supplied by the caller. The file, stream and resource routes all narrow down to
 * SaveToBytes or LoadFromBytes and return a count of items, with 0 on failure. The value form
 * returns a bool and uses Record_Number as its check; a load that fails puts the last accepted
 * values back. Both forms share one fixed decimal separator, so the screen's settings do not
 * affect them.
 */
#include "params/TParameterHolder.h"

#include "params/ParameterItemXml.h"
#include "params/ParameterListResources.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "platform/TResourceStream.h"
#include "platform/TXmlDocument.h"

#include <QFileInfo>
#include <QIODevice>

namespace {

// LoadFromBytes insists on this root name and on the data block's name, so changing either makes
// files already saved unreadable.
const QString RootName = QStringLiteral("Levra_Parameter_Settings_Data_Block");
const QString DataName = QStringLiteral("Parameters_Data");
const QString HolderFileVersion = QStringLiteral("2.0.0.0");

// Numbers of a holder's file and XML nodes: a point, whatever the screen shows.
QChar GlobalDecimalSeparator()
{
    return TFormatSettings::Invariant().DecimalSeparator;
}

} // namespace

TParameterHolder::TParameterHolder(TComponent* AOwner)
    : TComponent(AOwner)
    , FParameters(new TParameterItems(this))
{
}

TParameterHolder::~TParameterHolder()
{
    // Frees the list while the holder is still whole, because the list was created with the holder
    // as its owner.
    FParameters.reset();
}

void TParameterHolder::SetParameters(TParameterItems* Value)
{
    // The contents are copied into the holder's own list; the caller's object is not adopted. Null
    // and the holder's own list are ignored.
    if (Value && Value != FParameters.get())
        FParameters->Assign(Value);
}

void TParameterHolder::Loaded()
{
    // Without the flag neither the defaults are set nor the load-complete event raised. With it,
    // the event comes after the defaults have been accepted as the current values.
    if (!FInitLoadToDefault)
        return;
    FParameters->ResetValueToDefault();
    FParameters->ValuesChangedOK();
    CallEvent(FOnLoadComplete, this);
}

QByteArray TParameterHolder::SaveToBytes(int* ItemsWritten) const
{
    const QChar separator = GlobalDecimalSeparator();
    // One reading of the clock serves both attributes, so a save around midnight cannot pair the
    // old date with the new time.
    const TDateTime now = Now();
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(RootName);
    root.SetChildText(QStringLiteral("Version"), HolderFileVersion);
    TXmlNode creation = root.AddChild(QStringLiteral("Creation"));
    const TFormatSettings file = TFormatSettings::Invariant();
    creation.SetAttribute(QStringLiteral("Date"), FormatDateTime(QStringLiteral("yyyy.mm.dd"), now, file));
    creation.SetAttribute(QStringLiteral("Time"), FormatDateTime(QStringLiteral("h:mm:ss"), now, file));
    root.SetChildInt(QStringLiteral("Record_Number"), FParameters->Count());
    TXmlNode data = root.AddChild(DataName);
    for (int i = 0; i < FParameters->Count(); ++i)
        WriteParameterItemXml(data, FParameters->GetItem(i), separator);
    if (ItemsWritten)
        *ItemsWritten = FParameters->Count();
    return document.SaveToBytes();
}

int TParameterHolder::SaveToStream(QIODevice* Stream) const
{
    if (!Stream)
        return 0;
    int written = 0;
    const QByteArray bytes = SaveToBytes(&written);
    // A short write counts as failure and gives 0, although part of the bytes may already be in
    // the stream. An empty list also gives 0.
    return Stream->write(bytes) == bytes.size() ? written : 0;
}

int TParameterHolder::SaveToFile(const QString& FileName, bool IfFileExitOwerride) const
{
    if (FileName.isEmpty() || (!IfFileExitOwerride && QFileInfo::exists(FileName)))
        return 0;
    int written = 0;
    const QByteArray bytes = SaveToBytes(&written);
    return WriteFileAtomic(FileName, bytes) ? written : 0;
}

int TParameterHolder::LoadFromBytes(const QByteArray& Data)
{
    const TChangeStampBracket stamp;
    TXmlDocument document;
    // The checks come before Clear, so unreadable data, a foreign root or a missing data block
    // leaves the present items untouched.
    if (!document.LoadFromBytes(Data))
        return 0;
    const TXmlNode root = document.DocumentElement();
    if (root.Name() != RootName)
        return 0;
    // Version, Creation and Record_Number say nothing the items need.
    const TXmlNode data = root.Child(DataName);
    if (data.IsNull())
        return 0;
    const QChar separator = GlobalDecimalSeparator();
    FParameters->BeginUpdate();
    FParameters->Clear();
    int read = 0;
    // The old items are gone by now. A child that cannot be read is left out of the count and the
    // rest still load: five children with one rejected give 4.
    for (const TXmlNode& child : data.Children())
        if (ReadParameterItemXml(child, FParameters.get(), separator))
            ++read;
    FParameters->EndUpdate();
    return read;
}

int TParameterHolder::LoadFromStream(QIODevice* Stream)
{
    return Stream ? LoadFromBytes(Stream->readAll()) : 0;
}

int TParameterHolder::LoadFromFile(const QString& FileName)
{
    const std::optional<QByteArray> data = ReadWholeFile(FileName);
    return data ? LoadFromBytes(*data) : 0;
}

int TParameterHolder::LoadFromResource(const QString& ResourceName)
{
    InitParameterListResources();
    const TResourceStream stream(ResourceName, QStringLiteral("Parameters data Resource not found!"));
    return LoadFromBytes(stream.GetData());
}

bool TParameterHolder::GetParameterValuesInXmlNode(TXmlNode Node, uint8_t UserLevel) const
{
    if (Node.IsNull())
        return false;
    const QChar separator = GlobalDecimalSeparator();
    Node.SetAttributeInt(QStringLiteral("Record_Number"), 0);
    int added = 0;
    for (int i = 0; i < FParameters->Count(); ++i) {
        const TParameterItem* item = FParameters->GetItem(i);
        // Unused items, items not visible at this user level and hidden ones are left out and not
        // counted.
        if (!item->GetUsed() || !item->IsVisibleMe(UserLevel)
            || item->GetParamGroup() == TParamItemBesorolasType::pt_Hidden)
            continue;
        WriteItemValueXml(Node, item, separator);
        ++added;
    }
    // The real count replaces the 0 set above, and loading compares against it. With ten items,
    // two unused and one hidden, it becomes 7; with none written it stays 0 and the result is
    // still true.
    Node.SetAttributeInt(QStringLiteral("Record_Number"), added);
    return true;
}

bool TParameterHolder::LoadParameterValuesFromXmlNode(const TXmlNode& Node, bool CreateNotExistItem)
{
    if (Node.IsNull())
        return false;
    FParameters->BeginUpdate();
    // Accepts the present values first, so that a failed load falls back to the state just before
    // it and not to an older one.
    FParameters->ValuesChangedOK();
    const bool ok = ApplyValueElements(Node, CreateNotExistItem);
    if (ok)
        FParameters->ValuesChangedOK();
    else
        FParameters->ResetValueToLastOkValue();
    FParameters->EndUpdate();
    return ok;
}

bool TParameterHolder::ApplyValueElements(const TXmlNode& Node, bool CreateNotExistItem)
{
    // If this yields -1 the load cannot succeed, because the applied count starts at 0 and only
    // grows.
    const int32_t recordNumber = Node.AttributeInt(QStringLiteral("Record_Number"), -1);
    const QChar separator = GlobalDecimalSeparator();
    int applied = 0;
    for (const TXmlNode& child : Node.Children()) {
        const std::optional<int32_t> number = ParseIntegerText(child.Attribute(QStringLiteral("ID")));
        const std::optional<int32_t> type = ParseIntegerText(child.Attribute(QStringLiteral("Type")));
        // The range check keeps the cast to the value type below within the known types. One bad
        // ID or type ends the load, and the caller then resets the values.
        if (!number || !type || *type < 0 || *type >= parametercontener::ParamValueTypeCount)
            return false;
        TParameterItem* item = FParameters->GetItemByPID(*number);
        if (!item && CreateNotExistItem) {
            item = FParameters->AddUsed();
            item->SetParameterNumberID(*number);
        }
        if (!item || !item->GetUsed())
            continue;
        // The type is set before the value, since the item's own type decides next whether the
        // text is taken as it is or parsed as a number.
        item->SetValueType(static_cast<parametercontener::TParamValueType>(*type));
        const QString text = child.Attribute(QStringLiteral("Value"));
        if (item->GetValueType() == parametercontener::TParamValueType::t_pvalue_string4
            || item->GetValueType() == parametercontener::TParamValueType::t_pvalue_string) {
            item->SetValueInStr(text);
        } else {
            const std::optional<double> value = ParseParameterNumber(text, separator);
            if (!value)
                return false;
            const bool integer = item->GetValueType() == parametercontener::TParamValueType::t_pvalue_integer;
            const std::optional<int64_t> whole = TruncValue(*value);
            // A value with no whole number fails the load just for integer items; other types do
            // not use it.
            if (integer && !whole)
                return false;
            item->SetValue(integer ? static_cast<float>(*whole) : static_cast<float>(*value));
        }
        ++applied;
    }
    // Skipped elements are not counted, so they fail the load as well: with Record_Number 3 and
    // one unknown ID that may not be created, 2 is compared with 3 and the result is false.
    return applied == recordNumber;
}
