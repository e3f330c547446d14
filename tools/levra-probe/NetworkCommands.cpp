#include "NetworkCommands.h"
#include "ProbeSupport.h"
#include "TProbeNetworkBase.h"

#include "hart/TBaseHARTNetwork.h"
#include "hart/THARTVtlDeviceObject.h"
#include "hart/THART_GenericMeasBlock.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "params/ManufacturerIDs.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/CheckedConvert.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "platform/TDateTime.h"
#include "transport/TComEngine.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <functional>
#include <optional>

const char* const NetworkCommandsUsage
    = "  detect --port DEV [--from A] [--to B] [--special] [--wait MS] [--gap MS]\n"
      "                   scan the polling addresses (0 to 63 unless given; --from needs --special) as the\n"
      "                   program's detection does and print the devices found as JSON\n"
      "  read --port DEV --address A [--params LIST] [--wait MS] [--gap MS]\n"
      "                   identify the device at polling address A and print its identity, measured values\n"
      "                   and, for a maker's device, the parameters of LIST (\"P05,P10-P12\") as JSON\n"
      "  write --port DEV --address A P=VALUE... [--wait MS] [--gap MS]\n"
      "                   write parameters of the maker's device at polling address A (\"P05=2.5\") as the\n"
      "                   program does and print what the device answered as JSON; when the write fails\n"
      "                   part-way, what the device kept of each parameter\n";

namespace {

struct TNetworkOptions {
    QString Command;
    QString Port;
    std::optional<int> From;
    int To = TBaseHARTNetwork::MaxPollingAddress;
    bool Special = false;
    std::optional<int> Address;
    std::optional<int> Wait;
    std::optional<int> Gap;
    QString Params;
    QStringList Assignments;
};

// The error message of a bad command line, or empty.
QString ParseOptions(const QStringList& Args, TNetworkOptions& Out)
{
    Out.Command = Args.first();
    TProbeArgs args;
    if (const QString error = SplitProbeArgs(Args.mid(1), { QStringLiteral("--special") },
            { QStringLiteral("--port"), QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--address"),
                QStringLiteral("--wait"), QStringLiteral("--gap"), QStringLiteral("--params") },
            args);
        !error.isEmpty())
        return error;
    Out.Assignments = args.Words;
    const int top = TBaseHARTNetwork::MaxPollingAddress;
    const QString address = QStringLiteral("a polling address from 0 to %1").arg(top);
    const QString time = QStringLiteral("milliseconds from 1 to 600000");
    for (const auto& [a, value] : args.Options) {
        if (a == QLatin1String("--special")) {
            Out.Special = true;
        } else if (a == QLatin1String("--port")) {
            Out.Port = value;
        } else if (a == QLatin1String("--from")) {
            if (!(Out.From = ParseProbeNumber(value, 0, top)))
                return ProbeBadValue(a, address, value);
        } else if (a == QLatin1String("--to")) {
            const std::optional<int> to = ParseProbeNumber(value, 0, top);
            if (!to)
                return ProbeBadValue(a, address, value);
            Out.To = *to;
        } else if (a == QLatin1String("--address")) {
            if (!(Out.Address = ParseProbeNumber(value, 0, top)))
                return ProbeBadValue(a, address, value);
        } else if (a == QLatin1String("--wait")) {
            if (!(Out.Wait = ParseProbeNumber(value, 1, 600000)))
                return ProbeBadValue(a, time, value);
        } else if (a == QLatin1String("--gap")) {
            if (!(Out.Gap = ParseProbeNumber(value, 1, 600000)))
                return ProbeBadValue(a, time, value);
        } else {
            Out.Params = value;
        }
    }
    if (Out.Port.isEmpty())
        return QStringLiteral("--port is missing");
    if (Out.Command == QLatin1String("detect")) {
        if (Out.Address || !Out.Params.isEmpty())
            return QStringLiteral("detect takes --port, --from, --to, --special, --wait and --gap");
        if (const QString error = ProbeCheckWords(Out.Command, Out.Assignments, {}); !error.isEmpty())
            return error;
        if (Out.From && !Out.Special)
            return QStringLiteral("--from needs --special (a plain scan starts at 0)");
        if (Out.From.value_or(0) > Out.To)
            return QStringLiteral("--from lies above --to");
        return QString();
    }
    if (!Out.Address)
        return QStringLiteral("--address is missing");
    if (Out.From || Out.Special || Out.To != TBaseHARTNetwork::MaxPollingAddress)
        return QStringLiteral("%1 takes no scan range").arg(Out.Command);
    if (Out.Command == QLatin1String("read") && !Out.Assignments.isEmpty())
        return ProbeCheckWords(Out.Command, Out.Assignments, {});
    if (Out.Command == QLatin1String("write") && Out.Assignments.isEmpty())
        return QStringLiteral("write needs at least one P=VALUE argument");
    return QString();
}

// The network as the edition's: the maker's engine for both of its manufacturer codes.
class TEditionNetwork : public TBaseHARTNetwork {
public:
    using TBaseHARTNetwork::TBaseHARTNetwork;

protected:
    THARTDeviceObject* CreateDeviceObject(const TDevice& Device, int Handle) override
    {
        if (Device.DevFactID == MakerManufacturerID || Device.DevFactID == EditionManufacturerID)
            return NewObject<THARTVtlDeviceObject>(this, Handle, MyID());
        return TBaseHARTNetwork::CreateDeviceObject(Device, Handle);
    }
};

// A parameter number "P05" or "5" (P00 to P101); -1 when it is none.
int ParseParamNumber(QString Text)
{
    if (Text.startsWith(QLatin1Char('P'), Qt::CaseInsensitive))
        Text = Text.mid(1);
    bool ok = false;
    const int number = Text.toInt(&ok, 10);
    return ok && number >= 0 && number < VtlParamCount ? number : -1;
}

// "P05,P10-P12" as parameter numbers; empty with Error set for a malformed list.
QList<int> ParseParamList(const QString& List, QString& Error)
{
    QList<int> numbers;
    for (const QString& part : List.split(QLatin1Char(','))) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        const int first = ParseParamNumber(ends.first());
        const int last = ends.size() == 2 ? ParseParamNumber(ends.last()) : first;
        if (ends.size() > 2 || first < 0 || last < first) {
            Error = QStringLiteral("--params: '%1' is not a parameter from P00 to P%2 nor a range of them")
                        .arg(part, QString::number(VtlParamCount - 1));
            return {};
        }
        for (int n = first; n <= last; ++n)
            if (!numbers.contains(n))
                numbers << n;
    }
    return numbers;
}

QString ParamName(int Number)
{
    return Format(QStringLiteral("P%0.2d"), { Number });
}

// One network on the given port, as the program sets it up for a node.
class TProbeNetwork : public TProbeNetworkBase<TEditionNetwork> {
public:
    explicit TProbeNetwork(const TNetworkOptions& Options)
        : TProbeNetworkBase(Options.Port, Options.Wait, Options.Gap)
    {
        // A refused reply is sent again while the network's resend limit allows, as the maker's programming
        // window decides; beyond it the error question ends the batch.
        Net.OnDeviceErrorPrgCalWF = [](TObject*, uint8_t, TSystemStatus, TRetryErrorMode& Mode) {
            Mode = TRetryErrorMode::rt_errMode_RetryIfNotUptoLimitQwery;
        };
        Net.OnOneDeviceCMDError = [this](TObject*, const QString& Text, uint8_t, TRetryErrorMode&) { Failure = Text; };
        Net.OnOneDeviceCMDEnd = [this](TObject*, bool Error) {
            BatchError = Error;
            BatchDone = true;
            // At the end, before a cancel of the device's remote mode goes out.
            if (OnBatchEnd)
                OnBatchEnd(Error);
        };
    }
    // Scans and waits for the end; false when the port failed.
    bool Detect(bool Special, int From, int To)
    {
        if (Special)
            Net.SpecialDetect(1, false, static_cast<uint8_t>(From), static_cast<uint8_t>(To), false);
        else
            Net.Detect(static_cast<uint8_t>(To));
        // Each address: the identity and, for a device, its tag and message, each with 6 resends at most.
        const int limit = (To - From + 1) * RequestLimitMs(1, 0) + 3 * RequestLimitMs(1, 6) + 5000;
        waitEventsUntil([&] { return !Net.DetectingIsProgress(); }, limit);
        return !Net.DetectingIsProgress() && !Failure;
    }

    // Runs the batch the engine of device 0 has prepared; false when it ended with error or did not end.
    bool RunBatch(TSystemStatus State)
    {
        BatchDone = false;
        BatchError = false;
        THART_Generic* engine = Net.GetDevice(0);
        const int steps = engine ? static_cast<int>(engine->BatchList().size()) : 0;
        Net.StartSingleBatchCommandList(0, State);
        waitEventsUntil([&] { return BatchDone; }, (steps + 1) * RequestLimitMs(3, 5) + 5000);
        // After a failure the network may have sent the cancel of a remote mode: let it go out and its
        // answer come before the port closes.
        waitEventsUntil([&] { return Engine.GetComState() == TComState::cst_IDLE; }, RequestLimitMs(3, 0));
        return BatchDone && !BatchError;
    }

    bool BatchDone = false;
    bool BatchError = false;
    std::function<void(bool Error)> OnBatchEnd;
};

QString DateText(TDateTime Date)
{
    try {
        return FormatDateTime(QStringLiteral("yyyy-mm-dd"), Date, TFormatSettings::Invariant());
    } catch (const Exception&) {
        return QString();
    }
}

QJsonObject IdentityJson(const THART_Generic& Engine)
{
    const TDeviceIdentData* id = Engine.DeviceIdentData();
    return QJsonObject {
        { "pollingAddress", id->GetShortAddress() },
        { "manufacturer", id->GetFactoryID() },
        { "manufacturerName", id->GetFactoryName() },
        { "deviceType", id->GetTypeID() },
        { "deviceTypeName", id->GetTypeName() },
        { "deviceId", static_cast<qint64>(id->GetDevID()) },
        { "uniqueId",
            Format(QStringLiteral("%0.2x.%0.2x.%0.6x"),
                { id->GetFactoryID(), id->GetTypeID(), int64_t { id->GetDevID() } }) },
        { "hartRevision", id->GetDeviceHARTRev() },
        { "tag", id->GetTag().trimmed() },
        { "descriptor", id->GetDescriptor().trimmed() },
        { "message", id->GetMessages().trimmed() },
        { "date", DateText(id->GetDate()) },
    };
}

QJsonObject VariableJson(float Value, const QString& Unit, int UnitCode)
{
    return QJsonObject { { "value", static_cast<double>(Value) }, { "unit", Unit }, { "unitCode", UnitCode } };
}

QJsonObject MeasuredJson(const THART_GenericMeasBlock& M)
{
    return QJsonObject {
        { "pv", VariableJson(M.GetPV(), M.GetPVUnit(), M.GetPVUnitCode()) },
        { "sv", VariableJson(M.GetSV(), M.GetSVUnit(), M.GetSVUnitCode()) },
        { "tv", VariableJson(M.GetTV(), M.GetTVUnit(), M.GetTVUnitCode()) },
        { "qv", VariableJson(M.GetQV(), M.GetQVUnit(), M.GetQPVUnitCode()) },
        { "loopCurrent", static_cast<double>(M.GetCurrent()) },
        { "percentOfRange", static_cast<double>(M.GetPercent()) },
    };
}

void PrintJson(const QJsonDocument& Document)
{
    std::printf("%s", Document.toJson(QJsonDocument::Indented).constData());
    std::fflush(stdout);
}

int RunDetect(const TNetworkOptions& Options)
{
    TProbeNetwork probe(Options);
    if (!probe.Open())
        return ProbeFail(ProbeOpenFailure(probe.Engine, Options.Port));
    if (!probe.Detect(Options.Special, Options.From.value_or(0), Options.To))
        return ProbeFail(probe.FailureText(QStringLiteral("the detection did not end")));
    QJsonArray devices;
    for (int i = 0; i < probe.Net.DeviceCount(); ++i)
        devices.append(IdentityJson(*probe.Net.GetDevice(i)));
    PrintJson(QJsonDocument(devices));
    return 0;
}

// Lists the device at the address; the exit code when that fails.
std::optional<int> FindDevice(TProbeNetwork& Probe, const TNetworkOptions& Options)
{
    if (!Probe.Open())
        return ProbeFail(ProbeOpenFailure(Probe.Engine, Options.Port));
    if (!Probe.Detect(true, *Options.Address, *Options.Address))
        return ProbeFail(Probe.FailureText(QStringLiteral("the detection did not end")));
    if (Probe.Net.DeviceCount() == 0) {
        std::fprintf(stderr, "levra-probe: no device answers at polling address %d\n", *Options.Address);
        return 1;
    }
    return std::nullopt;
}

// What the last reply that failed a parameter's read was. Only an intact reply from the device asked tells
// what the device did: it refused the read or warned with its response code, or reported a communication
// error (its first byte). Any other bytes (line noise, a bad checksum, a reply cut short, another device's
// address) carry no code of the device's and are named for what they were, never as a refusal.
struct TReadFailure {
    enum TKind { Refused, Warned, CommError, Noise, BadChecksum, CutShort, OtherAddress, NotAccepted };
    TKind Kind = NotAccepted;
    int Code = 0; // the response code (Refused, Warned) or the communication-error byte (CommError)
};
using TReadFailures = QHash<int, TReadFailure>;

TReadFailure ReadFailureOf(const THART_Generic& Engine)
{
    const THART_ResponsesCode_ErrorStatus& codes = Engine.LastResponseCodes();
    switch (Engine.LastRequestSeen()) {
    case TRequestSeen::Refused:
        if (codes.Com_Error != 0)
            return { TReadFailure::CommError, codes.Com_Error };
        // A good frame refused for what its data said, with response code 0: the device refused nothing.
        if (codes.ResponsesCMD != 0)
            return { TReadFailure::Refused, codes.ResponsesCMD };
        break;
    case TRequestSeen::Warned:
        return { TReadFailure::Warned, codes.ResponsesCMD };
    default:
        break;
    }
    switch (Engine.GetLastFrameError()) {
    case THART_FRAMERROR::hferr_NOFRAME:
    case THART_FRAMERROR::hferr_SYNCH:
        return { TReadFailure::Noise };
    case THART_FRAMERROR::hferr_CRC:
        return { TReadFailure::BadChecksum };
    case THART_FRAMERROR::hferr_LEN:
        return { TReadFailure::CutShort };
    case THART_FRAMERROR::hferr_SADDR:
    case THART_FRAMERROR::hferr_LADDR:
        return { TReadFailure::OtherAddress };
    default:
        return { TReadFailure::NotAccepted };
    }
}

// The JSON name of a failure's kind ("reply").
QString ReadFailureName(TReadFailure::TKind Kind)
{
    static const char* const Names[] = { "refused", "warning", "communicationError", "noise", "badChecksum", "cutShort",
        "otherAddress", "notAccepted" };
    return QLatin1String(Names[Kind]);
}

// Each parameter as the device gave it: its value, unit and status; one the device gave no value for (it
// refused the read, the read failed or never reached it) says so, with the status (the device's refusal,
// the failure, or "Not read") and no value; where a reply failed it, what that reply was ("reply") and the
// code the device sent in it ("responseCode" of a refusal or warning, "commError" of a communication
// error), none for bytes that were no intact reply. Unread: set when any was not read.
QJsonObject ParamsJson(const THART_VtlGeneric& Engine, const TParameterItems& Items, const QList<int>& Numbers,
    const TReadFailures& Failures, bool& Unread)
{
    QJsonObject params;
    for (int number : Numbers) {
        const THART_VtlGenericParamItem row = Engine.GetParam(number);
        const TParameterItem* item = Items.GetItemByPID(number);
        if (item && !TParameterTransfer::IsDeviceValue(*item)) {
            Unread = true;
            QJsonObject unread { { "read", false }, { "status", TParameterTransfer::NotReadReason(*item) } };
            if (Failures.contains(number)) {
                const TReadFailure failure = Failures.value(number);
                unread.insert("reply", ReadFailureName(failure.Kind));
                if (failure.Kind == TReadFailure::Refused || failure.Kind == TReadFailure::Warned)
                    unread.insert("responseCode", failure.Code);
                else if (failure.Kind == TReadFailure::CommError)
                    unread.insert("commError", failure.Code);
            }
            params.insert(ParamName(number), unread);
            continue;
        }
        params.insert(ParamName(number),
            QJsonObject {
                { "value", row.Value }, { "unit", row.Dim }, { "unitCode", row.DimCode }, { "status", row.Status } });
    }
    return params;
}

// The device's replies about the parameters of a batch into Items (TParameterTransfer), what each failed
// reply was noted in Failures.
void TakeParameterReplies(
    TProbeNetwork& Probe, THART_VtlGeneric& Maker, TParameterItems& Items, TReadFailures& Failures)
{
    Probe.Net.OnDeviceChangedPrgCalWF = [&Maker, &Items](TObject*, uint8_t, TSystemStatus, TRetryErrorMode&) {
        if (Maker.ReplyChanges().Contains(TReplyChange::Parameters))
            for (const TTakenParameter& taken : TParameterTransfer(Maker, Items).TakeReply())
                taken.Item->ValueChangeOK();
    };
    // The probe's own verdict on a refused reply (sent again within the limit) stays.
    Probe.Net.OnDeviceErrorPrgCalWF = [&Maker, &Items, &Failures, verdict = Probe.Net.OnDeviceErrorPrgCalWF](
                                          TObject* Sender, uint8_t Device, TSystemStatus State, TRetryErrorMode& Mode) {
        if (verdict)
            verdict(Sender, Device, State, Mode);
        if (!Maker.ReplyChanges().Contains(TReplyChange::Parameters))
            return;
        const TReadFailure failure = ReadFailureOf(Maker);
        for (const TParameterItem* item : TParameterTransfer(Maker, Items).TakeError())
            Failures.insert(item->GetParameterNumberID(), failure);
    };
}

// A list holding one used item per parameter number.
void AddParameterItems(TParameterItems& Items, const QList<int>& Numbers)
{
    for (int number : Numbers)
        if (!Items.GetItemByPID(number))
            Items.AddUsed()->SetParameterNumberID(number);
}

// Why a parameter read ended part-way or left parameters without a value, from its listing (ParamsJson):
// each failed reply for what it was, with the device's words and code where the device sent one ("the
// device refused the read of P05: PARAMETER TOO LARGE! (response code 3)", "the reply to the read of P05 had
// a bad checksum"), else Failure (the line's end: a silence, a lost port); then the parameters left unread.
QString ReadEndText(const QJsonObject& Listed, const QString& Failure)
{
    // By kind: the sentence around the parameters, and whether each names the reply's text and the code.
    const struct {
        const char* Reply;
        const char* Lead;
        const char* Tail;
        bool WithStatus;
        const char* CodeField;
        const char* CodeText;
        int Base;
    } kinds[] = {
        { "refused", "the device refused the read of ", "", true, "responseCode", " (response code %1)", 10 },
        { "warning", "the device answered the read of ", " with a warning", true, "responseCode", " (response code %1)",
            10 },
        { "communicationError", "the device reported a communication error at the read of ", "", true, "commError",
            " (communication error byte 0x%1)", 16 },
        { "noise", "only line noise came back at the read of ", "", false, nullptr, nullptr, 10 },
        { "badChecksum", "the reply to the read of ", " had a bad checksum", false, nullptr, nullptr, 10 },
        { "cutShort", "the reply to the read of ", " was cut short", false, nullptr, nullptr, 10 },
        { "otherAddress", "the reply to the read of ", " came from another address", false, nullptr, nullptr, 10 },
        { "notAccepted", "the reply was not accepted at the read of ", "", true, nullptr, nullptr, 10 },
    };
    QStringList sentences;
    QStringList unread;
    for (const auto& kind : kinds) {
        QStringList named;
        for (auto it = Listed.begin(); it != Listed.end(); ++it) {
            const QJsonObject param = it.value().toObject();
            if (param.value("read").toBool(true) || param.value("reply").toString() != QLatin1String(kind.Reply))
                continue;
            QString text = it.key();
            if (kind.WithStatus)
                text += QStringLiteral(": ") + param.value("status").toString();
            if (kind.CodeField)
                text += QString::fromLatin1(kind.CodeText)
                            .arg(QString::number(param.value(QLatin1String(kind.CodeField)).toInt(), kind.Base)
                                     .toUpper());
            named << text;
        }
        if (!named.isEmpty())
            sentences << QLatin1String(kind.Lead) + named.join(QStringLiteral(", ")) + QLatin1String(kind.Tail);
    }
    for (auto it = Listed.begin(); it != Listed.end(); ++it) {
        const QJsonObject param = it.value().toObject();
        if (!param.value("read").toBool(true) && !param.contains("reply"))
            unread << it.key();
    }
    QString text = sentences.isEmpty() ? Failure : sentences.join(QStringLiteral("; "));
    if (!unread.isEmpty())
        text += QStringLiteral("; not read: ") + unread.join(QStringLiteral(", "));
    return text + QStringLiteral(" (\"read\": false)");
}

// The maker's engine of the device found, or null after reporting that it has none.
THART_VtlGeneric* MakerEngineOf(TProbeNetwork& Probe, const TNetworkOptions& Options)
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(Probe.Net.GetDevice(0));
    if (!maker)
        ProbeFail(QStringLiteral("the device at polling address %1 is not a maker's device").arg(*Options.Address));
    return maker;
}

int RunRead(const TNetworkOptions& Options)
{
    QString error;
    const QList<int> params = Options.Params.isEmpty() ? QList<int>() : ParseParamList(Options.Params, error);
    if (!error.isEmpty())
        return ProbeFail(error);
    TProbeNetwork probe(Options);
    if (const std::optional<int> failed = FindDevice(probe, Options))
        return *failed;
    THART_Generic* engine = probe.Net.GetDevice(0);
    THART_VtlGeneric* maker = nullptr;
    if (!params.isEmpty() && !(maker = MakerEngineOf(probe, Options)))
        return 2;
    engine->PrepareIdentBatch();
    if (!probe.RunBatch(TSystemStatus::sys_stat_ReadingDeviceData))
        return ProbeFail(probe.FailureText(QStringLiteral("reading the identity failed")));
    engine->PrepareMeasBatch();
    if (!probe.RunBatch(TSystemStatus::sys_stat_BatchReading))
        return ProbeFail(probe.FailureText(QStringLiteral("reading the measured values failed")));
    QJsonObject json = IdentityJson(*engine);
    json.insert("longTag", engine->DeviceIdentData()->GetLongTag().trimmed());
    json.insert("measured", MeasuredJson(*engine->MeasBlock()));
    bool unread = false;
    QJsonObject listed;
    if (maker) {
        // The values go through a parameter list, as a window's do: a parameter the device gave no value
        // for is listed apart.
        TParameterItems items(nullptr);
        AddParameterItems(items, params);
        TReadFailures failures;
        TakeParameterReplies(probe, *maker, items, failures);
        TParameterTransfer(*maker, items).MarkForRead([](const TParameterItem&) { return true; });
        maker->PrepareParamReadBatch();
        const bool ended = probe.RunBatch(TSystemStatus::sys_stat_GETParams);
        listed = ParamsJson(*maker, items, params, failures, unread);
        json.insert("parameters", listed);
        // A read that ended part-way lists what it read all the same, and says why it ended.
        if (!ended) {
            PrintJson(QJsonDocument(json));
            return ProbeFail(ReadEndText(listed, probe.FailureText(QStringLiteral("reading the parameters failed"))));
        }
    }
    PrintJson(QJsonDocument(json));
    // A read that went on past a failed reply names each parameter left without a value, with what the reply
    // was.
    if (unread)
        return ProbeFail(ReadEndText(listed, QStringLiteral("the device gave no value of some parameters asked for")));
    return 0;
}

// "P05=2.5" pairs; empty with Error set for a malformed one.
QList<QPair<int, double>> ParseAssignments(const QStringList& Assignments, QString& Error)
{
    QList<QPair<int, double>> values;
    for (const QString& a : Assignments) {
        const int at = a.indexOf(QLatin1Char('='));
        const int number = at > 0 ? ParseParamNumber(a.left(at)) : -1;
        bool ok = false;
        const double value = at > 0 ? a.mid(at + 1).toDouble(&ok) : 0;
        if (number < 0 || !ok) {
            Error = QStringLiteral("'%1' is not P=VALUE with a parameter from P00 to P%2 and a number")
                        .arg(a, QString::number(VtlParamCount - 1));
            return {};
        }
        // The device takes a single: NaN, an infinity, a number beyond a single's range or one so small
        // that it would become 0 is refused here, before anything is sent.
        if (!CheckedNonZeroSingle(value)) {
            Error = QStringLiteral("'%1': %2 is no number the device can hold").arg(a, a.mid(at + 1));
            return {};
        }
        values.append({ number, value });
    }
    return values;
}

// How the session of a failed write ended. The network sends the cancel right after the end of the batch
// (its answer is awaited here), or owes it to a device that fell silent; an owed cancel goes out here, as
// the program sends it when it closes.
void SettleFailedSession(TProbeNetwork& Probe, THART_VtlGeneric& Maker)
{
    const TWriteSessionRecord& session = Maker.WriteSession();
    if (session.Cancel() == TCancelSeen::Due)
        waitEventsUntil([&session] { return session.Cancel() != TCancelSeen::Due; }, Probe.RequestLimitMs(3, 0));
    if (Maker.RemoteCancelOwed()) {
        bool done = false;
        if (Probe.Net.SendOwedRemoteCancelsBeforeClose([&done] { done = true; }))
            waitEventsUntil([&done] { return done; }, Probe.RequestLimitMs(3, 0));
    }
}

QString OutcomeName(TWriteOutcome Outcome)
{
    switch (Outcome) {
    case TWriteOutcome::Kept:
        return QStringLiteral("kept");
    case TWriteOutcome::NotKept:
        return QStringLiteral("not kept");
    case TWriteOutcome::Unknown:
        return QStringLiteral("unknown");
    case TWriteOutcome::Refused:
        return QStringLiteral("refused");
    case TWriteOutcome::NotSent:
        break;
    }
    return QStringLiteral("not sent");
}

// What the device kept of each parameter of a failed write, from the session's one rule: the value sent,
// the outcome with its status text, and "kept": true, false, or "unknown".
QJsonObject KeptJson(const TParameterItems& Items, const QList<int>& Numbers, const TWriteSessionRecord& Session)
{
    QJsonObject params;
    for (int number : Numbers) {
        const TWriteOutcome outcome = Session.Outcome(number);
        const QJsonValue kept = outcome == TWriteOutcome::Unknown ? QJsonValue(QStringLiteral("unknown"))
                                                                  : QJsonValue(outcome == TWriteOutcome::Kept);
        params.insert(ParamName(number),
            QJsonObject { { "value", static_cast<double>(Items.GetItemByPID(number)->GetValue()) },
                { "outcome", OutcomeName(outcome) }, { "status", Session.OutcomeText(number) }, { "kept", kept } });
    }
    return params;
}

// The report of a failed write, made once the session is settled: the error as the port, the line or the
// device gave it, and what the network says of the write session now (the parameter whose write failed, the
// session's claim as its record stands), so that it says what holds at the end, as the JSON does. The probe
// ends here: it promises no cancel after it.
QString WriteFailure(const TProbeNetwork& Probe)
{
    const QString lost = Probe.Engine.GetPortErrorText();
    const QString error = Probe.Net.LastErrorText();
    const QString reason
        = !lost.isEmpty() ? lost : (error.isEmpty() ? QStringLiteral("writing the parameters failed") : error);
    return reason + Probe.Net.WriteFailureReport(false);
}

int RunWrite(const TNetworkOptions& Options)
{
    QString error;
    const QList<QPair<int, double>> values = ParseAssignments(Options.Assignments, error);
    if (!error.isEmpty())
        return ProbeFail(error);
    TProbeNetwork probe(Options);
    if (const std::optional<int> failed = FindDevice(probe, Options))
        return *failed;
    THART_VtlGeneric* maker = MakerEngineOf(probe, Options);
    if (!maker)
        return 2;
    // The values go through a parameter list, as a window's do, so that a failure says per parameter what
    // the device kept.
    TParameterItems items(nullptr);
    QList<int> numbers;
    for (const auto& [number, value] : values) {
        TParameterItem* item = items.GetItemByPID(number);
        if (!item) {
            item = items.AddUsed();
            item->SetParameterNumberID(number);
        }
        item->SetValue(static_cast<float>(value));
        item->SetValueKnown(true);
        item->SetChecked(true);
        if (!numbers.contains(number))
            numbers << number;
    }
    TParameterTransfer transfer(*maker, items);
    transfer.Mark([](const TParameterItem& Item) { return Item.GetChecked(); });
    transfer.HandMarkedToEngine(TTransferDirection::Write);
    TReadFailures failures;
    TakeParameterReplies(probe, *maker, items, failures);
    maker->PrepareParamWriteBatch();
    const bool ended = probe.RunBatch(TSystemStatus::sys_stat_SendParams);
    if (!ended)
        SettleFailedSession(probe, *maker);
    // A batch that ended well may have passed over writes the device refused: the session record says which.
    const QString reason = !ended            ? WriteFailure(probe)
        : probe.Net.EndedWithRefusedWrites() ? probe.Net.RefusedWritesReport(maker->GetIndex(), false)
                                             : QString();
    if (!reason.isEmpty()) {
        PrintJson(QJsonDocument(
            QJsonObject { { "error", reason }, { "parameters", KeptJson(items, numbers, maker->WriteSession()) } }));
        return ProbeFail(reason);
    }
    // The read-back: each parameter as the device's reply to its write gave it back. A write batch ends well
    // only once every write was answered with its parameter's value (a reply naming another parameter
    // answers an earlier request and is never taken; a refusal passed over is reported above), so none is
    // left without one here.
    bool unread = false;
    PrintJson(QJsonDocument(QJsonObject { { "written", ParamsJson(*maker, items, numbers, failures, unread) } }));
    return 0;
}

} // namespace

int RunNetworkCommand(const QStringList& Args)
{
    if (Args.isEmpty())
        return -1;
    const QString& name = Args.first();
    if (name != QLatin1String("detect") && name != QLatin1String("read") && name != QLatin1String("write"))
        return -1;
    TNetworkOptions options;
    if (const QString error = ParseOptions(Args, options); !error.isEmpty())
        return ProbeFail(error);
    if (name == QLatin1String("detect"))
        return RunDetect(options);
    if (name == QLatin1String("read"))
        return RunRead(options);
    return RunWrite(options);
}
