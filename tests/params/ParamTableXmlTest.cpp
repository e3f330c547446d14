// The parameter table documents of the holder: the full table, the older value-only document and the
// value exchange, each loaded all or nothing.

#include "ParamTestSupport.h"
#include "params/ParamTimeStamp.h"
#include "params/ParamXml.h"
#include "params/TParameterHolderV3.h"
#include "params/TValueNameLists.h"
#include "params/TVersionLimitMaxMinEqItems.h"
#include "platform/Clock.h"
#include "platform/TXmlDocument.h"
#include "support/ByteMutator.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using T = TRParamType;
using S = TParamSegmentedType;

// A small table with every kind of item and what a document carries beyond plain values.
void FillTable(TParameterHolderV3& aHolder)
{
    TParameterItemsPHV3* items = aHolder.GetParameters();
    // The arguments are the item ID, the type, the number of the device parameter and the digit
    // segment. Items added with the same number share one parameter: the seven items here make
    // five parameters, numbers 3, 20, 0, 30 and 500. Tests rely on both counts.
    auto* level = static_cast<TFloatParamItem*>(items->Add(137, T::ptype_Float, 3, S::pst_NotSegmented));
    level->SetCaption(QStringLiteral("Max. detection distance"));
    level->SetSecurityLevel(0xC0FF);
    level->SetValueUnitCode(45);
    level->SetValueUnit(QStringLiteral("m"));
    level->SetValue(12.345);
    level->SetDefaultValue(0.01);
    // Saving here and setting another value next leaves the default (0.01), the saved value
    // (12.345) and the current value (-1.5e-7) all different, so a document that mixes them up is
    // noticed. The small negative number also forces the exponent form.
    level->SetValueOkSavedWithUnit();
    level->SetValue(-1.5e-7);
    level->SetTrailingZeroNum(1);
    level->GetMaxMinValueLimit1()->SetMaxValue(100.0);
    level->GetMaxMinValueLimit1()->SetMaxValueCheckOn(true);
    level->SetLastChangedExcludedOn(true);

    auto* count = static_cast<TIntegerParamItem*>(items->Add(28, T::ptype_Integer, 20, S::pst_NotSegmented));
    count->SetValue(-42);
    count->SetParamGroup(TParamItemGroupType::pt_Info);
    count->SetAttribute(5);
    auto* limit = static_cast<TVersionLimitMaxMinItem*>(count->GetVersionLimits()->Add());
    // Text outside ASCII, so that the encoding of the document is tried as well.
    limit->SetLimitCaption(QStringLiteral("P38VerzioFuggesFWVer1.01től"));
    limit->SetMinValue(101);
    limit->SetMinValueCheckOn(true);

    // Two digits of parameter 0. The names offered for digit B depend on the value of digit C,
    // which gives the document a reference from one item to another that must be resolved again
    // after loading.
    auto* units = static_cast<TByteParamItem*>(items->Add(1, T::ptype_Segmented, 0, S::pst_SegmentedB));
    auto* system = static_cast<TByteParamItem*>(items->Add(2, T::ptype_Segmented, 0, S::pst_SegmentedC));
    system->SetValue(1);
    TValueNameList* list = units->GetValueNameListsTable()->Add()->GetValueNameList();
    list->SetCaption(QStringLiteral("Metric (EU)"));
    for (const char* name : { "m", "cm", "mm" })
        list->Add()->SetCaption(QString::fromUtf8(name));
    TParamItemValueNameListTablesDependenceSettings* names
        = units->GetDependenceSettings()->GetValueNameTableDependenceSettings();
    names->SetDependenceParamItemID(2);
    names->SetDependenceOn(true);

    // Two-digit halves of parameter 30: the low pair holds 5 and the high pair 12, so the
    // parameter reads 12 * 100 + 5 = 1205, the number the later tests look for.
    auto* low = static_cast<TByteParamItem*>(items->Add(175, T::ptype_Segmented_DC_BA, 30, S::pst_SegmentedA));
    auto* high = static_cast<TByteParamItem*>(items->Add(375, T::ptype_Segmented_DC_BA, 30, S::pst_SegmentedC));
    low->SetValue(5);
    high->SetValue(12);

    auto* tag = static_cast<TStringParamItem*>(items->Add(82, T::ptype_String, 500, S::pst_NotSegmented));
    tag->SetStrMaxLength(8);
    // Exactly the eight characters allowed by the line above, with markup characters, quotes and a
    // non-ASCII letter, all of which must come back unchanged.
    tag->SetValue(QStringLiteral("T<1>&\"ő\""));
    tag->SetValueInsecure(true);

    TRealParamItem* p3 = items->GetRealParameterItems()->GetItemByParamNumberID(3);
    p3->SetCaptionName(QStringLiteral("Null-szint távolság"));
    // An XML parser turns a bare carriage return and line feed into a single line feed, so this
    // text survives only if the writer escapes the carriage return.
    p3->SetDescription(QStringLiteral("line 1\r\nline 2"));
    p3->SetStatusStr(QStringLiteral("ok"));
    p3->SetStatusIndex(3);
    items->SetLastChangedTimeMode(TTimeStampModeType::tsmt_AllValue);
}

QByteArray Save(TParameterHolderV3& aHolder)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    aHolder.SaveToStream(&buffer);
    return buffer.data();
}

// Returns what the holder reports: the number of items loaded, or 0 when the document was refused
// and the holder kept its old table.
int Load(TParameterHolderV3& aHolder, const QByteArray& aData)
{
    QBuffer buffer;
    buffer.setData(aData);
    buffer.open(QIODevice::ReadOnly);
    return aHolder.LoadFromStream(&buffer);
}

// Changes a saved document with aEdit and returns it.
template <class Edit> QByteArray Edited(const QByteArray& aData, Edit&& aEdit)
{
    // The edit works on a parsed tree that is written out again, so the result is still
    // well-formed XML and a refusal comes from its content. The node is handed over by value but
    // refers to the document, so changes made through it are saved.
    TXmlDocument document;
    EXPECT_TRUE(document.LoadFromBytes(aData));
    aEdit(document.DocumentElement());
    return document.SaveToBytes();
}

TXmlNode ItemsNode(const TXmlNode& aRoot)
{
    return aRoot.Child(QStringLiteral("Parameters_Data")).Child(QStringLiteral("ParameterItems"));
}

// Each test runs on a clock that moves only when told to, which keeps time stamps repeatable and
// lets two saved documents be compared byte for byte. The clock is taken out again in TearDown,
// before the member it points to is destroyed.
class ParamTableXml : public ::testing::Test {
protected:
    void SetUp() override { SetClock(&Clock); }
    void TearDown() override { SetClock(nullptr); }
    TManualClock Clock { 45467.70339120370 };
};

} // namespace

TEST_F(ParamTableXml, ATableSavedAndLoadedBackIsIdentical)
{
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    Clock.Set(45470.25);
    const QByteArray saved = Save(source);

    TParameterHolderV3 loaded(nullptr);
    // An item the document does not know. Loading replaces the table instead of merging into it,
    // so this item must be gone afterwards.
    loaded.GetParameters()->Add(900, T::ptype_Float, 900, S::pst_NotSegmented);
    int completed = -1;
    int progressCalls = 0;
    loaded.OnLoadComplete = [&](TObject*, int count) { completed = count; };
    loaded.OnLoadProgress = [&](TObject*, int total, int position) {
        ++progressCalls;
        // Progress counts both lists of the document: 7 items and 5 device parameters make 12
        // steps, with positions running from 1 to 12.
        EXPECT_EQ(total, 12);
        EXPECT_EQ(position, progressCalls);
    };
    // Loading happens at another time than saving, so a stamp taken from the clock instead of the
    // document would show up in the comparisons below.
    Clock.Set(45500.5);
    EXPECT_EQ(Load(loaded, saved), 7);
    EXPECT_EQ(completed, 7);
    EXPECT_EQ(progressCalls, 12);
    EXPECT_EQ(loaded.GetLastLoadedPHModuleVersionStr(), QStringLiteral("4.7.0"));
    // Back to the time of the first save, so that the time of saving cannot make the two documents
    // differ.
    Clock.Set(45470.25);
    EXPECT_EQ(Save(loaded), saved);

    TParameterItemsPHV3* items = loaded.GetParameters();
    EXPECT_EQ(items->GetItemByParamID(900), nullptr);
    EXPECT_EQ(items->GetParameterItemsCount(), 5);
    EXPECT_EQ(items->GetLastChangedTimeMode(), TTimeStampModeType::tsmt_AllValue);
    EXPECT_EQ(items->GetItemFloatType(137)->GetValue(), -1.5e-7);
    EXPECT_EQ(items->GetItemStringType(82)->GetValue(), QStringLiteral("T<1>&\"ő\""));
    EXPECT_EQ(items->GetRealParameterItems()->GetItemByParamNumberID(30)->GetValue(), 1205);
    EXPECT_EQ(items->GetRealParameterItems()->GetItemByParamNumberID(3)->GetDescription(),
        QStringLiteral("line 1\r\nline 2"));
    TBaseParamItem* units = items->GetItemByParamID(1);
    // The reference must lead to item 2 of the loaded table, found again through its ID.
    EXPECT_EQ(units->GetDependenceSettings()->GetValueNameTableDependenceSettings()->GetDependenceParamItem(),
        items->GetItemByParamID(2));
    EXPECT_EQ(units->GetValueNameListsTable()->GetItem(0)->GetValueNameList()->Count(), 3);
    EXPECT_EQ(items->GetItemByParamID(137)->GetLastChangedTimeStamp(),
        source.GetParameters()->GetItemByParamID(137)->GetLastChangedTimeStamp());
}

TEST_F(ParamTableXml, DocumentWritesNumbersWithAPointWhateverTheProgramUses)
{
    // With a comma as the program's decimal separator, the document must still use a point, and
    // the setting must still be a comma after saving. Loading under the same setting has to read
    // 0.01 back correctly.
    TDecimalSeparatorGuard comma(u',');
    TParameterHolderV3 holder(nullptr);
    FillTable(holder);
    const QByteArray saved = Save(holder);
    EXPECT_TRUE(saved.contains("DefaultValue=\"0.01\""));
    EXPECT_TRUE(saved.contains("Value=\"-1.5E-7\""));
    // 0xC0FF written in decimal: 192 * 256 + 255 = 49407.
    EXPECT_TRUE(saved.contains("SLCode=\"49407\""));
    EXPECT_TRUE(saved.contains("<HModuleVersion>4.7.0</HModuleVersion>"));
    EXPECT_TRUE(saved.contains("LastValueChangedTime=\"1899.12.30@0:00:00\""));
    EXPECT_EQ(DefaultFormatSettings().DecimalSeparator, u',');
    TParameterHolderV3 loaded(nullptr);
    EXPECT_EQ(Load(loaded, saved), 7);
    EXPECT_EQ(loaded.GetParameters()->GetItemFloatType(137)->GetDefaultValue(), 0.01);
}

TEST_F(ParamTableXml, ACountThatDoesNotMatchLoadsNothing)
{
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    const QByteArray saved = Save(source);

    TParameterHolderV3 target(nullptr);
    target.GetParameters()->Add(900, T::ptype_Float, 900, S::pst_NotSegmented);
    // The clock stands still throughout this test, so saving the target again gives these same
    // bytes only if the refused document left no trace.
    const QByteArray before = Save(target);
    int completed = -1;
    target.OnLoadComplete = [&](TObject*, int count) { completed = count; };

    // The count claims 8 while the list holds 7. The completion event reports the 7 items read,
    // although the load returns 0: the event tells how many items were read, not whether the table
    // was taken over.
    const QByteArray oneMore = Edited(saved, [](TXmlNode root) {
        TXmlNode items = ItemsNode(root);
        ParamXml::SetInt(items, QStringLiteral("Record_Number"), 8);
    });
    EXPECT_EQ(Load(target, oneMore), 0);
    EXPECT_EQ(completed, 7);
    EXPECT_EQ(Save(target), before);

    // An item that cannot be read (a clash of IDs) counts as missing.
    const QByteArray clash = Edited(saved, [](TXmlNode root) {
        const QList<TXmlNode> nodes = ItemsNode(root).Children();
        // The second item takes the ID of the first. It is rejected, so 6 items are read against a
        // count of 7.
        nodes.at(1).Node().attribute("ID").set_value("137");
    });
    EXPECT_EQ(Load(target, clash), 0);
    EXPECT_EQ(completed, 6);
    EXPECT_EQ(Save(target), before);

    // The device parameters have a count of their own. With 3 given for 5 entries the whole table
    // is refused, even though the list of items is in order.
    const QByteArray wrongParameters = Edited(saved, [](TXmlNode root) {
        TXmlNode real = root.Child(QStringLiteral("Parameters_Data")).Child(QStringLiteral("RealParameterItems"));
        ParamXml::SetInt(real, QStringLiteral("Record_Number"), 3);
    });
    EXPECT_EQ(Load(target, wrongParameters), 0);
    EXPECT_EQ(Save(target), before);

    // In turn: a document cut short, one with another root element, one without its data part, and
    // one whose lists carry no count.
    for (const QByteArray& broken : { QByteArray("<Parameter_Settings_Data_Block><Header>"),
             QByteArray("<Other><Header/><Parameters_Data/></Other>"),
             QByteArray("<Parameter_Settings_Data_Block><Header/></Parameter_Settings_Data_Block>"),
             // No count at all: nothing says the empty lists are the whole table.
             QByteArray("<Parameter_Settings_Data_Block><Header/><Parameters_Data><ParameterItems/>"
                        "<RealParameterItems/></Parameters_Data></Parameter_Settings_Data_Block>") }) {
        EXPECT_EQ(Load(target, broken), 0);
        EXPECT_EQ(Save(target), before) << broken.constData();
    }
}

// A crafted table whose item takes its value-name list from its own value would refresh itself without
// end: it is refused like any other unreadable item.
TEST_F(ParamTableXml, ADependenceOnItselfIsRefused)
{
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    const QByteArray selfDependent = Edited(Save(source), [](TXmlNode root) {
        // Item 1 normally depends on item 2; pointing the dependence at ID 1 closes the circle.
        for (const TXmlNode& item : ItemsNode(root).Children())
            if (item.Attribute(QStringLiteral("ID")) == QLatin1String("1"))
                item.Child(QStringLiteral("DependenceSettings"))
                    .Child(QStringLiteral("ValueNameTableDependenceSettings"))
                    .Node()
                    .attribute("DependenceParamItemID")
                    .set_value("1");
    });
    // Makes sure the edit took effect. Without it the refusal below would not show that the
    // self-reference was the cause.
    ASSERT_TRUE(selfDependent.contains("DependenceParamItemID=\"1\""));

    TParameterHolderV3 target(nullptr);
    target.GetParameters()->Add(900, T::ptype_Float, 900, S::pst_NotSegmented);
    const QByteArray before = Save(target);
    EXPECT_EQ(Load(target, selfDependent), 0);
    EXPECT_EQ(Save(target), before);
}

TEST_F(ParamTableXml, AValueOutsideItsLimitsIsKeptAndNotValid)
{
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    const QByteArray outside = Edited(Save(source), [](TXmlNode root) {
        // 250.5 lies above the checked maximum of 100 from FillTable. The load neither clamps nor
        // refuses it: the item keeps the value and is marked not valid, and so is device parameter
        // 3, which it belongs to.
        for (TXmlNode item : ItemsNode(root).Children())
            if (item.Attribute(QStringLiteral("ID")) == QLatin1String("137"))
                item.SetAttribute(QStringLiteral("Value"), QStringLiteral("250.5"));
    });
    TParameterHolderV3 loaded(nullptr);
    ASSERT_EQ(Load(loaded, outside), 7);
    TFloatParamItem* level = loaded.GetParameters()->GetItemFloatType(137);
    EXPECT_EQ(level->GetValue(), 250.5);
    EXPECT_FALSE(level->GetValueValid());
    EXPECT_FALSE(loaded.GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(3)->GetValueValid());
}

TEST_F(ParamTableXml, ItemsWithoutTheirDeviceParameterType)
{
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    const QByteArray old = Edited(Save(source), [](TXmlNode root) {
        for (TXmlNode item : ItemsNode(root).Children()) {
            item.RemoveAttribute(QStringLiteral("RType"));
            // Children are optional on reading.
            while (!item.Children().isEmpty())
                item.RemoveChild(item.Children().first());
        }
        // The third entry is item 1, as items are written in the order they were added. Segment
        // type 3 stands for digit B here, as the check after loading shows.
        TXmlNode digit = ItemsNode(root).Children().at(2);
        digit.SetAttribute(QStringLiteral("SegmentType"), QStringLiteral("3"));
    });
    TParameterHolderV3 loaded(nullptr);
    ASSERT_EQ(Load(loaded, old), 7);
    TBaseParamItem* digitB = loaded.GetParameters()->GetItemByParamID(1);
    EXPECT_EQ(digitB->GetParameterSegmentedType(), S::pst_SegmentedB);
    // Without the attribute the type follows from what is left: a digit becomes the plain
    // segmented type, and float and string items take the type of their own kind.
    EXPECT_EQ(digitB->GetRealParamTypeValue(), T::ptype_Segmented);
    EXPECT_EQ(loaded.GetParameters()->GetItemByParamID(137)->GetRealParamTypeValue(), T::ptype_Float);
    EXPECT_EQ(loaded.GetParameters()->GetItemByParamID(82)->GetRealParamTypeValue(), T::ptype_String);
    // The paired digits become digits of a one-digit-per-slot parameter without their type.
    EXPECT_EQ(loaded.GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(30)->GetParameterType(),
        T::ptype_Segmented);
}

TEST_F(ParamTableXml, TimeStampsAreReadInTheirOwnOrder)
{
    TFormatSettings settings = DefaultFormatSettings();
    // A day-first format with another separator, to show that the stamp is parsed and written in
    // its own year-first order whatever the program is set to. These settings are global, hence
    // the copy put back further down.
    settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    settings.DateSeparator = u'.';
    const TFormatSettings saved = DefaultFormatSettings();
    SetDefaultFormatSettings(settings);
    TDateTime stamp = 0;
    ASSERT_TRUE(ParseParamTimeStamp(QStringLiteral("2024.06.11@18:21:35"), stamp));
    EXPECT_EQ(stamp, EncodeDate(2024, 6, 11) + EncodeTime(18, 21, 35, 0));
    EXPECT_EQ(ParamTimeStampText(stamp), QStringLiteral("2024.06.11@18:21:35"));
    // Hours are written without a leading zero, minutes and seconds with two digits.
    EXPECT_EQ(
        ParamTimeStampText(EncodeDate(2024, 6, 24) + EncodeTime(6, 2, 3, 0)), QStringLiteral("2024.06.24@6:02:03"));
    EXPECT_EQ(ParamTimeStampText(0), QStringLiteral("1899.12.30@0:00:00"));
    // A blank in place of the @, month 13, hour 24, an empty text and a date without its day must
    // all be refused.
    for (const char* bad : { "2024.06.11 18:21:35", "2024.13.11@18:21:35", "2024.06.11@24:00:00", "", "2024.06@1:2:3" })
        EXPECT_FALSE(ParseParamTimeStamp(QString::fromLatin1(bad), stamp)) << bad;
    SetDefaultFormatSettings(saved);

    // In a document a stamp that cannot be read leaves the item's stamp as it is.
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    const QByteArray blank = Edited(Save(source), [](TXmlNode root) {
        for (TXmlNode item : ItemsNode(root).Children()) {
            // Only the first stamp is unreadable, because of its blank; the second has the right
            // form. The pair shows that one bad stamp neither stops the load nor spoils the other.
            item.SetAttribute(QStringLiteral("LastChangedTime"), QStringLiteral("2024.06.11 18:21:35"));
            item.SetAttribute(QStringLiteral("LastValueChangedTime"), QStringLiteral("2024.06.11@18:21:35"));
        }
    });
    TParameterHolderV3 loaded(nullptr);
    Clock.Set(45600.0);
    ASSERT_EQ(Load(loaded, blank), 7);
    TBaseParamItem* item = loaded.GetParameters()->GetItemByParamID(28);
    EXPECT_EQ(item->GetLastValueChangedTimeStamp(), EncodeDate(2024, 6, 11) + EncodeTime(18, 21, 35, 0));
    EXPECT_NE(item->GetLastChangedTimeStamp(), EncodeDate(2024, 6, 11) + EncodeTime(18, 21, 35, 0));
}

// The older value-only document ------------------------------------------------------------------------------

namespace {

QByteArray SaveOld(TParameterHolderV3& aHolder, int aTypeID, const QString& aName)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    aHolder.SaveToStreamOld(&buffer, aTypeID, aName);
    return buffer.data();
}

// Returns the number of values applied when the document fits. The tests below see -1 for an
// unknown number or unreadable value, -2 for another type ID, -3 for another device name, -4 for
// an unreadable record count and 0 for a document of another kind.
int LoadOld(TParameterHolderV3& aHolder, const QByteArray& aData, int aTypeID, const QString& aName)
{
    QBuffer buffer;
    buffer.setData(aData);
    buffer.open(QIODevice::ReadOnly);
    return aHolder.LoadFromStreamOld(&buffer, aTypeID, aName);
}

} // namespace

TEST_F(ParamTableXml, OlderDocumentCarriesValuesWithACommaAndChecksTheDevice)
{
    TDecimalSeparatorGuard point(u'.');
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    source.GetParameters()->GetItemFloatType(137)->SetValue(0.01);
    const QString k700 = QStringLiteral("K700");
    const QByteArray old = SaveOld(source, 3, k700);
    EXPECT_TRUE(old.contains("Value=\"0,01\""));
    EXPECT_TRUE(old.contains("<Title>parameter list</Title>"));
    EXPECT_TRUE(old.contains("<Version>DTM Levra2.1.2.42 szerint</Version>"));
    EXPECT_TRUE(old.contains("FactoryName=\"VANTREL\""));
    // This document lists device parameters, not items: 5 entries, with the two digit pairs of
    // number 30 joined into the single value 1205.
    EXPECT_TRUE(old.contains("<Record_Number>5</Record_Number>"));
    EXPECT_TRUE(old.contains("ID=\"30\" Type=\"1\" Value=\"1205\""));
    EXPECT_EQ(DefaultFormatSettings().DecimalSeparator, u'.');

    TParameterHolderV3 target(nullptr);
    FillTable(target);
    // Set to 0 so that it shows when the load has really applied something: it must still be 0
    // after the two refusals and 1205 after the load that fits.
    target.GetParameters()->GetRealParameterItems()->SetParameterValue(30, 0.0);
    EXPECT_EQ(LoadOld(target, old, 4, k700), -2);
    EXPECT_EQ(LoadOld(target, old, 3, QStringLiteral("KR700")), -3);
    EXPECT_EQ(target.GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(30)->GetValue(), 0);
    // The device name is compared without regard to case, so "k700" matches "K700".
    EXPECT_EQ(LoadOld(target, old, 3, QStringLiteral("k700")), 5);
    TRealParamItems* real = target.GetParameters()->GetRealParameterItems();
    EXPECT_EQ(real->GetItemByParamNumberID(3)->GetValue(), 0.01);
    EXPECT_EQ(real->GetItemByParamNumberID(30)->GetValue(), 1205);
    EXPECT_EQ(real->GetItemByParamNumberID(500)->GetValueInStr(), QStringLiteral("T<1>&\"ő\""));
    EXPECT_EQ(target.GetLastLoadedPHModuleVersionStr(), QStringLiteral("4.7.0"));
}

TEST_F(ParamTableXml, OlderDocumentWithAnUnknownNumberChangesNothing)
{
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    // 4321 in the document against 1205 in the target: if any refused load let this value through,
    // the last check would see it.
    source.GetParameters()->GetRealParameterItems()->SetParameterValue(30, 4321.0);
    const QByteArray old = SaveOld(source, 3, QStringLiteral("K700"));
    TParameterHolderV3 target(nullptr);
    FillTable(target);
    const auto edited = [&](auto aEdit) {
        return Edited(old, [&](TXmlNode root) { aEdit(root.Child(QStringLiteral("Parameters_Data")).Children()); });
    };
    // The unknown number sits on the last entry, so every entry before it is readable. The load
    // has to look at the whole list before it sets the first value.
    const QByteArray unknown
        = edited([](QList<TXmlNode> items) { items.last().SetAttribute(QStringLiteral("ID"), QStringLiteral("77")); });
    // Numbers in this document use a comma, so "1.5" cannot be read as a value.
    const QByteArray badValue = edited(
        [](QList<TXmlNode> items) { items.first().SetAttribute(QStringLiteral("Value"), QStringLiteral("1.5")); });
    const QByteArray badRecords = Edited(old, [](TXmlNode root) {
        root.Child(QStringLiteral("Header")).SetChildText(QStringLiteral("Record_Number"), QStringLiteral("x"));
    });
    int completed = -1;
    target.OnLoadComplete = [&](TObject*, int count) { completed = count; };
    EXPECT_EQ(LoadOld(target, unknown, 3, QStringLiteral("K700")), -1);
    // Unlike the full table, which reports the items it read, a refused older document reports 0
    // on completion.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(LoadOld(target, badValue, 3, QStringLiteral("K700")), -1);
    EXPECT_EQ(LoadOld(target, badRecords, 3, QStringLiteral("K700")), -4);
    EXPECT_EQ(LoadOld(target, QByteArray("<x/>"), 3, QStringLiteral("K700")), 0);
    EXPECT_EQ(target.GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(30)->GetValue(), 1205);
}

TEST_F(ParamTableXml, DamagedOlderDocumentsApplyEveryValueOrNone)
{
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    source.GetParameters()->GetRealParameterItems()->SetParameterValue(30, 4321.0);
    const QString k700 = QStringLiteral("K700");
    TByteMutator mutator({ SaveOld(source, 3, k700) });
    // The texts of all device parameters in order, taken before and after a load, so that a change
    // to any one of them shows.
    const auto values = [](TParameterHolderV3& aHolder) {
        TRealParamItems* real = aHolder.GetParameters()->GetRealParameterItems();
        QStringList out;
        for (int i = 0; i < real->Count(); ++i)
            out << real->GetItem(i)->GetValueInStr();
        return out;
    };
    for (int i = 0; i < 300; ++i) {
        // A fresh target for each round, so a damaged document that happens to load cannot
        // influence the next round.
        TParameterHolderV3 target(nullptr);
        FillTable(target);
        const QStringList held = values(target);
        // Damage may leave a document that still loads, so a positive result is accepted as it is.
        // With 0 or a negative result, every parameter must read as before.
        if (LoadOld(target, mutator.Next(), 3, k700) <= 0) {
            ASSERT_EQ(values(target), held) << i;
        }
    }
}

// Value exchange ----------------------------------------------------------------------------------------------

TEST_F(ParamTableXml, ValueExchangeRoundTrip)
{
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    // Parameter 0 is made of digits C and B here, so 120 is C = 1 and B = 2. The target starts at
    // 100, which makes the loaded value distinguishable from its own.
    source.GetParameters()->GetRealParameterItems()->SetParameterValue(0, 120.0);
    const QString text = source.GetParameterValuesInXmlStr();
    EXPECT_TRUE(text.contains(QStringLiteral("<PHSMainRoot>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ParamHSettingsInXMLStr Record_Number=\"5\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("<DigC ID=\"375\" Value=\"12\" UnitCode=\"0\"")));

    TParameterHolderV3 target(nullptr);
    FillTable(target);
    // Both parameters are moved away from the source's values first, otherwise the checks after
    // the load would pass without it.
    target.GetParameters()->GetRealParameterItems()->SetParameterValue(30, 0.0);
    target.GetParameters()->GetRealParameterItems()->SetParameterValue(500, QStringLiteral("old"));
    ASSERT_TRUE(target.LoadParameterValuesFromXmlStr(text, false));
    TRealParamItems* real = target.GetParameters()->GetRealParameterItems();
    EXPECT_EQ(real->GetItemByParamNumberID(30)->GetValue(), 1205);
    EXPECT_EQ(real->GetItemByParamNumberID(0)->GetValue(), 120);
    EXPECT_EQ(real->GetItemByParamNumberID(500)->GetValueInStr(), QStringLiteral("T<1>&\"ő\""));
    // An empty text and a name the text does not contain are both reported as failures.
    EXPECT_FALSE(target.LoadParameterValuesFromXmlStr(QString(), false));
    EXPECT_FALSE(target.LoadParameterValuesFromXmlStr(text, false, QStringLiteral("Other")));
}

TEST_F(ParamTableXml, ValueExchangeWithAnUnknownNumberIsAllOrNothing)
{
    TParameterHolderV3 source(nullptr);
    FillTable(source);
    // Six further parameters, numbers 600 to 605 with values 1 to 6, so that the list has 5 + 6 =
    // 11 entries and valid ones remain on both sides of the one spoiled below.
    for (int n = 0; n < 6; ++n)
        source.GetParameters()->Add(1000 + n, T::ptype_Integer, 600 + n, S::pst_NotSegmented)->SetValueAsDouble(n + 1);
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(QStringLiteral("Exchange"));
    ASSERT_TRUE(source.GetParameterValuesInXmlNode(root, QStringLiteral("Values")));
    TXmlNode values = root.Child(QStringLiteral("Values"));
    ASSERT_EQ(values.Children().size(), 11);
    TXmlNode fifth = values.Children().at(4);
    fifth.SetAttribute(QStringLiteral("PID"), QStringLiteral("999"));

    TParameterHolderV3 target(nullptr);
    FillTable(target);
    // The target gets the same six numbers but no values, which leaves 999 as the single unknown
    // one and 0 as the sign that nothing was applied.
    for (int n = 0; n < 6; ++n)
        target.GetParameters()->Add(1000 + n, T::ptype_Integer, 600 + n, S::pst_NotSegmented);
    TRealParamItems* real = target.GetParameters()->GetRealParameterItems();
    // The last argument decides about unknown numbers. With false one of them refuses the whole
    // list, so 600 and 605 stay 0; with true that entry is passed over and the others are applied,
    // giving 1 and 6.
    EXPECT_FALSE(target.LoadParameterValuesFromXmlNode(root, QStringLiteral("Values"), false));
    EXPECT_EQ(real->GetItemByParamNumberID(600)->GetValue(), 0);
    EXPECT_EQ(real->GetItemByParamNumberID(605)->GetValue(), 0);
    EXPECT_TRUE(target.LoadParameterValuesFromXmlNode(root, QStringLiteral("Values"), true));
    EXPECT_EQ(real->GetItemByParamNumberID(600)->GetValue(), 1);
    EXPECT_EQ(real->GetItemByParamNumberID(605)->GetValue(), 6);
    // Allowing unknown numbers does not excuse a missing node: the load still fails, as does
    // writing into an empty node.
    EXPECT_FALSE(target.LoadParameterValuesFromXmlNode(root, QStringLiteral("Missing"), true));
    EXPECT_FALSE(target.GetParameterValuesInXmlNode(TXmlNode(), QStringLiteral("Values")));
}
