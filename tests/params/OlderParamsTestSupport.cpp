/*
 * Builds numbered, used items for the tests and runs xmllint on a written file, keeping a missing
 * tool apart from a rejected file.
 */
#include "OlderParamsTestSupport.h"

#include <QProcess>
#include <QStandardPaths>

std::unique_ptr<TParameterItems> MakeItems(std::initializer_list<int> Numbers)
{
    auto items = std::make_unique<TParameterItems>(nullptr);
    for (int number : Numbers) {
        TParameterItem* item = items->AddUsed();
        item->SetParameterNumberID(number);
    }
    return items;
}

std::optional<bool> XmlLintAccepts(const QString& FileName, QString* Output)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, { QStringLiteral("--noout"), FileName });
    // A tool that fails to start or runs past 30 seconds counts as a rejection, and Output stays
    // untouched.
    if (!process.waitForFinished(30000))
        return false;
    if (Output)
        *Output = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
