/*
 * Checks the object that holds save and load choices for device files and the record that
 * describes a loaded file. Each test builds objects without an owner, drives them through their
 * setters and reads the results back. The settings tests cover defaults, the rule for when a
 * version text is stored, the refusal of file types through a virtual check, and what a copy
 * carries over. The last test counts change notifications, so its expected totals depend on the
 * order of the calls before them.
 */
#include "params/TDeviceFajlSaveLoadSettings.h"
#include "params/TLoadedFileInfo.h"

#include "foundation/ProgramFile.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Table files accept only the first four save and load forms.
class TTableFileSettings : public TDeviceFajlSaveLoadSettings {
public:
    using TDeviceFajlSaveLoadSettings::TDeviceFajlSaveLoadSettings;
    // The setter asks this override, so a refused value leaves the earlier one in place. CSV lies
    // below 4 and passes, while TEXT does not.
    bool IsValidDefaultSaveFileType(TDefaultSaveFajlTypes Value) const override
    {
        return static_cast<uint8_t>(Value) < 4;
    }
};

TEST(TDeviceFajlSaveLoadSettings, DefaultsVersionAndAcceptedTypes)
{
    TTableFileSettings settings(nullptr);
    EXPECT_EQ(settings.GetTitle(), QString());
    EXPECT_EQ(settings.GetDefaultFileExt(), QStringLiteral(".xml"));
    EXPECT_FALSE(settings.GetCRCCheckSumOn());
    EXPECT_TRUE(settings.GetVersionNumberIncludeOn());
    EXPECT_EQ(settings.GetDefaultSaveFileType(), TDefaultSaveFajlTypes::dsft_AutoByExt);
    EXPECT_EQ(settings.GetSavedFileType(), TSavedFajlTypes::sft_NotDefined);
    EXPECT_EQ(settings.GetLoadedFileType(), TLoadedFajlTypes::lft_Unknown);

    // The automatic version is the program's; a stored one is taken only while automatic is off.
    EXPECT_TRUE(settings.GetVersionNumberAuto());
    EXPECT_EQ(settings.GetVersionNumber(), GetProgramFileVersion());
    // The text is dropped, not kept for later: once automatic is switched off below, the version
    // reads empty until it is set again.
    settings.SetVersionNumber(QStringLiteral("9.9.9.9"));
    EXPECT_EQ(settings.GetVersionNumber(), GetProgramFileVersion());
    settings.SetVersionNumberAuto(false);
    EXPECT_EQ(settings.GetVersionNumber(), QString());
    settings.SetVersionNumber(QStringLiteral("9.9.9.9"));
    EXPECT_EQ(settings.GetVersionNumber(), QStringLiteral("9.9.9.9"));

    settings.SetDefaultSaveFileType(TDefaultSaveFajlTypes::dsft_CSVFile);
    EXPECT_EQ(settings.GetDefaultSaveFileType(), TDefaultSaveFajlTypes::dsft_CSVFile);
    settings.SetDefaultSaveFileType(TDefaultSaveFajlTypes::dsft_TEXTFile); // refused by this format
    EXPECT_EQ(settings.GetDefaultSaveFileType(), TDefaultSaveFajlTypes::dsft_CSVFile);
    settings.SetDefaultLoadFileType(TDefaultLoadFajlTypes::dlft_TEXTFile); // the base accepts all
    EXPECT_EQ(settings.GetDefaultLoadFileType(), TDefaultLoadFajlTypes::dlft_TEXTFile);
}

TEST(TDeviceFajlSaveLoadSettings, AssignCopiesFormatChoicesOnly)
{
    TDeviceFajlSaveLoadSettings source(nullptr);
    source.SetTitle(QStringLiteral("Level table"));
    source.SetDefaultFileExt(QStringLiteral(".lin"));
    source.SetDefaultSaveFileType(TDefaultSaveFajlTypes::dsft_XMLFile);
    source.SetDefaultLoadFileType(TDefaultLoadFajlTypes::dlft_CSVFile);
    source.SetCRCCheckSumOn(true);
    // Automatic has to go off first, otherwise the "1.2" on the next line would be ignored.
    source.SetVersionNumberAuto(false);
    source.SetVersionNumber(QStringLiteral("1.2"));
    source.SetSavedFileType(TSavedFajlTypes::sft_XMLFile);

    TDeviceFajlSaveLoadSettings dest(nullptr);
    dest.Assign(&source);
    EXPECT_EQ(dest.GetTitle(), QStringLiteral("Level table"));
    EXPECT_EQ(dest.GetDefaultFileExt(), QStringLiteral(".lin"));
    EXPECT_EQ(dest.GetDefaultSaveFileType(), TDefaultSaveFajlTypes::dsft_XMLFile);
    EXPECT_EQ(dest.GetDefaultLoadFileType(), TDefaultLoadFajlTypes::dlft_CSVFile);
    EXPECT_TRUE(dest.GetCRCCheckSumOn());
    // The source has automatic off and a saved type of XML, yet the copy keeps its own defaults
    // for both.
    EXPECT_TRUE(dest.GetVersionNumberAuto());
    EXPECT_EQ(dest.GetSavedFileType(), TSavedFajlTypes::sft_NotDefined);

    TLoadedFileInfo other(nullptr);
    // A target of an unrelated class is refused with an exception.
    EXPECT_THROW(source.AssignTo(&other), EConvertError);
}

TEST(TLoadedFileInfo, SettersNotifyAndInitValuesResets)
{
    TLoadedFileInfo info(nullptr);
    int changes = 0;
    info.SetOnChanged([&](TObject* Sender) {
        EXPECT_EQ(Sender, &info);
        ++changes;
    });
    EXPECT_FALSE(info.GetValidOk());
    info.SetTitle(QStringLiteral("T"));
    info.SetTitle(QStringLiteral("T"));
    info.SetVersionNumber(QStringLiteral("1.0.0.1"));
    info.SetModuleVersionNumber(QStringLiteral("2.0.0.0"));
    info.SetCreateDate(45000.25);
    info.SetCreateDate(45000.25);
    // Four changes from six calls: title, two versions and date count once each, and the repeated
    // title and date are silent.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(info.GetValidOk());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    info.SetCreateDate(nan);
    // NaN is unequal even to itself, so both calls count and the total goes from 4 to 6.
    info.SetCreateDate(nan);
    EXPECT_EQ(changes, 6);

    TLoadedFileInfo copy(nullptr);
    // An ordinary date replaces NaN, because the comparison after the copy could never succeed
    // with NaN. This is the seventh change.
    info.SetCreateDate(45001);
    copy.Assign(&info);
    EXPECT_EQ(copy.GetTitle(), QStringLiteral("T"));
    EXPECT_EQ(copy.GetModuleVersionNumber(), QStringLiteral("2.0.0.0"));
    EXPECT_EQ(copy.GetCreateDate(), 45001);
    EXPECT_TRUE(copy.GetValidOk());

    info.InitValues();
    EXPECT_FALSE(info.GetValidOk());
    EXPECT_EQ(info.GetTitle(), QString());
    EXPECT_EQ(info.GetCreateDate(), 0);
    // The total is still the 7 reached by the last date, so the reset itself does not notify.
    EXPECT_EQ(changes, 7);
}

} // namespace
