#include "app/TAboutForm.h"

#include "app/ApplicationTitle.h"
#include "app/ShellPictures.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutForm::TAboutForm(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("AboutImage"));
    picture->setPixmap(ShellPictures::SplashPicture());
    auto* title = new QLabel(QString::fromLatin1(LevraApplicationTitle), this);
    title->setObjectName(QStringLiteral("ProductName"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    title->setFont(font);
    FVersionLabel = new QLabel(this);
    FVersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    FDateLabel = new QLabel(this);
    FDateLabel->setObjectName(QStringLiteral("DateLabel"));
    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* info = new QGridLayout;
    info->addWidget(new QLabel(tr("Version:"), this), 0, 0);
    info->addWidget(FVersionLabel, 0, 1);
    info->addWidget(new QLabel(tr("Date:"), this), 1, 0);
    info->addWidget(FDateLabel, 1, 1);
    info->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addLayout(info);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutForm::SetVersionAndDate(const QString& Version, const QString& Date)
{
    FVersionLabel->setText(Version);
    FDateLabel->setText(Date);
}
