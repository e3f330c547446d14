/*
 * Holds the lookup tables of the older parameter model and the small translations built on them:
 * group to name and back, security byte to attribute set and back, and segmentation type to free
 * digits. The tables are indexed by enumeration ordinal or bit number, so their order is part of
 * the contract with the enumerations. Numbers and names from outside are range-checked or
 * searched, and an unknown one gives an empty result instead of an access beyond a table.
 */
#include "params/ParameterContainerTypes.h"

#include <array>
#include <cmath>

namespace {

// The position is the group's ordinal. These spellings are also what ParamGroupByName matches, so
// changing one stops files with the old name from being recognised.
const std::array<const char*, ParamItemBesorolasTypeCount> GroupNames = {
    "",
    "Normal",
    "Information",
    "Calibration",
    "Service",
    "Test",
    "Simulation",
    "User_Calibration",
    "Hidden",
};

// Security byte bit n <-> attribute, for n = 0 .. 7.
const std::array<TParamAttrTypusok, 8> AttributeOfBit = {
    TParamAttrTypusok::ptAttrNormalUser_VisibleParam,
    TParamAttrTypusok::ptAttrSuperUser_VisibleParam,
    TParamAttrTypusok::ptAttrCalUser_VisibleParam,
    TParamAttrTypusok::ptAttrServiceUser_VisibleParamANDEdit,
    TParamAttrTypusok::ptAttrNormalUser_EditParam,
    TParamAttrTypusok::ptAttrSuperUser_EditParam,
    TParamAttrTypusok::ptAttrCalUser_EditParam,
    TParamAttrTypusok::ptAttrAllUser_ReadOnlyParam,
};

using D = TParamDigitSegmentedItems;

// One row for each type, in enumeration order. A type and its USegmented partner split the four
// digits between them: pdst_digit3Lower leaves D, pdst_digit3LowerUSegmented leaves A, B and C.
const std::array<TParamDigitSegmentedSet, ParamDigitSegmentedTypeCount> UsedFreeOfType = {
    TParamDigitSegmentedSet {}, // pdst_single_not_segmented
    TParamDigitSegmentedSet {}, // pdst_integer_not_segmented
    TParamDigitSegmentedSet {}, // pdst_string4_not_segmented
    TParamDigitSegmentedSet { D::DigitA }, // pdst_digit_A
    TParamDigitSegmentedSet { D::DigitB }, // pdst_digit_B
    TParamDigitSegmentedSet { D::DigitC }, // pdst_digit_C
    TParamDigitSegmentedSet { D::DigitD }, // pdst_digit_D
    TParamDigitSegmentedSet { D::DigitA, D::DigitB, D::DigitC, D::DigitD }, // pdst_digit4
    TParamDigitSegmentedSet { D::DigitC, D::DigitD }, // pdst_digit2Lower
    TParamDigitSegmentedSet { D::DigitA, D::DigitB }, // pdst_digit2LowerUSegmented
    TParamDigitSegmentedSet {}, // pdst_digit2Lower2Upper
    TParamDigitSegmentedSet { D::DigitA, D::DigitD }, // pdst_digit2Center
    TParamDigitSegmentedSet { D::DigitA, D::DigitB }, // pdst_digit2Upper
    TParamDigitSegmentedSet { D::DigitC, D::DigitD }, // pdst_digit2UpperUSegmented
    TParamDigitSegmentedSet { D::DigitD }, // pdst_digit3Lower
    TParamDigitSegmentedSet { D::DigitA, D::DigitB, D::DigitC }, // pdst_digit3LowerUSegmented
    TParamDigitSegmentedSet { D::DigitA }, // pdst_digit3Upper
    TParamDigitSegmentedSet { D::DigitB, D::DigitC, D::DigitD }, // pdst_digit3UpperUSegmented
};

} // namespace

QString ParamGroupName(TParamItemBesorolasType Group)
{
    const auto index = static_cast<size_t>(Group);
    return index < GroupNames.size() ? QString::fromLatin1(GroupNames[index]) : QString();
}

std::optional<TParamItemBesorolasType> ParamGroupByName(const QString& Name)
{
    // The comparison is exact and case-sensitive: "Normal" is found, "normal" is not.
    for (size_t i = 0; i < GroupNames.size(); ++i)
        if (Name == QLatin1String(GroupNames[i]))
            return static_cast<TParamItemBesorolasType>(i);
    return std::nullopt;
}

std::optional<TParamItemBesorolasType> ParamGroupByNumber(int32_t Number)
{
    if (Number < 0 || Number >= ParamItemBesorolasTypeCount)
        return std::nullopt;
    return static_cast<TParamItemBesorolasType>(Number);
}

// For example 0x81 has bits 0 and 7 set and gives the normal user's visible attribute together
// with the read-only one.
TParamAttributeType SecurityAttributeFromByte(uint8_t SecurityByte)
{
    TParamAttributeType result;
    for (unsigned bit = 0; bit < 8; ++bit)
        if (SecurityByte & (1u << bit))
            result.Include(AttributeOfBit[bit]);
    return result;
}

// The exact inverse of the routine above, since each of the eight attributes stands once in the
// table; a byte survives the way to a set and back unchanged.
uint8_t SecurityByteFromAttribute(const TParamAttributeType& Attribute)
{
    uint8_t result = 0;
    for (unsigned bit = 0; bit < 8; ++bit)
        if (Attribute.Contains(AttributeOfBit[bit]))
            result = static_cast<uint8_t>(result | (1u << bit));
    return result;
}

TParamDigitSegmentedSet DigitSegmentedUsedFree(TParamDigitSegmentedType Type)
{
    const auto index = static_cast<size_t>(Type);
    return index < UsedFreeOfType.size() ? UsedFreeOfType[index] : TParamDigitSegmentedSet {};
}

std::optional<int64_t> TruncValue(double Value)
{
    // NaN fails both comparisons, so it needs the finite test. The limit lies a little below 2 to
    // the power 63, about 9.223e18, because casting a double beyond the 64-bit range is undefined.
    // Inside it the cast cuts toward zero: -3.7 gives -3.
    if (!std::isfinite(Value) || Value >= 9.2e18 || Value <= -9.2e18)
        return std::nullopt;
    return static_cast<int64_t>(Value);
}
