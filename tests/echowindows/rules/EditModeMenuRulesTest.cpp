/*
 * Checks the edit mode menu as plain data, without building a widget. One set of tests reads the
 * item specifications made for given file modes: order, texts, shortcuts and the initial visible
 * and enabled states. The others ask the base rule whether a tag is enabled in or out of edit
 * mode, and compare the access settings with the tags they govern. The numeric tag is the link
 * between all of these, so renumbering an item affects every table here.
 */
#include "echowindows/rules/TEditModeOnAccessSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Returns a pointer into the caller's vector, so it is usable only while that vector lives
// unchanged. An unknown tag gives nullptr.
const TEditModeMenuItemSpec* editMenuRulesFind(const std::vector<TEditModeMenuItemSpec>& Items, int Tag)
{
    for (const TEditModeMenuItemSpec& item : Items)
        if (item.Tag == Tag)
            return &item;
    return nullptr;
}

TEST(EditModeMenuRules, NewMenuHasEveryTagOnceInOrderWithItsTextsAndShortcuts)
{
    const auto items = EditModeMenuItemSpecs({});
    std::vector<int> tags;
    for (const auto& item : items)
        tags.push_back(item.Tag);
    // The vector comparison fixes the order as well as the content: the check items 99 down to 96
    // stand between 108 and 109, so the tags must not be sorted.
    EXPECT_EQ(tags,
        (std::vector<int> {
            100, 101, 102, 103, 104, 105, 106, 107, 108, 99, 98, 97, 96, 109, 110, 111, 112, 113, 114 }));

    // Only items with a caption are listed; the separators 105, 99, 109 and 112 are checked after
    // the loop.
    const std::map<int, std::pair<QString, QKeySequence>> expected = {
        { 100, { "Edit item", QKeySequence(Qt::Key_Return) } },
        { 101, { "Add new item", QKeySequence(Qt::CTRL | Qt::Key_Insert) } },
        { 102, { "Insert new item", QKeySequence(Qt::SHIFT | Qt::Key_Insert) } },
        { 103, { "Delete item(s)", QKeySequence(Qt::CTRL | Qt::Key_Delete) } },
        { 104, { "Delete the item(s) contents", QKeySequence(Qt::SHIFT | Qt::Key_Delete) } },
        { 106, { "Select all", QKeySequence(Qt::CTRL | Qt::Key_A) } },
        { 107, { "Deselect all", {} } },
        { 108, { "Select invert all", {} } },
        { 98, { "Check all", {} } },
        { 97, { "Uncheck all", {} } },
        { 96, { "Check invert all", {} } },
        { 110, { "Delete \"Empty\" items", {} } },
        { 111, { "Renumbering", {} } },
        { 113, { "Load from file...", {} } },
        { 114, { "Save to file...", {} } },
    };
    for (const auto& [tag, texts] : expected) {
        const auto* item = editMenuRulesFind(items, tag);
        // The assertion ends the test on a missing tag, before the pointer is dereferenced.
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_EQ(QString::fromUtf8(item->Caption), texts.first) << tag;
        EXPECT_EQ(item->ShortCut, texts.second) << tag;
    }
    for (int separator : { 105, 99, 109, 112 })
        EXPECT_STREQ(editMenuRulesFind(items, separator)->Caption, "") << separator;
}

TEST(EditModeMenuRules, OnlyEditItemStartsEnabledAndCheckAndFileItemsStartHidden)
{
    const auto items = EditModeMenuItemSpecs({});
    // 99 and 112 are separators that hide along with the items next to them; the separators 105
    // and 109 stay visible.
    const std::set<int> hidden = { 99, 98, 97, 96, 111, 112, 113, 114 };
    for (const auto& item : items) {
        EXPECT_EQ(item.Visible, !hidden.count(item.Tag)) << item.Tag;
        // An empty caption marks a separator. Separators start enabled, so they are exempt from
        // the rule that only tag 100 does.
        const bool separator = *item.Caption == '\0';
        EXPECT_EQ(item.Enabled, separator || item.Tag == 100) << item.Tag;
    }
}

TEST(EditModeMenuRules, FileItemsFollowTheirModes)
{
    TEditModeFileModes modes;
    modes.LoadModeOn = true;
    modes.LoadModeEn = true;
    // Switching on loading alone reveals 113 and its separator 112, while 114 stays hidden.
    auto items = EditModeMenuItemSpecs(modes);
    EXPECT_TRUE(editMenuRulesFind(items, 112)->Visible);
    EXPECT_TRUE(editMenuRulesFind(items, 113)->Visible);
    EXPECT_TRUE(editMenuRulesFind(items, 113)->Enabled);
    EXPECT_FALSE(editMenuRulesFind(items, 114)->Visible);

    // A mode that is on but not allowed shows its item greyed.
    EXPECT_EQ(BaseEditModeItemEnabled(113, true, modes), true);
    modes.LoadModeEn = false;
    EXPECT_EQ(BaseEditModeItemEnabled(113, true, modes), false);
    // Allowing saving is not enough: 114 stays disabled because its mode has not been switched on.
    modes.SaveModeEn = true;
    EXPECT_EQ(BaseEditModeItemEnabled(114, true, modes), false);
}

TEST(EditModeMenuRules, BaseRuleEnablesEditingItemsOnlyInEditMode)
{
    for (int tag : { 100, 101, 102, 103, 104, 106, 107, 108, 110, 98, 97, 96 }) {
        EXPECT_EQ(BaseEditModeItemEnabled(tag, true, {}), true) << tag;
        EXPECT_EQ(BaseEditModeItemEnabled(tag, false, {}), false) << tag;
    }
    // With default file modes 111 is disabled even in edit mode. A false here is a decision,
    // whereas nullopt means the base rule has no say and the item keeps its state.
    EXPECT_EQ(BaseEditModeItemEnabled(111, true, {}), false);
    // Separators and the items a subclass adds are left alone in edit mode.
    EXPECT_EQ(BaseEditModeItemEnabled(105, true, {}), std::nullopt);
    EXPECT_EQ(BaseEditModeItemEnabled(117, true, {}), std::nullopt);
}

TEST(EditModeMenuRules, AccessMembersMapToTheirItemsAndMovingNeedsEitherMoveMember)
{
    std::set<int> tags;
    for (const auto& item : EditModeAccessItems())
        tags.insert(item.Tag);
    EXPECT_EQ(
        tags, (std::set<int> { 100, 101, 102, 103, 104, 110, 106, 107, 108, 111, 113, 114, 117, 118, 98, 97, 96 }));
    // The set above drops the order, so the first entry is checked separately.
    EXPECT_EQ(EditModeAccessItems().front().Tag, 100);

    using M = TEditModeOnAccessSetting;
    // Editing and deleting rights do not imply moving; either move member alone is enough.
    EXPECT_FALSE(EditModeAccessAllowsMoving({ M::emas_EditItem, M::emas_DelItems }));
    EXPECT_TRUE(EditModeAccessAllowsMoving({ M::emas_MoveItemUp }));
    EXPECT_TRUE(EditModeAccessAllowsMoving({ M::emas_MoveItemDown }));
}

} // namespace
