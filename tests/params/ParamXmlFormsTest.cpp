// The XML forms of value-name lists, value limits, version limits and dependences: each round-trips,
// and a broken element leaves the object as it was.

#include "ParamTestSupport.h"
#include "params/TValueNameLists.h"
#include "params/TVersionLimitMaxMinEqItems.h"
#include "platform/TXmlDocument.h"

#include <gtest/gtest.h>

namespace {

// Writes with Write into a fresh root element and returns the document text.
template <class Write> QString Written(Write write, const QString& root = QStringLiteral("Root"))
{
    // A failed write is reported from here, but the text is still returned, so the calling test
    // carries on and its own comparison may fail as well.
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement(root);
    EXPECT_TRUE(write(node));
    return document.SaveToString();
}

// Parses Text, applies Edit to its root, and hands the root to Read.
template <class Read> bool ReadBack(const QString& text, Read read, const std::function<void(TXmlNode&)>& edit = {})
{
    // The edit runs after parsing and before reading. The breakages are therefore well-formed XML
    // with wrong content, and what is tested is the reader's own checking, not the parser's. The
    // result of Read goes back unchecked, because some callers expect false.
    TXmlDocument document;
    EXPECT_TRUE(document.LoadFromString(text));
    TXmlNode root = document.DocumentElement();
    if (edit)
        edit(root);
    return read(root);
}

// Makes two lists, group 3 with one entry and group 5 with none, and selects group 3, so that
// exactly one list belongs to the selection.
void FillNames(TValueNameLists& table)
{
    TValueNameList* list = table.Add()->GetValueNameList();
    list->SetCaption(QStringLiteral("Mode"));
    list->SetGroupID(3);
    TValueNameListItem* entry = list->Add();
    // The angle brackets have to be escaped in the attribute and restored on reading.
    entry->SetCaption(QStringLiteral("Level <m>"));
    entry->SetValue(2.5);
    entry->SetCode(-7);
    entry->SetSpecTag(true);
    table.Add()->GetValueNameList()->SetGroupID(5);
    table.SetSelectedGroupID(3);
}

} // namespace

TEST(ParamXmlForms, ValueNameListsRoundTrip)
{
    // The comma stays in force for writing and reading alike. The document must still carry "2.5",
    // or a file written under one number format could not be read under another.
    TDecimalSeparatorGuard comma(u',');
    TValueNameLists source(nullptr);
    FillNames(source);
    const QString text = Written([&](TXmlNode& n) { return source.AddValueNameListsToXMLNode(n); });
    EXPECT_TRUE(text.contains(QStringLiteral("Value=\"2.5\"")));
    TValueNameLists copy(nullptr);
    EXPECT_TRUE(ReadBack(text, [&](TXmlNode& n) { return copy.GetValueNameListsFromXMLNode(n); }));
    // Writing the copy out again and comparing the texts covers every field the document carries,
    // without naming them one by one.
    EXPECT_EQ(Written([&](TXmlNode& n) { return copy.AddValueNameListsToXMLNode(n); }), text);
    EXPECT_EQ(copy.GetSelectedGroupID(), 3);
    EXPECT_EQ(copy.GetSelectedGroupListsItems()->Count(), 1);
    // FillNames set this tag to true, yet the copy has false while both texts are equal: the tag
    // is not part of the XML form.
    EXPECT_FALSE(copy.GetItem(0)->GetValueNameList()->GetItem(0)->GetSpecTag());
    EXPECT_EQ(copy.GetItem(0)->GetValueNameList()->GetItem(0)->GetCode(), -7);
}

TEST(ParamXmlForms, BrokenValueNameListsChangeNothing)
{
    TValueNameLists source(nullptr);
    FillNames(source);
    const QString text = Written([&](TXmlNode& n) { return source.AddValueNameListsToXMLNode(n); });
    // The breakages hit different depths: the container of the lists is gone, one entry deep
    // inside lacks its Code, or the selected group is not a number. By the time the missing Code
    // is met, a reader that wrote straight into its target could already have changed it.
    const std::function<void(TXmlNode&)> breakages[] = {
        [](TXmlNode& root) { root.RemoveChild(root.Child(QStringLiteral("VNLTableItems"))); },
        [](TXmlNode& root) {
            root.Child(QStringLiteral("VNLTableItems"))
                .Child(QStringLiteral("Item"))
                .Child(QStringLiteral("ValueNameList"))
                .Child(QStringLiteral("VNLItems"))
                .Child(QStringLiteral("Item"))
                .RemoveAttribute(QStringLiteral("Code"));
        },
        [](TXmlNode& root) { root.SetAttribute(QStringLiteral("SelectedGroupID"), QStringLiteral("x")); },
    };
    for (const auto& breakage : breakages) {
        TValueNameLists target(nullptr);
        // The caption marks the target's old content. If a failed read cleared or partly replaced
        // the table, the text written afterwards would differ from the one taken before.
        target.Add()->GetValueNameList()->SetCaption(QStringLiteral("kept"));
        const QString before = Written([&](TXmlNode& n) { return target.AddValueNameListsToXMLNode(n); });
        EXPECT_FALSE(ReadBack(
            text, [&](TXmlNode& n) { return target.GetValueNameListsFromXMLNode(n); }, breakage));
        EXPECT_EQ(Written([&](TXmlNode& n) { return target.AddValueNameListsToXMLNode(n); }), before);
    }
    // An empty node is refused with false in both directions.
    EXPECT_FALSE(source.AddValueNameListsToXMLNode(TXmlNode()));
    EXPECT_FALSE(source.GetValueNameListsFromXMLNode(TXmlNode()));
}

namespace {

void FillFloatLimits(TFloatParamItem* item)
{
    TFloatParamMaxMinLimitItem* range = item->GetMaxMinValueLimit1();
    range->SetMinValue(-1.25);
    range->SetMaxValue(1e20);
    range->SetMinValueCheckOn(true);
    range->SetMaxValueCheckOn(true);
    range->SetCheckUnitCodeOn(true);
    range->SetMaxValueUnitCode(45);
    range->SetMinValueUnitCode(44);
    range->SetAutoConvertAtUnitCodeOn(false);
    range->SetLimitCaption(QStringLiteral("range"));
    range->SetDependenceModeEnabled(true);
    range->SetDependenceValueInFloat(2.5);
    item->GetEqualValueLimit()->SetEqualValue(3.5);
    item->GetEqualValueLimit()->SetEqualValueUnitCode(45);
    item->GetEqualValueLimit()->SetLimitCheckOn(true);
    item->GetMaxMinValueLimit2()->SetLimitCheckOnEnabled(false);
}

} // namespace

TEST(ParamXmlForms, ValueLimitsRoundTripForEveryType)
{
    TFreeItem<TFloatParamItem> real;
    FillFloatLimits(real.Item);
    TFreeItem<TIntegerParamItem> integer;
    integer->GetMaxMinValueLimit1()->SetMinValue(-50);
    integer->GetMaxMinValueLimit1()->SetMinValueCheckOn(true);
    integer->GetEqualValueLimit()->SetEqualValue(7);
    TFreeItem<TByteParamItem> byte;
    // 255 is the top of the byte range; a signed byte would turn it into -1.
    byte->GetMaxMinValueLimit2()->SetMaxValue(uint8_t(255));
    TFreeItem<TStringParamItem> text;
    // The range bounds of a string item are single characters, while its equal limit is a whole
    // string. The accented letter and the quotes in the equal value check encoding and escaping.
    text->GetMaxMinValueLimit1()->SetMinValue(u'0');
    text->GetMaxMinValueLimit1()->SetMaxValue(QChar(0x00e9));
    text->GetMaxMinValueLimit1()->SetMaxValueCheckOn(true);
    text->GetEqualValueLimit()->SetEqualValue(QStringLiteral("Auto \"x\""));
    text->GetMaxMinValueLimit2()->SetDependenceValueInStr(QStringLiteral("abc"));

    // Plain pointers to items that the holders above own; the holders must outlive the loop.
    const std::vector<TBaseParamItem*> sources = { real.Item, integer.Item, byte.Item, text.Item };
    for (TBaseParamItem* source : sources) {
        SCOPED_TRACE(source->ClassName().toStdString());
        const QString written
            = Written([&](TXmlNode& n) { return source->GetValueLimits()->AddMaxMinEqLimitItemsToXMLNode(n); });
        // The class is known only at run time, from the source's parameter type, so TFreeItem
        // cannot hold the copy and it is freed by hand at the end of the pass. Its type must match
        // the source's, since the reader refuses an element with another ValueType.
        TBaseParamItem* copy = NewParamItem(GetParamItemClassByValueType(int(source->GetParameterType())), nullptr, 9);
        // Emptying the list first means that the limits compared below must have been built by the
        // reader and are not ones the new item came with.
        copy->GetValueLimits()->DelAllItems();
        EXPECT_TRUE(ReadBack(
            written, [&](TXmlNode& n) { return copy->GetValueLimits()->GetMaxMinEqLimitItemsFromXMLNode(n); }));
        EXPECT_EQ(
            Written([&](TXmlNode& n) { return copy->GetValueLimits()->AddMaxMinEqLimitItemsToXMLNode(n); }), written);
        // After reading, the selected dependence value is -1 for every type, even for the float
        // item, whose first range is tied to 2.5.
        EXPECT_EQ(copy->GetValueLimits()->GetSelectedDependenceValueInFloat(), -1);
        FreeObject(copy);
    }
}

TEST(ParamXmlForms, BrokenValueLimitsChangeNothing)
{
    TFreeItem<TFloatParamItem> source;
    FillFloatLimits(source.Item);
    const QString text
        = Written([&](TXmlNode& n) { return source->GetValueLimits()->AddMaxMinEqLimitItemsToXMLNode(n); });
    struct Breakage {
        const char* what;
        std::function<void(TXmlNode&)> edit;
    };
    // The edits reach the second child by position and rely on it being a range with MinValue and
    // MaxValue. If the order in which limits are written changes, they have to follow.
    const Breakage breakages[] = {
        { "wrong ValueType",
            [](TXmlNode& root) { root.SetAttribute(QStringLiteral("ValueType"), QStringLiteral("1")); } },
        { "short ItemsCount",
            [](TXmlNode& root) { root.SetAttribute(QStringLiteral("ItemsCount"), QStringLiteral("4")); } },
        { "missing bound", [](TXmlNode& root) { root.Children()[1].RemoveAttribute(QStringLiteral("MaxValue")); } },
        { "malformed number",
            [](TXmlNode& root) {
                // Numbers in the document use a point whatever the program's format, so "1,5" is
                // malformed.
                root.Children()[1].SetAttribute(QStringLiteral("MinValue"), QStringLiteral("1,5"));
            } },
        { "other element",
            [](TXmlNode& root) {
                // The count is raised together with the added child, so the two agree and the
                // refusal has to come from the unknown element itself.
                root.AddChild(QStringLiteral("Junk"));
                root.SetAttribute(QStringLiteral("ItemsCount"), QStringLiteral("4"));
            } },
    };
    for (const Breakage& b : breakages) {
        SCOPED_TRACE(b.what);
        TFreeItem<TFloatParamItem> target;
        // 8 differs from the source's 1e20, so a maximum taken over before the error was found
        // would show up in the comparison.
        target->GetMaxMinValueLimit1()->SetMaxValue(8.0);
        const QString before
            = Written([&](TXmlNode& n) { return target->GetValueLimits()->AddMaxMinEqLimitItemsToXMLNode(n); });
        EXPECT_FALSE(ReadBack(
            text, [&](TXmlNode& n) { return target->GetValueLimits()->GetMaxMinEqLimitItemsFromXMLNode(n); }, b.edit));
        EXPECT_EQ(
            Written([&](TXmlNode& n) { return target->GetValueLimits()->AddMaxMinEqLimitItemsToXMLNode(n); }), before);
    }
}

TEST(ParamXmlForms, OlderLimitElementsWithoutDependenceAttributes)
{
    // Written before limits had dependence ties or conversion switches.
    const QString text = QStringLiteral(
        "<Root ValueType=\"1\" ItemsCount=\"1\" Modified=\"false\">"
        "<Item ID=\"0\" NoIndex=\"0\" ValueType=\"1\" LimitCaption=\"ignored\" EqModeOn=\"false\" "
        "LimitCheckOnEnabled=\"true\" "
        "LimitCheckOn=\"true\" CheckUnitCodeOn=\"false\" MaxValueCheckOn=\"true\" MaxValueUnitCode=\"0\" "
        "MinValueCheckOn=\"false\" MinValueUnitCode=\"0\" MaxValue=\"9\" MinValue=\"0\"/></Root>");
    TFreeItem<TIntegerParamItem> item;
    // The reader has to accept an element that lacks the newer attributes and fill in defaults for
    // them, here conversion switched on. The limits the item had before are replaced, which leaves
    // exactly one.
    EXPECT_TRUE(
        ReadBack(text, [&](TXmlNode& n) { return item->GetValueLimits()->GetMaxMinEqLimitItemsFromXMLNode(n); }));
    // An assertion rather than an expectation, because the lines below take item 0.
    ASSERT_EQ(item->GetValueLimits()->Count(), 1);
    EXPECT_EQ(item->GetValueLimits()->GetItem(0)->GetMaxValue(), 9);
    EXPECT_TRUE(item->GetValueLimits()->GetItem(0)->GetAutoConvertAtUnitCodeOn());
    // The caption attribute in this element is not taken over, and the limit's caption stays
    // empty.
    EXPECT_EQ(item->GetValueLimits()->GetItem(0)->GetLimitCaption(), "");
}

TEST(ParamXmlForms, VersionLimitsRoundTripAndRefuseBrokenElements)
{
    TFreeItem<TFloatParamItem> source;
    // Add makes a range and AddEqual an exact limit. Both casts are unchecked and depend on that
    // pairing.
    auto* range = static_cast<TVersionLimitMaxMinItem*>(source->GetVersionLimits()->Add());
    range->SetMinValue(106);
    // 4000000000 fits 32 bits only without a sign; the signed maximum is 2147483647. Written
    // through a signed type it would come out as -294967296, which the check on the text below
    // would catch.
    range->SetMaxValue(4000000000u);
    range->SetMinValueCheckOn(true);
    range->SetEditable(false);
    range->SetLimitCaption(QStringLiteral("new"));
    auto* exact = static_cast<TVersionLimitEqualItem*>(source->GetVersionLimits()->AddEqual());
    exact->SetEqualValue(120);
    exact->SetLimitCheckOn(true);
    const QString text
        = Written([&](TXmlNode& n) { return source->GetVersionLimits()->AddMaxMinEqLimitItemsToXMLNode(n); });
    EXPECT_TRUE(text.contains(QStringLiteral("MaxValue=\"4000000000\"")));

    TFreeItem<TFloatParamItem> copy;
    EXPECT_TRUE(
        ReadBack(text, [&](TXmlNode& n) { return copy->GetVersionLimits()->GetMaxMinEqLimitItemsFromXMLNode(n); }));
    EXPECT_EQ(Written([&](TXmlNode& n) { return copy->GetVersionLimits()->AddMaxMinEqLimitItemsToXMLNode(n); }), text);
    // 120 lies above the checked minimum of 106 and equals the exact limit. 200 fits the range but
    // not the exact limit, and the range is marked as not editable, so editing is refused.
    EXPECT_TRUE(copy->IsVersionVisibleMe(120));
    EXPECT_FALSE(copy->IsVersionEditableMe(200));

    // The source holds two limits, so an ItemsCount of 3 contradicts the children. The third edit
    // shows that Editable is required in a version limit.
    const std::function<void(TXmlNode&)> breakages[] = {
        [](TXmlNode& root) { root.SetAttribute(QStringLiteral("ValueType"), QStringLiteral("2")); },
        [](TXmlNode& root) { root.SetAttribute(QStringLiteral("ItemsCount"), QStringLiteral("3")); },
        [](TXmlNode& root) { root.Children()[0].RemoveAttribute(QStringLiteral("Editable")); },
    };
    for (const auto& breakage : breakages) {
        TFreeItem<TFloatParamItem> target;
        EXPECT_FALSE(ReadBack(
            text, [&](TXmlNode& n) { return target->GetVersionLimits()->GetMaxMinEqLimitItemsFromXMLNode(n); },
            breakage));
        // The target starts without version limits of its own, so a count of 0 is enough to show
        // that nothing was added before the refusal.
        EXPECT_EQ(target->GetVersionLimits()->Count(), 0);
    }
}

namespace {

// Gives many of the settings values that are easy to tell apart, such as 0.5 for on and 5 for off.
// Others, the minimum-value setting among them, stay untouched, so the round trip covers defaults
// as well.
void FillDependences(TBaseParamItemDependenceSettings* deps)
{
    deps->GetEnabledDependenceSettings()->SetDependenceMode(TDependenceEnabledMode::dpeMode_OnOffValue);
    deps->GetEnabledDependenceSettings()->SetDependenceOnValue(0.5);
    deps->GetEnabledDependenceSettings()->SetDependenceOffValue(5);
    deps->GetEnabledDependenceSettings()->SetSecDepEnabledCalcMode(TSecDepEnabledCalcMode::sdepCalMode_LogicOR);
    deps->GetEnabledDependenceSettings()->SetDependenceParamItemID(2);
    deps->GetSecondaryEnabledDependenceSettings()->SetDependenceMode(TDependenceEnabledMode::dpeMode_Normal);
    deps->GetSecondaryEnabledDependenceSettings()->SetUseAndDependenceParamEnabledState(true);
    deps->GetMaxValueDependenceSettings()->SetDependenceOn(true);
    deps->GetMaxValueDependenceSettings()->SetWhichLimitItem(2);
    deps->GetMaxValueDependenceSettings()->SetOffsetValueMode(
        TDependenceMaxMinEqOffsetValueMode::dpeMMEqOffsetVMode_OnWithSelfUnitCode);
    deps->GetMaxValueDependenceSettings()->SetOffsetValue(-1.5);
    deps->GetMaxValueDependenceSettings()->SetOffsetValueUnitCode(45);
    deps->GetUnitDependenceSettings()->SetDependenceMode(TDependenceUnitMode::dpuMode_OtherParamUnit);
    deps->GetValueNameTableDependenceSettings()->SetDependenceOn(true);
    deps->GetValueLimitsDependenceSettings()->SetDependenceMode(
        TDependenceValueLimitsMode::dpVLMode_ParamValueNameListNoIndex);
    deps->GetValueGetDependenceSettings()->SetDependenceMode(TDependenceValueMode::dpVMode_OnlySelfEnabled);
    deps->GetValueGetDependenceSettings()->SetWhichValueUseSettings(
        TDependenceValueWhichValueSettings::dpVWhichValueSet_RealParamValue);
    deps->GetValueGetDependenceSettings()->SetMyConvertFunctionEnabled(true);
}

// The root is named DependenceSettings instead of the usual Root, because this is the element name
// the reader is given when it is expected to succeed.
QString WrittenDependences(const TBaseParamItem* item)
{
    return Written([&](TXmlNode& n) { return item->GetDependenceSettings()->AddDependenceSettingsToXMLNode(n); },
        QStringLiteral("DependenceSettings"));
}

} // namespace

TEST(ParamXmlForms, DependencesRoundTrip)
{
    TFreeItem<TFloatParamItem> source;
    FillDependences(source->GetDependenceSettings());
    const QString text = WrittenDependences(source.Item);
    TFreeItem<TFloatParamItem> copy;
    EXPECT_TRUE(ReadBack(
        text, [&](TXmlNode& n) { return copy->GetDependenceSettings()->GetDependenceSettingsFromXMLNode(n); }));
    EXPECT_EQ(WrittenDependences(copy.Item), text);
}

TEST(ParamXmlForms, DependencesOptionalAndRequiredParts)
{
    TFreeItem<TFloatParamItem> source;
    FillDependences(source->GetDependenceSettings());
    const QString text = WrittenDependences(source.Item);
    // Builds an edit that removes one child of the root. The inner lambda keeps just the pointer
    // to the name, so the name must outlive the edit; string literals do.
    auto remove = [](const char* name) {
        return [name](TXmlNode& root) { root.RemoveChild(root.Child(QString::fromLatin1(name))); };
    };

    // Without the value setting (or the secondary one) the rest is read and that setting is off.
    TFreeItem<TFloatParamItem> lenient;
    // In the document the value setting is called GetValueDependenceSettings, unlike its accessor
    // GetValueGetDependenceSettings.
    EXPECT_TRUE(ReadBack(
        text, [&](TXmlNode& n) { return lenient->GetDependenceSettings()->GetDependenceSettingsFromXMLNode(n); },
        remove("GetValueDependenceSettings")));
    EXPECT_EQ(lenient->GetDependenceSettings()->GetValueGetDependenceSettings()->GetDependenceMode(),
        TDependenceValueMode::dpVMode_Off);
    // The offset of -1.5 comes from FillDependences and shows that the other settings were still
    // read.
    EXPECT_EQ(lenient->GetDependenceSettings()->GetMaxValueDependenceSettings()->GetOffsetValue(), -1.5);

    // A required setting missing or broken, or the wrong element, changes nothing.
    const std::function<void(TXmlNode&)> breakages[] = {
        remove("EnabledDependenceSettings"),
        remove("ValueLimitsDependenceSettings"),
        [](TXmlNode& root) {
            // The text is a valid number but names no unit mode, so the reader has to check the
            // range as well as the syntax.
            root.Child(QStringLiteral("UnitDependenceSettings"))
                .SetAttribute(QStringLiteral("DependenceMode"), QStringLiteral("9"));
        },
        [](TXmlNode& root) {
            root.Child(QStringLiteral("MaxValueDependenceSettings"))
                .RemoveAttribute(QStringLiteral("DependenceParamItemID"));
        },
    };
    for (const auto& breakage : breakages) {
        TFreeItem<TFloatParamItem> target;
        // The ID 77 marks the target's old state, so that a setting overwritten before the error
        // is found changes the text.
        target->GetDependenceSettings()->GetUnitDependenceSettings()->SetDependenceParamItemID(77);
        const QString before = WrittenDependences(target.Item);
        EXPECT_FALSE(ReadBack(
            text, [&](TXmlNode& n) { return target->GetDependenceSettings()->GetDependenceSettingsFromXMLNode(n); },
            breakage));
        EXPECT_EQ(WrittenDependences(target.Item), before);
    }
    TXmlDocument other;
    // An element with another name and no children is refused too. The document has to stay alive
    // while its node is in use.
    TXmlNode wrong = other.CreateDocumentElement(QStringLiteral("Dependences"));
    EXPECT_FALSE(source->GetDependenceSettings()->GetDependenceSettingsFromXMLNode(wrong));
}

// The four attributes removed here are optional, while the breakage test above shows that a bound
// without DependenceParamItemID is refused.
TEST(ParamXmlForms, LimitBoundDependenceDefaultsWhenOffsetsAreAbsent)
{
    TFreeItem<TFloatParamItem> source;
    const QString text = WrittenDependences(source.Item);
    TFreeItem<TFloatParamItem> copy;
    // Set to 2 beforehand, so that the 1 expected at the end proves the reader puts the default in
    // place of a missing attribute and does not keep the old value.
    copy->GetDependenceSettings()->GetMinValueDependenceSettings()->SetWhichLimitItem(2);
    EXPECT_TRUE(ReadBack(
        text, [&](TXmlNode& n) { return copy->GetDependenceSettings()->GetDependenceSettingsFromXMLNode(n); },
        [](TXmlNode& root) {
            // The node is a handle into the document: removing attributes through this local copy
            // changes the tree that is read next.
            TXmlNode min = root.Child(QStringLiteral("MinValueDependenceSettings"));
            for (const char* name : { "WhichLimitItem", "OffsetValueMode", "OffsetValue", "OffsetValueUnitCode" })
                min.RemoveAttribute(QString::fromLatin1(name));
        }));
    EXPECT_EQ(copy->GetDependenceSettings()->GetMinValueDependenceSettings()->GetWhichLimitItem(), 1);
}
