/*
 * Checks the data holders on their own, with no frames involved: what their setters store, cut or
 * refuse, when they notify, and how Assign copies them. Setters compare with the stored value and
 * raise OnChanged on a difference, and BeginUpdate with EndUpdate gathers several changes into one
 * notice. The last test moves up to the storage, whose modified flag sums up its settings holders
 * and whose Assign copies them together with the parameter words.
 */
#include "SubCommandFixture.h"

#include <cmath>

TEST(SubCommandHolders, IdentificationDefaultsAndVersionWords)
{
    auto ident = MakeSubCmdObject<TDeviceIdentificationHolderToSubCommandEngine>(nullptr);
    EXPECT_EQ(ident->GetLabeledFactoryName(), QStringLiteral("Vantrel"));
    EXPECT_EQ(ident->GetSWVersion(), 0);
    ident->SetSWVersionMajor(2);
    ident->SetSWVersionMinor(5);
    ident->SetSWVersionSpecVer(1);
    ident->SetSWVersionSubVer(3);
    ident->SetSWVersionBuildVer(4);
    // Major and minor share a word: 2 * 256 + 5 = 517, or 0x0205.
    EXPECT_EQ(ident->GetSWVersion(), 517);
    // The special version sits above that word: 1 * 65536 + 517 = 66053.
    EXPECT_EQ(ident->GetSWVersionLWWithSpecVer(), 66053u);
    // This form holds major, minor, sub and build version from the highest byte down and leaves
    // the special version out.
    EXPECT_EQ(ident->GetSWVersionLW(), 0x02050304u);

    auto test = MakeSubCmdObject<TTestSettingsHolderToSubCommandEngine>(nullptr);
    EXPECT_EQ(test->GetFSKDelayTimeInSec(), 10);
}

TEST(SubCommandHolders, SettersNotifyRealChangesOnly)
{
    auto factory = MakeSubCmdObject<TFactoryDefaultSettingsHolderToSubCommandEngine>(nullptr);
    int changes = 0;
    factory->SetOnChanged([&](TObject*) { ++changes; });
    factory->SetPVDampingValue(1.5f);
    factory->SetPVDampingValue(1.5f);
    EXPECT_EQ(changes, 1);
    // Each of the two calls counts as a change, because the comparison with the stored value fails
    // even for the same NAN: 1 + 2 = 3.
    factory->SetPVDampingValue(NAN);
    factory->SetPVDampingValue(NAN); // not a number never equals itself
    EXPECT_EQ(changes, 3);
    // Notices are held back until EndUpdate, so two changed fields add just one, from 3 to 4. Each
    // BeginUpdate needs its EndUpdate.
    factory->BeginUpdate();
    factory->SetPVUnitCode(8);
    factory->SetSVUnitCode(9);
    factory->EndUpdate();
    EXPECT_EQ(changes, 4);
}

TEST(SubCommandHolders, UserNameAndDateText)
{
    auto user = MakeSubCmdObject<TCalibrationUserDataHolderToSubCommandEngine>(nullptr);
    // Twenty letters are cut to 16, the width the name has in the reply to sub-command 46.
    user->SetUserName(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(user->GetUserName(), QStringLiteral("ABCDEFGHIJKLMNOP"));

    // Fourteen digits without separators: year, month, day, hour, minute, second.
    user->SetDateInStr(QStringLiteral("20240229123015"));
    const TDateTime leapDay = user->GetDate();
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy.mm.dd hh:nn:ss"), leapDay), QStringLiteral("2024.02.29 12:30:15"));
    // Thirteen digits, a letter in the seconds, month 13 and hour 25. Text that does not read
    // leaves the date set before it in place, with no reset and no exception.
    for (const char* bad : { "2024022912301", "2024022912301X", "20241329123015", "20240229253015" }) {
        user->SetDateInStr(QString::fromLatin1(bad));
        EXPECT_EQ(user->GetDate(), leapDay) << bad;
    }
}

TEST(SubCommandHolders, AssignCopiesSameClassOnly)
{
    auto a = MakeSubCmdObject<TDeviceSensorInfoHolderToSubCommandEngine>(nullptr);
    auto b = MakeSubCmdObject<TDeviceSensorInfoHolderToSubCommandEngine>(nullptr);
    a->SetSensorType(4);
    a->SetSerialNumberInfo(QStringLiteral("S1"));
    int changes = 0;
    b->SetOnChanged([&](TObject*) { ++changes; });
    // Both fields arrive under a single notice, so a listener does not see a half-copied holder.
    b->Assign(a.get());
    EXPECT_EQ(b->GetSensorType(), 4);
    EXPECT_EQ(b->GetSerialNumberInfo(), QStringLiteral("S1"));
    EXPECT_EQ(changes, 1);
    auto other = MakeSubCmdObject<TTestSettingsHolderToSubCommandEngine>(nullptr);
    // A holder of another class has no matching fields and is refused with an exception.
    EXPECT_THROW(b->Assign(other.get()), EConvertError);
}

TEST(SubCommandHolders, CalibrationPointNumberResizesTheTable)
{
    auto calibration = MakeSubCmdObject<TCalibrationDataHolderToSubCommandEngine>(nullptr);
    TCalTableItems_V3* points = calibration->GetCalibrationPointsTable()->GetCalTable();
    // The maximum has to be in place first, as it decides which point numbers are accepted.
    points->SetTableMaxSize(5);
    // The point number and the table's row count move together: setting 4 gives the table four
    // rows.
    calibration->SetCalibrationPointNumber(4);
    EXPECT_EQ(points->Count(), 4);
    EXPECT_EQ(calibration->GetCalibrationPointNumber(), 4);
    calibration->SetCalibrationPointNumber(7); // above the table's maximum: the table stays
    EXPECT_EQ(points->Count(), 4);
    EXPECT_EQ(calibration->GetCalibrationPointNumber(), 4);

    // This table was not given the maximum of 5 by hand, yet it holds four points after Assign.
    auto copy = MakeSubCmdObject<TCalibrationDataHolderToSubCommandEngine>(nullptr);
    copy->Assign(calibration.get());
    EXPECT_EQ(copy->GetCalibrationPointNumber(), 4);
}

TEST(SubCommandHolders, StorageModifiedCoversSettingsHoldersNotParameterWords)
{
    SubCommandHolders h;
    // Building the holders already ran setters, so the flag is cleared to get a known start.
    h.Storage->SetModified(false);
    EXPECT_FALSE(h.Storage->GetModified());
    // A changed parameter word does not mark the storage as modified; code that has to notice such
    // changes cannot rely on this flag.
    h.Storage->GetDeviceParameters()->GetParameterNTable()->UpdateItem(0, 1, 0x1234);
    EXPECT_FALSE(h.Storage->GetModified());
    h.Storage->GetDeviceSensorInfo()->SetSensorType(2);
    EXPECT_TRUE(h.Storage->GetModified());
    // Clearing the flag on the storage reaches down into its holders, which the next line checks
    // on one of them.
    h.Storage->SetModified(false);
    EXPECT_FALSE(h.Storage->GetDeviceSensorInfo()->GetModified());

    // A whole storage copies into another, parameter words included.
    auto copy = MakeSubCmdObject<TBaseSubCommandEngineDataHoldersStorage>(nullptr);
    copy->Assign(h.Storage.get());
    EXPECT_EQ(copy->GetDeviceSensorInfo()->GetSensorType(), 2);
    EXPECT_EQ(copy->GetDeviceParameters()->GetParameterNTable()->GetItemByParameterNum(1)->GetValue(), 0x1234);
}
