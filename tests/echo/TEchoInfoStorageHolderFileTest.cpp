// The store's files: the user threshold set file, the file hooks, the recording file and its CSV export.

#include "EchoTestSupport.h"
#include "echo/TCRC_GeneratorV2.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "platform/TXmlDocument.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The list is reached through D and not copied out for the caller: a value set through it is saved
// with D, and after a load into D the same call reads the loaded value. No step of the chain is
// checked for null.
TThresholdSettingsItems* UserMaskItems(TBaseThresholdCurveDescriptorSettings* D)
{
    return D->GetUserSettingsSet()->GetMaskThresholdSettings()->GetThresholdSettingsItems();
}

} // namespace

TEST(EchoInfoStorageHolderFile, ThsFileCarriesTheUserSetAndALoadAnnouncesARecalculation)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("user.ths");
    TEchoInfoStorageHolder store(nullptr);
    // Without a descriptor both directions answer 0. The second argument allows overwriting. The
    // refused save has no effect on the later steps, because the first save that has to succeed
    // passes true for it.
    EXPECT_EQ(store.SaveToFileOnlyUserThresholdDescriptorSettings(name, true, false), 0) << "no descriptor";
    EXPECT_EQ(store.LoadOnlyThresholdDescriptorSettingsValuesFromFile(name, true), 0);

    auto source = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    // Two values at different depths, one on the user set itself and one on a mask point inside
    // it, so that the round trip covers the nested list as well as the set's own fields.
    source->GetUserSettingsSet()->SetGainMultipliers2(3.5);
    UserMaskItems(source.get())->GetItem(1)->SetADCValue(321);
    store.SetThresholdCurveDescriptorSettings(source.get());
    EXPECT_EQ(store.SaveToFileOnlyUserThresholdDescriptorSettings(name, true, true), 1);
    // The same call that just succeeded, except for the overwrite argument. The file now exists,
    // so 0 can only come from that. The file must survive this refusal, since the loader below
    // reads it.
    EXPECT_EQ(store.SaveToFileOnlyUserThresholdDescriptorSettings(name, false, true), 0) << "no overwrite";

    auto target = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    TEchoInfoStorageHolder loader(nullptr);
    loader.SetThresholdCurveDescriptorSettings(target.get());
    // The failing load runs first, while the counter is still 0, so a stray announcement would
    // show at once. The good load then has to bring it to exactly 1: one announcement for the
    // load, not one for each value it changes.
    int recalcs = 0;
    loader.OnStartReCalcThreholdMaps = [&](TObject*) { ++recalcs; };
    EXPECT_EQ(loader.LoadOnlyThresholdDescriptorSettingsValuesFromFile(dir.filePath("missing.ths"), true), 0);
    EXPECT_EQ(recalcs, 0) << "a failed load announces nothing";
    EXPECT_EQ(loader.LoadOnlyThresholdDescriptorSettingsValuesFromFile(name, true), 1);
    EXPECT_EQ(recalcs, 1);
    EXPECT_DOUBLE_EQ(target->GetUserSettingsSet()->GetGainMultipliers2(), 3.5);
    EXPECT_EQ(UserMaskItems(target.get())->GetItem(1)->GetADCValue(), 321);
}

TEST(EchoInfoStorageHolderFile, OtherDataHooksAnswerWhetherTheElementExistsAndBase64RoundTrips)
{
    TEchoInfoStorageHolder store(nullptr);
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(QStringLiteral("R"));
    // The hooks' answer depends only on whether they get a real element. A default-constructed
    // TXmlNode refers to none, so both directions answer false for it, while the root element
    // gives true although nothing is written to it or read from it.
    EXPECT_TRUE(store.WriteOtherDataToXmlNode(root));
    EXPECT_TRUE(store.ReadOtherDataFromXmlNode(root));
    EXPECT_FALSE(store.WriteOtherDataToXmlNode(TXmlNode()));
    EXPECT_FALSE(store.ReadOtherDataFromXmlNode(TXmlNode()));
    EXPECT_TRUE(root.Children().isEmpty()) << "the store writes nothing of its own";

    TXmlNode data = root.AddChild(QStringLiteral("ItemsData"));
    data.AddChild(QStringLiteral("Item")).SetAttribute(QStringLiteral("ID"), QStringLiteral("7"));
    // Encoding replaces the child elements with text in the same node, and decoding turns that
    // text back into children. So the node has no children between the two calls and exactly one,
    // with ID 7 intact, after the second.
    ASSERT_TRUE(store.EncodeXmlNodeData(data));
    EXPECT_TRUE(data.Children().isEmpty());
    ASSERT_TRUE(store.DecodeXmlNodeData(data));
    ASSERT_EQ(data.Children().size(), 1);
    EXPECT_EQ(data.Children().first().Attribute(QStringLiteral("ID")), QStringLiteral("7"));
    // Spaces and "!" lie outside the Base64 alphabet, so the text can't be decoded and the call
    // has to report it.
    data.SetText(QStringLiteral("not base64 !"));
    EXPECT_FALSE(store.DecodeXmlNodeData(data));
}

namespace {

// A store with something in every section: 3 echo-list rows, 5 samples at position 0 and 2 at position 3,
// 2 points in the main threshold map, the measured distance.
void FillStore(TEchoInfoStorageHolder& S)
{
    TEchoListItems* list = S.GetEchoList();
    list->SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 0);
    // Gives distances 1.5, 2.5, 3.5, amplitudes 20.25, 19.25, 18.25 and A/D values 100, 101, 102.
    // Other tests depend on these numbers: the damage cases search the saved text for
    // AmplADValue="101" and DistanceValue="1.5", and the CSV test expects the first rows
    // literally.
    for (int i = 0; i < 3; ++i) {
        TEchoListItem* row = list->Add();
        row->SetDistValue(1.5 + i);
        row->SetAmplValue(20.25 - i);
        row->SetExtraValue2(0.5 * i);
        row->SetAmplADValue(static_cast<uint16_t>(100 + i));
    }
    // Index 1 is the middle row. It shows up as SelectedPeak="1" on the saved list element and as
    // "true" in the second data line of the CSV.
    list->GetItem(1)->SetSelectedPeak(true);
    // Sample i gets A/D value 10 * i and distance 0.125 * i, so the last one lies at 0.5. Steps of
    // 0.125 are exact in binary, which lets tests compare the distances and their four-decimal CSV
    // form without rounding trouble.
    for (int i = 0; i < 5; ++i)
        S.GetLFEchoMap()->InsertNewItem(i, static_cast<uint16_t>(10 * i), 0.125 * i, 3.0 + i);
    S.GetLFEchoMap()->SetSampleTimeInUSec(2.5);
    S.GetLFEchoMap()->GetEchoMapWinInfo()->SetStartPozIndex(2);
    S.GetSWEchoMap()->AddNewItem(7.0, 8.0);
    S.GetSWEchoMap()->AddNewItem(9.0, 10.0);
    S.GetEchoMapsItem_SFEchoMap()->SetCaptionName(QStringLiteral("short"));
    S.GetThresholdMap()->SetCaptionName(QStringLiteral("main"));
    S.GetThresholdMap()->AddNewItem(1.0, 2.0)->SetGroupID(2);
    S.GetThresholdMap()->AddNewItem(3.0, 4.0)->SetLocked(true);
    S.GetEchoInfoParameters()->GetItem(0)->SetValue(12.5);
    S.GetEchoInfoParameters()->GetItem(0)->SetValueChanged(false); // a load does not take this mark
    S.SetMDistValue(4.75);
    S.SetMDistValueValid(true);
    S.SetMDistValueUnitStr(QStringLiteral("m"));
    S.SetMDistValueUnitCode(45);
}

// Saves into memory, so no file is needed. The returned array stays valid after the local buffer
// is gone. Count, if given, receives the number of records that the save reports; callers that
// only want the bytes leave it out.
QByteArray SaveBytes(TEchoInfoStorageHolder& S, bool Encode, int32_t* Count = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const int32_t n = S.SaveToStream(&buffer, Encode);
    if (Count)
        *Count = n;
    return buffer.data();
}

} // namespace

TEST(EchoInfoStorageHolderFile, SaveWritesEverySectionInOrderWithTheRecordTotalAndCrc)
{
    TEchoInfoStorageHolder store(nullptr);
    FillStore(store);
    EXPECT_EQ(store.SaveToStream(nullptr, false), 0);
    int32_t count = 0;
    const QByteArray bytes = SaveBytes(store, false, &count);
    // FillStore changes a parameter but adds none, so their number is whatever a new store brings
    // along. It is asked for here so that the expected totals don't depend on it.
    const int params = store.GetEchoInfoParameters()->Count();
    // Echo rows, the samples of the two filled maps, threshold points and parameters count as
    // records. The measured distance, the selected peak and the four sibling entries do not,
    // though they are saved too.
    EXPECT_EQ(count, 3 + 5 + 2 + 2 + params);

    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromBytes(bytes));
    const TXmlNode root = document.DocumentElement();
    EXPECT_EQ(root.Name(), QStringLiteral("EchoInfoStorageHolderSettingsDataBlock"));
    QStringList names;
    for (const TXmlNode& child : root.Children())
        names << child.Name();
    // The whole list is compared, so a section that is added, dropped or moved fails here.
    // "ThresholdMapData" stands twice because the store has two threshold maps. Child() with that
    // name gives only one of them, so code that wants both has to go on past the first.
    EXPECT_EQ(names,
        QStringList({ "Header", "EchoListData", "LFEchoMapData", "SFEchoMapData", "LWEchoMapData", "SWEchoMapData",
            "ThresholdMapData", "ThresholdMapData", "EchoInfoParamData", "MeasuredDistance", "EchoMapsSiblingsSettings",
            "ThresholdCurveDescriptorSettings", "OtherData" }));
    const TXmlNode header = root.Child(QStringLiteral("Header"));
    EXPECT_EQ(header.ChildText(QStringLiteral("VersionInfo")), QStringLiteral("4.7.0"));
    EXPECT_EQ(header.ChildInt(QStringLiteral("AllRecordCount"), -1), count);
    EXPECT_TRUE(header.Child(QStringLiteral("ExtendedHeaderData")).IsNull()) << "no handler, no element";
    const TXmlNode list = root.Child(QStringLiteral("EchoListData"));
    EXPECT_EQ(list.Attribute(QStringLiteral("RecordNumber")), QStringLiteral("3"));
    EXPECT_EQ(list.Attribute(QStringLiteral("SelectedPeak")), QStringLiteral("1"));
    const TXmlNode lf = root.Child(QStringLiteral("LFEchoMapData"));
    // Only the first four attributes are fixed, by name and order; others may follow them. The
    // window information must come before the samples among the children.
    EXPECT_EQ(
        lf.AttributeNames().mid(0, 4), QStringList({ "EMapID", "EMapCaptionName", "UplDwlChecked", "RecordNumber" }));
    EXPECT_EQ(lf.Children().first().Name(), QStringLiteral("EchoMapWinInfoData"));
    EXPECT_EQ(root.Child(QStringLiteral("SFEchoMapData")).Attribute(QStringLiteral("EMapCaptionName")),
        QStringLiteral("short"));
    // Partners are stored as map IDs, with one entry for each of the four maps. These entries are
    // not part of the record total.
    const TXmlNode siblings = root.Child(QStringLiteral("EchoMapsSiblingsSettings"));
    EXPECT_EQ(siblings.Attribute(QStringLiteral("RecordNumber")), QStringLiteral("4"));
    EXPECT_EQ(siblings.Children().first().Attribute(QStringLiteral("SiblingID")), QStringLiteral("3"));
    // Without a descriptor the inner block element is written empty.
    const TXmlNode inner = root.Child(QStringLiteral("ThresholdCurveDescriptorSettings"))
                               .Child(QStringLiteral("ThresholdCurveDescriptorSettings"));
    ASSERT_FALSE(inner.IsNull());
    EXPECT_TRUE(inner.AttributeNames().isEmpty());

    // The stored CRC is that of the document with an empty CRC text.
    TXmlNode crc = header.Child(QStringLiteral("CRC"));
    const QString stored = crc.Text();
    crc.SetText(QString());
    EXPECT_EQ(stored, TCRC_GeneratorV2().GetXmlCRC32InHex(&document, QString()));

    // Encoded: the item data is one Base64 text, the counts are the same.
    int32_t encodedCount = 0;
    const QByteArray encoded = SaveBytes(store, true, &encodedCount);
    // The total counts records and not XML elements, so it stays the same although the rows are
    // now hidden inside one text.
    EXPECT_EQ(encodedCount, count);
    ASSERT_TRUE(document.LoadFromBytes(encoded));
    const TXmlNode items
        = document.DocumentElement().Child(QStringLiteral("EchoListData")).Child(QStringLiteral("ItemsData"));
    EXPECT_EQ(items.Attribute(QStringLiteral("Encoded")), QStringLiteral("true"));
    EXPECT_TRUE(items.Children().isEmpty());
}

TEST(EchoInfoStorageHolderFile, ExtendedHeaderHandlerAndFileGuards)
{
    TEchoInfoStorageHolder store(nullptr);
    // The handler gets a node that is already made and fills it in; its answer decides whether the
    // node stays. With true the element lands between CRC and AllRecordCount, with false the
    // header has no such element at all.
    store.OnAddExtendedDataToXMLHeader = [](TObject*, TXmlNode Node) {
        Node.SetAttribute(QStringLiteral("Device"), QStringLiteral("X1"));
        return true;
    };
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromBytes(SaveBytes(store, false)));
    const TXmlNode header = document.DocumentElement().Child(QStringLiteral("Header"));
    QStringList names;
    for (const TXmlNode& child : header.Children())
        names << child.Name();
    EXPECT_EQ(names, QStringList({ "VersionInfo", "Creation", "CRC", "ExtendedHeaderData", "AllRecordCount" }));
    store.OnAddExtendedDataToXMLHeader = [](TObject*, TXmlNode) { return false; };
    ASSERT_TRUE(document.LoadFromBytes(SaveBytes(store, false)));
    EXPECT_TRUE(document.DocumentElement()
                    .Child(QStringLiteral("Header"))
                    .Child(QStringLiteral("ExtendedHeaderData"))
                    .IsNull());

    QTemporaryDir dir;
    const QString name = dir.filePath("rec.xml");
    // This store was never filled, so its parameters are the only records and a successful save
    // returns just their number. Since 0 means failure, the checks below tell success from refusal
    // only while a new store has at least one parameter.
    const int32_t params = store.GetEchoInfoParameters()->Count();
    // The order matters. An empty name is refused even with overwriting allowed. The first save
    // without overwriting works because the file isn't there yet, the identical second one is
    // refused because it now is, and the last one replaces it, this time encoded.
    EXPECT_EQ(store.SaveToFile(QString(), true, false), 0);
    EXPECT_EQ(store.SaveToFile(name, false, false), params);
    EXPECT_EQ(store.SaveToFile(name, false, false), 0) << "existing file without overwrite";
    EXPECT_EQ(store.SaveToFile(name, true, true), params);
}

namespace {

// QBuffer takes new data only while it is closed, so setData has to come before open. OnlyValues
// chooses between the whole load and the one that keeps the target's own captions, IDs and sibling
// links.
int32_t LoadBytes(TEchoInfoStorageHolder& S, const QByteArray& Bytes, bool CheckCrc, bool OnlyValues = false)
{
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    return S.LoadFromStream(&buffer, CheckCrc, OnlyValues);
}

// What a store holds, as its own unencoded file without the header (which carries the time).
QByteArray ContentOf(TEchoInfoStorageHolder& S)
{
    TXmlDocument document;
    // Comparing two stores this way sees only what a save writes. State that never reaches the
    // file, such as the refresh flag, needs a check of its own. The save is always unencoded, so
    // stores loaded from plain and from encoded files can be compared as text.
    document.LoadFromBytes(SaveBytes(S, false));
    TXmlNode root = document.DocumentElement();
    // The header has to go because its creation time, and with it the CRC, can differ between two
    // saves of the same content.
    root.RemoveChild(root.Child(QStringLiteral("Header")));
    return document.SaveToBytes();
}

} // namespace

TEST(EchoInfoStorageHolderFile, PlainAndEncodedFilesLoadToTheSameContent)
{
    TEchoInfoStorageHolder source(nullptr);
    FillStore(source);
    source.GetEchoMapsItem_LFEchoMap()->SetCaptionName(QStringLiteral("long"));
    // Each pass gets a new target, so the encoded pass can't succeed on content left by the plain
    // one.
    for (bool encode : { false, true }) {
        int32_t saved = 0;
        const QByteArray bytes = SaveBytes(source, encode, &saved);
        TEchoInfoStorageHolder target(nullptr);
        int loadStarts = 0;
        // The flag has to be raised while the load runs and be down again afterwards. Its final
        // state alone would look the same if it had never been raised, so the event is recorded as
        // well.
        bool refreshedDuringLoad = false;
        target.OnLoadStart = [&](TObject*) { ++loadStarts; };
        target.OnSetRefreshFlag = [&](TObject*) { refreshedDuringLoad = true; };
        EXPECT_EQ(LoadBytes(target, bytes, true), saved) << encode;
        EXPECT_FALSE(target.GetLastLoadedCRCIsError());
        EXPECT_EQ(target.GetLastLoadedModuleVersionStr(), QStringLiteral("4.7.0"));
        EXPECT_EQ(loadStarts, 1);
        EXPECT_TRUE(refreshedDuringLoad);
        EXPECT_FALSE(target.GetRefreshFlag());
        EXPECT_EQ(ContentOf(target).toStdString(), ContentOf(source).toStdString()) << encode;
        EXPECT_TRUE(target.GetEchoList()->GetItem(1)->IsSelectedPeak());
        EXPECT_DOUBLE_EQ(target.GetMDistValue(), 4.75);
        // Both pointers belong to the target: the link must lead to the target's own map, never
        // into the source.
        EXPECT_EQ(target.GetLFEchoMap()->GetSiblingEchoMapItems(), target.GetLWEchoMap());
    }
}

// A file that fails, a damaged one or one whose sections hold no record (which a load reports as nothing
// loaded), leaves the store as it was, in a whole load as in a values-only one.
TEST(EchoInfoStorageHolderFile, DamagedFilesFailAndLeaveTheStoreUnchanged)
{
    TEchoInfoStorageHolder source(nullptr);
    FillStore(source);
    const QByteArray plain = SaveBytes(source, false);
    const QByteArray encoded = SaveBytes(source, true);
    TEchoInfoStorageHolder nothing(nullptr);
    // A new store already has parameters, and these count as records. Only after deleting them
    // does the file come out well formed, with a valid CRC and yet a total of 0.
    nothing.GetEchoInfoParameters()->DelAllItems();
    const QByteArray noRecords = SaveBytes(nothing, false);
    EXPECT_TRUE(noRecords.contains("<AllRecordCount>0</AllRecordCount>"));
    // Bytes is a copy, so the source text stays whole for the next case. Each occurrence of From
    // is replaced, which is why renaming "EchoInfoParamData" changes the opening and the closing
    // tag together and the XML stays well formed. The contains check fails if the saved format
    // changes, where the case would otherwise run on undamaged text.
    const auto edited = [](QByteArray Bytes, const char* From, const char* To) {
        EXPECT_TRUE(Bytes.contains(From)) << From;
        return Bytes.replace(From, To);
    };
    // CheckCrc goes into the load as an argument. CrcError is what GetLastLoadedCRCIsError must
    // answer afterwards, which is true only where the CRC itself is the reason for the refusal.
    struct TCase {
        const char* What;
        QByteArray Bytes;
        bool CheckCrc;
        bool CrcError;
    };
    // The structural cases turn the CRC check off, since their edits also spoil the CRC and that
    // error would hide the one under test. For example, four rows are announced where three
    // follow. "no records" keeps the check on and expects no CRC error, which shows that its
    // refusal has another cause.
    const TCase cases[] = {
        { "attribute changed", edited(plain, "AmplADValue=\"101\"", "AmplADValue=\"102\""), true, true },
        { "CRC text bad", edited(plain, "<CRC>", "<CRC>x"), true, true },
        { "record number too large",
            edited(plain, "<EchoListData RecordNumber=\"3\"", "<EchoListData RecordNumber=\"4\""), false, false },
        { "row without ID", edited(plain, "<Item ID=\"1\" DistanceValue=\"1.5\"", "<Item DistanceValue=\"1.5\""), false,
            false },
        { "required section missing", edited(plain, "EchoInfoParamData", "EchoInfoParamDataX"), false, false },
        { "bad unit code", edited(plain, "AmplitudeUnitCode=\"244\"", "AmplitudeUnitCode=\"2x44\""), false, false },
        { "truncated", plain.left(plain.size() / 2), false, false },
        { "not Base64", edited(encoded, "<ItemsData Encoded=\"true\">", "<ItemsData Encoded=\"true\">!!"), false,
            false },
        { "empty", QByteArray(), false, false },
        { "no records", noRecords, true, false },
    };
    for (const TCase& c : cases)
        for (bool onlyValues : { false, true }) {
            SCOPED_TRACE(onlyValues ? "values only" : "whole");
            TEchoInfoStorageHolder target(nullptr);
            // The target starts with content of its own in three places. An empty one could not
            // show the difference between a load that leaves the store alone and one that clears
            // it before failing.
            target.GetEchoList()->Add()->SetDistValue(99.0);
            target.GetThresholdMap()->AddNewItem(5.0, 6.0);
            target.GetLFEchoMap()->AddNewItem(1.0, 2.0);
            const QByteArray before = ContentOf(target);
            EXPECT_EQ(LoadBytes(target, c.Bytes, c.CheckCrc, onlyValues), 0) << c.What;
            EXPECT_EQ(target.GetLastLoadedCRCIsError(), c.CrcError) << c.What;
            // The version falls back to "0.0.0" after a failure, even when the refused file has a
            // readable header that says 4.7.0.
            EXPECT_EQ(target.GetLastLoadedModuleVersionStr(), QStringLiteral("0.0.0")) << c.What;
            EXPECT_EQ(ContentOf(target).toStdString(), before.toStdString()) << c.What;
            EXPECT_FALSE(target.GetRefreshFlag()) << c.What;
        }
    TEchoInfoStorageHolder target(nullptr);
    EXPECT_EQ(LoadBytes(target, noRecords, true), 0);
    EXPECT_EQ(target.GetLastLoadErrorText().toStdString(), "The file holds no echo data: every list in it is empty.");
}

TEST(EchoInfoStorageHolderFile, CrcIgnoresWhitespaceAndOptionalPartsMayBeMissing)
{
    TEchoInfoStorageHolder source(nullptr);
    FillStore(source);
    const QByteArray plain = SaveBytes(source, false);
    // The 7 stands for the five and two samples of the two filled maps, the 3 for the echo rows
    // and the last 2 for the threshold points.
    const int32_t count = 3 + 7 + 2 + source.GetEchoInfoParameters()->Count();
    TEchoInfoStorageHolder target(nullptr);
    // Blank lines and spaces between elements change the bytes but not the checked CRC. The
    // replacement works on a copy, because plain is parsed again below. This load also fills the
    // target with two threshold points, which the later check for an empty map relies on.
    EXPECT_EQ(LoadBytes(target, QByteArray(plain).replace(">\n", ">\n\n   "), true), count);

    // No CRC element: refused when checked (the content's CRC is not 0), read when not.
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromBytes(plain));
    TXmlNode root = document.DocumentElement();
    TXmlNode header = root.Child(QStringLiteral("Header"));
    header.RemoveChild(header.Child(QStringLiteral("CRC")));
    header.RemoveChild(header.Child(QStringLiteral("AllRecordCount")));
    // Without threshold map sections both maps come back empty.
    while (!root.Child(QStringLiteral("ThresholdMapData")).IsNull())
        root.RemoveChild(root.Child(QStringLiteral("ThresholdMapData")));
    const QByteArray stripped = document.SaveToBytes();
    // The refused load leaves the earlier content in place, so the target still has its two
    // threshold points when the unchecked load follows.
    EXPECT_EQ(LoadBytes(target, stripped, true), 0);
    EXPECT_TRUE(target.GetLastLoadedCRCIsError());
    QList<int> totals;
    target.OnLoadProgress = [&](TObject*, int Total, int) { totals << Total; };
    // The two points of the main threshold map went with their sections, hence count - 2. A count
    // of 0 in that map now means that the load emptied it, not that it had been empty all along.
    EXPECT_EQ(LoadBytes(target, stripped, false), count - 2);
    EXPECT_EQ(target.GetThresholdMap()->Count(), 0);
    EXPECT_EQ(target.GetEchoList()->Count(), 3);
    ASSERT_FALSE(totals.isEmpty());
    EXPECT_EQ(totals.first(), 3) << "without AllRecordCount the total grows section by section";
    EXPECT_EQ(totals.last(), count - 2);

    // An extended header handler that refuses the element refuses the file.
    source.OnAddExtendedDataToXMLHeader = [](TObject*, TXmlNode) { return true; };
    const QByteArray extended = SaveBytes(source, false);
    // The same bytes are loaded twice with the CRC check on, and only the handler's answer
    // differs. The second load's success shows that nothing else in the file caused the refusal.
    target.OnEndReadExtendedDataFromXMLHeader = [](TObject*, TXmlNode) { return false; };
    EXPECT_EQ(LoadBytes(target, extended, true), 0);
    target.OnEndReadExtendedDataFromXMLHeader = [](TObject*, TXmlNode) { return true; };
    EXPECT_EQ(LoadBytes(target, extended, true), count);
}

TEST(EchoInfoStorageHolderFile, ValuesOnlyLoadKeepsCaptionsAndSiblingsAndEmptiesCurvesTheFileLacks)
{
    TEchoInfoStorageHolder source(nullptr);
    FillStore(source);
    source.GetEchoMapsItem_SWEchoMap()->SetEItemID(9); // the file's fourth map has no match in the target
    QTemporaryDir dir;
    const QString name = dir.filePath("rec.xml");
    ASSERT_GT(source.SaveToFile(name, true, true), 0);

    TEchoInfoStorageHolder target(nullptr);
    // Both values are there to be told apart from the file's: the caption differs from the file's
    // "short" and has to stay, while the one sample has to disappear because the file has no curve
    // for this map's ID.
    target.GetEchoMapsItem_SFEchoMap()->SetCaptionName(QStringLiteral("mine"));
    target.GetSWEchoMap()->AddNewItem(1.0, 1.0);
    EXPECT_EQ(target.LoadOnlyValuesFromFile(dir.filePath("missing.xml"), true), 0);
    EXPECT_EQ(target.LoadOnlyValuesFromFile(QString(), true), 0);
    EXPECT_GT(target.LoadOnlyValuesFromFile(name, true), 0);
    EXPECT_EQ(target.GetEchoMapsItem_SFEchoMap()->GetCaptionName(), QStringLiteral("mine"));
    // A values-only load pairs curves by ID. The file offers 9 and the target has 4, so the target
    // keeps its ID and its sibling link but loses its samples. The whole load further down takes
    // the 9 and both samples instead.
    EXPECT_EQ(target.GetEchoMapsItem_SWEchoMap()->GetEItemID(), 4);
    EXPECT_EQ(target.GetSWEchoMap()->Count(), 0);
    EXPECT_EQ(target.GetSWEchoMap()->GetSiblingEchoMapItems(), target.GetSFEchoMap());
    ASSERT_EQ(target.GetLFEchoMap()->Count(), 5);
    EXPECT_DOUBLE_EQ(target.GetLFEchoMap()->GetItem(4)->GetDistValue(), 0.5);
    EXPECT_EQ(target.GetLFEchoMap()->GetEchoMapWinInfo()->GetStartPozIndex(), 2);
    EXPECT_EQ(target.GetEchoList()->Count(), 3);
    EXPECT_EQ(target.GetThresholdMap()->Count(), 2);
    EXPECT_DOUBLE_EQ(target.GetEchoInfoParameters()->GetItem(0)->GetValueInFloat(), 12.5);
    EXPECT_EQ(target.GetMDistValueUnitCode(), 45);

    // The whole-file load takes the file's entries as they are.
    TEchoInfoStorageHolder whole(nullptr);
    EXPECT_GT(whole.LoadFromFile(name, true), 0);
    EXPECT_EQ(whole.GetEchoMapsItem_SWEchoMap()->GetEItemID(), 9);
    EXPECT_EQ(whole.GetSWEchoMap()->Count(), 2);
}

TEST(EchoInfoStorageHolderFile, DescriptorTravelsWithTheFile)
{
    auto descriptor = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    // One value in the calibration set and one in the user set's mask, so that both halves of the
    // descriptor are seen to travel inside a recording.
    descriptor->GetCalSettingsSet()->SetGainMultipliers1(2.5);
    UserMaskItems(descriptor.get())->GetItem(0)->SetADCValue(77);
    TEchoInfoStorageHolder source(nullptr);
    source.SetThresholdCurveDescriptorSettings(descriptor.get());
    for (bool encode : { false, true }) {
        const QByteArray bytes = SaveBytes(source, encode);
        // A new descriptor for each pass, so values from the plain pass can't stand in for those
        // of the encoded one. The store gets a plain pointer to it, and the owner declared here
        // comes first and so outlives the store.
        auto loaded = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
        TEchoInfoStorageHolder target(nullptr);
        target.SetThresholdCurveDescriptorSettings(loaded.get());
        EXPECT_GT(LoadBytes(target, bytes, true), 0) << encode;
        EXPECT_DOUBLE_EQ(loaded->GetCalSettingsSet()->GetGainMultipliers1(), 2.5) << encode;
        EXPECT_EQ(UserMaskItems(loaded.get())->GetItem(0)->GetADCValue(), 77) << encode;
    }
}

TEST(EchoInfoStorageHolderFile, CsvPutsTheFirstCurveBesideTheEchoList)
{
    TEchoInfoStorageHolder store(nullptr);
    FillStore(store);
    EXPECT_EQ(store.SaveToStreamCSV(nullptr), 0);
    QTemporaryDir dir;
    const QString name = dir.filePath("rec.csv");
    // The result is a number of records, not of lines: this file has five data lines and returns
    // 10. Parameters are not part of it, as the store with a single echo row below returns 1.
    EXPECT_EQ(store.SaveToCSVFile(name, false), 3 + 5 + 2);
    EXPECT_EQ(store.SaveToCSVFile(name, false), 0) << "existing file without overwrite";
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // The last line ends with a line break too. Cutting off those two characters keeps split from
    // adding an empty seventh entry. What remains is the heading and as many data lines as the
    // longer side needs, here five samples against three echo rows.
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    const QString unit = store.GetLFEchoMap()->GetDistUnitStr();
    EXPECT_EQ(lines[0],
        QStringLiteral("Distance [%1];Echo map [%1];Threshold [ADinc];AD inc. [ADinc];Ampl [uV];"
                       "EchoList distance [%2];Echo list [dB];EchoList Selected peak")
            .arg(unit, store.GetEchoList()->GetDistUnitStr()));
    // Numbers have a decimal comma and four places, so 20.25 becomes 20,2500. A sample column
    // without a value says "null". Once the echo rows run out, from the fourth data line on, their
    // three columns are left empty instead.
    EXPECT_EQ(lines[1], QStringLiteral("0,0000;null;null;0;null;1,5000;20,2500;false"));
    EXPECT_EQ(lines[2], QStringLiteral("0,1250;null;null;10;null;2,5000;19,2500;true"));
    EXPECT_EQ(lines[4], QStringLiteral("0,3750;null;null;30;null;;;"));
    EXPECT_EQ(lines[5], QStringLiteral("0,5000;null;null;40;null;;;"));

    // More rows than samples: the sample columns say "null".
    TEchoInfoStorageHolder rowsOnly(nullptr);
    rowsOnly.GetEchoList()->Add()->SetDistValue(2.0);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_EQ(rowsOnly.SaveToStreamCSV(&buffer), 1);
    EXPECT_TRUE(buffer.data().endsWith("\r\nnull;null;null;null;null;2,0000;0,0000;false\r\n"));
}

namespace {

struct TAttributeEdit {
    bool OnLimits; // on the point's "LimitSettings" rather than on the point
    const char* Name;
    const char* Value;
};

// Source with the given attributes of points in it changed, written to Name. Path leads from the root to
// the element whose "Item" children are the points; Edits[i] goes to point i.
bool WriteEdited(
    const QByteArray& Source, const QString& Name, const QStringList& Path, const QList<QList<TAttributeEdit>>& Edits)
{
    TXmlDocument document;
    if (!document.LoadFromBytes(Source))
        return false;
    TXmlNode node = document.DocumentElement();
    for (const QString& step : Path)
        node = node.Child(step);
    const QList<TXmlNode> points = node.Children(QStringLiteral("Item"));
    // Edits and points are paired by position, and an empty list leaves its point as it is. So {
    // {}, edits } changes only the second point.
    for (int i = 0; i < Edits.size() && i < points.size(); ++i)
        for (const TAttributeEdit& edit : Edits[i]) {
            // The copy is a handle to the same element, so setting the attribute on it changes the
            // document that is written below.
            TXmlNode target = edit.OnLimits ? points[i].Child(QStringLiteral("LimitSettings")) : points[i];
            target.SetAttribute(QString::fromLatin1(edit.Name), QString::fromLatin1(edit.Value));
        }
    QFile file(Name);
    // Opening for writing only also empties an existing file, so the cases can use one name again
    // and again. The file closes when the function returns, which gets the bytes to disk before
    // the caller loads them.
    return file.open(QIODevice::WriteOnly) && file.write(document.SaveToBytes()) > 0;
}

// A file that can't be opened gives an empty array, just as an empty file does.
QByteArray ReadBytes(const QString& Name)
{
    QFile file(Name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The steps start below the document element. They lead to the points only in a file saved
// unencoded, because otherwise "ItemsData" contains text and no "Item" children.
const QStringList UserMaskPath = { "THCDSRoot", "ThresholdCurveDescriptorSettings", "ThCDSettingsData",
    "UserSettingsSet", "MaskThresholdSettings", "ItemsData" };

} // namespace

// A point must lie within its own limits: a file that holds one outside them is refused whole, with the
// point and value named, and the settings loaded before stay. A file at its limits loads.
TEST(EchoInfoStorageHolderFile, AThsPointOutsideItsOwnLimitsRefusesTheFile)
{
    QTemporaryDir dir;
    auto source = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    TEchoInfoStorageHolder saver(nullptr);
    saver.SetThresholdCurveDescriptorSettings(source.get());
    const QString good = dir.filePath("good.ths");
    ASSERT_EQ(saver.SaveToFileOnlyUserThresholdDescriptorSettings(good, true, false), 1);
    const QByteArray bytes = ReadBytes(good);

    auto target = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    // Marks the target with values that the saved file doesn't have. If a refused load had taken
    // over even a part of the file, 7.25 or 555 would be gone.
    target->GetUserSettingsSet()->SetGainMultipliers2(7.25);
    UserMaskItems(target.get())->GetItem(1)->SetADCValue(555);
    TEchoInfoStorageHolder loader(nullptr);
    loader.SetThresholdCurveDescriptorSettings(target.get());
    int recalcs = 0;
    loader.OnStartReCalcThreholdMaps = [&](TObject*) { ++recalcs; };

    // The A/D value is held to its limits without a switch, while the distance and width cases
    // turn theirs on through a "CheckOn" attribute. Minus infinity is refused with no limit set at
    // all. The texts are compared literally, down to -2.1e9 being written out as -2100000000.
    const struct {
        const char* Case;
        QList<TAttributeEdit> Edits;
        const char* Fault;
    } cases[] = {
        { "A/D above 4095", { { false, "ADCValue", "4096" } }, "ADCValue 4096 is outside its limits (0 to 4095)" },
        { "A/D below its minimum", { { false, "ADCValue", "100" }, { true, "Min_ADC_Value", "200" } },
            "ADCValue 100 is outside its limits (200 to 4095)" },
        { "distance -inf", { { false, "DistValue", "-INF" } }, "DistValue -INF is no number the device can hold" },
        { "distance -2.1e9 below its minimum",
            { { false, "DistValue", "-2.1e9" }, { true, "Min_DistValue", "-10" },
                { true, "Min_DistValueCheckOn", "true" } },
            "DistValue -2100000000 is outside its limits (at least -10)" },
        { "width above its maximum",
            { { false, "DistWidthValue", "0.6" }, { true, "Max_DistWidthValue", "0.5" },
                { true, "Max_DistWidthValueCheckOn", "true" } },
            "DistWidthValue 0.6 is outside its limits (at most 0.5)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString name = dir.filePath("bad.ths");
        // The edits go to the second point, the one whose TSItemID is 5 in the expected message.
        // The load below leaves the CRC unchecked, since the edited file no longer matches its
        // stored one.
        ASSERT_TRUE(WriteEdited(bytes, name, UserMaskPath, { {}, c.Edits }));
        EXPECT_EQ(loader.LoadOnlyThresholdDescriptorSettingsValuesFromFile(name, false), 0);
        EXPECT_EQ(target->GetLastLoadErrorText(),
            QStringLiteral("Threshold point \"Threshold mask item\" (TSItemID 5): %1.").arg(QLatin1String(c.Fault)));
        EXPECT_EQ(UserMaskItems(target.get())->GetItem(1)->GetADCValue(), 555);
        EXPECT_DOUBLE_EQ(target->GetUserSettingsSet()->GetGainMultipliers2(), 7.25);
        EXPECT_EQ(recalcs, 0);
    }

    // Limits include their ends. Between them the two points take both ends of each range: 4095
    // and -10 on the first, 0 and 250 on the second.
    const QList<TAttributeEdit> atLimits = { { true, "Min_DistValue", "-10" }, { true, "Min_DistValueCheckOn", "true" },
        { true, "Max_DistValue", "250" }, { true, "Max_DistValueCheckOn", "true" } };
    const QString name = dir.filePath("limits.ths");
    ASSERT_TRUE(WriteEdited(bytes, name, UserMaskPath,
        { atLimits + QList<TAttributeEdit> { { false, "ADCValue", "4095" }, { false, "DistValue", "-10" } },
            atLimits + QList<TAttributeEdit> { { false, "ADCValue", "0" }, { false, "DistValue", "250" } } }));
    EXPECT_EQ(loader.LoadOnlyThresholdDescriptorSettingsValuesFromFile(name, false), 1);
    // The text of the last refused load must not linger after a good one.
    EXPECT_TRUE(target->GetLastLoadErrorText().isEmpty());
    EXPECT_EQ(UserMaskItems(target.get())->GetItem(0)->GetADCValue(), 4095);
    EXPECT_DOUBLE_EQ(UserMaskItems(target.get())->GetItem(0)->GetDistValue(), -10.0);
    EXPECT_EQ(UserMaskItems(target.get())->GetItem(1)->GetADCValue(), 0);
    EXPECT_DOUBLE_EQ(UserMaskItems(target.get())->GetItem(1)->GetDistValue(), 250.0);
    EXPECT_EQ(recalcs, 1);
}

// "IndexOfSampleAtZeroDistance" is written with every curve but not read back: whatever a file holds there
// (older versions wrote values naming no sample), the recording loads and the loaded lists keep their own
// index, a new map's -1 after a whole-file load and the target's own after a values-only load.
TEST(EchoInfoStorageHolderFile, ARecordingLoadsWhateverItsSampleAtZeroDistanceSays)
{
    QTemporaryDir dir;
    TEchoInfoStorageHolder store(nullptr);
    FillStore(store);
    const QByteArray bytes = SaveBytes(store, false);
    // The map has five samples, so 4 is the last valid index, 5 is one too many, -1 stands for
    // none and -2 names nothing. All of them have to load alike. For "ThresholdMapData", Child()
    // picks the first of the two sections.
    const struct {
        const char* Section;
        const char* Index;
    } cases[] = {
        { "LFEchoMapData", "-2" },
        { "LFEchoMapData", "5" },
        { "ThresholdMapData", "-2" },
        { "LFEchoMapData", "-1" },
        { "LFEchoMapData", "4" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Section) + " " + c.Index);
        TXmlDocument document;
        ASSERT_TRUE(document.LoadFromBytes(bytes));
        document.DocumentElement()
            .Child(QString::fromLatin1(c.Section))
            .SetAttribute(QStringLiteral("IndexOfSampleAtZeroDistance"), QString::fromLatin1(c.Index));
        const QString name = dir.filePath("rec.dat");
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(document.SaveToBytes()) > 0);
        // The file object stays in scope while the loads below open the same name, so it must be
        // closed here. Otherwise part of the text could still sit in its write buffer.
        file.close();

        TEchoInfoStorageHolder target(nullptr);
        target.GetLFEchoMap()->AddNewItem(1.0, 2.0);
        // An index of 0 before the load makes the -1 afterwards meaningful: it comes from the
        // newly made map and is not simply the old value left alone.
        target.GetLFEchoMap()->SetIndexOfSampleAtZeroDistance(0);
        target.GetThresholdMap()->SetIndexOfSampleAtZeroDistance(0);
        EXPECT_GT(target.LoadFromFile(name, false), 0);
        EXPECT_TRUE(target.GetLastLoadErrorText().isEmpty());
        EXPECT_EQ(target.GetLFEchoMap()->Count(), 5);
        EXPECT_EQ(target.GetLFEchoMap()->GetIndexOfSampleAtZeroDistance(), -1);
        EXPECT_EQ(target.GetThresholdMap()->GetIndexOfSampleAtZeroDistance(), -1);

        TEchoInfoStorageHolder values(nullptr);
        // 2 and 1 match none of the indexes in the cases, so finding them again after the load
        // proves that they are the target's own.
        values.GetLFEchoMap()->SetIndexOfSampleAtZeroDistance(2);
        values.GetThresholdMap()->SetIndexOfSampleAtZeroDistance(1);
        EXPECT_GT(values.LoadOnlyValuesFromFile(name, false), 0);
        EXPECT_EQ(values.GetLFEchoMap()->GetIndexOfSampleAtZeroDistance(), 2);
        EXPECT_EQ(values.GetThresholdMap()->GetIndexOfSampleAtZeroDistance(), 1);
    }

    // A map whose samples were cleared keeps its index; the file says none, so it loads back.
    store.GetLFEchoMap()->SetIndexOfSampleAtZeroDistance(3);
    store.GetLFEchoMap()->Clear();
    const QString cleared = dir.filePath("cleared.dat");
    ASSERT_GT(store.SaveToFile(cleared, true, false), 0);
    // This file was saved by the store and not edited, so the CRC check can be on. The load still
    // returns more than 0 with the first curve empty, because the other sections have records.
    TEchoInfoStorageHolder target(nullptr);
    EXPECT_GT(target.LoadFromFile(cleared, true), 0) << target.GetLastLoadErrorText().toStdString();
    EXPECT_EQ(target.GetLFEchoMap()->GetIndexOfSampleAtZeroDistance(), -1);
}
