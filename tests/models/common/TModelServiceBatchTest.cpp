// The service-batch state every model window keeps: which batch is a service operation's, which replies
// leave the user's unsent edit alone, and what its end marks.

#include "models/common/rules/TModelServiceBatch.h"

#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/OwnedObject.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class TModelServiceBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(Holder->LoadFromResource(QStringLiteral("DevVtlHZ800_ParameterList")), 2);
        Items()->AllValuesChangedOKAndClearCheckedState();
        // The user typed P00 and has not sent it.
        Items()->SetPValue(0, 5);
        Items()->SetPCheckedState(0, true);
    }
    TParameterItems* Items() const { return Holder->GetParameters(); }
    TParameterItem* Item(int P) const { return Items()->GetItemByPID(P); }
    // An end of a settings send or read, as the family window gives it.
    static TVtlBatchEnd EndOf(TSystemStatus Status)
    {
        TVtlBatchEnd end;
        end.Status = Status;
        end.AnyParamChecked = true;
        return end;
    }
    static void ExpectMarksNothing(const TVtlBatchEndPlan& Plan)
    {
        EXPECT_FALSE(Plan.ClearParamChanged);
        EXPECT_FALSE(Plan.ConfirmMarkedValues);
        EXPECT_FALSE(Plan.ConfirmHeldValues);
        EXPECT_FALSE(Plan.ClearChangedMarks);
        EXPECT_FALSE(Plan.ClearTransferMarks);
    }
    TOwnedObject<TParameterHolder> Holder { new TParameterHolder(nullptr) };
};

TEST_F(TModelServiceBatchTest, OnlyABatchItStartsIsAServiceBatch)
{
    TModelServiceBatch batch;
    EXPECT_FALSE(batch.KeepsEdit(Item(0)));
    // A batch the window starts otherwise (Send, Refresh) replaces what its replies bring.
    batch.BatchStarted();
    EXPECT_FALSE(batch.Running());
    EXPECT_FALSE(batch.KeepsEdit(Item(0)));
    // A start the network refuses announces nothing and leaves no state.
    EXPECT_FALSE(batch.Start([] {}));
    EXPECT_FALSE(batch.Running());
    batch.BatchStarted();
    EXPECT_FALSE(batch.Running());

    EXPECT_TRUE(batch.Start([&] { batch.BatchStarted(); }));
    EXPECT_TRUE(batch.Running());
    // The unsent edit stays; a parameter the user left takes the reply.
    EXPECT_TRUE(batch.KeepsEdit(Item(0)));
    EXPECT_FALSE(batch.KeepsEdit(Item(1)));
    EXPECT_FALSE(batch.KeepsEdit(nullptr));
    // A write reply: the batch wrote the edit itself, and the device now holds it; a write of another value
    // (the batch's own, not the user's) leaves the edit waiting.
    for (const auto& [written, keeps] : { std::pair { 5.0, false }, { 5.5, true } }) {
        SCOPED_TRACE(testing::Message() << "written " << written);
        EXPECT_EQ(batch.KeepsEdit(Item(0), written), keeps);
    }
}

TEST_F(TModelServiceBatchTest, ItsEndSavesWhatItRepliedAndMarksNoneOfTheUsersEdits)
{
    for (const bool cancelled : { false, true })
        for (const TSystemStatus status :
            { TSystemStatus::sys_stat_SendSettings, TSystemStatus::sys_stat_ReadSettings }) {
            SCOPED_TRACE(testing::Message() << (cancelled ? "cancelled " : "ended ") << static_cast<int>(status));
            TModelServiceBatch batch;
            ASSERT_TRUE(batch.Start([&] { batch.BatchStarted(); }));
            // The batch read P01 (a new value the device gave).
            Items()->SetPValue(1, 7);
            ASSERT_TRUE(Item(1)->GetValueChanged());
            batch.Replied(1);
            // A second view of the parameters hears the same list.
            QList<int> saved;
            ExpectMarksNothing(batch.End(EndOf(status), cancelled, Items(), [&](int P) { saved.append(P); }));
            EXPECT_EQ(saved, QList<int> { 1 });
            EXPECT_FALSE(batch.Running());
            EXPECT_FALSE(batch.KeepsEdit(Item(0)));
            EXPECT_FALSE(Item(1)->GetValueChanged());
            EXPECT_FALSE(Item(1)->GetChecked());
            EXPECT_TRUE(Item(0)->GetChecked());
            EXPECT_EQ(Item(0)->GetValue(), 5.0f);
            // The next batch starts with nothing replied.
            ASSERT_TRUE(batch.Start([&] { batch.BatchStarted(); }));
            Items()->SetPValue(1, 8);
            batch.End(EndOf(status), cancelled, Items());
            EXPECT_TRUE(Item(1)->GetValueChanged());
            Item(1)->ValueChangeOK();
        }
}

} // namespace
