// The parameter holder: user access level and security code, the firmware version from a bound item and
// the version checks, the table files, and the components it hands to the items.

#include "ParamTestSupport.h"
#include "params/TParameterHolderV3.h"
#include "params/TVersionLimitMaxMinEqItems.h"
#include "support/LocaleFileTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using T = TRParamType;
using S = TParamSegmentedType;

// A link on a holder that counts its access-level and version notifications.
class THolderRecorder : public TParameterItemsPHV3EventLink {
public:
    // Counts every change twice, once through the registered link and once through the holder's
    // own event, so that tests can compare both paths. A recorder is declared after its holder and
    // destroyed first, which is why the tests unregister it before they end.
    explicit THolderRecorder(TParameterHolderV3* aHolder)
        : TParameterItemsPHV3EventLink(nullptr)
    {
        SetOnUserSecurityLevelChanged([this](TObject*) { ++SecurityChanges; });
        SetOnVersionCInfoChanged([this](TObject*) { ++VersionChanges; });
        aHolder->RegisterLink(this);
        aHolder->OnUserSecurityLevelChanged = [this](TObject*) { ++SecurityEvents; };
        aHolder->OnActualVersionChanged = [this](TObject*) { ++VersionEvents; };
    }
    int SecurityChanges = 0;
    int SecurityEvents = 0;
    int VersionChanges = 0;
    int VersionEvents = 0;
};

} // namespace

TEST(ParameterHolderV3, UserLevelSetsTheSecurityCodeWithOneNotification)
{
    TParameterHolderV3 holder(nullptr);
    THolderRecorder recorder(&holder);
    // A new holder already has the code of uALev_NUser.
    EXPECT_EQ(holder.GetActualUserSecurityLevel(), 0xC003);
    struct Case {
        TUserTypeAccessLevel Level;
        uint16_t Code;
    };
    using L = TUserTypeAccessLevel;
    // uALev_NUser comes last because the holder starts with its code; put first, it might not
    // count as a change.
    const Case cases[] = { { L::uALev_CalUser, 0xC030 }, { L::uALev_SUser, 0xC00C }, { L::uALev_ServiceUser, 0xC0C0 },
        { L::uALev_NUser, 0xC003 } };
    int expected = 0;
    for (const Case& c : cases) {
        holder.SetActualUserTypeAccessLevel(c.Level);
        // The repeated call must stay silent, so the expected count grows by one per case and not
        // by two.
        holder.SetActualUserTypeAccessLevel(c.Level);
        ++expected;
        EXPECT_EQ(holder.GetActualUserSecurityLevel(), c.Code);
        EXPECT_EQ(recorder.SecurityChanges, expected);
        EXPECT_EQ(recorder.SecurityEvents, expected);
    }

    // A code of its own only for the special level, which keeps the previous code until one is set.
    holder.SetActualUserSecurityLevel(0x00FF);
    // The level is still uALev_NUser, so the code 0x00FF is dropped without a notification.
    EXPECT_EQ(holder.GetActualUserSecurityLevel(), 0xC003);
    EXPECT_EQ(recorder.SecurityChanges, expected);
    holder.SetActualUserTypeAccessLevel(L::uALev_Special);
    EXPECT_EQ(holder.GetActualUserSecurityLevel(), 0xC003);
    holder.SetActualUserSecurityLevel(0x00FF);
    EXPECT_EQ(holder.GetActualUserSecurityLevel(), 0x00FF);
    // One notification for the switch to the special level, although the code stayed 0xC003, and
    // one for the new code. Turning the check on twice below adds just one more.
    EXPECT_EQ(recorder.SecurityChanges, expected + 2);
    holder.SetCheckOnUserSecurityLevel(true);
    holder.SetCheckOnUserSecurityLevel(true);
    EXPECT_EQ(recorder.SecurityChanges, expected + 3);
    holder.UnRegisterLink(&recorder);
}

TEST(ParameterHolderV3, FirmwareVersionFromABoundItem)
{
    TParameterHolderV3 holder(nullptr);
    THolderRecorder recorder(&holder);
    auto* version
        = static_cast<TFloatParamItem*>(holder.GetParameters()->Add(327, T::ptype_Float, 396, S::pst_NotSegmented));
    auto* byteVersion
        = static_cast<TByteParamItem*>(holder.GetParameters()->Add(1, T::ptype_Segmented, 98, S::pst_SegmentedD));
    // The fraction is cut off, not rounded: 1203.7 counts as version 1203 once the item is bound.
    version->SetValue(1203.7);
    holder.SetActualVersion(77);
    // No item is bound yet, so the directly set 77 is the version. It is kept and comes back at
    // the end of the test.
    EXPECT_EQ(holder.GetActualVersion(), 77u);

    TParameterHolderCompPHSettings* binding = holder.GetActualVersionCPHSettings();
    EXPECT_EQ(binding->GetName(), QStringLiteral("ParameterHolderCompPHSettings"));
    const int before = recorder.VersionChanges;
    // The binding looks for 396, the third argument of Add above, not for the first one, 327.
    binding->SetParameterNumberID(396);
    EXPECT_EQ(binding->GetParameterItem(), version);
    EXPECT_EQ(holder.GetActualVersion(), 1203u);
    // How many notifications binding causes is left open, but the link and the event must have
    // received the same number.
    EXPECT_GT(recorder.VersionChanges, before);
    EXPECT_EQ(recorder.VersionChanges, recorder.VersionEvents);

    version->SetValue(-5);
    // The version is unsigned, so a negative value becomes 0 and does not wrap round to a huge
    // number.
    EXPECT_EQ(holder.GetActualVersion(), 0u);
    version->SetValue(106.2);
    EXPECT_EQ(holder.GetActualVersion(), 106u);
    const int settled = recorder.VersionChanges;
    // 106.2 and 106.9 both give 106. The item changed but the version did not, so nobody is
    // notified.
    version->SetValue(106.9);
    EXPECT_EQ(recorder.VersionChanges, settled);

    // Parameter 98 was added as segment D, so the binding needs the digit as well as the number to
    // find it.
    binding->SetParameterDigit(TParamDigitSType::pdst_DigitD);
    binding->SetParameterNumberID(98);
    EXPECT_EQ(binding->GetParameterItem(), byteVersion);
    byteVersion->SetValue(7);
    EXPECT_EQ(holder.GetActualVersion(), 7u);

    // Without an item the directly set version counts again.
    holder.GetParameters()->DelAllItems();
    EXPECT_EQ(holder.GetActualVersion(), 77u);
    holder.UnRegisterLink(&recorder);
}

TEST(ParameterHolderV3, VersionChecksFollowTheItemsLimitsOnlyWhenSwitchedOn)
{
    TParameterHolderV3 holder(nullptr);
    THolderRecorder recorder(&holder);
    // Both items are segments of parameter 30, A with a version limit and C without one. The real
    // parameter p30 stands for both of them.
    TBaseParamItem* source = holder.GetParameters()->Add(175, T::ptype_Segmented_DC_BA, 30, S::pst_SegmentedA);
    TBaseParamItem* plain = holder.GetParameters()->Add(176, T::ptype_Segmented_DC_BA, 30, S::pst_SegmentedC);
    auto* limit = static_cast<TVersionLimitMaxMinItem*>(source->GetVersionLimits()->Add());
    limit->SetMinValue(106);
    limit->SetMinValueCheckOn(true);
    TRealParamItem* p30 = holder.GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(30);
    holder.SetActualVersion(105);
    // 105 is below the minimum of 106, but the version check is still off, so the limit has no
    // effect.
    EXPECT_TRUE(holder.GetVersionUseable(source));
    EXPECT_TRUE(holder.GetVersionUseAndEditable(p30));
    holder.SetCheckOnActualVersion(true);
    holder.SetCheckOnActualVersion(true);
    // One notification for setting version 105 and one for turning the check on; the repeated call
    // adds none.
    EXPECT_EQ(recorder.VersionChanges, 2);
    EXPECT_FALSE(holder.GetVersionUseable(source));
    EXPECT_FALSE(holder.GetVersionEditable(source));
    EXPECT_TRUE(holder.GetVersionUseable(plain));
    // Segment C alone would be usable, but one hidden segment is enough to make the whole
    // parameter unusable.
    EXPECT_FALSE(holder.GetVersionUseable(p30));
    // The cast picks the overload for single items, as a bare nullptr would fit the one for real
    // parameters too. No item counts as usable.
    EXPECT_TRUE(holder.GetVersionUseable(static_cast<const TBaseParamItem*>(nullptr)));
    holder.SetActualVersion(106);
    // The minimum is inclusive: 106 passes a limit of 106.
    EXPECT_TRUE(holder.GetVersionUseAndEditable(p30));

    // Items the version hides do not count as invalid.
    source->SetSecurityLevel(0xC0FF);
    static_cast<TByteParamItem*>(source)->GetMaxMinValueLimit1()->SetMaxValue(uint8_t(5));
    static_cast<TByteParamItem*>(source)->GetMaxMinValueLimit1()->SetMaxValueCheckOn(true);
    // 9 is above the checked maximum of 5. At version 106 the item is visible and makes the table
    // invalid; at 100 it is hidden and the same value no longer counts.
    source->SetValueAsDouble(9);
    EXPECT_TRUE(holder.GetParameters()->IsAnyParamInvalid(false));
    holder.SetActualVersion(100);
    EXPECT_FALSE(holder.GetParameters()->IsAnyParamInvalid(false));
    holder.UnRegisterLink(&recorder);
}

TEST(ParameterHolderV3, FormatVersionTexts)
{
    TParameterHolderV3 holder(nullptr);
    EXPECT_EQ(holder.GetPHModuleVersionStr(), QStringLiteral("4.7.0"));
    // Until a file has been loaded, the loaded version reads as zeros.
    EXPECT_EQ(holder.GetLastLoadedPHModuleVersionStr(), QStringLiteral("0.0.0"));
    EXPECT_EQ(ParsePHVersionText(QStringLiteral("4.7.0")), (TPHVersionType { 4, 7, 0, 0 }));
    // The fourth number is optional and becomes 0 when it is absent. Fewer than three numbers, or
    // a part that is not a number, gives no version at all.
    EXPECT_EQ(ParsePHVersionText(QStringLiteral("4.7.0.9")), (TPHVersionType { 4, 7, 0, 9 }));
    EXPECT_FALSE(ParsePHVersionText(QStringLiteral("4.7")).has_value());
    EXPECT_FALSE(ParsePHVersionText(QStringLiteral("4.x.0")).has_value());
}

TEST(ParameterHolderV3, FileOperationsRefuseWhatTheyMayNotDo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TParameterHolderV3 holder(nullptr);
    holder.GetParameters()->Add(1, T::ptype_Float, 3, S::pst_NotSegmented);
    const QString existing = dir.filePath(QStringLiteral("table.xml"));
    {
        // The inner scope closes the file before the holder gets to work on the same path.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    // The file operations return 1 for success and 0 for a refusal. With false as second argument
    // an existing file must not be replaced, and its content is checked to be untouched.
    EXPECT_EQ(holder.SaveToFile(existing, false), 0);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
    file.close();
    EXPECT_EQ(holder.SaveToFile(QString(), true), 0);
    EXPECT_EQ(holder.SaveToFile(existing, true), 1);
    EXPECT_EQ(holder.LoadFromFile(dir.filePath(QStringLiteral("missing.xml"))), 0);
    EXPECT_EQ(holder.LoadFromFile(QString()), 0);
    EXPECT_EQ(holder.LoadFromFile(existing), 1);
    // SaveToFile does not create missing folders, whereas SaveToFileOld below creates "made" by
    // itself.
    EXPECT_EQ(holder.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/t.xml")), true), 0);
    EXPECT_EQ(holder.LoadFromFileOld(QStringLiteral("missing.par"), dir.path() + u'/', 3, QStringLiteral("K700")), 0);
    EXPECT_EQ(holder.SaveToFileOld(
                  QStringLiteral("old.xml"), dir.filePath(QStringLiteral("made/")), 3, QStringLiteral("K700"), false),
        1);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("made/old.xml"))));
    // A name that exists but cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.par")));
    // A folder carrying the file's name passes the existence check but cannot be opened, which
    // gives -24 instead of the 0 for a missing file.
    EXPECT_EQ(holder.LoadFromFileOld(QStringLiteral("folder.par"), dir.path() + u'/', 3, QStringLiteral("K700")), -24);
}

TEST(ParameterHolderV3, ComponentsReachEveryItemAndLeaveWhenFreed)
{
    TParameterHolderV3 holder(nullptr);
    TBaseParamItem* item = holder.GetParameters()->Add(1, T::ptype_Float, 3, S::pst_NotSegmented);
    // The test creates and deletes the converter itself; the holder and its items merely refer to
    // it. Deleting it has to clear the reference in both, or they would be left with dangling
    // pointers.
    auto* converter = new THARTValueConverter(nullptr);
    holder.SetValueConverterComp(converter);
    EXPECT_EQ(holder.GetValueConverterComp(), converter);
    EXPECT_EQ(item->GetValueConverterComp(), converter);
    delete converter;
    EXPECT_EQ(holder.GetValueConverterComp(), nullptr);
    EXPECT_EQ(item->GetValueConverterComp(), nullptr);
}

TEST(ParameterHolderV3, AssignCopiesLevelsTableAndBindingQuietly)
{
    TParameterHolderV3 source(nullptr);
    source.SetActualUserTypeAccessLevel(TUserTypeAccessLevel::uALev_ServiceUser);
    source.SetCheckOnActualVersion(true);
    source.GetParameters()->Add(327, T::ptype_Float, 396, S::pst_NotSegmented)->SetValueAsDouble(1203.7);
    source.GetActualVersionCPHSettings()->SetParameterNumberID(396);
    TParameterHolderV3 copy(nullptr);
    // Registered before Assign, so that a security notification sent during the copy would be
    // counted.
    THolderRecorder recorder(&copy);
    copy.Assign(&source);
    EXPECT_EQ(copy.GetActualUserSecurityLevel(), 0xC0C0);
    EXPECT_TRUE(copy.GetCheckOnActualVersion());
    EXPECT_EQ(recorder.SecurityChanges, 0);
    EXPECT_EQ(copy.GetParameters()->Count(), 1);
    // 1203 comes out only if both the item's value and the binding to 396 were copied, since the
    // source never had a version set directly.
    EXPECT_EQ(copy.GetActualVersion(), 1203u);
    copy.UnRegisterLink(&recorder);
}

namespace {

class ParameterHolderV3FilesUnderAnyLocale : public TLocaleFileTest { };

float ValueOf(const TParameterHolderV3& Holder, int32_t Number)
{
    // NaN equals nothing, itself included, so a missing item makes the comparison fail instead of
    // passing as some ordinary number.
    double value = std::nan("");
    if (const TBaseParamItem* item = Holder.GetParameters()->GetItemByParamNumberID(Number))
        item->GetValueAsDouble(value);
    return static_cast<float>(value);
}

} // namespace

// The table document and the older value-only document are the same bytes whatever locale the program runs
// under, and read back the same under another.
TEST_P(ParameterHolderV3FilesUnderAnyLocale, TableDocumentsAreTheSameBytesAndReadBackTheSame)
{
    TParameterHolderV3 holder(nullptr);
    holder.GetParameters()->Add(327, T::ptype_Float, 396, S::pst_NotSegmented)->SetValueAsDouble(1203.7);
    const QString table = ExpectSameBytes(
        QStringLiteral("table.xml"), [&](const QString& Path) { EXPECT_EQ(holder.SaveToFile(Path, true), 1); });
    ExpectSameBytes(QStringLiteral("old.xml"), [&](const QString& Path) {
        // SaveToFileOld takes name and folder separately, so the path is taken apart and the
        // folder passed with its closing slash.
        EXPECT_EQ(
            holder.SaveToFileOld(QFileInfo(Path).fileName(), Folder() + u'/', 3, QStringLiteral("K700"), true), 1);
    });

    // The locale changes only after both documents are written, and stays changed for the reads
    // until the test ends.
    const TScopedProcessLocale other(GetParam());
    TParameterHolderV3 read(nullptr);
    ASSERT_EQ(read.LoadFromFile(table), 1);
    EXPECT_FLOAT_EQ(ValueOf(read, 396), 1203.7f);
    // The old document holds values only, so it is read into the holder that already has item 396.
    // Setting that item to 0 first makes sure that 1203.7 really comes from the file.
    holder.GetParameters()->GetItemByParamNumberID(396)->SetValueAsDouble(0);
    EXPECT_EQ(holder.LoadFromFileOld(QStringLiteral("c-old.xml"), Folder() + u'/', 3, QStringLiteral("K700")), 1);
    EXPECT_FLOAT_EQ(ValueOf(holder, 396), 1203.7f);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ParameterHolderV3FilesUnderAnyLocale, ::testing::ValuesIn(FileTestLocales), LocaleTestName);
