// levra-probe commands over the parameter-set and level-to-volume table files.

#include "ParamFileProbe.h"
#include "ProbeSupport.h"

#include "devicewindows/rules/UserSecurityLevels.h"
#include "params/ParameterItemXml.h"
#include "params/ParameterListResources.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/NumberText.h"
#include "platform/TObject.h"

#include <QTextStream>

#include <cstdio>
#include <optional>

const char* const ParamFileProbeUsage
    = "  par FILE [--crc] [--list NAME]\n"
      "                   load a parameter-set file: code (and why, when it is not 0), record count, items\n"
      "                   (number, type, value as the file wrote it); without --list a value no parameter\n"
      "                   can hold gives code -8 with each such item named; with --list the file is loaded\n"
      "                   into the built-in parameter list NAME as the program loads it into a device's\n"
      "                   list, and each item says how the list took it (status index, and why when it\n"
      "                   was refused); a set the list refuses is kept, not applied, and gives code\n"
      "                   -3000 with each refused item named; NAME is the list's resource name,\n"
      "                   \"DEVVTL\" + model + \"_PARAMETERLIST\" (DEVVTLK700_PARAMETERLIST); it checks as\n"
      "                   the service user, who may write every parameter that is not read-only\n"
      "  lin FILE [--crc] load a level-to-volume table file: code (and why), record count, units, rows; a\n"
      "                   file that announces no record count loads its rows with code -6 (exit 0)\n";

namespace {

struct TProbeOptions {
    QString FileName;
    bool CRCOn = false;
    QString ListName;
};

// What is wrong with the command line (an unknown option, one without its value, no file or a second one),
// or nothing.
QString ParseOptions(const char* Command, const QStringList& Args, bool AllowList, TProbeOptions& Options)
{
    TProbeArgs args;
    const QStringList valueOptions = AllowList ? QStringList { QStringLiteral("--list") } : QStringList();
    if (const QString error = SplitProbeArgs(Args, { QStringLiteral("--crc") }, valueOptions, args); !error.isEmpty())
        return error;
    if (const QString error = ProbeCheckWords(QLatin1String(Command), args.Words, { QStringLiteral("FILE") });
        !error.isEmpty())
        return error;
    Options.FileName = args.Words.first();
    for (const auto& [option, value] : args.Options) {
        if (option == QLatin1String("--crc"))
            Options.CRCOn = true;
        else
            Options.ListName = value;
    }
    return {};
}

// The load code and, when it is not 0, what it means: "refused:" with each reason the loader names (the
// item, line or count it refused), else "error:" with the meaning of the code.
void PrintCode(QTextStream& Out, int32_t Code, const QStringList& Reasons)
{
    Out << "code: " << Code << '\n';
    if (Code != SettingsFileError::None && !Reasons.isEmpty())
        for (const QString& reason : Reasons)
            Out << "refused: " << reason << '\n';
    else if (Code != SettingsFileError::None)
        Out << "error: " << SettingsFileErrorText(Code) << '\n';
}

void PrintCode(QTextStream& Out, int32_t Code, const QString& LoaderText)
{
    PrintCode(Out, Code, LoaderText.isEmpty() ? QStringList() : QStringList { LoaderText });
}

// The items whose value the file gives is no number any parameter can hold, each with its reason.
QStringList UnusableValueReasons(const TParameterItems& Items)
{
    QStringList reasons;
    for (int i = 0; i < Items.Count(); ++i)
        if (const TParameterItem* item = Items.GetItem(i); item->GetValueUnusable())
            reasons << UnusableParameterValueText(item->GetParameterNumberID(), item->GetUnusableValueText());
    return reasons;
}

// A file that cannot be loaded at all (missing, a folder, a pipe, no permission) is named with why, as the
// windows say it, and exits 2 as a bad command line does; nothing is printed on the standard output.
int FileReadFault(const QString& FileName)
{
    const QString unreadable = ProbeUnreadableFile(FileName);
    return unreadable.isEmpty() ? 0 : ProbeFail(unreadable);
}

// The fault of the command line, then the usage of Command alone (its lines of ParamFileProbeUsage).
int Usage(const char* Command, const QString& Error)
{
    const QString usage = QString::fromLatin1(ParamFileProbeUsage);
    const qsizetype lin = usage.indexOf(QLatin1String("\n  lin ")) + 1;
    const QString lines = QLatin1String(Command) == QLatin1String("lin") ? usage.mid(lin) : usage.left(lin);
    std::fprintf(stderr, "levra-probe: %s\n", qPrintable(Error));
    std::fprintf(stderr, "levra-probe: usage of %s:\n%s", Command, qPrintable(lines));
    return 2;
}

// One line per item: number, type, value and, when checked against a list, the status the check gave it.
QString ItemLines(const TParameterItems& Items, bool Checked)
{
    QString lines;
    QTextStream out(&lines);
    for (int i = 0; i < Items.Count(); ++i) {
        const TParameterItem* item = Items.GetItem(i);
        out << item->GetNumStr() << " type=" << static_cast<int>(item->GetValueType())
            << " value=" << (item->GetValueUnusable() ? item->GetUnusableValueText() : ParameterValueText(item, u'.'));
        if (Checked) {
            out << " status=" << item->GetStatusIndex();
            // An item the check refused says why.
            if (!item->GetChecked())
                out << " (" << ParameterRefusalText(item) << ')';
        }
        out << '\n';
    }
    out.flush();
    return lines;
}

int RunPar(const QStringList& Args)
{
    TProbeOptions options;
    if (const QString error = ParseOptions("par", Args, true, options); !error.isEmpty())
        return Usage("par", error);
    if (const int fault = FileReadFault(options.FileName))
        return fault;
    const bool checked = !options.ListName.isEmpty();
    TParameterHolder list(nullptr);
    if (checked) {
        try {
            list.LoadFromResource(options.ListName);
        } catch (const Exception& error) {
            std::fprintf(stderr, "levra-probe: %s; the built-in lists: %s\n", qPrintable(error.Message()),
                qPrintable(ParameterListResourceNames().join(QStringLiteral(", "))));
            return 2;
        }
    }
    TParameterSaveAndLoader loader(nullptr);
    loader.SetMonitoringDeviceInfoIsMatchOn(false);
    loader.GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(options.CRCOn);
    // The probe checks what the file holds against the list, not one user's rights: a service parameter
    // passes here and is refused to a normal user by the program.
    loader.SetUserSecurityLevel(UserSecurityLevels::ServiceUser);
    // The file goes into the list as into a device's, checked twice: when loaded (a value of another type
    // that the list's item takes is converted to that type) and before it is applied. A set the second
    // check passes is shown as that check left it; one that fails a check is kept to show as it failed.
    if (checked)
        loader.SetSaveLoadParameterHolder(&list);
    bool listRefused = false;
    loader.SetOnParameterMatchingError(
        [&listRefused](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters& answer) {
            listRefused = true;
            answer = TApplyParameters::mCancelParameter;
        });
    struct TShown {
        int Count = 0;
        QString Lines;
    };
    std::optional<TShown> beforeApply;
    loader.SetOnEndParamCheckingATApply([&](TObject*, bool) {
        const TParameterItems& loaded = *loader.GetTemporaryParameterHolder()->GetParameters();
        beforeApply = TShown { loaded.Count(), ItemLines(loaded, true) };
    });
    loader.LoadFromFile(options.FileName);
    int32_t code = loader.LastErrorCodeATLoad();
    QStringList reasons;
    if (!loader.LastLoadErrorText().isEmpty())
        reasons << loader.LastLoadErrorText();
    const TParameterItems* items = loader.GetTemporaryParameterHolder()->GetParameters();
    // A set the list refused is kept for correction and nothing of it is applied: the load is not clean,
    // and each refused item is named with its reason. Without a list no check judges the values: a file
    // whose value no parameter can hold is not loaded cleanly either, and each such item is named.
    if (checked && listRefused && code == SettingsFileError::None) {
        reasons = ParameterRefusalTexts(*loader.GetTemporaryParameterHolder());
        code = SettingsFileError::ApplyCheckFailed;
    } else if (!checked && code == SettingsFileError::None) {
        reasons = UnusableValueReasons(*items);
        if (!reasons.isEmpty())
            code = SettingsFileError::BadItemValue;
    }
    // An applied set is gone from the loader: it is shown as the check before the apply left it.
    const TShown shown
        = items->Count() == 0 && beforeApply ? *beforeApply : TShown { items->Count(), ItemLines(*items, checked) };
    QTextStream out(stdout);
    PrintCode(out, code, reasons);
    out << "records: " << shown.Count << '\n' << shown.Lines;
    return code == 0 ? 0 : 1;
}

int RunLin(const QStringList& Args)
{
    TProbeOptions options;
    if (const QString error = ParseOptions("lin", Args, false, options); !error.isEmpty())
        return Usage("lin", error);
    if (const int fault = FileReadFault(options.FileName))
        return fault;
    TVMTHolder table(nullptr);
    TVMTSaveAndLoader loader(nullptr);
    loader.SetMonitoringDeviceInfoIsMatchOn(false);
    loader.GetVMTSaveAndLoadSettings()->SetCRCCheckSumOn(options.CRCOn);
    loader.SetSavingVMTHolder(&table);
    const int32_t loaded = loader.LoadFromFile(options.FileName);
    const int32_t code = loader.LastErrorCodeATLoad();
    // A file that announces no record count loads its rows all the same and keeps -6 as its code: a load
    // that went through, said as such.
    const bool loadedWithoutCount = loaded > 0 && code == SettingsFileError::MoreItemsThanRecordCount;
    QTextStream out(stdout);
    if (loadedWithoutCount)
        out << "code: " << code << "\nnote: the file announces no record count; every row it holds was loaded\n";
    else
        PrintCode(out, code, loader.LastLoadErrorText());
    out << "records: " << table.GetTableSize() << '\n';
    out << "units: " << table.GetInputDimStr() << " [" << table.GetInputDimCode() << "] -> " << table.GetOutputDimStr()
        << " [" << table.GetOutputDimCode() << "]\n";
    for (int i = 0; i < table.GetTableSize(); ++i) {
        const TVMTItem* row = table.GetItem(i);
        out << row->GetNoIndex() << ' ' << GeneralFloatText(row->GetInputValue(), u'.') << ' '
            << GeneralFloatText(row->GetOutputValue(), u'.') << (row->GetValueOkValid() ? "" : " invalid") << '\n';
    }
    return code == 0 || loadedWithoutCount ? 0 : 1;
}

} // namespace

int RunParamFileProbe(const QStringList& Args)
{
    if (Args.isEmpty())
        return -1;
    if (Args.first() == QLatin1String("par"))
        return RunPar(Args.mid(1));
    if (Args.first() == QLatin1String("lin"))
        return RunLin(Args.mid(1));
    return -1;
}
