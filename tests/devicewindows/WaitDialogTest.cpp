// The wait dialogs: placement relative to the owner, the one-cycle message, the abort by Cancel and
// Escape, and the refused close request.

#include "support/WindowShots.h"

#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceWaitingParameterForm.h"
#include "devicewindows/TSharedDeviceDialogs.h"
#include "devicewindows/rules/FormPlacement.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

QString LabelText(QWidget* Form, const char* Name)
{
    auto* label = Form->findChild<QLabel*>(QString::fromLatin1(Name));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

TEST(FormPlacementTest, PlacesTheDialogAroundAndInsideItsOwner)
{
    // Owner 400 x 300 at (100, 50); dialog 101 x 61 (odd sizes show the truncated halves).
    const QRect owner(100, 50, 400, 300);
    // The dialog's own corner (7, 9) appears in none of the expected positions below: only its
    // size counts once it has an owner.
    const QRect dialog(7, 9, 101, 61);
    // Integer division drops the half pixel: 299 / 2 gives 149 and 239 / 2 gives 119.
    const int centredLeft = 100 + (400 - 101) / 2; // 249
    const int centredTop = 50 + (300 - 61) / 2; // 169
    struct Case {
        TFormPozType Position;
        QPoint TopLeft;
    };
    // A single side name puts the dialog outside that edge, a doubled one inside it. fp_Top gives
    // 50 - 61 = -11, so a position off the top is not clamped; fp_Bottom gives 50 + 300 = 350, the
    // first row under the owner.
    const Case cases[] = {
        { TFormPozType::fp_Top, { centredLeft, 50 - 61 } },
        { TFormPozType::fp_TopTop, { centredLeft, 50 } },
        { TFormPozType::fp_Bottom, { centredLeft, 350 } },
        { TFormPozType::fp_BottomBottom, { centredLeft, 350 - 61 } },
        { TFormPozType::fp_Left, { 100 - 101, centredTop } },
        { TFormPozType::fp_LeftLeft, { 100, centredTop } },
        { TFormPozType::fp_Right, { 500, centredTop } },
        { TFormPozType::fp_RightRight, { 500 - 101, centredTop } },
        { TFormPozType::fp_Center, { centredLeft, centredTop } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormRepozTopLeft(dialog, owner, c.Position), std::optional<QPoint>(c.TopLeft))
            << static_cast<int>(c.Position);
    // A dialog wider than its owner: the half of a negative difference truncates toward zero.
    EXPECT_EQ(FormRepozTopLeft(QRect(0, 0, 403, 10), QRect(0, 0, 400, 10), TFormPozType::fp_Center),
        std::optional<QPoint>(QPoint(-1, 0)));
    // A value outside the enumeration gives no position at all, not a default one.
    EXPECT_EQ(FormRepozTopLeft(dialog, owner, static_cast<TFormPozType>(42)), std::nullopt);
    // Without an owner window the dialog is its own reference: centred, it stays.
    EXPECT_EQ(FormRepozTopLeft(dialog, dialog, TFormPozType::fp_Center), std::optional<QPoint>(dialog.topLeft()));
}

// Owner is declared before Dialog because members are built in that order and the dialog's
// constructor receives its address.
class WaitDialogTest : public ::testing::Test {
protected:
    QWidget Owner;
    TDeviceHozzaferesForm* Dialog = new TDeviceHozzaferesForm(&Owner);
};

TEST_F(WaitDialogTest, HeightFollowsCancelAndEscapeStillAborts)
{
    EXPECT_FALSE(Dialog->GetCancelAbortGombVisible());
    Dialog->Show();
    EXPECT_EQ(Dialog->height(), TDeviceHozzaferesForm::HeightWithoutCancel);
    // The literal pins the constant compared above; showing the button adds 37 pixels, 143 to 180.
    EXPECT_EQ(Dialog->height(), 143);
    Dialog->SetCancelAbortGombVisible(true);
    EXPECT_EQ(Dialog->height(), 180);
    EXPECT_TRUE(Dialog->findChild<QPushButton*>(QStringLiteral("CancelGomb"))->isVisible());
    // The button stays hidden for the Escape presses below, which shows that the key does not
    // depend on it.
    Dialog->SetCancelAbortGombVisible(false);
    EXPECT_EQ(Dialog->height(), 143);

    // Unbound, Escape does nothing (and does not hide the dialog).
    QTest::keyClick(Dialog, Qt::Key_Escape);
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_EQ(LabelText(Dialog, "MessageLabel"), QString());

    int aborts = 0;
    Dialog->OnAbortDevice = [&](TObject* Sender) {
        // The cast compares the pointers as TObject, since a base's address can differ from that
        // of the whole dialog.
        EXPECT_EQ(Sender, static_cast<TObject*>(Dialog));
        ++aborts;
    };
    QTest::keyClick(Dialog, Qt::Key_Escape);
    EXPECT_EQ(aborts, 1);
    // The owner has not yet said that the abort stands.
    EXPECT_EQ(LabelText(Dialog, "MessageLabel"), QString());
    // An abort takes two steps: the key only calls the handler, and the text changes when the
    // owner answers with ShowAborting. The dialog stays up meanwhile.
    Dialog->ShowAborting();
    EXPECT_EQ(LabelText(Dialog, "MessageLabel"), QStringLiteral("The aborting in progress"));
    EXPECT_TRUE(Dialog->isVisible());

    // Cancel ends in the same handler as Escape, and an abort already announced does not block
    // another request: the count goes from 1 to 2.
    Dialog->SetCancelAbortGombVisible(true);
    QTest::mouseClick(Dialog->findChild<QPushButton*>(QStringLiteral("CancelGomb")), Qt::LeftButton);
    EXPECT_EQ(aborts, 2);
}

TEST_F(WaitDialogTest, OnlyTheOwnerClosesTheDialog)
{
    Dialog->Show();
    // QTest delivers the key inside the application, past the window manager, so close() is also
    // called directly below. It returns false because the close event is refused; hide() sends no
    // such event and is the way to take the dialog down.
    QTest::keyClick(Dialog, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_FALSE(Dialog->close());
    EXPECT_TRUE(Dialog->isVisible());
    Dialog->hide();
    EXPECT_FALSE(Dialog->isVisible());
}

TEST_F(WaitDialogTest, OneCycleMessageReplacesTheNextMessageOnce)
{
    // Set before Show, the fixed text must survive it. The first SetMessageStr afterwards is
    // swallowed and uses the fixed text up, so "Reading P01" is not seen and "Reading P02" is.
    Dialog->SetFixMessageOneCycle(QStringLiteral("Connecting..."));
    Dialog->Show();
    EXPECT_EQ(LabelText(Dialog, "MessageLabel"), QStringLiteral("Connecting..."));
    Dialog->SetMessageStr(QStringLiteral("Reading P01"));
    EXPECT_EQ(LabelText(Dialog, "MessageLabel"), QStringLiteral("Connecting..."));
    Dialog->SetMessageStr(QStringLiteral("Reading P02"));
    EXPECT_EQ(LabelText(Dialog, "MessageLabel"), QStringLiteral("Reading P02"));

    // An empty title selects the standard text instead of leaving the line blank.
    Dialog->SetMessageTitle(QString());
    EXPECT_EQ(LabelText(Dialog, "MessageTitleLabel"), QStringLiteral("Device read / write in progress..."));
    Dialog->SetMessageTitle(QStringLiteral("Reading parameters"));
    EXPECT_EQ(LabelText(Dialog, "MessageTitleLabel"), QStringLiteral("Reading parameters"));
}

TEST_F(WaitDialogTest, ProgressMovesOnlyWhileTheBarShows)
{
    auto* bar = Dialog->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    Dialog->Show();
    // With the bar switched off the message still changes, but step 3 is not carried to the bar.
    Dialog->UpdateForm(QStringLiteral("step"), 3, 10);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(LabelText(Dialog, "MessageLabel"), QStringLiteral("step"));
    Dialog->SetProgressBarState(20, true);
    // The maximum passed here replaces the 20 set just before.
    Dialog->UpdateForm(QStringLiteral("step 4"), 4, 10);
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), 4);
    Dialog->UpdateForm(QStringLiteral("step 5"), 5);
    EXPECT_EQ(bar->value(), 5);
    // Showing the dialog again sets the bar back to 0, so a reused dialog does not start at the
    // last run's step.
    Dialog->Show();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(WaitDialogTest, ShownInItsOwnersPlace)
{
    Owner.setGeometry(200, 100, 600, 400);
    Owner.show();
    Dialog->SetOwnerFormPozSettings(TFormPozType::fp_TopTop);
    Dialog->SetMessageTitle(QStringLiteral("Reading parameters"));
    Dialog->SetCancelAbortGombVisible(true);
    Dialog->SetProgressBarState(10, true);
    Dialog->ShowInOwnerFormPoz();
    Dialog->UpdateForm(QStringLiteral("Reading P07..."), 7, 10);
    SaveWindowShot(Dialog, QStringLiteral("TDeviceHozzaferesForm"));
    // Frame rectangles are compared, because the placement counts the window frames as part of
    // both windows.
    const QRect owner = Owner.frameGeometry();
    const QRect dialog = Dialog->frameGeometry();
    EXPECT_EQ(dialog.top(), owner.top());
    EXPECT_EQ(dialog.left(), owner.left() + (owner.width() - dialog.width()) / 2);
    // A change of the setting moves the visible dialog at once.
    Dialog->SetOwnerFormPozSettings(TFormPozType::fp_BottomBottom);
    EXPECT_EQ(Dialog->frameGeometry().bottom(), Owner.frameGeometry().bottom());

    // Without an owner window nothing is shown.
    TDeviceHozzaferesForm lonely(nullptr);
    lonely.ShowInOwnerFormPoz();
    EXPECT_FALSE(lonely.isVisible());
}

TEST(WaitingParameterFormTest, SharedDialogShowsProgressAndAsksForTheAbort)
{
    // Repeated calls return one and the same dialog, so whatever a user leaves set on it is still
    // there for the next.
    TDeviceWaitingParameterForm* form = TSharedDeviceDialogs::DeviceWaitingParameterForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TSharedDeviceDialogs::DeviceWaitingParameterForm(), form);
    form->Show(QStringLiteral("Scanning"), QStringLiteral("Address 1"), 63);
    auto* bar = form->findChild<QProgressBar*>(QStringLiteral("ScanningNetworkProgressBar"));
    EXPECT_EQ(bar->maximum(), 63);
    // An empty message keeps the text already shown and moves only the bar.
    form->Update(QString(), 5);
    EXPECT_EQ(bar->value(), 5);
    EXPECT_EQ(LabelText(form, "MessageLabel"), QStringLiteral("Address 1"));
    int aborts = 0;
    form->OnAbortDevice = [&](TObject*) { ++aborts; };
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(LabelText(form, "MessageLabel"), QStringLiteral("Address 1"));
    form->ShowAborting();
    EXPECT_EQ(LabelText(form, "MessageLabel"), QStringLiteral("The aborting in progress"));
    // The handler refers to the local counter, and the shared dialog outlives this test, so it is
    // cleared before the counter goes.
    form->OnAbortDevice = nullptr;
    form->hide();

    // The application's own dialog takes the shared place.
    TDeviceWaitingParameterForm installed;
    TSharedDeviceDialogs::SetDeviceWaitingParameterForm(&installed);
    EXPECT_EQ(TSharedDeviceDialogs::DeviceWaitingParameterForm(), &installed);
    // The installed dialog is a local; it is taken out of the shared place before it is destroyed,
    // so no pointer to it stays behind.
    TSharedDeviceDialogs::SetDeviceWaitingParameterForm(nullptr);
    EXPECT_NE(TSharedDeviceDialogs::DeviceWaitingParameterForm(), &installed);
}
