/*
 * Supplies the fixed captions, bit texts and colours from which status windows can be filled. The
 * four word tables are plain arrays in which the position of an entry is its bit number, so a text
 * and its colour are found with the same index. The two row functions each build a vector on their
 * first call: literal captions come first, then numbered ones taken from a shared caption cache.
 * QT_TRANSLATE_NOOP only marks a text for extraction and leaves it as it is, so whatever shows a
 * caption has to translate it in the context "StatusBitTables".
 */
#include "devicewindows/rules/StatusBitTables.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

// Numbers 0 to 16. The caption cache is sized by this and both row functions loop up to it, so
// changing it also changes the highest frame byte the HART 7 rows point at (16 + 8 = 24 now).
constexpr int StatusByteCount = 17;

// "Status 0" to "Status 16", with the colon the HART 7 frame's captions carry or without. Made once and
// kept, so the rows hold them as they hold their literal captions; they are translated as those are.
const char* StatusByteCaption(int Index, bool WithColon)
{
    // The rows keep bare pointers into these byte arrays, so the arrays must outlive the rows and
    // never change once filled. Being a const local static gives both: it is filled once, even
    // with several threads calling, and as it is finished during the building of the first row
    // vector, it is destroyed after the vectors are.
    static const auto captions = [] {
        std::array<std::array<QByteArray, 2>, StatusByteCount> c;
        for (int i = 0; i < StatusByteCount; ++i) {
            // Slot 0 is the plain form and slot 1 is derived from it, so slot 0 has to be filled
            // first: for i = 3 they become "Status 3" and "Status 3:".
            c[i][0] = QByteArrayLiteral("Status ") + QByteArray::number(i);
            c[i][1] = c[i][0] + ':';
        }
        return c;
    }();
    // Index is not checked here; it has to lie in 0 to 16, which the loops of both row functions
    // keep to. The pointer leads to the cached, null-terminated text, not to a temporary, so it
    // can be stored.
    return captions[Index][WithColon ? 1 : 0].constData();
}

} // namespace

// Spelled as the device documentation has them ("AC COM.  Error" with two blanks, "Quatemary",
// "Enviromental"): translations key on these texts.
const TStatusBitTexts VtlGenStatusBitTexts { QT_TRANSLATE_NOOP("StatusBitTables", "Calc. Mode 0"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Calc. Mode 1"), QT_TRANSLATE_NOOP("StatusBitTables", "Calc. Mode 2"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Manual Prog."), QT_TRANSLATE_NOOP("StatusBitTables", "Remote Prog."),
    QT_TRANSLATE_NOOP("StatusBitTables", "Simulation"), QT_TRANSLATE_NOOP("StatusBitTables", "PSW Present"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Relay"), QT_TRANSLATE_NOOP("StatusBitTables", "User Locked"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Factory Locked"),
    QT_TRANSLATE_NOOP("StatusBitTables", "QDU Present/Display present"),
    QT_TRANSLATE_NOOP("StatusBitTables", "HART Burst"), QT_TRANSLATE_NOOP("StatusBitTables", "Logger Open"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Calibration Mode"), QT_TRANSLATE_NOOP("StatusBitTables", "Meas Valid"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Com Mode 3") };

// The position in this list is the bit number and has to match VtlGenErrorBitColors: entry 7, "AC
// COM.  Error", is the last red one, and entry 8, "Signal in F.D.B", the first yellow one.
// Inserting or moving a text shifts the meaning of those after it. A list with fewer than 16 texts
// would still compile and leave null pointers at its end.
const TStatusBitTexts VtlGenErrorBitTexts { QT_TRANSLATE_NOOP("StatusBitTables", "No Input signal"),
    QT_TRANSLATE_NOOP("StatusBitTables", "EEPROM COM. Error"), QT_TRANSLATE_NOOP("StatusBitTables", "EEPROM CRC Error"),
    QT_TRANSLATE_NOOP("StatusBitTables", "VMT Input Error"), QT_TRANSLATE_NOOP("StatusBitTables", "VMT Output Error"),
    QT_TRANSLATE_NOOP("StatusBitTables", "VMT Size Error"), QT_TRANSLATE_NOOP("StatusBitTables", "VMT Over Range"),
    QT_TRANSLATE_NOOP("StatusBitTables", "AC COM.  Error"), QT_TRANSLATE_NOOP("StatusBitTables", "Signal in F.D.B"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Signal in N.D.B"), QT_TRANSLATE_NOOP("StatusBitTables", "Sub0"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Temp Sensor Error"), QT_TRANSLATE_NOOP("StatusBitTables", "Math Overload"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Relay Error"), QT_TRANSLATE_NOOP("StatusBitTables", "Integrity Error"),
    QT_TRANSLATE_NOOP("StatusBitTables", "Sensor Cal. Error") };

// Status bits are not graded by severity, so all 16 share one colour. They are written out one by
// one because an array initialiser does not repeat its last value: entries left out would be
// value-initialised instead of lime.
const TDevErrorStatusColorArrayTypes VtlGenStatusBitColors { TWinColor::clLime, TWinColor::clLime, TWinColor::clLime,
    TWinColor::clLime, TWinColor::clLime, TWinColor::clLime, TWinColor::clLime, TWinColor::clLime, TWinColor::clLime,
    TWinColor::clLime, TWinColor::clLime, TWinColor::clLime, TWinColor::clLime, TWinColor::clLime, TWinColor::clLime,
    TWinColor::clLime };

// The first eight errors stop the measurement (red); the others are warnings (yellow).
const TDevErrorStatusColorArrayTypes VtlGenErrorBitColors { TWinColor::clRed, TWinColor::clRed, TWinColor::clRed,
    TWinColor::clRed, TWinColor::clRed, TWinColor::clRed, TWinColor::clRed, TWinColor::clRed, TWinColor::clYellow,
    TWinColor::clYellow, TWinColor::clYellow, TWinColor::clYellow, TWinColor::clYellow, TWinColor::clYellow,
    TWinColor::clYellow, TWinColor::clYellow };

// The extended device status bits are named after the HART 7 extended device status (the NAMUR NE 107
// categories among them).
const std::vector<TH7StatusRollOutRow>& H7StatusRollOutRows()
{
    // Built on the first call and constant from then on; each call returns a reference to the same
    // vector, so pointers to its rows stay valid while the program runs.
    static const std::vector<TH7StatusRollOutRow> rows = [] {
        // The order here is the order of the rows, not of the bytes: these eight take bytes 7, 6,
        // 10, 13, 8, 9, 11 and 12. Where bits are named, the list has eight entries, and "-" holds
        // the place of an unused bit so that later names keep their number: in "Standardized
        // Status 3:" the dash at bit 1 keeps "Bandwidth allocation pending" at bit 2. The dashes
        // are markers, not texts, and are left out of translation.
        std::vector<TH7StatusRollOutRow> r {
            { QT_TRANSLATE_NOOP("StatusBitTables", "Operating Mode:"), 7, {} },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Extended Status:"), 6,
                { QT_TRANSLATE_NOOP("StatusBitTables", "Maintenance Required"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Device Variable Alert"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Critical Power Failure"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Failure"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Out of Specification"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Function Check"), "-", "-" } },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Analog Channel Saturated:"), 10,
                { QT_TRANSLATE_NOOP("StatusBitTables", "Secondary Analog Channel Saturated"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Tertiary Analog Channel Saturated"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Quatemary Analog Channel Saturated"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Quinary Analog Channel Saturated"), "-", "-", "-", "-" } },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Analog Channel Fixed:"), 13,
                { QT_TRANSLATE_NOOP("StatusBitTables", "Secondary Analog Channel Fixed"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Tertiary Analog Channel Fixed"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Quatemary Analog Channel Fixed"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Quinary Analog Channel Fixed"), "-", "-", "-", "-" } },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Standardized Status 0:"), 8,
                { QT_TRANSLATE_NOOP("StatusBitTables", "Device Variable Simulation Active"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Non-Volatile Memory Defect"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Volatile Memory Defect"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Watchdog Reset Executed"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Power Supply Conditions Out of Range"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Enviromental Conditions Out of Range"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Electronic Defect"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Device Configuration Locked") } },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Standardized Status 1:"), 9,
                { QT_TRANSLATE_NOOP("StatusBitTables", "Status Simulation Active"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Discrete Variable Simulation Active"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Event Notification Overflow"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Battery or Power Supply needs Maintenance"), "-", "-", "-",
                    "-" } },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Standardized Status 2:"), 11,
                { QT_TRANSLATE_NOOP("StatusBitTables", "Sub-Device List Changed"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Duplicate Master Detected"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Sub-Device Mismatch"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Sub-Device with Duplicate IDs Found"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Stale Data Notice"), "-", "-", "-" } },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Standardized Status 3:"), 12,
                { QT_TRANSLATE_NOOP("StatusBitTables", "Capacity Denied"), "-",
                    QT_TRANSLATE_NOOP("StatusBitTables", "Bandwidth allocation pending"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Block Transfer Pending"),
                    QT_TRANSLATE_NOOP("StatusBitTables", "Radio Failure"), "-", "-", "-" } },
        };
        // "Status 0:" to "Status 5:" are bytes 0 to 5, "Status 6:" to "Status 16:" bytes 14 to 24; their
        // bits have no names here (the model packages name them).
        for (int i = 0; i < StatusByteCount; ++i)
            r.push_back({ StatusByteCaption(i, true), i < 6 ? i : i + 8, {} });
        // The jump by 8 in the byte index skips bytes 6 to 13, which the literal rows above cover:
        // i = 5 gives byte 5, i = 6 gives byte 14. With 8 literal and 17 numbered rows, each byte
        // from 0 to 24 appears exactly once.
        return r;
    }();
    return rows;
}

// Puts the four named fields first and the 17 numbered status bytes after them, 21 rows in all.
// The sign of Tag tells the two kinds apart: named fields have negative tags, which cannot collide
// with the byte numbers 0 to 16.
const std::vector<TV5StatusValueRow>& V5StatusValueRows()
{
    static const std::vector<TV5StatusValueRow> rows = [] {
        // The tags of the named fields are identifiers, not positions: they run -1, -2, -3 and
        // then -10, so a row's place must not be worked out from its tag.
        std::vector<TV5StatusValueRow> r {
            { QT_TRANSLATE_NOOP("StatusBitTables", "Operating Mode1"), V5StatusTags::OperatingMode1 },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Operating Mode2"), V5StatusTags::OperatingMode2 },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Analog Output Saturated"), V5StatusTags::AnalogOutputSaturated },
            { QT_TRANSLATE_NOOP("StatusBitTables", "Analog Output Fixed"), V5StatusTags::AnalogOutputFixed },
        };
        // Here the tag is the number in the caption itself, without the offset of the HART 7 rows:
        // "Status 6" has tag 6, while "Status 6:" there has byte index 14.
        for (int i = 0; i < StatusByteCount; ++i)
            r.push_back({ StatusByteCaption(i, false), i });
        return r;
    }();
    return rows;
}
