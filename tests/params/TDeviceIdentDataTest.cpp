/*
 * Checks the identification data of a device: manufacturer, type, serial number, polling address,
 * date and firmware versions. Many fields depend on each other, so setting one may derive a name,
 * look up an identifier or lower an address. Mode flags decide the direction: with completion on,
 * names follow identifiers, and with it off, names set by hand search for identifiers. A fixture
 * creates a fresh object for each test and counts its change notifications, and several tests set
 * the counter back to zero before the part they measure.
 */
#include "params/TDeviceIdentData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Holds the object under test and its notification count. The handler also checks that the sender
// is that same object.
class DeviceIdentDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ident = std::make_unique<TDeviceIdentData>(nullptr);
        Ident->SetOnChanged([this](TObject* Sender) {
            EXPECT_EQ(Sender, Ident.get());
            ++Notifications;
        });
    }
    std::unique_ptr<TDeviceIdentData> Ident;
    // Counts from creation unless a test resets it, so expected totals include earlier setter
    // calls.
    int Notifications = 0;
};

TEST_F(DeviceIdentDataTest, DefaultsAfterCreation)
{
    EXPECT_EQ(Ident->GetDeviceHARTRev(), 5);
    EXPECT_EQ(Ident->GetMaxPossibleDevShortAddress(), 63); // not re-derived from the default revision
    EXPECT_EQ(Ident->GetFactoryID(), 151);
    EXPECT_EQ(Ident->GetOrigFactoryID(), 151);
    EXPECT_EQ(Ident->GetFactoryName(), QStringLiteral("VANTREL"));
    EXPECT_EQ(Ident->GetTypeID(), 0);
    EXPECT_TRUE(Ident->GetDevSerialNumberEQDevID());
    // In the default mode the serial number is the device identifier as text, and that identifier
    // is still 0.
    EXPECT_EQ(Ident->GetSerialNumber(), QStringLiteral("0"));
    EXPECT_TRUE(Ident->GetFactoryNameAutoComplementByFactoryID());
    EXPECT_TRUE(Ident->GetDeviceTypeNameAutoComplementByDeviceTypeID());
    EXPECT_FALSE(Ident->GetValid());
    EXPECT_EQ(Notifications, 0);
}

TEST_F(DeviceIdentDataTest, IdentifiersDeriveNamesWhileAutoCompletionIsOn)
{
    // Type 3 under the default manufacturer 151 is a known pair; it yields the type name and makes
    // the data valid.
    Ident->SetTypeID(3);
    EXPECT_EQ(Ident->GetTypeName(), QStringLiteral("DR600"));
    EXPECT_EQ(Ident->GetFactoryName(), QStringLiteral("VANTREL"));
    EXPECT_TRUE(Ident->GetValid());

    Ident->SetFactoryID(69); // type 3 of manufacturer 69 is not the maker's
    EXPECT_EQ(Ident->GetFactoryName(), QStringLiteral("69"));
    EXPECT_EQ(Ident->GetTypeName(), QString());
    // The names depend on the pair, not on the manufacturer alone: 69 with type 3 gave only the
    // number as text, while 69 with type 236 is known and gives both names.
    Ident->SetTypeID(236);
    EXPECT_EQ(Ident->GetFactoryName(), QStringLiteral("VANTREL"));
    EXPECT_EQ(Ident->GetTypeName(), QStringLiteral("JP800"));
    // One notification for each of the three identifier calls, although names changed along with
    // them.
    EXPECT_EQ(Notifications, 3);

    // A derived name is not overwritten by hand.
    Ident->SetFactoryName(QStringLiteral("Rosemount"));
    EXPECT_EQ(Ident->GetFactoryName(), QStringLiteral("VANTREL"));
    EXPECT_EQ(Ident->GetFactoryID(), 69);
    EXPECT_EQ(Notifications, 3);
}

TEST_F(DeviceIdentDataTest, TypeOnUnknownManufacturerZeroGivesNumericName)
{
    // With completion off the identifier can become 0 without touching the name; switching it on
    // then derives the name for the pair (0, 0).
    Ident->SetFactoryNameAutoComplementByFactoryID(false);
    Ident->SetFactoryID(0);
    Ident->SetFactoryNameAutoComplementByFactoryID(true); // derives "" for (0, type 0)
    EXPECT_EQ(Ident->GetFactoryName(), QString());
    Ident->SetTypeID(5);
    // The same manufacturer 0 now gets a numeric name, written with two digits, because the type
    // is no longer 0.
    EXPECT_EQ(Ident->GetFactoryName(), QStringLiteral("00"));
}

TEST_F(DeviceIdentDataTest, NamesSetByHandFindTheirIdentifiers)
{
    Ident->SetFactoryNameAutoComplementByFactoryID(false);
    Ident->SetDeviceTypeNameAutoComplementByDeviceTypeID(false);
    // The search ignores letter case and finds 22, but the name is not replaced by the spelling in
    // the table.
    Ident->SetFactoryName(QStringLiteral("abb automation"));
    EXPECT_EQ(Ident->GetFactoryID(), 22);
    EXPECT_EQ(Ident->GetFactoryName(), QStringLiteral("abb automation")); // kept as written
    // A name that is not found is still stored, and the identifier keeps its last value. Name and
    // identifier can therefore disagree while completion is off.
    Ident->SetFactoryName(QStringLiteral("Unknown Maker"));
    EXPECT_EQ(Ident->GetFactoryID(), 22);
    EXPECT_EQ(Ident->GetFactoryName(), QStringLiteral("Unknown Maker"));

    // Only the identifier changes here. The name stays "Unknown Maker" until completion is
    // switched on below and turns it into VANTREL.
    Ident->SetFactoryID(151);
    Ident->SetTypeName(QStringLiteral("hz800"));
    EXPECT_EQ(Ident->GetTypeID(), 30);
    // No type matches, so 30 stays, and that 30 is what later brings the name back to HZ800.
    Ident->SetTypeName(QStringLiteral("K700"));
    EXPECT_EQ(Ident->GetTypeID(), 30);
    EXPECT_EQ(Ident->GetTypeName(), QStringLiteral("K700"));

    // Switching auto-completion on derives the names again.
    Notifications = 0;
    Ident->SetDeviceTypeNameAutoComplementByDeviceTypeID(true);
    EXPECT_EQ(Ident->GetTypeName(), QStringLiteral("HZ800"));
    Ident->SetFactoryNameAutoComplementByFactoryID(true);
    EXPECT_EQ(Ident->GetFactoryName(), QStringLiteral("VANTREL"));
    // One for each switch that really altered a name: K700 to HZ800 and Unknown Maker to VANTREL.
    EXPECT_EQ(Notifications, 2);
    Ident->SetFactoryNameAutoComplementByFactoryID(false);
    Ident->SetFactoryNameAutoComplementByFactoryID(true); // name already right: no notification
    EXPECT_EQ(Notifications, 2);
}

TEST_F(DeviceIdentDataTest, RevisionSetsPollingAddressRange)
{
    // Revision 7 allows addresses up to 63, which is needed for 20 to be accepted below.
    Ident->SetDeviceHARTRev(7);
    EXPECT_EQ(Ident->GetMaxPossibleDevShortAddress(), 63);
    Ident->SetShortAddress(20);
    EXPECT_EQ(Ident->GetShortAddress(), 20);
    Notifications = 0;
    // The maximum falls from 63 to 15, so the stored 20 is pulled down to 15. A setter, in
    // contrast, ignores an address that is too high and does not clamp it.
    Ident->SetDeviceHARTRev(5);
    EXPECT_EQ(Ident->GetMaxPossibleDevShortAddress(), 15);
    EXPECT_EQ(Ident->GetShortAddress(), 15);
    EXPECT_EQ(Notifications, 2); // the lowered address, then the revision

    Ident->SetShortAddress(16); // above the maximum: ignored
    EXPECT_EQ(Ident->GetShortAddress(), 15);
    EXPECT_EQ(Notifications, 2);
    // The maximum can also be set directly, apart from the revision. The address 15 fits under 40
    // and stays.
    Ident->SetMaxPossibleDevShortAddress(40); // address within range: no notification
    EXPECT_EQ(Notifications, 2);
}

TEST_F(DeviceIdentDataTest, SerialNumberFollowsDeviceIdentifierInItsMode)
{
    Ident->SetDevID(123456);
    EXPECT_EQ(Ident->GetSerialNumber(), QStringLiteral("123456"));
    Ident->SetSerialNumber(QStringLiteral("SN-1")); // ignored in this mode
    EXPECT_EQ(Ident->GetSerialNumber(), QStringLiteral("123456"));
    Notifications = 0;
    // Leaving the mode is silent, since the number that callers read is the same before and after.
    Ident->SetDevSerialNumberEQDevID(false);
    EXPECT_EQ(Notifications, 0);
    EXPECT_EQ(Ident->GetSerialNumber(), QStringLiteral("123456")); // the text stored with the identifier
    Ident->SetSerialNumber(QStringLiteral("SN-1"));
    EXPECT_EQ(Ident->GetSerialNumber(), QStringLiteral("SN-1"));
    // Outside the mode a new identifier leaves the serial number alone.
    Ident->SetDevID(7);
    EXPECT_EQ(Ident->GetSerialNumber(), QStringLiteral("SN-1"));
    // Back in the mode the number comes from the identifier again, so 7 hides the text set by
    // hand.
    Ident->SetDevSerialNumberEQDevID(true);
    EXPECT_EQ(Ident->GetSerialNumber(), QStringLiteral("7"));
    // Storing SN-1, changing the identifier and switching the mode on add up to two, so do not
    // expect one notification per call.
    EXPECT_EQ(Notifications, 2);
}

TEST_F(DeviceIdentDataTest, SettersNotifyOnlyOnChange)
{
    Ident->SetTag(QStringLiteral("TAG1"));
    Ident->SetTag(QStringLiteral("TAG1"));
    Ident->SetDate(45000.0);
    Ident->SetDate(45000.0);
    EXPECT_EQ(Notifications, 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Ident->SetDate(nan);
    Ident->SetDate(nan); // NaN never equals, so it counts as a change
    EXPECT_EQ(Notifications, 4);
    // A date that is not a number gives year 0 instead of failing.
    EXPECT_EQ(Ident->GetDateYear(), 0);

    TDevInfoDevStaticControllersFwVersionsType fw;
    fw.SubC02Used = true;
    fw.SubC02FwVer.MinorVer = 4;
    Ident->SetDevFwInfo(fw);
    Ident->SetDevFwInfo(fw);
    // The firmware record is compared by value: the first call raises the count from 4 to 5 and
    // the equal second one is silent.
    EXPECT_EQ(Notifications, 5);
}

TEST_F(DeviceIdentDataTest, DateParts)
{
    // The whole part counts days from 30 December 1899 and the fraction is the time of day, 0.75
    // being 18 hours. The date parts ignore the fraction.
    Ident->SetDate(45292.75); // 2024-01-01 18:00
    EXPECT_EQ(Ident->GetDateYear(), 2024);
    EXPECT_EQ(Ident->GetDateMonth(), 1);
    EXPECT_EQ(Ident->GetDateDay(), 1);
}

TEST_F(DeviceIdentDataTest, ClearInitEmptiesOnlyWithAutoCompletionOff)
{
    Ident->SetTag(QStringLiteral("T"));
    Ident->SetDevID(99);
    // With completion still on, this leaves the data invalid but keeps its contents, as the tag
    // shows.
    Ident->ClearInit();
    EXPECT_FALSE(Ident->GetValid());
    EXPECT_EQ(Ident->GetTag(), QStringLiteral("T"));

    // Both flags go off before the second call, which then really empties fields.
    Ident->SetFactoryNameAutoComplementByFactoryID(false);
    Ident->SetDeviceTypeNameAutoComplementByDeviceTypeID(false);
    Ident->SetDeviceHARTRev(7);
    Ident->SetFinalAssemblyNumber(55);
    Ident->SetShortAddress(3);
    Ident->ClearInit();
    EXPECT_FALSE(Ident->GetValid());
    EXPECT_EQ(Ident->GetTag(), QString());
    EXPECT_EQ(Ident->GetFactoryID(), 0);
    EXPECT_EQ(Ident->GetOrigFactoryID(), 0);
    EXPECT_EQ(Ident->GetFactoryName(), QString());
    EXPECT_EQ(Ident->GetShortAddress(), 0);
    // Revision, device identifier and final assembly number survive the clearing, while tag,
    // manufacturer and short address do not.
    EXPECT_EQ(Ident->GetDeviceHARTRev(), 7);
    EXPECT_EQ(Ident->GetDevID(), 99u);
    EXPECT_EQ(Ident->GetFinalAssemblyNumber(), 55u);
}

TEST_F(DeviceIdentDataTest, AssignCopiesValuesAndNotifiesTheDestination)
{
    Ident->SetTypeID(30);
    Ident->SetDevID(4242);
    Ident->SetTag(QStringLiteral("LT-1"));
    Ident->SetDeviceElteroSzam(QStringLiteral("E-9"));
    TDevInfoDevStaticControllersFwVersionsType fw;
    fw.MainCFwVer.MajorVer = 2;
    Ident->SetDevFwInfo(fw);

    TDeviceIdentData dest(nullptr);
    // The destination starts with both flags unlike the source, to show that they are treated
    // differently: the serial number mode is copied, the name completion flag is not.
    dest.SetFactoryNameAutoComplementByFactoryID(false);
    dest.SetDevSerialNumberEQDevID(false);
    int destNotifications = 0;
    dest.SetOnChanged([&](TObject*) { ++destNotifications; });
    dest.Assign(Ident.get());
    // However many fields change, a whole copy notifies the destination once.
    EXPECT_EQ(destNotifications, 1);
    EXPECT_TRUE(dest.GetValid());
    EXPECT_EQ(dest.GetTypeName(), QStringLiteral("HZ800"));
    EXPECT_EQ(dest.GetDevID(), 4242u);
    EXPECT_TRUE(dest.GetDevSerialNumberEQDevID());
    EXPECT_EQ(dest.GetTag(), QStringLiteral("LT-1"));
    EXPECT_EQ(dest.GetDeviceElteroSzam(), QStringLiteral("E-9"));
    EXPECT_EQ(dest.GetDevFwInfo(), fw);
    EXPECT_FALSE(dest.GetFactoryNameAutoComplementByFactoryID()); // flags stay

    // The effective serial number travels, not the stored text.
    Ident->SetDevSerialNumberEQDevID(false);
    // X1 can be stored only while the mode is off. Once it is on again, the source reports 4242
    // and X1 stays hidden.
    Ident->SetSerialNumber(QStringLiteral("X1"));
    Ident->SetDevSerialNumberEQDevID(true);
    dest.Assign(Ident.get());
    dest.SetDevSerialNumberEQDevID(false);
    // With the mode off, the destination shows its own stored text. That is 4242, so the copy took
    // the number the source reported and not X1.
    EXPECT_EQ(dest.GetSerialNumber(), QStringLiteral("4242"));

    // A plain component cannot take this data, so the copy throws instead of doing nothing.
    TComponent other(nullptr);
    EXPECT_THROW(Ident->AssignTo(&other), EConvertError);
}

} // namespace
