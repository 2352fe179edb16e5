/*
 * Makes a list of shapes behave as one shape: most operations walk the members and pass the call
 * on, and the group's extent, pen and fill are summaries worked out from them. List order is
 * stacking order, with the head on top. Locked members keep their pen and fill and have no say in
 * the summaries. Resizing by handle or by typed coordinates ends in MapRect, which may put new
 * shapes in place of members. Loading, copying of links and file records rely on the member order
 * staying as it is.
 */
#include "shapes/VxGroupShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/LinkVertexContext.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/PolygonCurves.h"
#include "shapes/ShapeView.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"

#include <afxcoll.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CVxGroupShape, CVxShape, 1)

namespace {

// Title "Group:", rows "%" (an integer), "Width" and "Height" (lengths).
constexpr int32_t kGroupCoordFields[] = {607, 3, 643, 2, 609, 4, 610, 4, 0, 0};

// Measurement-strip kinds "X = " and "Y = ".
constexpr int kMeasureX = 1;
constexpr int kMeasureY = 2;

// Groups whose members are being read, so that nesting stays bounded. Loading runs on the
// user-interface thread only.
int g_loadDepth = 0;

// Counts one level of nesting for as long as it lives, so the count also comes back down when a
// damaged member throws in the middle of a load.
struct LoadDepth {
    LoadDepth() { ++g_loadDepth; }
    ~LoadDepth() { --g_loadDepth; }
    LoadDepth(const LoadDepth&) = delete;
    LoadDepth& operator=(const LoadDepth&) = delete;
};

// Null answers false. Serialize relies on this, as it asks about a member it has just read before
// it tests the pointer for null.
bool IsGroup(const CObject* shape) {
    return shape != nullptr && shape->IsKindOf(RUNTIME_CLASS(CVxGroupShape));
}

// The class is looked up by its name at run time; if no such class is registered, no shape counts
// as a dimension. Unlike IsGroup, this needs a shape that is not null.
bool IsAssociativeDimension(const CVxShape* shape) {
    const CRuntimeClass* cls = CRuntimeClass::FromName("CVxAssocDim");
    return cls != nullptr && shape->IsKindOf(cls);
}

// Adds half the width to the left side instead of halving left + right, a sum that may not fit in
// 32 bits. With 2000000000 and 2100000000 the width is 100000000 and the middle 2050000000. An odd
// width rounds down: 10 and 21 give 15.
LongPoint ExtentMiddle(const LongRect& r) {
    return {WrapAdd(r.left, WrapSub(r.right, r.left) >> 1), WrapAdd(r.top, WrapSub(r.bottom, r.top) >> 1)};
}

int32_t RoundedTimes(double ratio, int32_t v) { return RoundHalfAway(ratio * static_cast<double>(v)); }

}  // namespace

CVxGroupShape::CVxGroupShape() = default;

// Takes over the pointers in the order of the list, so its head becomes the topmost member. The
// extent is worked out before the datum is set, because GetDefaultDatumPoint can fall back on a
// corner of the extent.
CVxGroupShape::CVxGroupShape(const CObList& shapes) {
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        m_members.AddTail(static_cast<CVxShape*>(shapes.GetNext(pos)));
    }
    UpdateExtent();
    SetDatumIndex(kDatumDefault);
}

// A null shape gives a group without members.
CVxGroupShape::CVxGroupShape(CVxShape* shape) {
    if (shape != nullptr) m_members.AddTail(shape);
    UpdateExtent();
    SetDatumIndex(kDatumDefault);
}

void CVxGroupShape::DeleteMembers() { m_members.DeleteAll(); }

// The archive form is the base shape, the number of members and then the members from head to
// tail. Loading replaces the members the group had. A failure at any member deletes those already
// taken in and passes the exception on.
void CVxGroupShape::Serialize(CArchive& ar) {
    CVxShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_members.GetCount()));
        for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) ar.WriteObject(m_members.GetNext(pos));
        return;
    }
    DeleteMembers();
    // Tested before the level is counted, so a group that is refused leaves the depth unchanged.
    // Without a limit, a file with deeply nested groups could exhaust the stack, since ReadObject
    // comes back here for a nested group.
    if (g_loadDepth >= kMaxNesting) AfxThrowArchiveException(CArchiveException::badIndex);
    const LoadDepth depth;
    // Declared outside the try block, so it still exists while the handler deletes the members.
    const CShapeLoadScope scope;
    try {
        for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
            // Taken before the read, so that IsLoadedSince can tell an object created by this
            // ReadObject from one that the archive had already produced and merely names again.
            const size_t mark = ar.GetLoadMark();
            auto* member = static_cast<CVxShape*>(ar.ReadObject(RUNTIME_CLASS(CVxShape)));
            // A group named again is this one or one around it (or owned elsewhere): drawing it
            // would never end. A member owned elsewhere in the load would be deleted twice. Other
            // shapes may be named again: an area text is written inside its owner first.
            const bool backReference = IsGroup(member) && !ar.IsLoadedSince(mark, member);
            // Claim comes last, so a member that is null or a repeated group is refused without
            // being claimed.
            if (member == nullptr || backReference || !CShapeLoadScope::Claim(member)) {
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            // Added only once it is claimed; the handler therefore deletes no shape that has
            // another owner.
            m_members.AddTail(member);
        }
        CheckLoadedDatum();
    } catch (...) {
        // While the load's bookkeeping lasts, so that what the members hold goes with them.
        DeleteMembers();
        // Passed on so that the groups around this one drop their members as well and the whole
        // load fails.
        throw;
    }
}

// Walks up from the bottom of the stack and takes the datum of the first member that is not a
// group. With the members group, A, B, group from head to tail, the answer is the datum of B. A
// group that is empty or holds nothing but groups uses corner 0 of its extent.
void CVxGroupShape::GetDefaultDatumPoint(LongPoint& out) const {
    for (POSITION pos = m_members.GetTailPosition(); pos != nullptr;) {
        const CVxShape* member = m_members.GetPrev(pos);
        if (IsGroup(member)) continue;
        member->GetDatum(out);
        return;
    }
    out = m_extent.GetCorner(0);
}

void CVxGroupShape::GetCentroid(LongPoint& out) const { out = ExtentMiddle(m_extent); }

// Starts from the inverted rectangle, which is also the answer for an empty group. The pen of a
// member is added to that member's own box before the union, since pens can differ from one member
// to the next.
void CVxGroupShape::CalcExtent(LongRect& out) const {
    out = LongRect::Inverted();
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* member = m_members.GetNext(pos);
        LongRect r;
        member->CalcExtent(r);
        member->AdjustExtentForPen(r);
        out.Union(r);
    }
}

// Does nothing because CalcExtent has already counted the pens of the members; widening here would
// count them twice.
void CVxGroupShape::AdjustExtentForPen(LongRect&) const {}

// -- Common attributes -------------------------------------------------------------------------

bool CVxGroupShape::CommonOpacity(int32_t& opacity) {
    bool any = false;
    int32_t candidate = -1;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        CVxShape* member = m_members.GetNext(pos);
        if (member->IsLocked()) continue;
        int32_t o = -1;
        // One member without an opacity, or with another one, settles the answer. Members with 128
        // and 128 give 128; 128 and 40 give -1 and false, and so does a group in which no member
        // is unlocked. A nested group answers through this same method, so a mixed one makes its
        // parent mixed too.
        if (!member->GetFillOpacity(o) || (any && o != candidate)) {
            opacity = -1;
            return false;
        }
        candidate = o;
        any = true;
    }
    opacity = any ? candidate : -1;
    return any;
}

// Kind and value must agree, but opacity is settled apart, so that members may share a colour and
// still differ in opacity: red at 128 and red at 40 give a red common fill with opacity -1.
// Members that disagree on the colour give the default fill, which can still carry a common
// opacity.
void CVxGroupShape::UpdateCommonFill() {
    const FillModel* candidate = nullptr;
    bool agree = true;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr && agree;) {
        CVxShape* member = m_members.GetNext(pos);
        if (member->IsLocked()) continue;
        const FillModel* fill = member->GetFill();
        if (candidate == nullptr) {
            candidate = fill;
        } else {
            agree = fill->kind == candidate->kind && fill->value == candidate->value;
        }
    }
    if (candidate != nullptr && agree) {
        m_commonFill = *candidate;
    } else {
        m_commonFill = FillModel();
    }
    int32_t opacity = -1;
    CommonOpacity(opacity);
    m_commonFill.opacity = opacity;
}

void CVxGroupShape::UpdateCommonPen() {
    const PenModel* candidate = nullptr;
    bool agree = true;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr && agree;) {
        CVxShape* member = m_members.GetNext(pos);
        if (member->IsLocked()) continue;
        const PenModel* pen = member->GetPen();
        if (candidate == nullptr) {
            candidate = pen;
        } else {
            agree = pen->value == candidate->value && pen->opacity == candidate->opacity;
        }
    }
    PenModel common;
    // Value and opacity are all that is taken over; the other parts of the common pen keep their
    // defaults even when the members agree on them.
    if (candidate != nullptr && agree) {
        common.value = candidate->value;
        common.opacity = candidate->opacity;
        // A pattern value names a bitmap the member owns: the group keeps the number only.
        if (candidate->kind == kKindBitmap) common.value = PenModel().value;
    }
    m_pen = common;
    int32_t opacity = -1;
    // The fill's common opacity is refreshed here as well, so asking for the pen also changes
    // m_commonFill.
    CommonOpacity(opacity);
    m_commonFill.opacity = opacity;
}

// The result is a summary held in m_pen and is worked out again on the next call. Writing through
// the pointer does not reach the members; SetPenParts does.
PenModel* CVxGroupShape::GetPen() {
    UpdateCommonPen();
    return &m_pen;
}

BOOL CVxGroupShape::SetPenParts(const PenModel& pen, uint8_t mask) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        CVxShape* member = m_members.GetNext(pos);
        if (!member->IsLocked()) member->SetPenParts(pen, mask);
    }
    // CalcExtent includes the members' pens, so a change of pen can change the size of the group.
    UpdateExtent();
    return TRUE;
}

FillModel* CVxGroupShape::GetFill() {
    UpdateCommonFill();
    return &m_commonFill;
}

void CVxGroupShape::SetFill(const FillModel& fill) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        CVxShape* member = m_members.GetNext(pos);
        if (!member->IsLocked()) member->SetFill(fill);
    }
}

void CVxGroupShape::SetFillParts(const FillModel& fill, uint8_t mask) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        CVxShape* member = m_members.GetNext(pos);
        if (!member->IsLocked()) member->SetFillParts(fill, mask);
    }
}

void CVxGroupShape::SetFillOpacity(int32_t opacity) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        CVxShape* member = m_members.GetNext(pos);
        if (!member->IsLocked()) member->SetFillOpacity(opacity);
    }
}

BOOL CVxGroupShape::GetFillOpacity(int32_t& opacity) {
    return CommonOpacity(opacity) ? TRUE : FALSE;
}

// -- Handles, drawing and hits -----------------------------------------------------------------

void CVxGroupShape::GetHandle(LongPoint& out, int index) const {
    if (index < 4) {
        out = m_extent.GetCorner(index);
        return;
    }
    // Handles 4 to 7 are the middles of the top, right, bottom and left sides, in step with the
    // cases in Track. Handle 4 lies between corners 0 and 1; for handle 7 the remainder wraps
    // round to corners 3 and 0.
    out = HalfwayPoint(m_extent.GetCorner(index % 4), m_extent.GetCorner((index + 1) % 4));
}

// Painting runs from tail to head, so that the head covers the others. The hit tests below run the
// other way and stop at the first hit, which is the topmost one.
void CVxGroupShape::Draw(CDrawingContext& dc) {
    for (POSITION pos = m_members.GetTailPosition(); pos != nullptr;) m_members.GetPrev(pos)->Draw(dc);
}

void CVxGroupShape::DrawOutline(CDrawingContext& dc) {
    for (POSITION pos = m_members.GetTailPosition(); pos != nullptr;) m_members.GetPrev(pos)->DrawOutline(dc);
}

BOOL CVxGroupShape::HitOutline(const POINT& pt, const CMapper& mapper) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        if (m_members.GetNext(pos)->HitOutline(pt, mapper)) return TRUE;
    }
    return FALSE;
}

BOOL CVxGroupShape::HitFill(const POINT& pt, const CMapper& mapper) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        if (m_members.GetNext(pos)->HitFill(pt, mapper)) return TRUE;
    }
    return FALSE;
}

// Does not stop at the first hit: the members add to the same two arrays, so handles that lie on
// top of each other are collected together.
void CVxGroupShape::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                                     const CMapper& mapper) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        m_members.GetNext(pos)->CollectHandleHit(indexes, shapes, pt, mapper);
    }
}

// -- Transforms --------------------------------------------------------------------------------

void CVxGroupShape::Offset(const LongPoint& v) {
    CVxShape::Offset(v);
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->Offset(v);
}

void CVxGroupShape::Scale(const ScaleRatio& ratio, double factor) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->Scale(ratio, factor);
    CVxShape::Scale(ratio, factor);
}

void CVxGroupShape::MapRect(const LongRect& from, const LongRect& to, CVxShape**) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        CVxShape* member = m_members.GetNext(pos);
        CVxShape* replacement = nullptr;
        member->MapRect(from, to, &replacement);
        // A member that cannot keep its class under the new rectangle may hand back another shape.
        // No replacement, or the member itself, means that it was changed in place.
        if (replacement == nullptr || replacement == member) continue;
        // Inserting before removing keeps the place in the stack. The walk has already moved past
        // this position, so the removal does not disturb it and the new shape is not mapped a
        // second time.
        m_members.InsertAfter(here, replacement);
        m_members.RemoveAt(here);
        // The old member is not deleted here, because links may still name it; it waits until the
        // replaced shapes are committed, as in EndTrack.
        ReplacedShapeMap::ScheduleDeletion(member);
    }
    CVxShape::MapRect(from, to, nullptr);
}

void CVxGroupShape::Rotate(int32_t angle, int16_t centreKind, const LongPoint* point) {
    const RotationParams rotation{angle, centreKind, point != nullptr ? *point : kNullPoint};
    // The centre is worked out once, from the group, and handed on as an explicit point with kind
    // 2. If the members got the caller's kind instead, they could turn about centres of their own
    // and the group would fall apart.
    const LongPoint centre = GetRotationCentre(rotation);
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->Rotate(angle, 2, &centre);
    CVxShape::Rotate(angle, 2, &centre);
    EnsureDatum();
}

void CVxGroupShape::Mirror(const LongPoint& a, const LongPoint& b) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->Mirror(a, b);
    CVxShape::Mirror(a, b);
}

void CVxGroupShape::Flip(uint8_t vertical, const LongPoint* axis) {
    // The axis is held as the sum of two opposite sides, which is twice the middle, so that no
    // half unit is lost: sides at 10 and 21 give 31, while their middle, 15.5, is no whole number.
    // The members get the group's axis and thus change places as well as being flipped.
    const LongPoint twice = axis != nullptr ? *axis
                                            : LongPoint{WrapAdd(m_extent.left, m_extent.right),
                                                        WrapAdd(m_extent.top, m_extent.bottom)};
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        CVxShape* member = m_members.GetNext(pos);
        member->Flip(vertical, &twice);
        member->UpdateExtent();
    }
    CVxShape::Flip(vertical, &twice);
}

void CVxGroupShape::UpdateLayout(const CMapper& mapper) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->UpdateLayout(mapper);
    // Comes after the members, as their layout can change the sizes from which the extent is made.
    UpdateExtent();
}

void CVxGroupShape::UpdateMeasure(CShapeView& view) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->UpdateMeasure(view);
}

void CVxGroupShape::DeleteAreaText(CShapeView& view) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->DeleteAreaText(view);
}

// Tells whether some member has a vertex in the rectangle, not which one: the member's own index
// is dropped and 0 returned. The point found is left in out.
int CVxGroupShape::FindVertexInRect(LongPoint& out, const LongRect& r, int16_t flag) const {
    if (flag == 0) return -1;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        if (m_members.GetNext(pos)->FindVertexInRect(out, r, flag) >= 0) return 0;
    }
    return -1;
}

// -- Tracking ----------------------------------------------------------------------------------

CTrackContext* CVxGroupShape::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    auto* context = new CGroupTrackContext(handle, parameter);
    // The drag works on this copy. The group and its members stay as they are until EndTrack, so a
    // drag that is given up needs no undoing.
    context->m_rect = m_extent;
    return context;
}

void CVxGroupShape::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CGroupTrackContext&>(context);
    LongRect& t = c.m_rect;
    const int h = c.m_handle;
    // For the whole shape x and y are a displacement; for the handles below they are the position
    // of the dragged point.
    if (h == CTrackContext::kWholeShape) {
        const LongPoint v{x, y};
        t = {WrapAdd(t.left, x), WrapAdd(t.top, y), WrapAdd(t.right, x), WrapAdd(t.bottom, y)};
        c.m_offset = v;
        return;
    }
    if (h < 0 || h > 7) return;
    LongPoint corner{x, y};
    // Measured on the group as it was when the drag began, not on the dragged box, so rounding
    // does not build up in the proportions from one move to the next.
    const int32_t w = WrapSub(m_extent.right, m_extent.left);
    const int32_t ht = WrapSub(m_extent.bottom, m_extent.top);
    // Corner handles keep the proportions unless m_alt is set. A group without width or height has
    // no proportion to keep, and would lead to a division by zero below.
    if (h < 4 && c.m_alt == 0 && w != 0 && ht != 0) {
        // Flipping bit 1 gives the opposite corner: 0 and 2 are a pair, 1 and 3 the other.
        const LongPoint anchor = m_extent.GetCorner(h ^ 2);
        const LongPoint own = m_extent.GetCorner(h);
        const int sx = own.x < anchor.x ? -1 : 1;
        const int sy = own.y < anchor.y ? -1 : 1;
        const int px = x < anchor.x ? -1 : 1;
        const int py = y < anchor.y ? -1 : 1;
        double dx = std::fabs(static_cast<double>(x) - anchor.x);
        double dy = std::fabs(static_cast<double>(y) - anchor.y);
        const double fw = std::fabs(static_cast<double>(w));
        const double fh = std::fabs(static_cast<double>(ht));
        // The side that grew more in proportion decides. A 100 x 50 group at (0, 0), with corner 2
        // dragged to (160, 60), has the ratios 1.6 and 1.2; the width wins, dy becomes 80 and the
        // corner (160, 80).
        if (dx / fw <= dy / fh) {
            dx = RoundHalfAway(fw / fh * dy);
        } else {
            dy = RoundHalfAway(fh / fw * dx);
        }
        // Through the anchor the box may flip; beside it the corner stays in its own quadrant.
        const bool followPoint = (px == sx && py == sy) || (px == -sx && py == -sy);
        // With the same group, (-40, -10) lies beyond the anchor on both axes, so the box flips to
        // (-40, -20). The point (-40, 10) is beyond it on one axis only, and the corner stays at
        // (40, 20).
        const int signX = followPoint ? px : sx;
        const int signY = followPoint ? py : sy;
        corner = {WrapAdd(anchor.x, signX * static_cast<int32_t>(dx)), WrapAdd(anchor.y, signY * static_cast<int32_t>(dy))};
    }
    // Corner handles move two sides and side handles one. The sides may cross here; they are put
    // in order when the drag ends.
    switch (h) {
    case 0: t.left = corner.x; t.top = corner.y; break;
    case 1: t.right = corner.x; t.top = corner.y; break;
    case 2: t.right = corner.x; t.bottom = corner.y; break;
    case 3: t.left = corner.x; t.bottom = corner.y; break;
    case 4: t.top = corner.y; break;
    case 5: t.right = corner.x; break;
    case 6: t.bottom = corner.y; break;
    default: t.left = corner.x; break;
    }
}

void CVxGroupShape::ShowTrackSize(CTrackContext& context) {
    if (context.m_view == nullptr) return;
    const LongRect& t = static_cast<const CGroupTrackContext&>(context).m_rect;
    // The dragged box may have crossed sides, in which case the width or height shown is negative.
    context.m_view->SetMeasureField(0, kMeasureX, WrapSub(t.right, t.left));
    context.m_view->SetMeasureField(1, kMeasureY, WrapSub(t.bottom, t.top));
}

void CVxGroupShape::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CGroupTrackContext&>(context);
    const CMapper& mapper = *dc.GetMapper();
    if (c.m_handle == CTrackContext::kRotation) {
        if (c.m_parameter == nullptr) return;
        const auto& rotation = *static_cast<const RotationParams*>(c.m_parameter);
        // As in Rotate, the members share one centre. The contexts made below hold a pointer to
        // this local value, so they must not outlive it; they are released within each pass of the
        // loop.
        RotationParams about{rotation.angle, 2, GetRotationCentre(rotation)};
        for (POSITION pos = m_members.GetTailPosition(); pos != nullptr;) {
            CVxShape* member = m_members.GetPrev(pos);
            std::unique_ptr<CTrackContext> inner(member->CreateTrackContext(CTrackContext::kRotation, &about, mapper));
            if (inner) member->DrawTrack(dc, *inner);
        }
        return;
    }
    if (c.m_handle == CTrackContext::kWholeShape) {
        for (POSITION pos = m_members.GetTailPosition(); pos != nullptr;) {
            CVxShape* member = m_members.GetPrev(pos);
            std::unique_ptr<CTrackContext> inner(member->CreateTrackContext(CTrackContext::kWholeShape, nullptr, mapper));
            // A member that offers no tracking context is left out of the preview.
            if (!inner) continue;
            member->Track(c.m_offset.x, c.m_offset.y, *inner);
            member->DrawTrack(dc, *inner);
        }
        return;
    }
    // Starting at corner 3 lets four lines close the box: 3 to 0, 1, 2 and back to 3.
    dc.MoveTo(c.m_rect.GetCorner(3));
    for (int i = 0; i < 4; ++i) dc.LineTo(c.m_rect.GetCorner(i));
}

void CVxGroupShape::EndTrack(CTrackContext& context) {
    const auto& c = static_cast<const CGroupTrackContext&>(context);
    // Handles 0 and up are the ones that resize; for the others nothing is applied here.
    if (c.m_handle < 0) return;
    LongRect target = c.m_rect;
    target.Normalize();
    // MapRect takes its rectangles by reference and works on the group itself, so it gets a copy
    // rather than m_extent.
    const LongRect from = m_extent;
    MapRect(from, target, nullptr);
    // Without a view the replaced members are still committed, with an empty list of links, but
    // layout and measures are not brought up to date.
    if (context.m_view == nullptr) {
        CLinkVertexList unlinked;
        CVxShape::CommitReplacedShapes(unlinked);
        return;
    }
    // Committed before the layout and the measures are updated, so that both work on the shapes
    // that have taken their place.
    context.m_view->CommitReplacedShapes();
    UpdateLayout(context.m_view->GetMapper());
    UpdateMeasure(*context.m_view);
}

// -- Links -------------------------------------------------------------------------------------

void CVxGroupShape::AddToArray(CShapeArray& shapes) {
    // The group does not add itself; what ends up in the array comes from its members, through any
    // nested groups.
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->AddToArray(shapes);
}

void CVxGroupShape::UpdateLinks(CLinkVertexContext& context) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        // A fresh context is filled from the caller's for each member, so that entries one member
        // adds to its own context are not passed on to the next.
        CLinkVertexContext copy(context.m_links, context.m_view, context.MovedBefore());
        copy.Append(context);
        m_members.GetNext(pos)->UpdateLinks(copy);
    }
}

void CVxGroupShape::RemoveLinks(CLinkVertexList& list) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->RemoveLinks(list);
}

// Pairs the members of the two groups by position, so both must hold corresponding shapes in the
// same order, as a group and its copy do. A nested group is paired with its counterpart by the
// same method.
void CVxGroupShape::RetargetLinks(CLinkVertexList& list, CVxShape* oldShape) {
    if (!IsGroup(oldShape)) {
        CVxShape::RetargetLinks(list, oldShape);
        return;
    }
    const MemberList& others = static_cast<CVxGroupShape*>(oldShape)->m_members;
    // The old group needs at least as many members, or the second walk would run past its end.
    // Three members against two throw; three against four leave the last old one unused.
    if (others.GetCount() < m_members.GetCount()) AfxThrowInvalidArgException();
    POSITION other = others.GetHeadPosition();
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        m_members.GetNext(pos)->RetargetLinks(list, others.GetNext(other));
    }
}

BOOL CVxGroupShape::FindLink(const CLinkVertexList& list, int vertex, CVxShape** partner) {
    // A group has no vertex numbers of its own, so only the general question, -1, is passed on to
    // the members.
    if (vertex != -1) return FALSE;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        if (m_members.GetNext(pos)->FindLink(list, -1, partner)) return TRUE;
    }
    return FALSE;
}

CVxShape* CVxGroupShape::FindEdgeVertices(const CEdge& e, int& first, int& second) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        if (CVxShape* found = m_members.GetNext(pos)->FindEdgeVertices(e, first, second)) return found;
    }
    return nullptr;
}

// -- Measures and coordinates ------------------------------------------------------------------

long double CVxGroupShape::GetTotalArea(const ScaleRatio& ratio) const {
    // The areas are simply added, so a part where two members overlap counts twice.
    long double total = 0.0L;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) total += m_members.GetNext(pos)->GetTotalArea(ratio);
    return total;
}

int CVxGroupShape::GetShapeCount() const {
    // Starts at 1 for the group itself: three members that answer 1 each make 4.
    int count = 1;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) count += m_members.GetNext(pos)->GetShapeCount();
    return count;
}

// Unlike CalcExtent, this leaves the pens out, in nested groups too, so the size is that of the
// geometry.
void CVxGroupShape::GetMembersExtent(LongRect& out) const {
    out = LongRect::Inverted();
    bool other = false;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* member = m_members.GetNext(pos);
        LongRect r;
        if (IsGroup(member)) {
            static_cast<const CVxGroupShape*>(member)->GetMembersExtent(r);
        } else {
            member->CalcExtent(r);
        }
        if (IsAssociativeDimension(member)) {
            // Dimensions count only as long as no other shape has been met. The order dimension,
            // rectangle, dimension gives the rectangle's box alone, while a group of nothing but
            // dimensions gives their union.
            if (!other) out.Union(r);
            continue;
        }
        if (!other) {
            // The first other member's extent replaces what the dimensions gave.
            out = r;
            other = true;
            continue;
        }
        out.Union(r);
    }
}

const int32_t* CVxGroupShape::GetCoordFields() const { return kGroupCoordFields; }

void CVxGroupShape::GetCoords(CoordRecord& record, int& index) const {
    CVxShape::GetCoords(record, index);
    LongRect r;
    GetMembersExtent(r);
    // The percentage is not stored anywhere: the present size is 100 by definition, and SetCoords
    // takes an unchanged 100 to mean that the lengths apply.
    record.values[0].integer = 100;
    record.values[1].length = WrapSub(r.right, r.left);
    record.values[2].length = WrapSub(r.bottom, r.top);
}

void CVxGroupShape::SetCoords(const CoordRecord& record, int& index) {
    CVxShape::SetCoords(record, index);
    LongRect from;
    // The same extent without pens that GetCoords reports, so that sending the reported values
    // back leaves the size as it is.
    GetMembersExtent(from);
    const int32_t w = WrapSub(from.right, from.left);
    const int32_t h = WrapSub(from.bottom, from.top);
    const int32_t percent = record.values[0].integer;
    // The index says which handle the values refer to, numbered as in GetHandle; one outside 0 to
    // 7 is treated as corner 2, which keeps the top left corner in place.
    int kind = index >= 0 && index <= 7 ? index : 2;
    int32_t newWidth = w;
    int32_t newHeight = h;
    // A percentage other than 100 takes precedence over the two lengths, which are then ignored.
    if (percent == 100) {
        if (kind <= 3 || kind == 5 || kind == 7) newWidth = record.values[1].length;
        if (kind <= 3 || kind == 4 || kind == 6) newHeight = record.values[2].length;
    } else {
        const double ratio = percent / 100.0;
        if (kind != 4 && kind != 6) newWidth = RoundedTimes(ratio, w);
        newHeight = RoundedTimes(ratio, h);
    }
    // The corner that stays: opposite the corner kind, corner 0 for kinds 5 and 6, corner 2 for
    // kinds 4 and 7.
    int keep = 2;
    if (kind <= 3) {
        keep = kind ^ 2;
    } else if (kind == 5 || kind == 6) {
        keep = 0;
    }
    const LongPoint fixed = from.GetCorner(keep);
    LongRect to;
    // The new box is built outwards from the fixed corner. For a box (10, 20, 110, 70), kind 0 and
    // 150 percent, the size becomes 150 x 75, corner 2 at (110, 70) stays, and the result is (-40,
    // -5, 110, 70).
    switch (keep) {
    case 0: to = {fixed.x, fixed.y, WrapAdd(fixed.x, newWidth), WrapAdd(fixed.y, newHeight)}; break;
    case 1: to = {WrapSub(fixed.x, newWidth), fixed.y, fixed.x, WrapAdd(fixed.y, newHeight)}; break;
    case 2: to = {WrapSub(fixed.x, newWidth), WrapSub(fixed.y, newHeight), fixed.x, fixed.y}; break;
    default: to = {fixed.x, WrapSub(fixed.y, newHeight), WrapAdd(fixed.x, newWidth), fixed.y}; break;
    }
    MapRect(from, to, nullptr);
}

// -- Documents and files -----------------------------------------------------------------------

void CVxGroupShape::BindToDocument(const CShapeDocument& document, uint8_t convert) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->BindToDocument(document, convert);
}

void CVxGroupShape::MarkUsedPatterns(const CShapeDocument& document, CByteArray& used) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->MarkUsedPatterns(document, used);
}

void CVxGroupShape::PatternsToIndexes(CShapeDocument& document, const CDWordArray& indexMap) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        m_members.GetNext(pos)->PatternsToIndexes(document, indexMap);
    }
}

void CVxGroupShape::IndexesToPatterns(const CPackedItem* items, int itemCount, const CDWordArray& indexMap) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        m_members.GetNext(pos)->IndexesToPatterns(items, itemCount, indexMap);
    }
}

int CVxGroupShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    std::vector<uint32_t> ids;
    int written = 0;
    {
        // Lives for the members' records only; the block ends it before the group's own record is
        // started.
        const MemberWriteScope scope(context, this);
        for (POSITION pos = m_members.GetTailPosition(); pos != nullptr;) {
            CVxShape* member = m_members.GetPrev(pos);
            const int n = member->WriteRecord(context, form);
            // A shape without a record of its own, such as a plain CVxFillShape, answers 0. Its id
            // must not be listed, since no record in the file would match it.
            if (n <= 0) continue;
            written += n;
            ids.push_back(context.GetShapeId(member));
        }
    }
    // A group of which no member was written leaves no record either.
    if (ids.empty()) return 0;

    const size_t body = static_cast<size_t>(BodyStart(form, false));
    const size_t length = body + GroupLayout::kIds + 4 * ids.size();
    // Tested before the buffer is made and the count is narrowed to 16 bits. The members' records
    // have already been written at this point.
    if (length > DrawingFileContext::kMaxRecordLength) AfxThrowFileException(CFileException::genericException);
    RecordBytes record(length);
    StartRecord(context, record.data(), form, kRecordType);
    const uint16_t count = static_cast<uint16_t>(ids.size());
    std::memcpy(record.data() + body + GroupLayout::kCount, &count, sizeof count);
    std::memcpy(record.data() + body + GroupLayout::kIds, ids.data(), 4 * ids.size());
    // One cursor passes through the head, the count and the ids, so the three calls must follow
    // the order of the fields in the record. The values were copied in native order above and are
    // swapped in place.
    uint8_t* cursor = record.data();
    SwapRecordHead(cursor, form, false);
    SwapShorts(cursor, 1);
    SwapLongs(cursor, static_cast<int>(ids.size()));
    context.WriteRecord(record.data(), length);
    WriteSiblingInfo(context);
    // Counts the members' records and the group's own, so two members with one record each give 3.
    // A group around this one adds the result to its own total.
    return written + 1;
}

// No entity is written for the group itself; the members follow one another from the bottom up, as
// they are drawn.
void CVxGroupShape::WriteDXF(const DxfOutput& out, int endMarks) {
    for (POSITION pos = m_members.GetTailPosition(); pos != nullptr;) m_members.GetPrev(pos)->WriteDXF(out, endMarks);
}

// -- Members -----------------------------------------------------------------------------------

void CVxGroupShape::AddHead(CVxShape* shape) {
    // The new member goes on top. Neither extent nor datum is brought up to date here, so m_extent
    // leaves it out until UpdateExtent runs.
    if (shape != nullptr) m_members.AddHead(shape);
}

// Hands the members over in their order without deleting them. The group ends up empty, so it no
// longer deletes them.
void CVxGroupShape::MoveMembersTo(CObList& shapes) {
    while (!m_members.IsEmpty()) shapes.AddTail(m_members.RemoveHead());
}

// With recursive set, a nested group is searched but not itself compared, so the answer concerns
// the single shapes at the bottom of the nesting. Without it, just the direct members are
// compared, nested groups among them.
BOOL CVxGroupShape::Contains(const CVxShape* shape, BOOL recursive) const {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* member = m_members.GetNext(pos);
        if (recursive && IsGroup(member)) {
            if (static_cast<const CVxGroupShape*>(member)->Contains(shape, TRUE)) return TRUE;
            continue;
        }
        if (member == shape) return TRUE;
    }
    return FALSE;
}

// With recursive set, the answer is the single shape under the point, however deep it lies;
// without it, the direct member, which may be a group.
CVxShape* CVxGroupShape::HitMember(const POINT& pt, const CMapper& mapper, BOOL recursive) const {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        CVxShape* member = m_members.GetNext(pos);
        if (recursive && IsGroup(member)) {
            if (CVxShape* hit = static_cast<const CVxGroupShape*>(member)->HitMember(pt, mapper, TRUE)) return hit;
            continue;
        }
        if (member->HitTest(pt, mapper)) return member;
    }
    return nullptr;
}

// The nested group is asked first and updates its own extent before answering, so extents are
// renewed from the inside out. Groups that do not hold the shape are left alone.
BOOL CVxGroupShape::UpdateIfContains(const CVxShape* shape) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        CVxShape* member = m_members.GetNext(pos);
        const bool found = member == shape || (IsGroup(member) && static_cast<CVxGroupShape*>(member)->UpdateIfContains(shape));
        if (found) {
            UpdateExtent();
            return TRUE;
        }
    }
    return FALSE;
}
