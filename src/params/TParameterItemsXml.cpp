// Value exchange text of TParameterItems.

#include "params/ParameterItemXml.h"
#include "params/TParameterItems.h"
#include "platform/FormatSettings.h"
#include "platform/TXmlDocument.h"

#include <sstream>

namespace {

// Saving leaves out items that fail this test; loading finds and counts them but does not change
// them.
bool IsWritable(const TParameterItem* Item)
{
    return Item->GetUsed() && !Item->GetReadOnlyParameter();
}

QString RawText(const pugi::xml_document& Document)
{
    std::ostringstream out;
    Document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromStdString(out.str());
}

} // namespace

int TParameterItems::SaveParametersToXML_STR(QString& Text, const QString& RootName) const
{
    Text.clear();
    if (RootName.isEmpty() || Count() == 0)
        return 0;
    // Counted before any document is built, so that Text stays empty when there is nothing to
    // write.
    int writable = 0;
    for (int i = 0; i < Count(); ++i)
        if (IsWritable(GetItem(i)))
            ++writable;
    if (writable == 0)
        return 0;
    // Fixed separator, the same in LoadParametersFromXML_STR, so the text reads back under any
    // regional settings.
    const QChar separator = TFormatSettings::Invariant().DecimalSeparator;
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(RootName);
    // Counts all items, not just those written: with 10 items of which 4 are writable it says 10,
    // while the function returns 4.
    root.SetChildInt(QStringLiteral("Record_Number"), Count());
    TXmlNode data = root.AddChild(QStringLiteral("Parameters_Data"));
    for (int i = 0; i < Count(); ++i)
        if (IsWritable(GetItem(i)))
            WriteItemValueXml(data, GetItem(i), separator);
    Text = RawText(document.Document());
    return writable;
}

int TParameterItems::LoadParametersFromXML_STR(const QString& Text, const QString& RootName)
{
    TXmlDocument document;
    if (RootName.isEmpty() || !document.LoadFromString(Text))
        return 0;
    const TXmlNode root = document.DocumentElement();
    if (root.Name() != RootName)
        return 0;
    // Record_Number and CRC are informative only.
    const QChar separator = TFormatSettings::Invariant().DecimalSeparator;
    int count = 0;
    // Elements that cannot be read or whose number matches no item are skipped without ending the
    // load.
    for (const TXmlNode& node : root.Child(QStringLiteral("Parameters_Data")).Children()) {
        TParamItemValueXml value;
        if (!ReadItemValueXml(node, separator, value))
            continue;
        TParameterItem* item = GetItemByPID(value.ID);
        if (!item)
            continue;
        // Counted before the writable test, so the result is the number of elements that matched
        // an item, including items left unchanged.
        ++count;
        if (!IsWritable(item))
            continue;
        // The two text kinds take the element's text, all others its parsed number.
        if (item->GetValueType() == parametercontener::TParamValueType::t_pvalue_string4
            || item->GetValueType() == parametercontener::TParamValueType::t_pvalue_string)
            item->SetValueInStr(value.Text);
        else
            item->SetValue(value.Value);
        item->SetCheckedForDownloadUpload(true);
    }
    return count;
}
