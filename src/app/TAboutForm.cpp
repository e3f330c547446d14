/*
 * Fills the about dialog from its designed form: the constructor sets picture, title and button,
 * and SetVersionAndDate later writes the two labels it kept.
 */
#include "app/TAboutForm.h"
#include "ui_TAboutForm.h"

#include "app/ApplicationTitle.h"
#include "app/ShellPictures.h"

#include <QLabel>
#include <QPushButton>

TAboutForm::TAboutForm(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("AboutForm"));
    Ui::TAboutForm ui;
    ui.setupUi(this);
    ui.AboutImage->setPixmap(ShellPictures::SplashPicture());
    QLabel* title = ui.ProductName;
    title->setText(QString::fromLatin1(LevraApplicationTitle));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    title->setFont(font);
    // ui ends with the constructor, but the labels are children of the dialog, so these pointers
    // stay good.
    FVersionLabel = ui.VersionLabel;
    FDateLabel = ui.DateLabel;
    QPushButton* ok = ui.OKButton;
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutForm::SetVersionAndDate(const QString& Version, const QString& Date)
{
    FVersionLabel->setText(Version);
    FDateLabel->setText(Date);
}
