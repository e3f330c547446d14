/*
 * Decides which columns the threshold point list shows, where a newly shown column goes, and which
 * edit menu entries are enabled. The group table drives both column questions:
 * ThresholdColumnShown looks up a tag's group and asks its Shown function, and
 * RearrangedThresholdColumns walks the groups in table order to fill in what is missing. Columns
 * already on screen keep the order they have, so an arrangement made earlier survives a settings
 * change.
 */
#include "echowindows/rules/ThresholdSettingsListRules.h"

#include <algorithm>

namespace {

using S = TShowColumnsSetting;

// The optional groups in their fixed order; the last tag of a group is the one a following group goes
// after.
struct TThresholdColumnGroup {
    // Must not be empty, as back() is called on it; tags that belong together are inserted side by
    // side in this order.
    std::vector<int> Tags;
    bool (*Shown)(TShowColumnsSettings);
};

const std::vector<TThresholdColumnGroup>& ThresholdColumnGroups()
{
    // The order of the entries matters: it decides after which column a newly shown group is
    // placed.
    static const std::vector<TThresholdColumnGroup> groups = {
        { { ThresholdColumn::ADCValue }, [](TShowColumnsSettings s) { return s.Contains(S::SColSet_ADCValue); } },
        { { ThresholdColumn::Amplitude, ThresholdColumn::AmplitudeUnit },
            [](TShowColumnsSettings s) { return s.Contains(S::SColSet_AmplitudeValue); } },
        { { ThresholdColumn::DistCoarse },
            [](TShowColumnsSettings s) { return s.Contains(S::SColSet_DistCoarseValue); } },
        { { ThresholdColumn::WidthCoarse },
            [](TShowColumnsSettings s) {
                // Either setting shows the column; the choice between them does not matter for the
                // column itself.
                return s.Contains(S::SColSet_WidthCoarse) || s.Contains(S::SColSet_WidthCoarseIfTypeIsMaskThItem);
            } },
        { { ThresholdColumn::Distance, ThresholdColumn::DistanceUnit },
            [](TShowColumnsSettings s) { return s.Contains(S::SColSet_Distance); } },
        { { ThresholdColumn::DistanceWidth },
            [](TShowColumnsSettings s) {
                return s.Contains(S::SColSet_DistanceWidth) || s.Contains(S::SColSet_DistanceWidthIfTypeIsMaskThItem);
            } },
    };
    return groups;
}

bool Has(const std::vector<int>& Tags, int Tag)
{
    return std::find(Tags.begin(), Tags.end(), Tag) != Tags.end();
}

} // namespace

const std::vector<TListColumnSpec>& ThresholdListColumnSpecs()
{
    // Built once and kept until the program ends, so the pointers ThresholdListColumnSpec hands
    // out stay valid.
    static const std::vector<TListColumnSpec> specs = {
        { ThresholdColumn::Name, "Name", 150, 60, false },
        { ThresholdColumn::Enabled, "Enabled", 60, 60, false },
        { ThresholdColumn::ADCValue, "ADCValue", 60, 60, false },
        { ThresholdColumn::Amplitude, "Amplitude", 60, 60, false },
        { ThresholdColumn::AmplitudeUnit, "Unit", 60, 60, false },
        { ThresholdColumn::DistCoarse, "Dist. coarse", 70, 60, false },
        { ThresholdColumn::WidthCoarse, "Width coarse", 75, 60, false },
        { ThresholdColumn::Distance, "Distance", 60, 60, false },
        { ThresholdColumn::DistanceUnit, "Unit", 60, 60, false },
        { ThresholdColumn::DistanceWidth, "Distance width", 60, 60, false },
    };
    return specs;
}

const TListColumnSpec* ThresholdListColumnSpec(int Tag)
{
    for (const TListColumnSpec& spec : ThresholdListColumnSpecs())
        if (spec.Tag == Tag)
            return &spec;
    return nullptr;
}

bool ThresholdColumnShown(int Tag, TShowColumnsSettings Settings)
{
    // These two belong to no group and cannot be hidden by the settings.
    if (Tag == ThresholdColumn::Name || Tag == ThresholdColumn::Enabled)
        return true;
    for (const TThresholdColumnGroup& group : ThresholdColumnGroups())
        if (Has(group.Tags, Tag))
            return group.Shown(Settings);
    return false;
}

std::vector<int> RearrangedThresholdColumns(const std::vector<int>& Current, TShowColumnsSettings Settings)
{
    std::vector<int> result;
    // A tag without a column spec is not this list's to judge, so it stays although
    // ThresholdColumnShown answers false for it.
    for (int tag : Current)
        if (ThresholdColumnShown(tag, Settings) || !ThresholdListColumnSpec(tag))
            result.push_back(tag);
    const std::vector<TThresholdColumnGroup>& groups = ThresholdColumnGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        const TThresholdColumnGroup& group = groups[g];
        // A group counts as present by its last tag alone, the same tag that later groups use as
        // their anchor.
        if (!group.Shown(Settings) || Has(result, group.Tags.back()))
            continue;
        // The anchor: the last column of the nearest earlier group that is shown, else "Enabled".
        int anchor = ThresholdColumn::Enabled;
        // The test comes before the decrement, so the search runs from g - 1 down to 0 without the
        // unsigned index wrapping. Groups added in earlier rounds are already in the result and
        // can serve as anchors.
        for (size_t back = g; back-- > 0;)
            if (Has(result, groups[back].Tags.back())) {
                anchor = groups[back].Tags.back();
                break;
            }
        auto at = std::find(result.begin(), result.end(), anchor);
        // Without an earlier group and without "Enabled" there is no place to insert, and the
        // group is left out.
        if (at == result.end())
            continue;
        // insert may move the storage, so its returned iterator replaces the old one; it also
        // points at the new tag, which makes the next one follow it. From Name, Enabled,
        // DistCoarse with ADCValue and Amplitude newly shown, the result is Name, Enabled,
        // ADCValue, Amplitude, AmplitudeUnit, DistCoarse.
        for (int tag : group.Tags)
            if (!Has(result, tag))
                at = result.insert(at + 1, tag);
    }
    return result;
}

std::vector<std::pair<int, bool>> ThresholdListMenuEnabling(const TThresholdListMenuState& State)
{
    // An empty answer differs from a list of disabled entries: it names no menu entry at all.
    if (!State.EditModeOn || !State.Bound)
        return {};
    // Every entry depends on this, loading from a file included, so an empty point list disables
    // them all.
    const bool points = State.PointCount > 0;
    using A = TEditModeOnAccessSetting;
    return {
        { EditModeTag::EditItem, points && State.RowSelected },
        { EditModeTag::LoadFromFile,
            points && State.FileModes.LoadModeEn && State.FileModes.LoadModeOn
                && State.Access.Contains(A::emas_LoadFromFile) },
        { EditModeTag::SaveToFile,
            points && State.FileModes.SaveModeEn && State.FileModes.SaveModeOn
                && State.Access.Contains(A::emas_SaveToFile) },
        { EditModeTag::CheckAll, points },
        { EditModeTag::UncheckAll, points },
        { EditModeTag::CheckInvertAll, points },
    };
}
