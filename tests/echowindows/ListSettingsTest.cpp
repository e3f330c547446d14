/*
 * Checks the settings objects that a list uses for its row styles and for showing values that are
 * not valid. Each test drives setters or Assign, then compares getters, display text or the log
 * kept by a fake owner. That log is one ordered string list, so both the calls made and their
 * sequence count. Settings built with a null owner are used where only the stored state matters.
 */
#include "echowindows/TBaseStyleColorSettings.h"
#include "echowindows/rules/TShowValueValidSettings.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Records what the owning list is told, in order with the settings' own change event.
struct ListSettingsOwner : IStyleColorSettingsOwner, IValueValidSettingsOwner {
    QStringList Calls;
    void StyleColorSettingsChanged(TBaseStyleColorSettings*, TBaseStyleChangedFlag Which) override
    {
        // The flag is logged as its number, so the expected strings depend on the enum order: 0
        // for colour, 1 for text colour, 2 for border colour.
        Calls << QString("colour %1").arg(static_cast<int>(Which));
    }
    void StyleTextStyleChanged(TBaseStyleColorSettings*) override { Calls << "text style"; }
    void ValueValidSettingsChanged() override { Calls << "repaint"; }
};

TEST(StyleColorSettings, RealChangesTellTheListFirstThenFireOnChanged)
{
    ListSettingsOwner owner;
    TStyleGeneralColorSettings style(&owner);
    // The handler writes to the same log as the owner, which is what lets the test see who was
    // told first. It holds owner by reference, so owner must be declared before style and outlive
    // it.
    style.SetOnChanged([&owner](TObject*, TBaseStyleChangedFlag flag) {
        owner.Calls << QString("changed %1").arg(static_cast<int>(flag));
    });
    style.SetColor(clRed);
    style.SetTextColor(clBlue);
    style.SetBorderColor(clGray);
    style.SetTextStyle({ TFontStyle::fsBold });
    EXPECT_EQ(owner.Calls,
        (QStringList {
            "colour 0", "changed 0", "colour 1", "changed 1", "colour 2", "changed 2", "text style", "changed 3" }));

    // The second round sets the values already held, so any entry in the emptied log means a
    // setter announced a change that did not happen.
    owner.Calls.clear();
    style.SetColor(clRed);
    style.SetTextColor(clBlue);
    style.SetBorderColor(clGray);
    style.SetTextStyle({ TFontStyle::fsBold });
    EXPECT_TRUE(owner.Calls.isEmpty());
}

TEST(StyleColorSettings, AssignCopiesAllFourAndAWithdrawnListIsNotCalled)
{
    ListSettingsOwner owner;
    TStyleGeneralColorSettings source(nullptr);
    source.SetColor(clLime);
    source.SetTextColor(clNavy);
    source.SetBorderColor(clNone);
    source.SetTextStyle({ TFontStyle::fsItalic, TFontStyle::fsUnderline });
    TStyleEnabledDisabledColorSettings target(&owner);
    // Must come before Assign: the copy changes values, and the log has to stay empty although
    // target was built with an owner.
    target.ClearListView();
    target.Assign(&source);
    EXPECT_EQ(target.GetColor(), clLime);
    EXPECT_EQ(target.GetTextColor(), clNavy);
    EXPECT_EQ(target.GetBorderColor(), clNone);
    EXPECT_EQ(target.GetTextStyle(), (TFontStyles { TFontStyle::fsItalic, TFontStyle::fsUnderline }));
    EXPECT_TRUE(owner.Calls.isEmpty());
}

TEST(ShowValueValidSettings, ReplacesNotValidValuesAndRepaintsOnRealChanges)
{
    ListSettingsOwner owner;
    TCustomBaseThSetLVShowValueValidSettings settings(&owner);
    EXPECT_FALSE(settings.GetShowNotValidValue());
    EXPECT_EQ(settings.GetNotValidValueReplacmentText(), "-");
    EXPECT_EQ(settings.DisplayText("12.5", false), "-");
    EXPECT_EQ(settings.DisplayText("12.5", true), "12.5");

    settings.SetShowNotValidValue(true);
    settings.SetShowNotValidValue(true);
    settings.SetNotValidValueReplacmentText("n/a");
    settings.SetNotValidValueReplacmentText("n/a");
    // Four setter calls give two repaints, because the second call of each pair repeats the stored
    // value.
    EXPECT_EQ(owner.Calls, (QStringList { "repaint", "repaint" }));
    EXPECT_EQ(settings.DisplayText("12.5", false), "12.5");
}

TEST(ShowValueValidSettings, AssignCopiesWithinAClassAndRefusesAnotherClass)
{
    TCustomBaseTLVShowValueValidSettings source(nullptr);
    source.SetShowNotValidValue(true);
    source.SetNotValidValueReplacmentText("?");
    TCustomBaseTLVShowValueValidSettings same(nullptr);
    same.Assign(&source);
    EXPECT_TRUE(same.GetShowNotValidValue());
    EXPECT_EQ(same.GetNotValidValueReplacmentText(), "?");

    TCustomBaseEIPLVShowValueValidSettings other(nullptr);
    // The throw must also leave the target untouched, so its text is still "-" and not the "?"
    // from source.
    EXPECT_THROW(other.Assign(&source), EConvertError);
    EXPECT_EQ(other.GetNotValidValueReplacmentText(), "-");
}

TEST(ShowValueValidSettings, EchoListShowsNotValidValuesOnlyWithDistanceOrAmplitude)
{
    TEchoListTLVShowValueValidSettings settings(nullptr);
    settings.SetShowNotValidValue(true);
    EXPECT_FALSE(settings.GetShowNotValidValue());
    EXPECT_EQ(settings.DisplayText("3.2", false), "-");
    settings.SetShowNotValidAmplitudeValue(true);
    EXPECT_TRUE(settings.GetShowNotValidValue());
    // Amplitude is still on here, so the false reading shows that the general switch is needed as
    // well.
    settings.SetShowNotValidValue(false);
    EXPECT_FALSE(settings.GetShowNotValidValue());

    // Copying keeps the stored switch, not the combined reading.
    TEchoListTLVShowValueValidSettings source(nullptr);
    source.SetShowNotValidValue(true);
    TEchoListTLVShowValueValidSettings copy(nullptr);
    copy.Assign(&source);
    // source itself reads false, having neither distance nor amplitude on. Had Assign copied that
    // reading, switching distance on here would still give false.
    copy.SetShowNotValidDistanceValue(true);
    EXPECT_TRUE(copy.GetShowNotValidValue());
}

} // namespace
