/*
 * Picks a dialog's unattended result by walking a fixed preference table and taking the first
 * entry whose button the question offers.
 */
#include "app/rules/UnattendedAnswer.h"

#include <utility>

TModalResult UnattendedAnswer(const QList<TMsgDlgBtn>& Buttons)
{
    static constexpr std::pair<TMsgDlgBtn, TModalResult> preferred[] = {
        { TMsgDlgBtn::mbNoToAll, TModalResult::mrNoToAll },
        { TMsgDlgBtn::mbNo, TModalResult::mrNo },
        { TMsgDlgBtn::mbCancel, TModalResult::mrCancel },
        { TMsgDlgBtn::mbAbort, TModalResult::mrAbort },
        { TMsgDlgBtn::mbOK, TModalResult::mrOk },
        { TMsgDlgBtn::mbIgnore, TModalResult::mrIgnore },
        { TMsgDlgBtn::mbYes, TModalResult::mrYes },
        { TMsgDlgBtn::mbYesToAll, TModalResult::mrYesToAll },
        { TMsgDlgBtn::mbAll, TModalResult::mrAll },
        { TMsgDlgBtn::mbRetry, TModalResult::mrRetry },
    };
    // Table order decides, not the order in Buttons: Yes, No and Cancel together give mrNo.
    for (const auto& [button, result] : preferred)
        if (Buttons.contains(button))
            return result;
    // Reached for an empty list or one with no button from the table.
    return TModalResult::mrOk;
}
