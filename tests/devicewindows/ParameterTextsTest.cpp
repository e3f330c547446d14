// Translation of the parameter names and descriptions of a device's list through the localisation keys
// "<list>.P<number>_Name" and "..._Description".

#include "TestDevice.h"

#include "devicewindows/LocalizationPack.h"
#include "params/TParameterHolder.h"

#include <QHash>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int Hungarian = 1038;
const QString ListName = QStringLiteral("DevVtlK700_ParameterList");

// A localisation pack with a table of translations for its current language.
class TTableLocalizationPack : public ILocalizationPack {
public:
    // Fixed, so a test switches language through Current alone.
    int NativeLocale() const override { return NativeLocaleEnglish; }
    int CurrentLocale() const override { return Current; }
    // An empty result stands for "no translation": QHash::value gives an empty string for an
    // absent key, the same as the native language gives for every key.
    QString Translate(const QString& Key) const override
    {
        // Recorded before the language is looked at, so an empty Asked proves that no lookup was
        // tried, not merely that none succeeded.
        Asked << Key;
        return Current == NativeLocaleEnglish ? QString() : Texts.value(Key);
    }
    int Current = NativeLocaleEnglish;
    QHash<QString, QString> Texts;
    mutable QStringList Asked;
};

// Lets unique_ptr release the device through FreeObject instead of a plain delete.
struct FreeDevice {
    void operator()(TObject* Object) const { FreeObject(Object); }
};

class ParameterTextsTest : public ::testing::Test {
protected:
    // Three cases are set up: P05 has both texts, P08 only a description, and other numbers have
    // neither.
    void SetUp() override
    {
        SetLocalizationPack(&Pack);
        Pack.Texts.insert(ListName + QStringLiteral(".P05_Name"), QStringLiteral("Ötödik"));
        Pack.Texts.insert(ListName + QStringLiteral(".P05_Description"), QStringLiteral("Az ötödik paraméter"));
        Pack.Texts.insert(ListName + QStringLiteral(".P08_Description"), QStringLiteral("Csak leírás"));
    }
    void TearDown() override
    {
        // The device goes first, while the pack is still registered.
        Device.reset();
        SetLocalizationPack(nullptr);
    }
    // The list is loaded during construction in the language Pack.Current has at that moment, so a
    // test that wants a translated load sets Current before calling this.
    void Make()
    {
        TTestDeviceSetup setup;
        setup.ResourceName = ListName;
        Device.reset(NewObject<TTestGenericDevice>(nullptr, -1, -1, setup));
    }
    TParameterItem* Item(int Number) const
    {
        return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(Number);
    }

    TTableLocalizationPack Pack;
    std::unique_ptr<TTestGenericDevice, FreeDevice> Device;
};

} // namespace

TEST_F(ParameterTextsTest, ListLoadedInTheNativeLanguageIsNotTranslated)
{
    Make();
    EXPECT_TRUE(Pack.Asked.isEmpty());
    const QString name = Item(5)->GetName();
    Device->RefreshResourceStringValues();
    EXPECT_TRUE(Pack.Asked.isEmpty());
    EXPECT_EQ(Item(5)->GetName(), name);
}

TEST_F(ParameterTextsTest, ListLoadedInAnotherLanguageTakesTheTranslationsThatExist)
{
    Pack.Current = Hungarian;
    Make();
    EXPECT_TRUE(Pack.Asked.contains(ListName + QStringLiteral(".P05_Name")));
    // P00 has no entry in the table, yet its key is asked for: a missing translation shows only in
    // the empty answer.
    EXPECT_TRUE(Pack.Asked.contains(ListName + QStringLiteral(".P00_Description")));
    EXPECT_EQ(Item(5)->GetName(), QStringLiteral("Ötödik"));
    EXPECT_EQ(Item(5)->GetDescription(), QStringLiteral("Az ötödik paraméter"));
    // Only a description: the name stays.
    EXPECT_FALSE(Item(8)->GetName().isEmpty());
    EXPECT_NE(Item(8)->GetName(), QStringLiteral("Csak leírás"));
    EXPECT_EQ(Item(8)->GetDescription(), QStringLiteral("Csak leírás"));
}

TEST_F(ParameterTextsTest, SwitchTranslatesOnceAndASecondRefreshChangesNothing)
{
    Make();
    const QString englishName = Item(5)->GetName();
    // P06 has no translation, so its name must survive the switch.
    const QString otherName = Item(6)->GetName();
    Pack.Current = Hungarian;
    Device->RefreshResourceStringValues();
    EXPECT_EQ(Item(5)->GetName(), QStringLiteral("Ötödik"));
    EXPECT_EQ(Item(6)->GetName(), otherName);
    // Were the two names equal, the check after the refresh would pass without any translation.
    ASSERT_NE(englishName, QStringLiteral("Ötödik"));

    Pack.Asked.clear();
    // With the language unchanged, a repeated lookup would show twice: as a key in Asked and as
    // this new text in the name.
    Pack.Texts.insert(ListName + QStringLiteral(".P05_Name"), QStringLiteral("Más"));
    Device->RefreshResourceStringValues();
    EXPECT_TRUE(Pack.Asked.isEmpty());
    EXPECT_EQ(Item(5)->GetName(), QStringLiteral("Ötödik"));
}

TEST_F(ParameterTextsTest, SwitchBackToTheNativeLanguageRestoresTheListsOwnTexts)
{
    Make();
    const QString name = Item(5)->GetName();
    const QString description = Item(5)->GetDescription();
    Pack.Current = Hungarian;
    Device->RefreshResourceStringValues();
    ASSERT_EQ(Item(5)->GetName(), QStringLiteral("Ötödik"));
    // The pack answers the native language with empty strings, so the restored texts cannot come
    // from it; the device side has to have kept them.
    Pack.Current = NativeLocaleEnglish;
    Device->RefreshResourceStringValues();
    EXPECT_EQ(Item(5)->GetName(), name);
    EXPECT_EQ(Item(5)->GetDescription(), description);
}

TEST_F(ParameterTextsTest, KeysCarryAtLeastTwoDigitsAndItemsWithoutANumberAreSkipped)
{
    Make();
    TParameterItems* items = Device->DeviceParameterHolder()->GetParameters();
    TParameterItem* big = items->Add();
    // Two digits are a minimum, not a fixed width: 5 gives ".P05_Name" and 123 gives ".P123_Name".
    big->SetParameterNumberID(123);
    big->SetName(QStringLiteral("big"));
    TParameterItem* none = items->Add();
    none->SetParameterNumberID(-1);
    none->SetName(QStringLiteral("none"));
    Pack.Texts.insert(ListName + QStringLiteral(".P123_Name"), QStringLiteral("nagy"));
    // Switched only after both items are added, so the refresh below is what meets them.
    Pack.Current = Hungarian;
    Device->RefreshResourceStringValues();
    EXPECT_EQ(big->GetName(), QStringLiteral("nagy"));
    EXPECT_EQ(none->GetName(), QStringLiteral("none"));
    EXPECT_TRUE(Pack.Asked.contains(ListName + QStringLiteral(".P05_Name")));
    EXPECT_FALSE(Pack.Asked.contains(ListName + QStringLiteral(".P5_Name")));
    // Formatting -1 like other numbers would give a key with ".P-1_"; the unchanged name alone
    // would not reveal such a lookup, as the table has no entry for it.
    for (const QString& key : Pack.Asked)
        EXPECT_FALSE(key.contains(QStringLiteral(".P-1_"))) << key.toStdString();
}

TEST_F(ParameterTextsTest, DeviceWithoutAListTranslatesNothing)
{
    // Set before construction and Asked is not cleared afterwards, so the one check at the end
    // covers both the load and the refresh.
    Pack.Current = Hungarian;
    Device.reset(NewObject<TTestGenericDevice>(nullptr, -1, -1, TTestDeviceSetup {}));
    Device->RefreshResourceStringValues();
    EXPECT_TRUE(Pack.Asked.isEmpty());
}
