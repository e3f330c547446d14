/*
 * Writes and reads the XML frame around a list of limits and leaves the content of each limit to a
 * callback. Both directions spell the attribute names themselves, so a change in one must be made
 * in the other.
 */
#include "params/LimitItemsCommon.h"

#include "params/ParamXml.h"

namespace LimitItemsXml {

QString ItemTag()
{
    return QStringLiteral("Item");
}

bool WriteItems(TXmlNode Root, int ValueType, int Count, bool Modified,
    const std::function<bool(int Index, TXmlNode Node)>& AddItem)
{
    if (Root.IsNull())
        return false;
    ParamXml::SetInt(Root, QStringLiteral("ValueType"), ValueType);
    ParamXml::SetInt(Root, QStringLiteral("ItemsCount"), Count);
    ParamXml::SetBool(Root, QStringLiteral("Modified"), Modified);
    for (int i = 0; i < Count; ++i)
        if (!AddItem(i, Root.AddChild(ItemTag())))
            return false;
    return true;
}

bool ReadItems(
    const TXmlNode& Root, int ValueType, bool& Modified, const std::function<bool(const TXmlNode& Node)>& ReadItem)
{
    if (Root.IsNull())
        return false;
    try {
        if (ParamXml::ReqInt(Root, QStringLiteral("ValueType")) != ValueType)
            return false;
        const int32_t itemsCount = ParamXml::ReqInt(Root, QStringLiteral("ItemsCount"));
        const bool modified = ParamXml::ReqBool(Root, QStringLiteral("Modified"));
        // A child that ReadItem refuses is passed over; only the count decides. With ItemsCount 3,
        // four children of which three are taken still read as a whole list.
        int32_t read = 0;
        for (const TXmlNode& node : Root.Children())
            if (ReadItem(node))
                ++read;
        if (read != itemsCount)
            return false;
        // Set only after the count fits, so the caller's flag keeps its value on every false.
        Modified = modified;
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace LimitItemsXml
