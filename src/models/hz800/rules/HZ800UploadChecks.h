#pragma once
// The checks the programming window runs before it sends the settings of newer firmware: the output range
// against the sensor's range (P20 to P23), and the move of the 4 mA and 20 mA assignments (P00, P01, in the
// unit of P10) into P02 and P03 in millibar, which is what the device takes.
//
// Neither check sends anything or shows anything; the window shows the message and logs the warning.

#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class TParameterItem;
class TParameterItems;
class TWriteSessionRecord;

enum class THZ800RangeVerdict {
    Accepted, // no message
    AcceptedWithWarning, // the span is close to the minimum: warning, the upload goes on
    SpanTooSmall, // error, nothing is sent
    OutsideRange, // error, nothing is sent
};

// The verdict on the output values Low and High (already in millibar) against P20 (lower and P21 upper
// sensor limit) and the minimum spans P22 (error) and P23 (warning) as fractions of the full scale. The range
// is accepted when it lies inside the sensor range or overlaps it: (P20 <= Low and High <= P21) or
// (Low <= P21 and P20 <= High).
THZ800RangeVerdict HZ800CheckOutputRange(double Low, double High, double P20, double P21, double P22, double P23);

// The message of a verdict (empty for Accepted); P22 is shown as "%0.2f".
QString HZ800RangeMessage(THZ800RangeVerdict Verdict, double P22);

// What a check found. Missing: the number of a parameter the check needs and the holder lacks (the check
// then fails, and the caller logs it). Unknown: the number of one whose value the window was not given (not
// read, refused, sent as no number; RowValue): the check fails, and the caller says why. RangeNotRead: the
// rows of the sensor's range (P20 to P23) without a value: the range check has nothing to check against and
// fails as for Unknown; the caller names every one of them.
struct THZ800CheckResult {
    bool Passed = false;
    THZ800RangeVerdict Verdict = THZ800RangeVerdict::Accepted;
    std::optional<int> Missing;
    std::optional<int> Unknown;
    QList<int> RangeNotRead;
    // The assignments HZ800MoveOutputsToMillibar moved: {assignment, the millibar parameter sent for it}.
    std::vector<std::pair<int, int>> Moved;
};

// The output range check over the holder: Low4mA and High20mA are the outputs frame's values in the unit of
// P10Value. Fails with Missing when one of P20 to P23 is not in the holder, with Unknown when P00 or P01 gives
// no value (the frame shows none of an assignment without one), with RangeNotRead when P20 to P23 do not.
THZ800CheckResult HZ800CheckOutputRangeOfHolder(
    const TParameterItems& Items, double Low4mA, double High20mA, int P10Value);

// P00 or P01 is marked for sending: the pair goes to the device (as P02 and P03).
bool HZ800AssignmentsGo(const TParameterItems& Items);

// A settings file's assignments are in the unit of the file's P10, whatever unit an earlier reply of the
// device named for P00 and P01: each of the two that a loaded set applied to (ticked, its status the apply's
// "validated") drops the unit code it held, so it is read, checked and moved in the unit of P10; an edit
// that waited beside the set keeps its own. True when one changed.
bool HZ800TakeLoadedAssignmentsInUnitOfP10(TParameterItems& Items);

// The millibar move: needs P00, P01, P02, P03 and P10 (fails with Missing, the holder unchanged, without one).
// When neither P00 nor P01 is marked for sending nothing moves; otherwise both move in millibar into P02 and
// P03 (marked for sending in their place; the sources are confirmed and unmarked), so the device always takes
// the pair. An assignment without a value, or without a unit when P10 gives none, fails the move with
// Unknown (the holder unchanged): nothing is derived from a value the window was not given. A value is converted from
// the unit it is held in (its item's unit code where that is one of the P10 units, else the unit of the truncated P10)
// in double precision: an assignment the user left goes as the device gave it, never rounded through another unit.
// The P10 code an assignment is in when the device names no unit for it: a value the device gave is in the
// unit of the P10 the device gave (none while it gave none, whatever the user picked since); a value the user
// gave (typed, converted by a change of P10, loaded) in the unit of P10 as this window has it.
std::optional<int> HZ800P10OfAssignment(const TParameterItems& Items, int Number);
THZ800CheckResult HZ800MoveOutputsToMillibar(TParameterItems& Items);

// A settings download (a set loaded from a file, sent by the parameter-set editor) sends the rows Sent of
// Items; any other row, a waiting one included, is not the set's. The device takes the assignments as the
// pair P02 and P03 in millibar, so the pair it will hold is, for each assignment, the set's value when the
// set holds it (in the unit of the set's P10, or of the device's P10 when the set has none) and otherwise the
// device's own millibar value. A value of the device's the step needs (P10, P02, P03) must be the one the
// device last gave (Unknown names the first that is not). Low and High are in millibar.
struct THZ800DownloadPair {
    double Low = 0;
    double High = 0;
    // The set holds P00 or P01: the pair goes.
    bool FromSet = false;
    std::optional<int> Missing;
    std::optional<int> Unknown;
};
THZ800DownloadPair HZ800DownloadPair(const TParameterItems& Items, const QList<int>& Sent);

// The output range check of a settings download, on the pair the device will hold (HZ800DownloadPair), also
// when the set holds neither assignment. Fails with Missing or Unknown as that pair, with Missing when one of
// P20 to P23 is not in the holder, or with RangeNotRead when one of them gives no value.
struct THZ800DownloadCheck {
    THZ800CheckResult Result;
    std::optional<int> Unknown;
};
THZ800DownloadCheck HZ800CheckDownloadRange(const TParameterItems& Items, const QList<int>& Sent);

// The millibar move of a settings download: when the set (Sent) holds P00 or P01, P02 and P03 take the pair
// the device will hold and are marked for sending; the set's assignments are confirmed and unmarked, and
// drop the unit code an earlier reply named (they are in the unit of P10 now). A row that is not the set's
// is neither moved, confirmed nor changed. Moved lists the set's assignments only. Fails with the holder
// unchanged as HZ800DownloadPair does.
THZ800DownloadCheck HZ800MoveDownloadToMillibar(TParameterItems& Items, const QList<int>& Sent);

// P02 and P03 as Items hold them (those it has): what a move replaces, kept for its failure.
std::map<int, float> HZ800MillibarHeld(const TParameterItems& Items);
// The assignments (P00, P01) that are the user's unsent edits: what a move confirms, kept in case nothing goes.
QList<int> HZ800WaitingAssignments(const TParameterItems& Items);

// Nothing went after a move (the user declined the send, or cancelled the device password): each millibar
// parameter of Moved goes back to its value in HeldBefore, unticked and no change of the user's, and each
// assignment that was the user's unsent edit (WaitingBefore) is that edit again, as it was. The assignments
// made edits again.
std::vector<int> HZ800UndoMove(TParameterItems& Items, const std::vector<std::pair<int, int>>& Moved,
    const std::map<int, float>& HeldBefore, const QList<int>& WaitingBefore);

// A failed session did not keep the millibar parameters NotKept that a move sent for the assignments Moved:
// each such assignment is the user's unsent change again, with the status of what was sent for it, and
// Session hands it back for that parameter; the millibar parameter goes back to its value in HeldBefore
// (where it is given), unticked and no change of the user's, so it is never offered on its own. The pairs
// given back.
std::vector<std::pair<int, int>> HZ800GiveBackMovedAssignments(TParameterItems& Items,
    const QList<TParameterItem*>& NotKept, const std::vector<std::pair<int, int>>& Moved,
    const std::map<int, float>& HeldBefore, TWriteSessionRecord& Session);

// The WARNING line of a check that could not run: "... P21 ...".
QString HZ800MissingParameterLog(int Number);
// The WARNING line (and the message) of a check that needed values of the device's it was not given: each of
// Numbers named.
QString HZ800UnknownParameterLog(const QList<int>& Numbers);
