/*
 * Covers a descriptor with four sets of threshold settings: its fixed structure, its change
 * notifications, copying between sets, and saving and loading as plain or Base64-packed XML.
 * Helpers fill a descriptor with values that differ from set to set, pass it through an in-memory
 * buffer and turn its content into comparable text. Most file tests save a filled source, load the
 * bytes into a new target and compare. Save and load return the number of sets handled, with 0 for
 * failure. A refused load has to leave the target as it was and keep a readable reason.
 */
#include "EchoTestSupport.h"

#include "echo/EchoXmlBase64.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "platform/AtomicFile.h"
#include "platform/CheckedConvert.h"
#include "platform/TXmlDocument.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using TDescriptor = TThresholdCurveDescriptorSettings;

// The descriptor gets no owner object, so the returned handle alone decides how long it lives.
TOwnedObject<TDescriptor> NewDescriptor()
{
    return MakeOwnedObject<TDescriptor>(nullptr);
}

TThresholdSettingsItems* MainItems(TTHSettingsType* Set)
{
    return Set->GetMainThresholdSettings()->GetThresholdSettingsItems();
}

TThresholdSettingsItems* MaskItems(TTHSettingsType* Set)
{
    return Set->GetMaskThresholdSettings()->GetThresholdSettingsItems();
}

// Gives every set of D its own recognisable values.
void FillDescriptor(TDescriptor& D)
{
    D.SetGain(2);
    D.SetTxPkAmplitude(700);
    D.SetInitedValue(5);
    D.SetFix(9);
    D.SetThresholdOffsetValue(1.25);
    D.SetValid(true);
    D.SetDistanceUnitCode(45);
    int n = 1;
    // The counter n gives the active set 1, the factory set 2, the calibration set 3 and the user
    // set 4. The user set thus has multiplier 1.5 * 4 = 6, relative width 40 and ADC value 400.
    // Later tests rely on these numbers, and a mix-up of sets shows at once.
    for (TSetType type : { TSetType::tSType_CActiveSet, TSetType::tSType_FactDefSet, TSetType::tSType_CalSet,
             TSetType::tSType_UserSet }) {
        TTHSettingsType* set = D.GetSet(type);
        set->SetGainMultipliers3(1.5 * n);
        set->SetAut_width_rel(static_cast<uint16_t>(10 * n));
        set->SetAut_width_abs(0.25 * n);
        MainItems(set)->GetItem(1)->SetADCValue(static_cast<uint16_t>(100 * n));
        // Disabling the third mask point is the same in every set; it proves that a flag differing
        // from its default survives saving.
        MaskItems(set)->GetItem(2)->SetEnabled(false);
        ++n;
    }
}

// Saves into memory and returns the bytes. The number of saved sets goes to Count when the caller
// passes a pointer.
QByteArray SaveBytes(TDescriptor& D, TSetTypes Sets, bool Encode, int32_t* Count = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const int32_t count = D.SaveToStream(&buffer, Sets, Encode);
    if (Count)
        *Count = count;
    return buffer.data();
}

// A new buffer is read from its start on each call, so the same bytes can be loaded repeatedly and
// into different descriptors.
int32_t LoadBytes(TDescriptor& D, const QByteArray& Data, bool CheckCrc, bool Direct = true)
{
    QBuffer buffer;
    buffer.setData(Data);
    buffer.open(QIODevice::ReadOnly);
    return D.LoadFromStream(&buffer, CheckCrc, Direct);
}

// The descriptor's content as text, without the points' collection identifiers (which grow with every new
// point and say nothing about the content).
QByteArray ContentOf(TDescriptor& D)
{
    TXmlDocument document;
    D.GetThresholdCurveDescriptorSettingsInXmlNode(document.CreateDocumentElement("ThCDSettingsData"), AllSetTypes());
    // The space before ID limits the match to the attribute of exactly that name; longer names
    // ending in ID remain in the text.
    return QString::fromUtf8(document.SaveToBytes()).remove(QRegularExpression(" ID=\"[0-9]+\"")).toUtf8();
}

} // namespace

TEST(TThresholdCurveDescriptorSettingsTest, NewDescriptorHasFourFixedSizeSets)
{
    auto d = NewDescriptor();
    const QStringList names { "CurrentActiveSet", "FactoryDefaultSet", "CalSet", "UserSet" };
    int i = 0;
    for (TSetType type : { TSetType::tSType_CActiveSet, TSetType::tSType_FactDefSet, TSetType::tSType_CalSet,
             TSetType::tSType_UserSet }) {
        TTHSettingsType* set = d->GetSet(type);
        EXPECT_EQ(set->GetCaptionName(), names[i++]);
        EXPECT_EQ(set->GetTHGroupID(), 2);
        ASSERT_EQ(MainItems(set)->Count(), 3);
        ASSERT_EQ(MaskItems(set)->Count(), 4);
        for (int k = 0; k < 3; ++k) {
            // Point numbers run on from one list to the other: main points are 1 to 3 and mask
            // points 4 to 7.
            EXPECT_EQ(MainItems(set)->GetItem(k)->GetTSItemID(), k + 1);
            EXPECT_EQ(MainItems(set)->GetItem(k)->GetThGroupID(), 1);
            EXPECT_TRUE(MainItems(set)->GetItem(k)->GetEnabled());
        }
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(MaskItems(set)->GetItem(k)->GetTSItemID(), k + 4);
            EXPECT_EQ(MaskItems(set)->GetItem(k)->GetCaptionName(), "Threshold mask item");
        }
        // Both lists are locked at their size, so Add returns null instead of a new point.
        EXPECT_EQ(MainItems(set)->Add(), nullptr);
        EXPECT_EQ(MaskItems(set)->Add(), nullptr);
    }
    EXPECT_EQ(MainItems(d->GetUserSettingsSet())->GetItem(0)->GetCaptionName(), "Main threshold - Start Point");
    EXPECT_EQ(d->GetModuleVersionStr(), "1.2.0");
    // Stays at 0.0.0 until a load succeeds.
    EXPECT_EQ(d->GetLastLoadedModuleVersionStr(), "0.0.0");
}

TEST(TThresholdCurveDescriptorSettingsTest, GainValueFollowsTheGainStep)
{
    auto d = NewDescriptor();
    TTHSettingsType* user = d->GetUserSettingsSet();
    // Multipliers 1, 2 and 4 are set and multiplier 3 is left at 0.0 on purpose, to reach the
    // fallback for zero.
    user->SetGainMultipliers1(2.0);
    user->SetGainMultipliers2(3.0);
    user->SetGainMultipliers4(5.0);
    // Gain step g picks multiplier g + 1 of the user set. Step 2 meets the zero multiplier and
    // step 4 has no multiplier, and both yield the neutral factor 1.0.
    struct {
        uint16_t Gain;
        double Expected;
    } const cases[] = { { 0, 2.0 }, { 1, 3.0 }, { 2, 1.0 } /* multiplier 0.0 */, { 3, 5.0 }, { 4, 1.0 } };
    for (const auto& c : cases) {
        d->SetGain(c.Gain);
        EXPECT_DOUBLE_EQ(d->GetAktUserGainValue(), c.Expected) << c.Gain;
    }
    // The value 5 carries two parts: the lowest bit gives 1 and the bits above it give 2, since 1
    // + 2 * 2 = 5.
    d->SetInitedValue(0b101);
    EXPECT_EQ(d->GetOnlyInitedValue(), 1);
    EXPECT_EQ(d->GetOnlySourceValue(), 2);
}

TEST(TThresholdCurveDescriptorSettingsTest, UpdateBracketReportsOnce)
{
    auto d = NewDescriptor();
    int changes = 0;
    d->SetOnChanged([&](TObject*) { ++changes; });
    // An EndUpdate without a matching BeginUpdate reports nothing.
    d->EndUpdate();
    EXPECT_EQ(changes, 0);
    // Inside the bracket changes are merely remembered. Two real changes and one repeated value
    // lead to a single report at the end.
    d->BeginUpdate();
    d->SetGain(1);
    d->SetFix(2);
    d->SetFix(2);
    EXPECT_EQ(changes, 0);
    d->EndUpdate();
    EXPECT_EQ(changes, 1);
    // The gain is already 1, so no report follows outside a bracket either.
    d->SetGain(1);
    EXPECT_EQ(changes, 1);
}

TEST(TThresholdCurveDescriptorSettingsTest, CopySetKeepsTargetIdentity)
{
    auto d = NewDescriptor();
    FillDescriptor(*d);
    // The user set takes over the active set's values, 1.5 instead of 6 and 100 instead of 400,
    // but keeps its own caption.
    EXPECT_TRUE(d->CopyCurrentActiveSetToUser());
    TTHSettingsType* user = d->GetUserSettingsSet();
    EXPECT_DOUBLE_EQ(user->GetGainMultipliers3(), 1.5);
    EXPECT_EQ(MainItems(user)->GetItem(1)->GetADCValue(), 100);
    EXPECT_EQ(user->GetCaptionName(), "UserSet");
    EXPECT_EQ(MainItems(user)->Add(), nullptr) << "the copied lists stay locked";
}

TEST(TThresholdCurveDescriptorSettingsTest, SaveWithEmptySelectionWritesAllSetsInOrder)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("all.ths");
    auto d = NewDescriptor();
    FillDescriptor(*d);
    // An empty selection stands for all sets, hence the count of 4.
    EXPECT_EQ(d->SaveToFile(name, TSetTypes(), false, false), 4);
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromFile(name));
    const TXmlNode root = document.DocumentElement();
    EXPECT_EQ(root.Name(), "ThresholdCurveDSettingsDataBlock");
    const TXmlNode header = root.Child("Header");
    EXPECT_EQ(header.ChildText("VersionInfo"), "1.2.0");
    EXPECT_EQ(header.Child("CRC").Text().size(), 8);
    const TXmlNode block = root.Child("THCDSRoot").Child("ThresholdCurveDescriptorSettings");
    EXPECT_EQ(block.Attribute("DataCount"), "4");
    const TXmlNode content = block.Child("ThCDSettingsData");
    EXPECT_EQ(content.AttributeNames(),
        QStringList({ "InitedValue", "TxPkAmplitude", "Gain", "Fix", "ThresholdOffset", "Valid", "DistUnitCode" }));
    EXPECT_EQ(content.Attribute("ThresholdOffset"), "1.25");
    QStringList children;
    for (const TXmlNode& child : content.Children())
        children << child.Name();
    // The order in the file is fixed and differs from the order in which the sets were filled.
    EXPECT_EQ(children,
        QStringList({ "CalSettingsSet", "UserSettingsSet", "FactoryDefaultSettingsSet", "CurrentActiveSet" }));
    // The user set is the fourth one filled: 1.5 * 4 = 6, written without decimals.
    EXPECT_EQ(content.Child("UserSettingsSet").Attribute("GainMultipliers3"), "6");

    // The file from the first save is still there, so saving without permission to overwrite fails
    // with 0. The next line fails for its empty name although overwriting is allowed.
    EXPECT_EQ(d->SaveToFile(name, TSetTypes(), false, false), 0) << "existing file without overwrite";
    EXPECT_EQ(d->SaveToFile(QString(), TSetTypes(), true, false), 0);
}

TEST(TThresholdCurveDescriptorSettingsTest, RoundTripPlainAndEncoded)
{
    // Each form is loaded with both values of the direct flag, so four loads have to give the
    // source's content.
    for (const bool encode : { false, true }) {
        auto source = NewDescriptor();
        FillDescriptor(*source);
        int32_t saved = 0;
        const QByteArray bytes = SaveBytes(*source, AllSetTypes(), encode, &saved);
        EXPECT_EQ(saved, 4);
        TXmlDocument document;
        ASSERT_TRUE(document.LoadFromBytes(bytes));
        const TXmlNode header = document.DocumentElement().Child("Header");
        EXPECT_EQ(header.Child("Encoded").IsNull(), !encode);
        if (encode) {
            QStringList names;
            for (const TXmlNode& child : header.Children())
                names << child.Name();
            // The marker for the packed form comes after all other header elements and is absent
            // from the plain form.
            EXPECT_EQ(names.last(), "Encoded");
            // In the packed form the root element holds text in place of child elements.
            EXPECT_TRUE(document.DocumentElement().Child("THCDSRoot").Children().isEmpty());
        }
        for (const bool direct : { true, false }) {
            auto target = NewDescriptor();
            // The checksum is verified in all four combinations, so it has to hold for packed data
            // as well.
            EXPECT_EQ(LoadBytes(*target, bytes, true, direct), 4) << encode << direct;
            EXPECT_FALSE(target->GetLastLoadedCRCIsError());
            EXPECT_EQ(target->GetLastLoadedModuleVersionStr(), "1.2.0");
            const QByteArray got = ContentOf(*target), want = ContentOf(*source);
            EXPECT_EQ(got.toStdString(), want.toStdString()) << encode << direct;
            EXPECT_EQ(MaskItems(target->GetUserSettingsSet())->Add(), nullptr) << "lists stay locked";
        }
    }
}

TEST(TThresholdCurveDescriptorSettingsTest, ThsFileChangesOnlyUserSetAndAttributes)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("user.ths");
    auto source = NewDescriptor();
    FillDescriptor(*source);
    // Just the user set is written, so one set is counted, both here and when loading.
    EXPECT_EQ(source->SaveToFile(name, { TSetType::tSType_UserSet }, true, false), 1);

    auto target = NewDescriptor();
    // A marker in a set the file does not contain, to show that loading leaves that set alone.
    target->GetCalSettingsSet()->SetGainMultipliers1(7.0);
    EXPECT_EQ(target->LoadFromFile(name, true), 1);
    // The descriptor's own attributes are taken from the file although it contains a single set.
    EXPECT_EQ(target->GetGain(), 2);
    EXPECT_EQ(target->GetTxPkAmplitude(), 700);
    EXPECT_EQ(target->GetDistanceUnitCode(), 45);
    EXPECT_DOUBLE_EQ(target->GetUserSettingsSet()->GetGainMultipliers3(), 6.0);
    EXPECT_FALSE(MaskItems(target->GetUserSettingsSet())->GetItem(2)->GetEnabled());
    EXPECT_DOUBLE_EQ(target->GetCalSettingsSet()->GetGainMultipliers1(), 7.0);
    // The source's calibration set has 4.5 here. The target keeps 0.0, since that set was not in
    // the file.
    EXPECT_DOUBLE_EQ(target->GetCalSettingsSet()->GetGainMultipliers3(), 0.0);
    EXPECT_EQ(target->GetLastLoadedItemCount(), 1);
}

TEST(TThresholdCurveDescriptorSettingsTest, DamagedFilesFailAndChangeNothing)
{
    auto source = NewDescriptor();
    FillDescriptor(*source);
    const QByteArray plain = SaveBytes(*source, AllSetTypes(), false);
    const QByteArray encoded = SaveBytes(*source, AllSetTypes(), true);

    QByteArray valueChanged = plain;
    // One digit changes and the XML stays well formed, so the checksum is what can reveal it.
    valueChanged.replace("TxPkAmplitude=\"700\"", "TxPkAmplitude=\"701\"");
    QByteArray badNumber = plain;
    // The text 40 is the user set's relative width, 10 * 4, so a single number is spoilt.
    badNumber.replace("Aut_width_rel=\"40\"", "Aut_width_rel=\"4x0\"");
    QByteArray countMismatch = plain;
    countMismatch.replace("DataCount=\"4\"", "DataCount=\"3\"");
    QByteArray badBase64 = encoded;
    // The 11 is the length of the opening tag, so start is the first packed character. An asterisk
    // does not belong to the Base64 alphabet.
    const int start = badBase64.indexOf("<THCDSRoot>") + 11;
    badBase64[start + 2] = '*';
    QByteArray noCrc;
    {
        TXmlDocument document;
        document.LoadFromBytes(plain);
        // With checking on, a file that lacks the checksum is treated like one whose checksum is
        // wrong.
        document.DocumentElement().Child("Header").RemoveChild(document.DocumentElement().Child("Header").Child("CRC"));
        noCrc = document.SaveToBytes();
    }
    // Checking is off wherever another fault is to be found, because the checksum would otherwise
    // reject the edited text first. The last column therefore expects a checksum error in just the
    // two rows that check it.
    struct {
        const char* Name;
        QByteArray Data;
        bool CheckCrc;
        bool CrcError;
    } const cases[] = {
        { "truncated", plain.left(plain.size() / 2), false, false },
        { "not xml", "garbage", false, false },
        { "value changed", valueChanged, true, true },
        { "missing crc", noCrc, true, true },
        { "bad number", badNumber, false, false },
        { "count mismatch", countMismatch, false, false },
        { "bad base64", badBase64, false, false },
        { "no data", QByteArray(plain).replace("THCDSRoot", "Other"), false, false },
    };
    for (const auto& c : cases) {
        auto target = NewDescriptor();
        // Values other than the defaults are set first, so a load that merely reset the descriptor
        // would be noticed as well.
        target->SetGain(3);
        target->GetUserSettingsSet()->SetGainMultipliers2(8.0);
        const QByteArray before = ContentOf(*target);
        EXPECT_EQ(LoadBytes(*target, c.Data, c.CheckCrc), 0) << c.Name;
        EXPECT_EQ(target->GetLastLoadedCRCIsError(), c.CrcError) << c.Name;
        EXPECT_EQ(ContentOf(*target), before) << c.Name;
        // A refused file does not pass on its version either.
        EXPECT_EQ(target->GetLastLoadedModuleVersionStr(), "0.0.0") << c.Name;
    }
    // Without the check a changed value loads.
    auto target = NewDescriptor();
    // The same bytes were refused with checking on; without it all four sets load and the changed
    // 701 is taken over.
    EXPECT_EQ(LoadBytes(*target, valueChanged, false), 4);
    EXPECT_EQ(target->GetTxPkAmplitude(), 701);
    EXPECT_EQ(target->LoadFromFile(QDir::temp().filePath("no-such-descriptor.ths"), false), 0);
}

TEST(TThresholdCurveDescriptorSettingsTest, Base64PackingRoundTrip)
{
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement("Root");
    TXmlNode data = root.AddChild("ItemsData");
    data.SetAttribute("Encoded", "true");
    // Forty elements make close to 600 characters of XML, enough for the packed text to need
    // several lines.
    for (int i = 0; i < 40; ++i)
        data.AddChild("Item").SetAttributeInt("ID", i);
    const QByteArray before = document.SaveToBytes();
    ASSERT_TRUE(EncodeXmlNodeData(data));
    EXPECT_EQ(data.Attribute("Encoded"), "true");
    EXPECT_TRUE(data.Children().isEmpty());
    // Lines are separated by CR LF and hold at most 76 characters, the usual MIME limit.
    for (const QString& line : data.Text().split("\r\n"))
        EXPECT_LE(line.size(), 76);
    ASSERT_TRUE(DecodeXmlNodeData(data));
    EXPECT_EQ(data.Children("Item").size(), 40);
    // Unpacking restores the children and also removes the marker attribute, so the node reads as
    // plain again.
    EXPECT_FALSE(data.HasAttribute("Encoded"));
    // Text outside the Base64 alphabet is refused with false and adds no children to the node.
    data.SetText("not/base64*");
    EXPECT_FALSE(DecodeXmlNodeData(data));
    EXPECT_TRUE(data.Children().isEmpty());
    // A node without any text cannot be unpacked and counts as a failure.
    EXPECT_FALSE(DecodeXmlNodeData(root.AddChild("Empty")));
}

// The numbers of a threshold file go to the device as singles (a NaN width would be written as 00 00 c0 7f):
// a file holding one that a single cannot hold is refused and the descriptor stays as it was.
TEST(TThresholdCurveDescriptorSettingsTest, NumbersASingleCannotHoldRefuseTheFile)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Each row spoils one number in the user set or in the descriptor's attributes, as those are
    // what the saved file contains. A single reaches about 3.4e38, so -3.5e38 lies just beyond it
    // and 1e300 far beyond.
    const struct {
        const char* Name;
        std::function<void(TDescriptor&)> Spoil;
    } cases[] = {
        { "absolute width NaN", [](TDescriptor& d) { d.GetUserSettingsSet()->SetAut_width_abs(nan); } },
        { "gain multiplier infinite", [](TDescriptor& d) { d.GetUserSettingsSet()->SetGainMultipliers1(inf); } },
        { "threshold offset beyond a single", [](TDescriptor& d) { d.SetThresholdOffsetValue(1e300); } },
        { "mask distance NaN",
            [](TDescriptor& d) { MaskItems(d.GetUserSettingsSet())->GetItem(0)->SetDistValue(nan); } },
        { "main width -infinite",
            [](TDescriptor& d) { MainItems(d.GetUserSettingsSet())->GetItem(1)->SetDistWidthValue(-inf); } },
        { "main amplitude beyond a single",
            [](TDescriptor& d) { MainItems(d.GetUserSettingsSet())->GetItem(0)->SetAmplValue(-3.5e38); } },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto source = NewDescriptor();
        FillDescriptor(*source);
        c.Spoil(*source);
        const QString name = dir.filePath("spoilt.ths");
        // Saving accepts the spoilt value and writes a matching checksum, so the refusal below
        // comes from the number and not from a changed file.
        ASSERT_EQ(source->SaveToFile(name, { TSetType::tSType_UserSet }, true, false), 1);
        auto target = NewDescriptor();
        // Differs from the source's 1.0, so a partly applied load would show in the comparison.
        target->GetUserSettingsSet()->SetAut_width_abs(2.5);
        const QByteArray before = ContentOf(*target);
        EXPECT_EQ(target->LoadFromFile(name, true), 0);
        EXPECT_EQ(ContentOf(*target), before);
    }
    // The largest single still loads.
    auto source = NewDescriptor();
    FillDescriptor(*source);
    // The upper limit itself is allowed: the value must survive being written as text, read back
    // and converted to a single.
    source->GetUserSettingsSet()->SetAut_width_abs(std::numeric_limits<float>::max());
    const QString name = dir.filePath("largest.ths");
    ASSERT_EQ(source->SaveToFile(name, { TSetType::tSType_UserSet }, true, false), 1);
    auto target = NewDescriptor();
    EXPECT_EQ(target->LoadFromFile(name, true), 1);
    EXPECT_EQ(CheckedSingle(target->GetUserSettingsSet()->GetAut_width_abs()), std::numeric_limits<float>::max());
}

// A descriptor attribute that does not convert refuses the file and names the attribute and its text.
TEST(TThresholdCurveDescriptorSettingsTest, ARefusedGainNamesItsReason)
{
    QTemporaryDir dir;
    auto source = NewDescriptor();
    FillDescriptor(*source);
    const QString name = dir.filePath("gain.ths");
    ASSERT_EQ(source->SaveToFile(name, { TSetType::tSType_UserSet }, false, false), 1);
    const QByteArray saved = ReadWholeFile(name).value_or(QByteArray());
    // Makes sure that the text replaced in the loop really occurs; otherwise the unchanged file
    // would be loaded.
    ASSERT_TRUE(saved.contains("Gain=\"2\""));
    // One text that is no usable number, one value below and one above the 16-bit range of 0 to
    // 65535.
    for (const char* gain : { "NAN", "-1", "70000" }) {
        // Every round starts again from the saved bytes, so the edits do not add up. The file is
        // loaded without the checksum check, which would object to the edit first.
        ASSERT_TRUE(
            WriteFileAtomic(name, QByteArray(saved).replace("Gain=\"2\"", QByteArray("Gain=\"") + gain + "\"")));
        auto target = NewDescriptor();
        EXPECT_EQ(target->LoadFromFile(name, false), 0) << gain;
        // The target still has the gain of a new descriptor, not the 2 the source was given.
        EXPECT_EQ(target->GetGain(), 0) << gain;
        EXPECT_TRUE(
            target->GetLastLoadErrorText().contains(QStringLiteral("Gain \"%1\"").arg(QString::fromLatin1(gain))))
            << target->GetLastLoadErrorText().toStdString();
    }
}

// Every refusal of a ".ths" file carries its reason: a set attribute, a point's ID, a point list's count, an
// element that is no point, a document that is no XML or a changed file.
TEST(TThresholdCurveDescriptorSettingsTest, EveryRefusedThsFileNamesItsReason)
{
    QTemporaryDir dir;
    auto source = NewDescriptor();
    FillDescriptor(*source);
    const QString name = dir.filePath("reason.ths");
    ASSERT_EQ(source->SaveToFile(name, { TSetType::tSType_UserSet }, false, false), 1);
    const QString saved = QString::fromUtf8(ReadWholeFile(name).value_or(QByteArray()));
    // Replaces the first match of a pattern in a fresh copy of the saved text, so each case
    // contains a single edit.
    const auto first = [&](const QString& Pattern, const QString& With) {
        return QString(saved).replace(saved.indexOf(QRegularExpression(Pattern)),
            QRegularExpression(Pattern).match(saved).capturedLength(), With);
    };
    // The record number is edited alike in two rows. Without the checksum check the reason is the
    // wrong number of points; with it the load stops earlier and reports a changed file.
    const struct {
        const char* Name;
        QString Content;
        bool CheckCRC;
        const char* Reason;
    } cases[] = {
        { "gain", first(QStringLiteral("GainMultipliers1=\"[^\"]*\""), QStringLiteral("GainMultipliers1=\"NAN\"")),
            false, "GainMultipliers1 \"NAN\"" },
        { "point ID", first(QStringLiteral("<Item ID=\"[^\"]*\""), QStringLiteral("<Item ID=\"x\"")), false,
            "ID \"x\"" },
        { "record number", first(QStringLiteral("RecordNumber=\"[^\"]*\""), QStringLiteral("RecordNumber=\"9\"")),
            false, "announces 9 points" },
        { "no point", first(QStringLiteral("<ItemsData>"), QStringLiteral("<ItemsData><Point/>")), false, "\"Point\"" },
        { "no XML", saved.left(saved.size() / 2), false, "no XML document" },
        { "changed", first(QStringLiteral("RecordNumber=\"[^\"]*\""), QStringLiteral("RecordNumber=\"9\"")), true,
            "changed outside the program" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // An edit that left the text as it was would test nothing, so such a case stops here.
        ASSERT_NE(c.Content, saved);
        ASSERT_TRUE(WriteFileAtomic(name, c.Content.toUtf8()));
        // A new target for each case keeps the error text of an earlier load out of the
        // comparison.
        auto target = NewDescriptor();
        EXPECT_EQ(target->LoadFromFile(name, c.CheckCRC), 0);
        EXPECT_TRUE(target->GetLastLoadErrorText().contains(QString::fromLatin1(c.Reason)))
            << target->GetLastLoadErrorText().toStdString();
    }
}

// A ".ths" file loaded into a new descriptor and saved again writes the same point identifiers: loading takes
// the file's points into the descriptor's own points, it does not make new ones.
TEST(TThresholdCurveDescriptorSettingsTest, AThsFileLoadedAndSavedAgainKeepsItsPointIdentifiers)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("user.ths");
    auto source = NewDescriptor();
    FillDescriptor(*source);
    ASSERT_EQ(source->SaveToFile(name, { TSetType::tSType_UserSet }, true, false), 1);
    // Collects the ID attributes in file order, so comparing two lists checks their number and
    // order too. EXPECT is used because the fatal ASSERT macros need a function that returns
    // nothing.
    const auto identifiers = [](const QString& File) {
        QFile file(File);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList found;
        QRegularExpressionMatchIterator it
            = QRegularExpression(QStringLiteral(" ID=\"[0-9]+\"")).globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext())
            found << it.next().captured(0);
        return found;
    };
    // Every new descriptor creates points with higher identifiers of its own. Both rounds still
    // have to write those of the first file, which shows that they come from the file and not from
    // the target's new points.
    for (int round = 0; round < 2; ++round) {
        auto target = NewDescriptor();
        ASSERT_EQ(target->LoadFromFile(name, true), 1);
        const QString again = dir.filePath(QStringLiteral("again%1.ths").arg(round));
        ASSERT_EQ(target->SaveToFile(again, { TSetType::tSType_UserSet }, true, false), 1);
        EXPECT_EQ(identifiers(again), identifiers(name)) << round;
    }
}
