// The XML content and block forms of the threshold curve descriptor and of its settings sets.

#include "echo/EchoXmlValues.h"
#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "platform/UpdateBracket.h"

#include <QCoreApplication>

#include <optional>

namespace {

// Writing and reading share these names, so a changed name makes files written earlier unreadable.
const QString BlockElement = QStringLiteral("ThresholdCurveDescriptorSettings");
const QString ContentElement = QStringLiteral("ThCDSettingsData");
const QString MainElement = QStringLiteral("MainThresholdSettings");
const QString MaskElement = QStringLiteral("MaskThresholdSettings");

// Ties a set to its element name. These names are not the captions given in Created: the
// calibration set is "CalSettingsSet" here and has the caption "CalSet" there.
struct TSetElement {
    TSetType SetType;
    const char* Name;
};

// The order in which the sets are written and read.
constexpr TSetElement SetElements[] = {
    { TSetType::tSType_CalSet, "CalSettingsSet" },
    { TSetType::tSType_UserSet, "UserSettingsSet" },
    { TSetType::tSType_FactDefSet, "FactoryDefaultSettingsSet" },
    { TSetType::tSType_CActiveSet, "CurrentActiveSet" },
};

// The number of set elements a content element holds.
int32_t PresentSetCount(const TXmlNode& Content)
{
    int32_t count = 0;
    // Each known name adds at most 1, so the result lies between 0 and 4 and elements with other
    // names are not counted.
    for (const TSetElement& element : SetElements)
        count += Content.Child(QString::fromLatin1(element.Name)).IsNull() ? 0 : 1;
    return count;
}

// Counts over the same table and with the same test as the content writer, so DataCount equals the
// number of set elements written. A selection of calibration and user set gives 2. The block
// reader refuses a block where the two numbers differ.
int32_t SelectedSetCount(TSetTypes Sets)
{
    int32_t count = 0;
    for (const TSetElement& element : SetElements)
        count += Sets.Contains(element.SetType) ? 1 : 0;
    return count;
}

// The attribute values of a set, read and checked before any of them is stored. The numbers go to the
// device as singles: one that a single cannot hold refuses the file.
struct TSetValues {
    // An optional left empty makes StoreInto skip its setter, so the receiving set keeps the value
    // it had.
    std::optional<bool> Valid, Enabled;
    std::optional<QString> CaptionName;
    std::optional<int32_t> THGroupID;
    // WidthAbs is the only one of the four automatic values held as a double; the other three are
    // 16-bit words.
    std::optional<double> Gain1, Gain2, Gain3, Gain4, WidthAbs;
    std::optional<uint16_t> WidthRel, HeightRel, HeightAbs;

    // False, with Bad naming the attribute, at the first attribute that does not read.
    bool Read(const TXmlNode& Node, QString& Bad)
    {
        // Passes the result through and notes the name on failure. The && chain below stops at the
        // first false, so Bad is written at most once.
        const auto named = [&Bad](bool Ok, const char* Name) {
            if (!Ok)
                Bad = QString::fromLatin1(Name);
            return Ok;
        };
        return named(ReadXmlBool(Node, QStringLiteral("Valid"), Valid), "Valid")
            && named(ReadXmlText(Node, QStringLiteral("CaptionName"), CaptionName), "CaptionName")
            && named(ReadXmlInt(Node, QStringLiteral("THGroupID"), THGroupID), "THGroupID")
            && named(ReadXmlBool(Node, QStringLiteral("Enabled"), Enabled), "Enabled")
            && named(ReadXmlSingle(Node, QStringLiteral("GainMultipliers1"), Gain1), "GainMultipliers1")
            && named(ReadXmlSingle(Node, QStringLiteral("GainMultipliers2"), Gain2), "GainMultipliers2")
            && named(ReadXmlSingle(Node, QStringLiteral("GainMultipliers3"), Gain3), "GainMultipliers3")
            && named(ReadXmlSingle(Node, QStringLiteral("GainMultipliers4"), Gain4), "GainMultipliers4")
            && named(ReadXmlWord(Node, QStringLiteral("Aut_width_rel"), WidthRel), "Aut_width_rel")
            && named(ReadXmlWord(Node, QStringLiteral("Aut_height_rel"), HeightRel), "Aut_height_rel")
            && named(ReadXmlSingle(Node, QStringLiteral("Aut_width_abs"), WidthAbs), "Aut_width_abs")
            && named(ReadXmlWord(Node, QStringLiteral("Aut_height_abs"), HeightAbs), "Aut_height_abs");
    }

    // Call this only after Read has returned true, and inside the set's update bracket, because up
    // to twelve setters run one after another.
    void StoreInto(TTHSettingsType& Set) const
    {
        if (Valid)
            Set.SetValid(*Valid);
        if (CaptionName)
            Set.SetCaptionName(*CaptionName);
        if (THGroupID)
            Set.SetTHGroupID(*THGroupID);
        if (Enabled)
            Set.SetEnabled(*Enabled);
        if (Gain1)
            Set.SetGainMultipliers1(*Gain1);
        if (Gain2)
            Set.SetGainMultipliers2(*Gain2);
        if (Gain3)
            Set.SetGainMultipliers3(*Gain3);
        if (Gain4)
            Set.SetGainMultipliers4(*Gain4);
        if (WidthRel)
            Set.SetAut_width_rel(*WidthRel);
        if (HeightRel)
            Set.SetAut_height_rel(*HeightRel);
        if (WidthAbs)
            Set.SetAut_width_abs(*WidthAbs);
        if (HeightAbs)
            Set.SetAut_height_abs(*HeightAbs);
    }
};

bool ReadThresholdSettings(TXmlNode Node, TThresholdSettings* Settings, bool Direct)
{
    // The list belongs to Settings itself, so the points land in the settings object that is
    // passed in. The last argument is the same as in GetTHSettingsTypeInXmlNode.
    return Settings->LoadThresholdSettingsItemsValuesFromXmlNode(
        Node, Settings->GetThresholdSettingsItems(), Direct, u'.');
}

// A fresh set whose lists keep the receiving set's adding lock once they were filled, so that copying it
// back does not unlock the fixed-size lists of the receiving set.
void KeepAddingLock(TThresholdSettings* From, TThresholdSettings* To)
{
    // From is the receiving set and To the fresh one, the reverse of the direction in which the
    // values are copied afterwards.
    if (From->GetThresholdSettingsItems()->GetItemAddingEnabled())
        To->GetThresholdSettingsItems()->UnLockAddingNewItem();
    else
        To->GetThresholdSettingsItems()->LockAddingNewItem();
}

} // namespace

// Writes the attributes first, then one child element for each point list. When the main list
// fails, the mask element is not added, and the node keeps what was written up to then.
bool TBaseThresholdCurveDescriptorSettings::GetTHSettingsTypeInXmlNode(TXmlNode aNode, TTHSettingsType* aSet)
{
    if (aNode.IsNull() || !aSet)
        return false;
    aNode.SetAttributeBool(QStringLiteral("Valid"), aSet->GetValid());
    aNode.SetAttribute(QStringLiteral("CaptionName"), aSet->GetCaptionName());
    aNode.SetAttributeInt(QStringLiteral("THGroupID"), aSet->GetTHGroupID());
    aNode.SetAttributeBool(QStringLiteral("Enabled"), aSet->GetEnabled());
    WriteXmlFloat(aNode, QStringLiteral("GainMultipliers1"), aSet->GetGainMultipliers1());
    WriteXmlFloat(aNode, QStringLiteral("GainMultipliers2"), aSet->GetGainMultipliers2());
    WriteXmlFloat(aNode, QStringLiteral("GainMultipliers3"), aSet->GetGainMultipliers3());
    WriteXmlFloat(aNode, QStringLiteral("GainMultipliers4"), aSet->GetGainMultipliers4());
    aNode.SetAttributeInt(QStringLiteral("Aut_width_rel"), aSet->GetAut_width_rel());
    aNode.SetAttributeInt(QStringLiteral("Aut_height_rel"), aSet->GetAut_height_rel());
    WriteXmlFloat(aNode, QStringLiteral("Aut_width_abs"), aSet->GetAut_width_abs());
    aNode.SetAttributeInt(QStringLiteral("Aut_height_abs"), aSet->GetAut_height_abs());
    TThresholdSettings* main = aSet->GetMainThresholdSettings();
    if (!main->GetThresholdSettingsItemsValuesInXmlNode(
            aNode.AddChild(MainElement), main->GetThresholdSettingsItems(), u'.'))
        return false;
    TThresholdSettings* mask = aSet->GetMaskThresholdSettings();
    return mask->GetThresholdSettingsItemsValuesInXmlNode(
        aNode.AddChild(MaskElement), mask->GetThresholdSettingsItems(), u'.');
}

// Works in stages: parse the attributes, store them and both lists into a receiver, then copy the
// receiver back. The receiver is aSet itself when reading directly, otherwise a fresh set, so that
// a failure leaves aSet as it was.
bool TBaseThresholdCurveDescriptorSettings::LoadTHSettingsTypeFromXmlNode(
    TXmlNode aNode, TTHSettingsType* aSet, bool aCopyDataToDirect, QString* Reason)
{
    if (aNode.IsNull() || !aSet)
        return false;
    // Nothing is stored until every attribute has been read, so a bad attribute leaves aSet
    // untouched even when reading directly. A bad point list shows up later, after the attributes
    // were stored; in a direct read aSet then keeps those new values. LoadDocument guards against
    // this with its working copy.
    TSetValues values;
    QString bad;
    if (!values.Read(aNode, bad)) {
        // One arg call with three texts fills the places in a single pass. Chained calls would
        // take a "%1" inside the file's own value for another place to fill.
        if (Reason)
            *Reason = QCoreApplication::translate("TThresholdSettings", "%1 \"%2\" of %3 is no valid value.")
                          .arg(bad, aNode.Attribute(bad), aNode.Name());
        return false;
    }
    TOwnedObject<TTHSettingsType> temporary;
    TTHSettingsType* receiver = aSet;
    if (!aCopyDataToDirect) {
        temporary = MakeOwnedObject<TTHSettingsType>(nullptr);
        // The lists of the fresh set are opened for adding before the read fills them. Their final
        // lock state is set by KeepAddingLock, after the read and before the copy.
        temporary->GetMainThresholdSettings()->GetThresholdSettingsItems()->UnLockAddingNewItem();
        temporary->GetMaskThresholdSettings()->GetThresholdSettingsItems()->UnLockAddingNewItem();
        receiver = temporary.get();
    }
    bool result = false;
    InUpdate(*receiver, [&] {
        values.StoreInto(*receiver);
        const TXmlNode main = aNode.Child(MainElement);
        const TXmlNode mask = aNode.Child(MaskElement);
        // The result stays false when neither list is present. A main list alone or a mask list
        // alone is enough if it reads; when both are present both must read, and a failed main
        // list keeps the mask list from being tried.
        if (!main.IsNull())
            result = ReadThresholdSettings(main, receiver->GetMainThresholdSettings(), aCopyDataToDirect);
        if (!mask.IsNull() && (main.IsNull() || result))
            result = ReadThresholdSettings(mask, receiver->GetMaskThresholdSettings(), aCopyDataToDirect);
    });
    // The lists' own reasons are those of the receiver (the fresh set when reading into one).
    if (!result && Reason) {
        // The main list's reason goes first because its failure ends the read. This counts on a
        // main list that read well having an empty text, or it would hide the reason of the mask
        // list.
        const QString& mainFault = receiver->GetMainThresholdSettings()->GetLastLoadErrorText();
        *Reason = mainFault.isEmpty() ? receiver->GetMaskThresholdSettings()->GetLastLoadErrorText() : mainFault;
        // Covers a node with neither list, where no list had a chance to give a reason.
        if (Reason->isEmpty())
            *Reason
                = QCoreApplication::translate("TThresholdSettings", "%1 holds no threshold list.").arg(aNode.Name());
    }
    if (result && temporary) {
        KeepAddingLock(aSet->GetMainThresholdSettings(), temporary->GetMainThresholdSettings());
        KeepAddingLock(aSet->GetMaskThresholdSettings(), temporary->GetMaskThresholdSettings());
        // What is copied is the fresh set, so an attribute the node lacks does not keep aSet's old
        // value as it does in a direct read.
        InUpdate(*aSet, [&] { aSet->Assign(temporary.get()); });
    }
    return result;
}

bool TBaseThresholdCurveDescriptorSettings::GetThresholdCurveDescriptorSettingsInXmlNode(
    TXmlNode aXmlRootItem, TSetTypes aGetSetSettings)
{
    if (aXmlRootItem.IsNull())
        return false;
    // The seven device values are written whatever the selection is. A file with only the user set
    // therefore carries them too, and loading it replaces them in the receiver.
    aXmlRootItem.SetAttributeInt(QStringLiteral("InitedValue"), FInitedValue);
    aXmlRootItem.SetAttributeInt(QStringLiteral("TxPkAmplitude"), FTxPkAmplitude);
    aXmlRootItem.SetAttributeInt(QStringLiteral("Gain"), FGain);
    aXmlRootItem.SetAttributeInt(QStringLiteral("Fix"), FFix);
    WriteXmlFloat(aXmlRootItem, QStringLiteral("ThresholdOffset"), FThresholdOffsetValue);
    aXmlRootItem.SetAttributeBool(QStringLiteral("Valid"), FValid);
    aXmlRootItem.SetAttributeInt(QStringLiteral("DistUnitCode"), FDistanceUnitCode);
    for (const TSetElement& element : SetElements) {
        if (aGetSetSettings.Contains(element.SetType))
            GetTHSettingsTypeInXmlNode(
                aXmlRootItem.AddChild(QString::fromLatin1(element.Name)), GetSet(element.SetType));
    }
    return true;
}

// Reads all seven attributes into locals and stores them only when every one converts, so a
// refusal leaves the device values of this object alone.
bool TBaseThresholdCurveDescriptorSettings::ReadContentAttributes(TXmlNode aXmlRootItem)
{
    std::optional<uint8_t> unitCode;
    std::optional<bool> valid;
    std::optional<uint16_t> inited, txPk, gain, fix;
    std::optional<double> offset;
    // The first attribute that does not convert names the refusal.
    QString bad;
    // Remembers the name of a failed attribute for the message; the || chain below stops there, so
    // later attributes are not read.
    const auto read = [&](bool Ok, const QString& Name) {
        if (!Ok)
            bad = Name;
        return Ok;
    };
    const QString unitName = QStringLiteral("DistUnitCode"), validName = QStringLiteral("Valid"),
                  initedName = QStringLiteral("InitedValue"), txPkName = QStringLiteral("TxPkAmplitude"),
                  gainName = QStringLiteral("Gain"), fixName = QStringLiteral("Fix"),
                  offsetName = QStringLiteral("ThresholdOffset");
    if (!read(ReadXmlByte(aXmlRootItem, unitName, unitCode), unitName)
        || !read(ReadXmlBool(aXmlRootItem, validName, valid), validName)
        || !read(ReadXmlWord(aXmlRootItem, initedName, inited), initedName)
        || !read(ReadXmlWord(aXmlRootItem, txPkName, txPk), txPkName)
        || !read(ReadXmlWord(aXmlRootItem, gainName, gain), gainName)
        || !read(ReadXmlWord(aXmlRootItem, fixName, fix), fixName)
        || !read(ReadXmlSingle(aXmlRootItem, offsetName, offset), offsetName)) {
        // The text goes into the object being filled. When that is a temporary, the calling load
        // routine copies it to the descriptor the caller asked.
        FLastLoadErrorText = QCoreApplication::translate("TThresholdSettings", "%1 \"%2\" is no valid value.")
                                 .arg(bad, aXmlRootItem.Attribute(bad));
        return false;
    }
    // A missing attribute leaves the field as it is: the current value in a direct read, the Init
    // default in a fresh descriptor. Each setter may call Changed, which the caller's bracket
    // reduces to one.
    if (unitCode)
        SetDistanceUnitCode(*unitCode);
    if (valid)
        SetValid(*valid);
    if (inited)
        SetInitedValue(*inited);
    if (txPk)
        SetTxPkAmplitude(*txPk);
    if (gain)
        SetGain(*gain);
    if (fix)
        SetFix(*fix);
    if (offset)
        SetThresholdOffsetValue(*offset);
    return true;
}

// Goes through the sets in table order and skips the absent ones. With no set at all the answer is
// false and no reason is given, so LoadDocument falls back to its general text.
bool TBaseThresholdCurveDescriptorSettings::ReadContentSets(TXmlNode aXmlRootItem, bool aCopyDataToDirect)
{
    bool result = false;
    for (const TSetElement& element : SetElements) {
        const TXmlNode child = aXmlRootItem.Child(QString::fromLatin1(element.Name));
        if (child.IsNull())
            continue;
        TTHSettingsType* set = GetSet(element.SetType);
        // The first set that fails ends the loop. In a direct read the sets before it already hold
        // their new values: if "UserSettingsSet" is refused, "CalSettingsSet" has been taken over.
        result = LoadTHSettingsTypeFromXmlNode(child, set, aCopyDataToDirect, &FLastLoadErrorText);
        if (!result)
            return false;
    }
    return result;
}

bool TBaseThresholdCurveDescriptorSettings::LoadThresholdCurveDescriptorSettingsFromXmlNode(
    TXmlNode aXmlRootItem, bool aCopyDataToDirect)
{
    FLastLoadErrorText.clear();
    if (aXmlRootItem.IsNull())
        return false;
    // Stays empty in a direct read, and the code after the read uses that to tell the two modes
    // apart.
    TOwnedObject<TBaseThresholdCurveDescriptorSettings> temporary;
    TBaseThresholdCurveDescriptorSettings* receiver = this;
    if (!aCopyDataToDirect) {
        temporary = MakeOwnedObject<TBaseThresholdCurveDescriptorSettings>(nullptr);
        receiver = temporary.get();
    }
    bool result = false;
    InUpdate(*receiver, [&] {
        // The attributes come first, and when they fail no set is touched. The mode is passed on,
        // so without direct reading each set also goes through a fresh set of its own.
        result = receiver->ReadContentAttributes(aXmlRootItem)
            && receiver->ReadContentSets(aXmlRootItem, aCopyDataToDirect);
    });
    // Only a complete read reaches this descriptor. After a failure the temporary's reason is
    // saved before the temporary goes; in a direct read the reason is already here and neither
    // branch runs.
    if (result && temporary)
        InUpdate(*this, [&] { Assign(temporary.get()); });
    else if (temporary)
        FLastLoadErrorText = temporary->FLastLoadErrorText;
    return result;
}

bool TBaseThresholdCurveDescriptorSettings::GetThresholdCurveDescriptorSettingsInXmlNode(
    TXmlNode aXmlRootItem, TBaseThresholdCurveDescriptorSettings* aSaveTCDSettings, TSetTypes aGetSetSettings)
{
    // Cleared first, so a refused call cannot leave the count of an earlier save. The count is
    // kept in this object even when the content comes from another descriptor; SaveToStream passes
    // itself for both.
    FLastSavedItemCount = 0;
    if (aXmlRootItem.IsNull() || !aSaveTCDSettings)
        return false;
    const int32_t dataCount = SelectedSetCount(aGetSetSettings);
    TXmlNode block = aXmlRootItem.AddChild(BlockElement);
    block.SetAttributeInt(QStringLiteral("DataCount"), dataCount);
    const bool result = aSaveTCDSettings->GetThresholdCurveDescriptorSettingsInXmlNode(
        block.AddChild(ContentElement), aGetSetSettings);
    if (result)
        FLastSavedItemCount = dataCount;
    return result;
}

// Checks the frame of the block before it touches the receiver: the block element, a readable
// DataCount and a matching number of sets. With DataCount 2 and only "CalSettingsSet" inside, the
// count is 1, the answer is false and aLoadTCDSettings is unchanged.
bool TBaseThresholdCurveDescriptorSettings::LoadThresholdCurveDescriptorSettingsFromXmlNode(
    TXmlNode aXmlRootItem, TBaseThresholdCurveDescriptorSettings* aLoadTCDSettings, bool aCopyDataToDirect)
{
    FLastLoadedItemCount = 0;
    if (aXmlRootItem.IsNull() || !aLoadTCDSettings)
        return false;
    const TXmlNode block = aXmlRootItem.Child(BlockElement);
    if (block.IsNull())
        return false;
    std::optional<int32_t> dataCount;
    // The second test refuses a block without the attribute, for which the read may succeed and
    // leave no value.
    if (!ReadXmlInt(block, QStringLiteral("DataCount"), dataCount) || !dataCount)
        return false;
    const TXmlNode content = block.Child(ContentElement);
    bool result = false;
    if (content.IsNull()) {
        // A block without a content element is accepted only if it announces 0 sets; the receiver
        // is then left as it is.
        result = *dataCount == 0;
    } else if (PresentSetCount(content) == *dataCount) {
        // A block whose count does not match the sets it holds is damaged and read no further.
        InUpdate(*aLoadTCDSettings, [&] {
            // This is the two-argument content form, which opens its own bracket on the receiver
            // in a direct read. The brackets nest, so the receiver still notifies once, at the
            // outer end.
            result = aLoadTCDSettings->LoadThresholdCurveDescriptorSettingsFromXmlNode(content, aCopyDataToDirect);
        });
    }
    // Set only after success, from a number already checked against the sets present; LoadDocument
    // returns it as its result.
    if (result)
        FLastLoadedItemCount = *dataCount;
    return result;
}
