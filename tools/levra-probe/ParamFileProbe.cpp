// levra-probe commands over the parameter-set and level-to-volume table files.

#include "ParamFileProbe.h"

#include "params/ParameterItemXml.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/NumberText.h"
#include "platform/TObject.h"

#include <QTextStream>

#include <cstdio>

const char* const ParamFileProbeUsage
    = "  par FILE [--crc] [--list NAME]\n"
      "                   load a parameter-set file: code (and why, when it is not 0), record count, items\n"
      "                   (number, type, value); with --list the items are checked against a built-in\n"
      "                   parameter list (status index)\n"
      "  lin FILE [--crc] load a level-to-volume table file: code (and why), record count, units, rows\n";

namespace {

struct TProbeOptions {
    QString FileName;
    bool CRCOn = false;
    QString ListName;
};

bool ParseOptions(const QStringList& Args, bool AllowList, TProbeOptions& Options)
{
    for (int i = 0; i < Args.size(); ++i) {
        const QString& arg = Args[i];
        if (arg == QLatin1String("--crc"))
            Options.CRCOn = true;
        else if (AllowList && arg == QLatin1String("--list") && i + 1 < Args.size())
            Options.ListName = Args[++i];
        else if (arg.startsWith(QLatin1String("--")) || !Options.FileName.isEmpty())
            return false;
        else
            Options.FileName = arg;
    }
    return !Options.FileName.isEmpty();
}

// The load code and, when it is not 0, what it means: "refused:" with the loader's reason when it names one
// (the item, line or count it refused), else "error:" with the meaning of the code.
void PrintCode(QTextStream& Out, int32_t Code, const QString& LoaderText)
{
    Out << "code: " << Code << '\n';
    if (Code != SettingsFileError::None && !LoaderText.isEmpty())
        Out << "refused: " << LoaderText << '\n';
    else if (Code != SettingsFileError::None)
        Out << "error: " << SettingsFileErrorText(Code) << '\n';
}

int Usage(const char* Command)
{
    std::fprintf(stderr, "levra-probe: usage of %s:\n%s", Command, ParamFileProbeUsage);
    return 2;
}

int RunPar(const QStringList& Args)
{
    TProbeOptions options;
    if (!ParseOptions(Args, true, options))
        return Usage("par");
    TParameterSaveAndLoader loader(nullptr);
    loader.SetMonitoringDeviceInfoIsMatchOn(false);
    loader.GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(options.CRCOn);
    // Without a device holder the check fails at once; keeping the loaded set shows it as read.
    loader.SetOnParameterMatchingError([](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters& answer) {
        answer = TApplyParameters::mCancelParameter;
    });
    loader.LoadFromFile(options.FileName);
    const int32_t code = loader.LastErrorCodeATLoad();
    TParameterHolder list(nullptr);
    if (!options.ListName.isEmpty()) {
        try {
            list.LoadFromResource(options.ListName);
        } catch (const Exception& error) {
            std::fprintf(stderr, "levra-probe: %s\n", qPrintable(error.Message()));
            return 2;
        }
        loader.SetSaveLoadParameterHolder(&list);
        loader.CheckParametersMatching();
    }
    const TParameterItems* items = loader.GetTemporaryParameterHolder()->GetParameters();
    QTextStream out(stdout);
    PrintCode(out, code, loader.LastLoadErrorText());
    out << "records: " << items->Count() << '\n';
    for (int i = 0; i < items->Count(); ++i) {
        const TParameterItem* item = items->GetItem(i);
        out << item->GetNumStr() << " type=" << static_cast<int>(item->GetValueType())
            << " value=" << ParameterValueText(item, u'.');
        if (!options.ListName.isEmpty()) {
            out << " status=" << item->GetStatusIndex();
            // An item the check refused says why.
            if (!item->GetChecked())
                out << " (" << ParameterRefusalText(item) << ')';
        }
        out << '\n';
    }
    return code == 0 ? 0 : 1;
}

int RunLin(const QStringList& Args)
{
    TProbeOptions options;
    if (!ParseOptions(Args, false, options))
        return Usage("lin");
    TVMTHolder table(nullptr);
    TVMTSaveAndLoader loader(nullptr);
    loader.SetMonitoringDeviceInfoIsMatchOn(false);
    loader.GetVMTSaveAndLoadSettings()->SetCRCCheckSumOn(options.CRCOn);
    loader.SetSavingVMTHolder(&table);
    loader.LoadFromFile(options.FileName);
    const int32_t code = loader.LastErrorCodeATLoad();
    QTextStream out(stdout);
    PrintCode(out, code, loader.LastLoadErrorText());
    out << "records: " << table.GetTableSize() << '\n';
    out << "units: " << table.GetInputDimStr() << " [" << table.GetInputDimCode() << "] -> " << table.GetOutputDimStr()
        << " [" << table.GetOutputDimCode() << "]\n";
    for (int i = 0; i < table.GetTableSize(); ++i) {
        const TVMTItem* row = table.GetItem(i);
        out << row->GetNoIndex() << ' ' << GeneralFloatText(row->GetInputValue(), u'.') << ' '
            << GeneralFloatText(row->GetOutputValue(), u'.') << (row->GetValueOkValid() ? "" : " invalid") << '\n';
    }
    return code == 0 ? 0 : 1;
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
