// The one rule for the user's unsent edits: which replies replace an edited item, what a read the user
// starts asks and does, which reply refills an identity group with typed fields, and when Send has
// something to send.

#include "devicewindows/rules/UnsentEditRules.h"

#include "hart/THART_VtlGenericTypes.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterItem.h"

#include <gtest/gtest.h>

namespace {

using C = TReplyChange;

TEST(UnsentEditRulesTest, OnlyAWriteReplyReplacesAnUnsentEdit)
{
    // Typed over on a page: the value and the changed mark.
    TParameterItem edited;
    edited.SetValue(2.5f);
    edited.SetChecked(true);
    const TParameterItem untouched;
    struct Case {
        TReplyChanges Changes;
        bool ReplacesEdit;
    };
    const Case cases[] = {
        { { C::Parameters }, false }, // a read of the parameter
        { { C::TablePage }, false }, // a page of the table
        { {}, false }, // an echo batch's or a service read's row
        { { C::Parameters, C::Written }, true }, // the write the device confirmed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyReplacesItem(edited, c.Changes), c.ReplacesEdit);
        EXPECT_TRUE(ReplyReplacesItem(untouched, c.Changes));
        // The read-back of a write session that sends the edit is the device's answer to it.
        EXPECT_TRUE(ReplyReplacesItem(edited, c.Changes, true));
    }
    EXPECT_TRUE(HasUnsentEdit(edited));
    EXPECT_FALSE(HasUnsentEdit(untouched));
    // Neither the mark left on a row whose write the device has confirmed (until the batch's end clears it),
    // nor a value assigned without the mark (the value the item held already) is an edit.
    TParameterItem confirmed;
    confirmed.SetValue(2.5f);
    confirmed.SetChecked(true);
    THART_VtlGenericParamItem reply;
    reply.Value = 2.5;
    reply.Status = QStringLiteral("OK!");
    TParameterTransfer::TakeDeviceRow(confirmed, reply);
    EXPECT_FALSE(HasUnsentEdit(confirmed));
    TParameterItem assigned;
    assigned.SetValue(0);
    EXPECT_FALSE(HasUnsentEdit(assigned));
}

TEST(UnsentEditRulesTest, AUserReadAsksOnlyWhenItWouldReReadEditsAndKeepsThemOnNo)
{
    EXPECT_FALSE(UserReadAsksFirst(0));
    EXPECT_TRUE(UserReadAsksFirst(1));
    // Nothing edited: no question, nothing discarded or left out, whatever the answer would be.
    for (bool answer : { false, true }) {
        const TUserReadPlan none = UserReadPlan(0, answer);
        EXPECT_FALSE(none.DiscardEdits);
        EXPECT_FALSE(none.LeaveEditsOut);
    }
    const TUserReadPlan yes = UserReadPlan(2, true);
    EXPECT_TRUE(yes.DiscardEdits);
    EXPECT_FALSE(yes.LeaveEditsOut);
    const TUserReadPlan no = UserReadPlan(2, false);
    EXPECT_FALSE(no.DiscardEdits);
    EXPECT_TRUE(no.LeaveEditsOut);
    EXPECT_TRUE(DiscardChangesQuestion().endsWith(QStringLiteral("Discard the changes?")));
}

TEST(UnsentEditRulesTest, AReplyRefillsTypedIdentityFieldsOnlyOfItsOwnGroup)
{
    using W = TIdentityWrite;
    struct Case {
        W Group;
        TReplyChanges Reply;
        bool Refills;
    };
    const Case cases[] = {
        { W::LongTag, { C::TagDescriptorDate, C::Written }, false }, // Write on the Tag row
        { W::TagDescriptorDate, { C::LongTag, C::Written }, false }, // Write on Long Tag
        { W::PollingAddress, { C::FinalAssemblyNumber }, false }, // Read of the final assembly number
        { W::PollingAddress, { C::FinalAssemblyNumber, C::Written }, false },
        { W::TagDescriptorDate, { C::TagDescriptorDate }, true }, // its own read
        { W::LongTag, { C::LongTag, C::Written }, true }, // its own write
        { W::PollingAddress, { C::PollingAddress, C::Written }, true },
        { W::FinalAssemblyNumber, { C::FinalAssemblyNumber }, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdentityReplyRefillsGroup(c.Group, c.Reply, true), c.Refills) << int(c.Group);
        // A group without typed fields always shows what the engine holds.
        EXPECT_TRUE(IdentityReplyRefillsGroup(c.Group, c.Reply, false)) << int(c.Group);
    }
}

// Send writes a used item's edit whether or not a transfer mark is left on it: a read that left the edit
// out cleared every mark. In Advanced mode it writes every used ticked item too, one holding the device's
// value included; only a waiting edit counts as one for the questions, in either mode.
TEST(UnsentEditRulesTest, SendWritesEveryUsedEditWhateverItsTransferMark)
{
    struct Case {
        bool Used;
        bool Edited;
        bool Ticked; // the edited tick left on a value the device holds
        bool Marked;
        bool Waiting;
        bool BasicWritten;
        bool AdvancedWritten;
    };
    const Case cases[] = {
        { true, true, false, true, true, true, true },
        { true, true, false, false, true, true, true }, // the mark went with a read
        { true, false, false, true, false, false, false }, // a read's mark, no edit
        { true, false, true, false, false, false, true }, // set back to its last value, still ticked
        { false, true, false, true, false, false, false }, // a parameter this device does not use
        { false, false, true, false, false, false, false },
    };
    for (const Case& c : cases) {
        TParameterItem item;
        item.SetUsed(c.Used);
        if (c.Edited) {
            item.SetValue(1.5f);
            item.SetChecked(true);
        }
        if (c.Ticked) {
            item.SetChecked(true);
            item.SetValueChanged(false);
        }
        item.SetCheckedForDownloadUpload(c.Marked);
        EXPECT_EQ(IsWaitingEdit(item), c.Waiting) << c.Used << c.Edited << c.Ticked << c.Marked;
        EXPECT_EQ(SendWritesItem(item, true), c.BasicWritten) << c.Used << c.Edited << c.Ticked << c.Marked;
        EXPECT_EQ(SendWritesItem(item, false), c.AdvancedWritten) << c.Used << c.Edited << c.Ticked << c.Marked;
    }
}

TEST(UnsentEditRulesTest, SendHasSomethingOnlyWithAWaitingChange)
{
    EXPECT_FALSE(SendHasSomething(0, false, false));
    EXPECT_TRUE(SendHasSomething(1, false, false));
    EXPECT_TRUE(SendHasSomething(0, true, false));
    EXPECT_TRUE(SendHasSomething(0, false, true));
    EXPECT_FALSE(NothingToSendText().isEmpty());
}

} // namespace
