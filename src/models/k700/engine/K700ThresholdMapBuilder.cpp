/*
 * Turns the user's main threshold points and masks into the items of the threshold chart, placed
 * on the samples of an echo map. The build first draws the main line with its inhibit ends, then
 * the masks standing on it, and finally settles where these outlines overlap by inserting crossing
 * points and hiding covered items. Each step records what it drew in outlines that later steps
 * test with the geometry functions at the top, so the order in Run matters. The settings are
 * changed on the way: edited entries get new sample indexes, and the masks may be sorted.
 */
#include "models/k700/engine/K700ThresholdMapBuilder.h"

#include "echo/TEchoMapItems.h"
#include "echo/TTHSettingsType.h"
#include "echo/TThresholdMapItems.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

// ---- Geometry ----

int K700Orientation(const TK700OutlinePoint& a, const TK700OutlinePoint& b, const TK700OutlinePoint& c)
{
    // The sign of the cross product tells on which side of the line from a to b the point c lies;
    // 0 means collinear, with no tolerance. For a (0,0), b (10,0) and c (5,3) the value is 30, so
    // the result is 1.
    const double value = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

bool K700OnSegment(const TK700OutlinePoint& a, const TK700OutlinePoint& b, const TK700OutlinePoint& c)
{
    // This tests the bounding box and nothing more, so it answers the question just for a c
    // already known to be collinear with a and b. K700SegmentsCross checks for orientation 0
    // before calling it.
    return c.X >= std::min(a.X, b.X) && c.X <= std::max(a.X, b.X) && c.Y >= std::min(a.Y, b.Y)
        && c.Y <= std::max(a.Y, b.Y);
}

bool K700SegmentsCross(
    const TK700OutlinePoint& a, const TK700OutlinePoint& b, const TK700OutlinePoint& c, const TK700OutlinePoint& d)
{
    const int o1 = K700Orientation(a, b, c);
    const int o2 = K700Orientation(a, b, d);
    const int o3 = K700Orientation(c, d, a);
    const int o4 = K700Orientation(c, d, b);
    // A true crossing has the ends of each segment strictly on opposite sides of the other. The
    // cases below add segments that merely touch or overlap along one line, which count as
    // crossing too.
    if (o1 * o2 < 0 && o3 * o4 < 0)
        return true;
    return (o1 == 0 && K700OnSegment(a, b, c)) || (o2 == 0 && K700OnSegment(a, b, d))
        || (o3 == 0 && K700OnSegment(c, d, a)) || (o4 == 0 && K700OnSegment(c, d, b));
}

int K700PointInOutline(const TK700Outline& aOutline, const TK700OutlinePoint& aPoint)
{
    // Returns 1 inside, 0 on an edge that is not vertical and -1 outside. The edges join
    // consecutive points and nothing joins the last to the first, so an outline without a bottom
    // edge holds everything beneath its top: with (0,0), (0,10), (10,10), (10,0) the point (5,5)
    // gives 1, (5,10) gives 0 and (5,12) gives -1.
    if (aOutline.size() < 2)
        return -1;
    int result = -1;
    for (size_t i = 1; i < aOutline.size(); ++i) {
        const TK700OutlinePoint& a = aOutline[i - 1];
        const TK700OutlinePoint& b = aOutline[i];
        // A vertical edge has no single height at a distance, and the interpolation below would
        // divide by zero.
        if (a.X == b.X)
            continue;
        // Each edge holds the distances (earlier, later] of its direction, so a point level with a corner
        // is counted by one of the two edges that meet there.
        const bool counts = (aPoint.X > std::min(a.X, b.X) && aPoint.X < std::max(a.X, b.X))
            || (aPoint.X == b.X && a.X <= aPoint.X) || (aPoint.X == a.X && b.X <= aPoint.X);
        if (!counts)
            continue;
        const double edgeY = a.Y + (b.Y - a.Y) * (aPoint.X - a.X) / (b.X - a.X);
        if (aPoint.Y == edgeY)
            return 0;
        // Every edge above the point flips the result, so an odd number of them means inside.
        if (aPoint.Y < edgeY)
            result = -result;
    }
    return result;
}

// ---- Builder ----

namespace {

// An outline with the chart items its points stand for (null for a point without an item).
struct TBuildOutline {
    // Points and Items run in parallel: whatever is appended to one must be appended to the other,
    // with null where no item exists.
    TK700Outline Points;
    std::vector<TThresholdMapItem*> Items;
    int32_t Group = 0;
    // Set for a mask whose top is lower than at least one of the two main points it stands
    // between; its outline then gets a closing point.
    bool Below = false;
    bool Used() const { return !Points.empty(); }
};

// Holds references to the caller's objects and state for a single Run. The initialisers
// dereference the input pointers at once, so BuildK700ThresholdMapItems has to check them before
// constructing it.
class TK700MapBuilder {
public:
    explicit TK700MapBuilder(const TK700ThresholdMapInput& aInput)
        : In(aInput)
        , Map(*aInput.EchoMap)
        , Out(*aInput.ThresholdMap)
        , Main(*aInput.UserSet->GetMainThresholdSettings()->GetThresholdSettingsItems())
        , Masks(*aInput.UserSet->GetMaskThresholdSettings()->GetThresholdSettingsItems())
    {
    }
    void Run();

private:
    const TK700ThresholdMapInput& In;
    TEchoMapItems& Map;
    TThresholdMapItems& Out;
    TThresholdSettingsItems& Main;
    TThresholdSettingsItems& Masks;
    // Height of the inhibit lines and upper drag limit of the main points; Run replaces the
    // default before anything is placed.
    double TopAD = 4095;
    // Indexed by main point. Outline 0 also takes the near inhibit, and outline 2 the line end and
    // the far inhibit.
    std::array<TBuildOutline, 3> MainOutlines;
    std::array<TBuildOutline, 4> MaskOutlines;
    // Stays null unless PlaceLineEnd had to end the line at the last sample.
    TThresholdMapItem* LineEnd = nullptr;

    // The 64-bit index lets a mask edge fall below 0 or past the last sample and come back as null
    // instead of wrapping.
    const TEchoMapItem* Sample(int64_t aIndex) const
    {
        return aIndex >= 0 && aIndex < Map.Count() ? Map.GetItem(static_cast<int>(aIndex)) : nullptr;
    }
    double CoarseDistance(const TThresholdSettingsItem& aItem) const
    {
        return In.SampleDistance(aItem.GetDistCoarse());
    }
    static uint16_t AD(double aValue)
    {
        // Clamping comes before the cast because converting an out-of-range double to an integer
        // is undefined. So 70000.5 becomes 65535, -3.2 becomes 0, and NaN or infinity becomes 0.
        return std::isfinite(aValue) ? static_cast<uint16_t>(std::clamp(std::trunc(aValue), 0.0, 65535.0))
                                     : uint16_t(0);
    }
    TThresholdMapItem* Add(TBuildOutline* aOutline, double aX, double aY, int32_t aGroup, int32_t aType,
        TThresholdSettingsItem* aLink = nullptr, bool aDraggable = false);
    static void Limits(TThresholdMapItem* aItem, double aXMin, double aXMax, double aYMin, double aYMax);
    void NearInhibit();
    void PrepareMainItems();
    void PlaceMainItems();
    void PlaceLineEnd();
    void FarInhibit();
    std::vector<bool> PrepareMasks();
    void PlaceMask(int aIndex);
    void MaskAgainstMask();
    void MainAgainstMasks();
    void Visibility();
};

TThresholdMapItem* TK700MapBuilder::Add(TBuildOutline* aOutline, double aX, double aY, int32_t aGroup, int32_t aType,
    TThresholdSettingsItem* aLink, bool aDraggable)
{
    TThresholdMapItem* item = Out.AddNewItem(aX, Map.GetDistUnitStr(), Map.GetDistUnitCode(), aY, QString(), 0, AD(aY),
        aLink, aGroup, aType, aDraggable, false);
    // The raw item pointers kept here are used up to the last overlap step, which is why hidden
    // items are deleted at the very end of Run.
    if (aOutline) {
        aOutline->Group = aGroup;
        aOutline->Points.push_back({ aX, aY, aType });
        aOutline->Items.push_back(item);
    }
    return item;
}

void TK700MapBuilder::Limits(TThresholdMapItem* aItem, double aXMin, double aXMax, double aYMin, double aYMax)
{
    aItem->SetXAxisCheckOn(true);
    aItem->SetXAxisMovableMinValue(aXMin);
    aItem->SetXAxisMovableMaxValue(aXMax);
    aItem->SetYAxisCheckOn(true);
    aItem->SetYAxisMovableMinValue(aYMin);
    aItem->SetYAxisMovableMaxValue(aYMax);
}

void TK700MapBuilder::NearInhibit()
{
    // This must be the first item on the chart: PlaceMainItems takes a count of 1 as the sign that
    // nothing but this item has been drawn.
    if (const TEchoMapItem* first = Map.FirstItem(); first && Out.GetShowInhibitItems())
        Add(&MainOutlines[0], first->GetDistValue(), TopAD, K700MainLineGroup, 600);
}

void TK700MapBuilder::PrepareMainItems()
{
    for (int i = 0; i < Main.Count(); ++i) {
        TThresholdSettingsItem& item = *Main.GetItem(i);
        // Unedited points keep their sample index; for edited ones it is derived anew from the
        // entered distance. Clearing the flag below keeps the next build from converting them
        // again.
        if (!item.GetModified())
            continue;
        const int32_t index = In.DistanceToSampleIndex(item.GetDistValue(), item.GetDistValueUnitCode());
        // An index that does not fit 16 bits becomes 65535. On a map of 2000 samples Sample then
        // finds nothing, so the point counts as lying off the map.
        item.SetDistCoarse(index >= 0 && index <= 65535 ? static_cast<uint16_t>(index) : uint16_t(65535));
        item.SetWidthCoarse(0);
        item.SetDistWidthValue(0);
        item.SelfCheckValidityAndSetValidityTo(true, false);
        item.SetModified(false);
    }
}

void TK700MapBuilder::PlaceMainItems()
{
    const TEchoMapItem* last = Map.LastItem();
    for (int i = 0; i < Main.Count() && i < 3; ++i) {
        TThresholdSettingsItem& item = *Main.GetItem(i);
        const TEchoMapItem* s = Sample(item.GetDistCoarse());
        if (!item.GetValueOkValid() || !item.GetEnabled() || !s) {
            // Tag -1 marks a point that was not drawn; PlaceLineEnd looks for it to find where the
            // line leaves the map.
            item.SetTag(-1);
            continue;
        }
        item.SetTag(i);
        // With just the near inhibit on the chart this is the first main point drawn, so the
        // inhibit line is led to its distance at full height before dropping to the point.
        if (Out.Count() == 1 && Out.GetShowInhibitItems())
            Add(&MainOutlines[static_cast<size_t>(i)], s->GetDistValue(), TopAD, K700MainLineGroup, 601);
        TThresholdMapItem* point = Add(&MainOutlines[static_cast<size_t>(i)], s->GetDistValue(), item.GetADCValue(),
            K700MainLineGroup, 700 + i, &item, true);
        item.SetTag(Out.Count() - 1);
        // A point may move between its neighbours but not past the last sample. With points at 2,
        // 5 and 9 and a map ending at 8, the middle one gets the range 2 to 8.
        const double xMin = i == 0 ? 0.0 : CoarseDistance(*Main.GetItem(i - 1));
        double xMax = last ? last->GetDistValue() : s->GetDistValue();
        if (i + 1 < Main.Count())
            xMax = std::min(xMax, CoarseDistance(*Main.GetItem(i + 1)));
        Limits(point, xMin, xMax, 0, TopAD);
    }
}

void TK700MapBuilder::PlaceLineEnd()
{
    const TEchoMapItem* last = Map.LastItem();
    for (int b = 1; b < Main.Count() && b < 3; ++b) {
        TThresholdSettingsItem& A = *Main.GetItem(b - 1);
        TThresholdSettingsItem& B = *Main.GetItem(b);
        // Looks for the first drawn point followed by one that was not. That pair alone decides:
        // if either is disabled or invalid, no line end is placed.
        if (!(B.GetTag() == -1 && A.GetTag() != -1))
            continue;
        if (!last || !A.GetValueOkValid() || !A.GetEnabled() || !B.GetValueOkValid() || !B.GetEnabled())
            return;
        const double ax = CoarseDistance(A);
        const double bx = CoarseDistance(B);
        // The line towards the undrawn point is cut at the last sample by interpolation. From 1000
        // at distance 8 towards 2000 at 12, a map ending at 10 gives 1500. Two points at equal
        // distance would divide by zero, so the first one's height is taken.
        const double x = last->GetDistValue();
        const double y
            = bx == ax ? A.GetADCValue() : A.GetADCValue() + (B.GetADCValue() - A.GetADCValue()) * (x - ax) / (bx - ax);
        // An undrawn third point is represented by its own type, 702. If the second is undrawn,
        // the end gets type 800, which PlaceMask later recognises.
        const bool endPoint = b == 2;
        LineEnd = Add(&MainOutlines[2], x, y, K700MainLineGroup, endPoint ? 702 : 800, &B, true);
        B.SetTag(Map.Count() - 1);
        if (endPoint)
            Limits(LineEnd, bx, x, 0, TopAD);
        else
            Limits(LineEnd, 0, 0, 0, TopAD);
        return;
    }
}

void TK700MapBuilder::FarInhibit()
{
    if (!Out.GetShowInhibitItems() || Main.Count() == 0)
        return;
    const TThresholdSettingsItem& lastMain = *Main.GetItem(Main.Count() - 1);
    if (!lastMain.GetValueOkValid() || !lastMain.GetEnabled())
        return;
    // The rise to the inhibit height stands at the last main point or, when that has no sample, at
    // the line end. PlaceLineEnd must therefore have run.
    std::optional<double> x;
    if (const TEchoMapItem* s = Sample(lastMain.GetDistCoarse()))
        x = s->GetDistValue();
    else if (LineEnd)
        x = LineEnd->GetDistValue();
    if (x)
        Add(&MainOutlines[2], *x, TopAD, K700MainLineGroup, 1000);
    // The inhibit runs 5 percent past the map: a last sample at 10 gives 10.5.
    if (const TEchoMapItem* last = Map.LastItem())
        Add(&MainOutlines[2], 1.05 * last->GetDistValue(), TopAD, K700MainLineGroup, 1001);
}

// Coarse values of edited masks, the list in order, and which masks draw: a mask inside the span of
// another at least as high draws nothing. Enabled is left as it is.
std::vector<bool> TK700MapBuilder::PrepareMasks()
{
    for (int i = 0; i < Masks.Count(); ++i) {
        TThresholdSettingsItem& mask = *Masks.GetItem(i);
        if (!mask.GetModified())
            continue;
        const int32_t index = In.DistanceToSampleIndex(mask.GetDistValue(), mask.GetDistValueUnitCode());
        mask.SetDistCoarse(index >= 0 && index <= 65535 ? static_cast<uint16_t>(index) : uint16_t(65535));
        // A width of 0 means none was entered; the sample count the mask already has is then kept,
        // or the default is used if that is 0 as well.
        if (mask.GetDistWidthValue() != 0) {
            const int32_t width = In.WidthToSampleCount(mask.GetDistWidthValue(), mask.GetDistValueUnitCode());
            mask.SetWidthCoarse(static_cast<uint16_t>(std::clamp(width, 0, 65535)));
        }
        if (mask.GetWidthCoarse() == 0)
            mask.SetWidthCoarse(K700DefaultMaskSamples);
        // A mask without a width (a new one) is as wide as its samples, and that is the width the device
        // is sent.
        if (mask.GetDistWidthValue() == 0 && In.SampleCountToWidth)
            if (const double width = In.SampleCountToWidth(mask.GetWidthCoarse(), mask.GetDistValueUnitCode());
                width > 0)
                mask.SetDistWidthValue(width);
        mask.SelfCheckValidityAndSetValidityTo(true, false);
        mask.SetModified(false);
    }
    // Valid masks come before invalid ones and then by rising distance. PlaceMask relies on this
    // when it treats k-1 and k+1 as the neighbours, and the flags below are indexed by the sorted
    // order.
    bool ordered = true;
    for (int i = 1; i < Masks.Count(); ++i) {
        const TThresholdSettingsItem& a = *Masks.GetItem(i - 1);
        const TThresholdSettingsItem& b = *Masks.GetItem(i);
        if ((!a.GetValueOkValid() && b.GetValueOkValid())
            || (a.GetValueOkValid() && b.GetValueOkValid() && a.GetDistCoarse() > b.GetDistCoarse()))
            ordered = false;
    }
    if (!ordered)
        Masks.Sort();
    std::vector<bool> draws(static_cast<size_t>(Masks.Count()));
    for (int i = 0; i < Masks.Count(); ++i)
        draws[static_cast<size_t>(i)] = Masks.GetItem(i)->GetEnabled();
    for (int i = 0; i < Masks.Count(); ++i)
        for (int j = 0; j < Masks.Count(); ++j) {
            const TThresholdSettingsItem& a = *Masks.GetItem(i);
            const TThresholdSettingsItem& b = *Masks.GetItem(j);
            if (i == j || !a.GetEnabled() || !b.GetEnabled() || a.GetADCValue() < b.GetADCValue())
                continue;
            // The span is the centre plus and minus half the width, with integer division. A mask
            // at 100 with width 40 covers 80 to 120, so one at 110 with width 10, covering 105 to
            // 115, is not drawn unless it is higher.
            const int ac = a.GetDistCoarse(), ah = a.GetWidthCoarse() / 2;
            const int bc = b.GetDistCoarse(), bh = b.GetWidthCoarse() / 2;
            if (bc - bh >= ac - ah && bc + bh <= ac + ah)
                draws[static_cast<size_t>(j)] = false;
        }
    return draws;
}

// Appends the outline in a fixed order that the overlap steps address by position: 0 is the left
// foot, 1 the top left, 2 the centre, 3 the top right, 4 and 5 the right foot. Without a usable
// main pair the feet are missing and three points remain, too few for the crossing tests.
void TK700MapBuilder::PlaceMask(int k)
{
    TThresholdSettingsItem& mask = *Masks.GetItem(k);
    const int32_t group = K700MaskGroupBase + k;
    TBuildOutline& outline = MaskOutlines[static_cast<size_t>(k)];
    const int c = mask.GetDistCoarse();
    const int half = mask.GetWidthCoarse() / 2;
    const TEchoMapItem* m = Sample(c);
    const TEchoMapItem* p = Sample(static_cast<int64_t>(c) - half);
    const TEchoMapItem* q = Sample(static_cast<int64_t>(c) + half);
    // The centre and left edge must lie on the map. A missing right edge is tolerated: it is
    // mirrored from the left and its items are hidden.
    if (!m || !p)
        return;
    // The main pair the mask stands on, and whether a line goes through it.
    const TThresholdSettingsItem* S = nullptr;
    const TThresholdSettingsItem* T = nullptr;
    for (int n = 0; n + 1 < Main.Count(); ++n)
        if (Main.GetItem(n)->GetDistCoarse() <= c && c <= Main.GetItem(n + 1)->GetDistCoarse()) {
            S = Main.GetItem(n);
            T = Main.GetItem(n + 1);
            break;
        }
    // Equal distances are refused because the interpolation in line divides by their difference.
    // That lambda also dereferences both points, so it may be called just when usable is true.
    const bool usable
        = S && T && S->GetValueOkValid() && T->GetValueOkValid() && CoarseDistance(*S) != CoarseDistance(*T);
    const auto line = [&](double x) {
        const double sx = CoarseDistance(*S), tx = CoarseDistance(*T);
        return S->GetADCValue() + (T->GetADCValue() - S->GetADCValue()) * (x - sx) / (tx - sx);
    };
    const double px = p->GetDistValue();
    const double mx = m->GetDistValue();
    // With the left edge at 4 and the centre at 5, a missing right edge is put at 6.
    const double qx = q ? q->GetDistValue() : mx + (mx - px);
    const double halfWidth = (qx - px) / 2;
    const double top = mask.GetADCValue();
    const double L = usable ? line(px) : 0;
    const double R = usable ? line(qx) : 0;
    if (usable)
        Add(&outline, px, L, group, 900);
    const TThresholdSettingsItem* previous = k > 0 ? Masks.GetItem(k - 1) : nullptr;
    const TThresholdSettingsItem* next = k + 1 < Masks.Count() ? Masks.GetItem(k + 1) : nullptr;
    // The left edge may be dragged back to the right edge of the previous valid mask, even a
    // disabled one, else to the main point before it, else to the first sample.
    double leftMin = Map.FirstItem()->GetDistValue();
    if (previous && previous->GetValueOkValid())
        leftMin = In.SampleDistance(previous->GetDistCoarse() + previous->GetWidthCoarse() / 2);
    else if (S)
        leftMin = CoarseDistance(*S);
    Limits(Add(&outline, px, top, group, 903, &mask, true), leftMin, mx, 0, 0);
    // The centre keeps half a width away from the start point and the map's end, so a move cannot
    // push an edge past them: with an end at 10 and a half width of 1 it stops at 9.
    const double startX = Main.Count() > 0 ? CoarseDistance(*Main.StartPoint()) : 0.0;
    Limits(Add(&outline, mx, top, group, 904, &mask, true), startX + halfWidth,
        Map.LastItem()->GetDistValue() - halfWidth, usable ? L : 0, TopAD);
    // With main points at 1000 and 2000, a top of 1500 is below the second, so the flag is set.
    outline.Below = usable && (top < S->GetADCValue() || top < T->GetADCValue());
    double rightMax = Map.LastItem()->GetDistValue();
    if (next && next->GetValueOkValid())
        rightMax = In.SampleDistance(next->GetDistCoarse() - next->GetWidthCoarse() / 2);
    else if (T)
        rightMax = CoarseDistance(*T);
    TThresholdMapItem* upperRight = Add(&outline, qx, top, group, 905, &mask, true);
    Limits(upperRight, mx, rightMax, 0, 0);
    upperRight->SetVisible(q != nullptr);
    if (!usable)
        return;
    TThresholdMapItem* lowerRight = Add(&outline, qx, R, group, 908, nullptr, true);
    Limits(lowerRight, 0, 0, 0, 0);
    TThresholdMapItem* corner = Add(&outline, qx, R, group, 909);
    lowerRight->SetVisible(q != nullptr);
    corner->SetVisible(q != nullptr);
    // This point closes the outline from the right foot back to the top left, so that the space
    // under a low mask does not all count as inside. It has no chart item, hence the null that
    // keeps both lists level.
    if (outline.Below) {
        outline.Points.push_back({ px, top, 909 });
        outline.Items.push_back(nullptr);
    }
    // The line ends exactly at this mask's right edge, so the line end and the foot there are
    // dropped together. Exact comparison can match because both distances come from map samples.
    if (LineEnd && q && LineEnd->GetTypeID() == 800 && LineEnd->GetDistValue() == qx) {
        LineEnd->SetVisible(false);
        lowerRight->SetVisible(false);
        corner->SetVisible(false);
    }
}

namespace {

TThresholdMapItem* itemOfType(const TBuildOutline& aOutline, int32_t aType)
{
    // Entries without an item are passed over, such as the closing point, which shares type 909
    // with a real corner.
    for (size_t i = 0; i < aOutline.Points.size(); ++i)
        if (aOutline.Points[i].Type == aType && aOutline.Items[i])
            return aOutline.Items[i];
    return nullptr;
}

bool hasPoints(const TBuildOutline& aOutline, size_t aCount)
{
    return aOutline.Points.size() >= aCount;
}

TThresholdMapItem* insertLike(TThresholdMapItems& aMap, int aIndex, const TThresholdMapItem& aLike, int32_t aGroup,
    int32_t aType, double aX, double aY, TThresholdSettingsItem* aLink, bool aDraggable)
{
    // Clamped like AD, for the same reason.
    const uint16_t ad = std::isfinite(aY) ? static_cast<uint16_t>(std::clamp(std::trunc(aY), 0.0, 65535.0)) : 0;
    return aMap.InsertNewItem(aIndex, aX, aLike.GetDistUnitStr(), aLike.GetDistUnitCode(), aY, QString(), 0, ad, aLink,
        aGroup, aType, aDraggable, false);
}

} // namespace

void TK700MapBuilder::MaskAgainstMask()
{
    for (TBuildOutline& p : MaskOutlines)
        for (TBuildOutline& q : MaskOutlines) {
            // Each ordered pair is tried, so either mask can be the one whose top cuts the other.
            // The counts guard the fixed positions read below: p needs its top right, q also its
            // right foot.
            if (&p == &q || !hasPoints(p, 4) || !hasPoints(q, 5))
                continue;
            const double topY = p.Points[3].Y;
            // Tests the top of p against the left flank of q. If p has its top at 1500 from 4 to 6
            // and q rises at 5 from 1000 to 2500, a point of type 902 is inserted at (5, 1500),
            // where the visible contour changes masks.
            if (K700SegmentsCross(p.Points[1], p.Points[3], q.Points[0], q.Points[1])) {
                if (TThresholdMapItem* left = itemOfType(q, 903)) {
                    insertLike(Out, left->GetIndex(), *left, q.Group, 902, left->GetDistValue(), topY, nullptr, false);
                    // When p is a low mask, its points in or on q and its right foot are hidden,
                    // along with the left foot of q.
                    if (p.Below) {
                        for (size_t i = 0; i < p.Points.size(); ++i)
                            if (p.Items[i] && K700PointInOutline(q.Points, p.Points[i]) >= 0)
                                p.Items[i]->SetVisible(false);
                        for (int32_t type : { 908, 909 })
                            if (TThresholdMapItem* item = itemOfType(p, type))
                                item->SetVisible(false);
                        if (TThresholdMapItem* item = itemOfType(q, 900))
                            item->SetVisible(false);
                    }
                }
            }
            // The same test on the right flank of q; its crossing point goes one index after the
            // top right, as the contour descends there.
            if (K700SegmentsCross(p.Points[1], p.Points[3], q.Points[3], q.Points[4]))
                if (TThresholdMapItem* right = itemOfType(q, 905))
                    insertLike(
                        Out, right->GetIndex() + 1, *right, q.Group, 907, right->GetDistValue(), topY, nullptr, false);
        }
}

void TK700MapBuilder::MainAgainstMasks()
{
    for (TBuildOutline& main : MainOutlines) {
        if (main.Points.size() < 2)
            continue;
        for (const TBuildOutline& r : MaskOutlines) {
            if (!hasPoints(r, 4))
                continue;
            const double topY = r.Points[3].Y;
            // Hides the main item at aHidden and inserts a copy at the distance of aAt and the
            // height of the mask top, keeping link and editability so the copy still stands for
            // the same setting. The outline itself is not changed.
            const auto replace = [&](size_t aHidden, size_t aAt, bool aBefore) {
                TThresholdMapItem* old = Out.GetItemByGroupIDAndTypeID(K700MainLineGroup, main.Points[aHidden].Type);
                if (!old)
                    return;
                old->SetVisible(false);
                const int at = aBefore ? std::max(old->GetIndex() - 1, 0) : old->GetIndex();
                insertLike(Out, at, *old, K700MainLineGroup, main.Points[aHidden].Type, main.Points[aAt].X, topY,
                    old->GetThresholdSettingsItem(), old->GetEditableThisPoint());
            };
            // In the first outline this segment is the drop from the inhibit height to the first
            // main point. A mask top crossing it stops the drop at the mask's height.
            if (main.Points.size() > 2 && K700SegmentsCross(r.Points[1], r.Points[3], main.Points[1], main.Points[2]))
                replace(2, 1, false);
            // In the last outline this is the rise from the last point to the inhibit height,
            // which then starts at the mask top.
            if (K700SegmentsCross(r.Points[1], r.Points[3], main.Points[0], main.Points[1]))
                replace(0, 0, true);
        }
    }
}

void TK700MapBuilder::Visibility()
{
    for (int i = 0; i + 1 < Out.Count(); ++i) {
        TThresholdMapItem& item = *Out.GetItem(i);
        const TK700OutlinePoint point { item.GetDistValue(), item.GetAmplValue(), item.GetTypeID() };
        // Mask items vanish strictly inside another mask, or in or on an inhibit outline of more
        // than two points. With the first main point at 2, a mask point at 1.5 below the inhibit
        // height is hidden.
        if (item.GetGroupID() != K700MainLineGroup) {
            for (const TBuildOutline& other : MaskOutlines)
                if (other.Used() && other.Group != item.GetGroupID() && K700PointInOutline(other.Points, point) == 1)
                    item.SetVisible(false);
            for (const TBuildOutline& main : MainOutlines)
                if (main.Points.size() > 2 && K700PointInOutline(main.Points, point) >= 0)
                    item.SetVisible(false);
        } else if (item.GetTypeID() == 701) {
            // The middle main point gives way to a mask that covers it: it is hidden inside the
            // outline, and also when it lies within the mask's width at or above its top, where
            // the mask's contour replaces the line.
            for (const TBuildOutline& mask : MaskOutlines) {
                if (!mask.Used())
                    continue;
                const TThresholdMapItem* left = itemOfType(mask, 903);
                const TThresholdMapItem* right = itemOfType(mask, 905);
                const bool inside = K700PointInOutline(mask.Points, point) == 1;
                const bool under = left && right && point.X >= left->GetDistValue() && point.X <= right->GetDistValue()
                    && hasPoints(mask, 4) && point.Y >= mask.Points[3].Y;
                if (inside || under)
                    item.SetVisible(false);
            }
        }
    }
}

void TK700MapBuilder::Run()
{
    // The caller's maximum is updated in place and never lowered here, so the scale does not
    // shrink from one build to the next unless the caller resets it. Masks do not raise it. A
    // maximum of 2000 gives a top of 2200; -1 keeps 4095.
    int32_t& maxAD = *In.MaxPossibleADValue;
    for (int i = 0; i < Main.Count(); ++i)
        if (const TThresholdSettingsItem& item = *Main.GetItem(i); item.GetEnabled() && item.GetValueOkValid())
            maxAD = std::max<int32_t>(maxAD, item.GetADCValue());
    TopAD = maxAD == -1 ? 4095.0 : std::trunc(1.1 * maxAD);
    Out.BeginUpdate();
    Out.DelAllItems();
    Out.SetRefreshFlag();
    NearInhibit();
    PrepareMainItems();
    PlaceMainItems();
    PlaceLineEnd();
    FarInhibit();
    const std::vector<bool> draws = PrepareMasks();
    // At most four masks fit the outline array, and PlaceMask dereferences the first and last
    // samples, so an empty map must not reach it.
    for (int k = 0; k < Masks.Count() && k < 4; ++k) {
        const TThresholdSettingsItem& mask = *Masks.GetItem(k);
        if (mask.GetValueOkValid() && mask.GetEnabled() && draws[static_cast<size_t>(k)] && Map.Count() > 0)
            PlaceMask(k);
    }
    // Sorting has to come before the overlap steps, because they insert items by index and the
    // chart is not sorted again.
    Out.Sort();
    MaskAgainstMask();
    MainAgainstMasks();
    Visibility();
    Out.DelAllNotVisibleItems();
    Out.EndUpdate();
    Out.ClearRefreshFlag();
}

} // namespace

void BuildK700ThresholdMapItems(const TK700ThresholdMapInput& aInput)
{
    // A missing input leaves the chart as it was, without a report. SampleCountToWidth is not
    // required here because PrepareMasks tests it before use.
    if (!aInput.EchoMap || !aInput.UserSet || !aInput.ThresholdMap || !aInput.MaxPossibleADValue
        || !aInput.SampleDistance || !aInput.DistanceToSampleIndex || !aInput.WidthToSampleCount)
        return;
    TK700MapBuilder(aInput).Run();
}
