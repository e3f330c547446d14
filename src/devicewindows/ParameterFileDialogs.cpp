/*
 * Builds the filter texts for parameter files and runs the save dialog until it yields a usable
 * name or is cancelled. The save filter is the base of the open filter, and its order also decides
 * the extension of the saved name. Nothing is written here; the caller gets the name and the
 * overwrite permission.
 */
#include "devicewindows/ParameterFileDialogs.h"

#include "platform/UserDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString ParameterFileDialogsTr(const char* Text)
{
    return QCoreApplication::translate("ParameterFileDialogs", Text);
}

} // namespace

QString ParameterSaveFilter()
{
    return ParameterFileDialogsTr("Parameters list file|*.par|Parameters text list file|*.txt|*.csv file|*.csv");
}

QString ParameterOpenFilter(bool WithAllSupported)
{
    QString filter = ParameterSaveFilter();
    if (WithAllSupported)
        filter += ParameterFileDialogsTr("|All supported file|*.par;*.txt;*.csv");
    return filter + ParameterFileDialogsTr("|Any file|*.*");
}

std::optional<TParameterSaveName> AskParameterSaveFileName()
{
    for (;;) {
        const std::optional<TSaveFileChoice> choice = UserDialogs().SaveFileNameAndFilter(
            ParameterFileDialogsTr("Save parameters to file..."), ParameterSaveFilter(), QString());
        if (!choice)
            return std::nullopt;
        const QFileInfo info(choice->FileName);
        // The filter index counts from 1 in the order of ParameterSaveFilter, so reordering the
        // filters means changing this choice too.
        const QString extension = choice->FilterIndex == 2 ? QStringLiteral("txt")
            : choice->FilterIndex == 3                     ? QStringLiteral("csv")
                                                           : QStringLiteral("par");
        const QString name = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + extension;
        // Checked on the final name, because replacing the extension may point to another file
        // than the one picked.
        if (!QFileInfo::exists(name))
            return TParameterSaveName { name, false };
        if (UserDialogs().MessageDlg(ParameterFileDialogsTr("The file already exists!\r\nOverwrite?"),
                TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel })
            == TModalResult::mrYes)
            return TParameterSaveName { name, true };
    }
}
