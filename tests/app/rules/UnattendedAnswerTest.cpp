// With no one there to answer, a question that names no answer of its own is declined rather than carried
// out: a download or save is not made, the work in hand stops, and a retry is not chosen while there is
// another way out.

#include "app/rules/UnattendedAnswer.h"

#include <gtest/gtest.h>

namespace {

using B = TMsgDlgBtn;
using R = TModalResult;

struct TAnswerCase {
    const char* Question;
    QList<TMsgDlgBtn> Buttons;
    TModalResult Expected;
};

class UnattendedAnswerTest : public ::testing::TestWithParam<TAnswerCase> { };

TEST_P(UnattendedAnswerTest, DeclinesWhatIsAsked)
{
    EXPECT_EQ(UnattendedAnswer(GetParam().Buttons), GetParam().Expected) << GetParam().Question;
}

const TAnswerCase answerCases[] = {
    { "download the changed settings before closing?", { B::mbYes, B::mbNo, B::mbCancel }, R::mrNo },
    { "a yes-or-no question that names no answer of its own", { B::mbYes, B::mbNo }, R::mrNo },
    { "an error inside a list: cancel, retry or skip", { B::mbCancel, B::mbRetry, B::mbIgnore }, R::mrCancel },
    { "an error: cancel or retry", { B::mbCancel, B::mbRetry }, R::mrCancel },
    { "abort, retry, ignore", { B::mbAbort, B::mbRetry, B::mbIgnore }, R::mrAbort },
    { "a message", { B::mbOK }, R::mrOk },
    { "retry or skip", { B::mbRetry, B::mbIgnore }, R::mrIgnore },
    { "one file of many: yes, yes to all, no, no to all", { B::mbYes, B::mbYesToAll, B::mbNo, B::mbNoToAll },
        R::mrNoToAll },
    { "no buttons named", {}, R::mrOk },
};

INSTANTIATE_TEST_SUITE_P(Cases, UnattendedAnswerTest, ::testing::ValuesIn(answerCases));

} // namespace
