// The message boxes the program puts up: what they show of a message written with the platform's line ends.

#include "devicewindows/TWidgetUserDialogs.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The box that is up, read and then answered with OK.
struct TShownBox {
    QString Text;
    bool LinesWhole = false;
};

TShownBox ReadAndClose()
{
    TShownBox shown;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return shown;
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label) {
        shown.Text = label->text();
        // Every line of the text fits the label: as high as its text needs at its width, inside the box.
        shown.LinesWhole
            = label->height() >= label->heightForWidth(label->width()) && label->geometry().right() <= box->width();
    }
    box->button(QMessageBox::Ok)->click();
    return shown;
}

} // namespace

// A file's error names the path on its first line and ends "Loading failed!" on the next: the box breaks
// the lines where the message does and shows the last one whole.
TEST(WidgetUserDialogsTest, AMessageWithPlatformLineEndsShowsEveryLine)
{
    TWidgetUserDialogs dialogs(nullptr, QStringLiteral("PYL-PWR-PHX-SW"));
    const QString message = QStringLiteral("Error loading file \"/home/service/recordings/2026/tank-12/"
                                           "echo-recording-of-the-north-silo.dat\": the file is empty!\r\n"
                                           "Loading failed!");
    TShownBox shown;
    QTimer::singleShot(0, [&] {
        WaitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; });
        shown = ReadAndClose();
    });
    EXPECT_EQ(dialogs.MessageDlg(message, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK }), TModalResult::mrOk);
    EXPECT_FALSE(shown.Text.contains(u'\r'));
    EXPECT_TRUE(shown.Text.endsWith(QStringLiteral("\nLoading failed!")));
    EXPECT_TRUE(shown.LinesWhole);
}
