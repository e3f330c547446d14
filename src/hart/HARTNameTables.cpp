// Display names for the identity data: HART manufacturer identification codes and the device types of
// the two manufacturer codes this edition shows under its own model names.

#include "hart/HARTTypes.h"
#include "params/ManufacturerIDs.h"

namespace {

// Turns numeric identity codes into display text by scanning constant tables. Both kinds of lookup
// first pass the manufacturer code and the device type through EffectiveManufacturerID, so the
// number that gets matched may differ from the one the caller gave. Manufacturer names come
// straight from one table; device type names need a second choice, because the resolved
// manufacturer picks which type table is searched. FindDeviceType makes that choice for both the
// name query and the known-type query, which keeps their answers consistent. The tables are
// constant, so no call here depends on an earlier one.
struct TManufacturerRow {
    uint16_t Code;
    // Converted with fromLatin1, so a name added here has to be ASCII or Latin-1; a UTF-8 accented
    // letter would show as two characters.
    const char* Name;
};

// The HART manufacturer identification codes 1 to 166, and 211; 151 and 211 are this edition's own.
const TManufacturerRow ManufacturerRows[] = {
    { 1, "Acromag" },
    { 2, "Allen Bradley" },
    { 3, "Ametek" },
    { 4, "Analog Devices" },
    { 5, "Elsag Bailey" },
    { 6, "Beckman" },
    { 7, "Bell Microsensor" },
    { 8, "Bourns" },
    { 9, "Bristol Babcock" },
    { 10, "Brooks Instrument" },
    { 11, "Chessell" },
    { 12, "Combustion Engineering" },
    { 13, "Daniel Industries" },
    { 14, "Delta" },
    { 15, "Dieterich Standard" },
    { 16, "Dohrmann" },
    { 17, "Endress & Hauser" },
    { 18, "Elsag Bailey" },
    { 19, "Fisher Controls" },
    { 20, "Foxboro" },
    { 21, "Fuji" },
    { 22, "ABB Automation" },
    { 23, "Honeywell" },
    { 24, "ITT Barton" },
    { 25, "Kay Ray/Sensall" },
    { 26, "ABB Automation" },
    { 27, "Leeds & Northrup" },
    { 28, "Leslie" },
    { 29, "M-System Co." },
    { 30, "Measurex" },
    { 31, "Micro Motion" },
    { 32, "Moore Industries" },
    { 33, "Moore Products" },
    { 34, "Ohkura Electric" },
    { 35, "Paine" },
    { 36, "Rochester Instrument Systems" },
    { 37, "Ronan" },
    { 38, "Rosemount" },
    { 39, "Peek Measurement" },
    { 40, "Schlumberger" },
    { 41, "Sensall" },
    { 42, "Siemens" },
    { 43, "Weed" },
    { 44, "Toshiba" },
    { 45, "Transmation" },
    { 46, "Rosemount Analytic" },
    { 47, "Metso Automation" },
    { 48, "Flowserve" },
    { 49, "Varec" },
    { 50, "Viatran" },
    { 51, "Delta/Weed" },
    { 52, "Westinghouse" },
    { 53, "Xomox" },
    { 54, "Yamatake" },
    { 55, "Yokogawa" },
    { 56, "Nuovo Pignone" },
    { 57, "Promac" },
    { 58, "Exac Corporation" },
    { 59, "Mobrey" },
    { 60, "Arcom Control System" },
    { 61, "Princo" },
    { 62, "Smar" },
    { 63, "Foxboro Eckardt" },
    { 64, "Measurement Technology" },
    { 65, "Applied System Technologies" },
    { 66, "Samson" },
    { 67, "Sparling Instruments" },
    { 68, "Fireye" },
    { 69, "Krohne" },
    { 70, "Betz" },
    { 71, "Druck" },
    { 72, "SOR" },
    { 73, "Elcon Instruments" },
    { 74, "EMCO" },
    { 75, "Termiflex Corporation" },
    { 76, "VAF Instruments" },
    { 77, "Westlock Controls" },
    { 78, "Drexelbrook" },
    { 79, "Saab Tank Control" },
    { 80, "K-TEK" },
    { 81, "Flowdata" },
    { 82, "Draeger" },
    { 83, "Raytek" },
    { 84, "Siemens Milltronics PI" },
    { 85, "BTG" },
    { 86, "Magnetrol" },
    { 87, "Metso Automation" },
    { 88, "Milltronics" },
    { 89, "HELIOS" },
    { 90, "Anderson Instrument Company" },
    { 91, "INOR" },
    { 92, "ROBERTSHAW" },
    { 93, "PEPPERL+FUCHS" },
    { 94, "ACCUTECH" },
    { 95, "Flow Measurement" },
    { 96, "KAMSTRUP" },
    { 97, "Knick" },
    { 98, "VEGA" },
    { 99, "MTS Systems Corp." },
    { 100, "Oval" },
    { 101, "Masoneilan-Dresser" },
    { 102, "BESTA" },
    { 103, "Ohmart" },
    { 104, "Harold Beck and Sons" },
    { 105, "rittmeyer instrumentation" },
    { 106, "Rossel Messtechnik" },
    { 107, "WIKA" },
    { 108, "Bopp & Reuther Heinrichs" },
    { 109, "PR Electronics" },
    { 110, "Jordan Controls" },
    { 111, "Valcom s.r.l." },
    { 112, "US ELECTRIC MOTORS" },
    { 113, "Apparatebau Hundsbach" },
    { 114, "Dynisco" },
    { 115, "Spriano" },
    { 116, "Direct Measurement" },
    { 117, "Klay Instruments" },
    { 118, "Action Instruments" },
    { 119, "MMG Automatiky DTR" },
    { 120, "Buerkert Fluid Control Systems" },
    { 121, "AALIANT Process Mgt" },
    { 122, "PONDUS INSTRUMENTS" },
    { 123, "ZAP S.A. Ostrow Wielkopolski" },
    { 124, "GLI" },
    { 125, "Fisher-Rosemount Performance Technologies" },
    { 126, "Paper Machine Components" },
    { 127, "LABOM" },
    { 128, "Danfoss" },
    { 129, "Turbo" },
    { 130, "TOKYO KEISO" },
    { 131, "SMC" },
    { 132, "Status Instruments" },
    { 133, "Huakong" },
    { 134, "Duon System" },
    { 135, "Vortek Instruments, LLC" },
    { 136, "AG Crosby" },
    { 137, "Action Instruments" },
    { 138, "Keystone Controls" },
    { 139, "Thermo Electric Co." },
    { 140, "ISE-Magtech" },
    { 141, "Rueger" },
    { 142, "Mettler Toledo" },
    { 143, "Det-Tronics" },
    { 144, "TN Technologies" },
    { 145, "DeZURIK" },
    { 146, "Phase Dynamics" },
    { 147, "WELLTECH SHANGHAI" },
    { 148, "ENRAF" },
    { 149, "4tech ASA" },
    { 150, "Brandt Instruments" },
    { 151, "Pelkor" },
    { 152, "Camille Bauer" },
    { 153, "Metran" },
    { 154, "Milton Roy Co." },
    { 155, "PMV" },
    { 156, "Turck" },
    { 157, "Panametrics" },
    { 158, "Stahl" },
    { 159, "Analytical Technology Inc." },
    { 160, "Fieldbus International" },
    { 161, "BERTHOLD" },
    { 162, "InterCorr" },
    { 163, "China BRICONTE Co Ltd" },
    { 164, "Electron Machine" },
    { 165, "Sierra Instruments" },
    { 166, "Fluid Components Intl" },
    { 211, "Pelkor" },
};

// A type number means something only within its own manufacturer's table, so a row carries no
// manufacturer code.
struct TDeviceTypeRow {
    // Needs the full 16 bits: the tables hold values such as 38669 beside small ones such as 1.
    uint16_t Type;
    const char* Name;
};

// Looked up in this order.
const TDeviceTypeRow DeviceTypes151[] = {
    { 1, "DN600" },
    { 2, "DV600" },
    { 3, "PYL-8" },
    { 4, "PYL-3" },
    { 5, "PB700" },
    { 6, "FL600" },
    { 7, "RAJ400" },
    { 8, "RAR400" },
    { 9, "RAW400" },
    { 10, "RAK400" },
    { 11, "FL900" },
    { 12, "PHX" },
    { 18, "BQN900_V2" },
    { 19, "BQN900_V1" },
    { 20, "QQ/QZ" },
    { 21, "XS/XQ" },
    { 30, "PWR" },
    { 31, "RVG-700" },
    { 236, "JP800" },
    { 38669, "DJ900" },
    { 32, "GOB900" },
    { 38718, "JP300" },
    { 38716, "PHW" },
};

// Numbers shared with the other table need not share a name: type 11 is FL900 there and PQZ here,
// and 32 is GOB900 there and PQT here. Three types here give PHW, so a type cannot be recovered
// from its name.
const TDeviceTypeRow DeviceTypes211[] = {
    { 3, "PYL-8" },
    { 4, "PYL-3" },
    { 12, "PHX" },
    { 30, "PWR" },
    { 11, "PQZ" },
    { 32, "PQT" },
    { 38716, "PHW" },
    { 54132, "PHW" },
    { 54133, "PHW" },
};

// Returns a pointer into one of the static tables, valid for the life of the program and not to be
// freed, or null when the manufacturer has no type table or its table lacks the type.
const TDeviceTypeRow* FindDeviceType(int DeviceType, int ManufacturerID)
{
    // The two arguments change places between this function and EffectiveManufacturerID. All are
    // plain int, so the compiler would not catch a swap.
    const int manufacturer = EffectiveManufacturerID(ManufacturerID, DeviceType);
    // Taking the rows by reference to the array keeps its length, so one lambda serves tables of
    // 23 and 9 rows. The return type is spelled out because &row and nullptr would otherwise
    // deduce to different types.
    auto find = [DeviceType](const auto& rows) -> const TDeviceTypeRow* {
        // Row types widen to int for the comparison, so a negative DeviceType or one above 65535
        // matches nothing rather than wrapping onto a listed type.
        for (const TDeviceTypeRow& row : rows)
            if (row.Type == DeviceType)
                return &row;
        return nullptr;
    };
    if (manufacturer == MakerManufacturerID)
        return find(DeviceTypes151);
    if (manufacturer == EditionManufacturerID)
        return find(DeviceTypes211);
    // Under any other manufacturer a type stays unknown, even if its number stands in one of the
    // tables.
    return nullptr;
}

} // namespace

QString GetManufacturerName(int ManufacturerID, int DeviceType)
{
    const int manufacturer = EffectiveManufacturerID(ManufacturerID, DeviceType);
    // The table is searched before DeviceType is tested, so a listed manufacturer gets its name
    // even with device type 0.
    for (const TManufacturerRow& row : ManufacturerRows)
        if (row.Code == manufacturer)
            return QString::fromLatin1(row.Name);
    // For an unlisted code the resolved number itself is the text, zero-padded to at least two
    // digits: 0 gives "00" and 200 gives "200".
    if (DeviceType != 0)
        return QStringLiteral("%1").arg(manufacturer, 2, 10, QLatin1Char('0'));
    // With device type 0 and an unlisted code the result is a null string, which callers can test
    // with isEmpty().
    return {};
}

QString GetDeviceTypeName(int DeviceType, int ManufacturerID)
{
    // An empty result means that no row was found, as every row has a non-empty name.
    const TDeviceTypeRow* row = FindDeviceType(DeviceType, ManufacturerID);
    return row ? QString::fromLatin1(row->Name) : QString();
}

bool IsKnownDeviceType(int DeviceType, int ManufacturerID)
{
    // Depends on the manufacturer as well as the type: type 5 is in DeviceTypes151 but not in
    // DeviceTypes211.
    return FindDeviceType(DeviceType, ManufacturerID) != nullptr;
}
