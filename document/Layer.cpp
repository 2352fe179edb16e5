#include "document/Layer.h"

#include "annotation/AttachedTextNames.h"
#include "annotation/DrawingFilesHold.h"
#include "annotation/ShapeParts.h"
#include "annotation/ValueTextNames.h"
#include "annotation/VxAssocDim.h"
#include "annotation/VxCenterDim.h"
#include "annotation/VxDimStr.h"
#include "document/BreakPoll.h"
#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "resources/shell_resource.h"
#include "shapes/DrawingContext.h"
#include "shapes/LinkVertexCheck.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/VxFillShape.h"
#include "shapes/VxGroupShape.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CLayer, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

const CRuntimeClass* TextClass() {
    return CRuntimeClass::FromName("CVxText");
}

// The shape and, for a group, every shape inside it.
template <typename F>
void ForShapeAndMembers(const CVxShape* shape, F f) {
    f(shape);
    if (const auto* group = dynamic_cast<const CVxGroupShape*>(shape)) {
        const auto& members = group->GetMembers();
        for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) ForShapeAndMembers(members.GetNext(pos), f);
    }
}

// Every shape of the list and every shape inside its groups.
std::unordered_set<const CVxShape*> HeldShapes(const COwnedShapeList& shapes) {
    std::unordered_set<const CVxShape*> held;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;)
        ForShapeAndMembers(shapes.GetNext(pos), [&](const CVxShape* s) { held.insert(s); });
    return held;
}

// A layer's link list in its archive form (a count and the entries), each entry made by its own
// reading: one named again, in this list or in another layer's that owns it, would be deleted
// twice. A shape that an entry's reading made is claimed (no group may take it as well) and handed
// to made.
void ReadLinkList(CArchive& ar, CLinkVertexList& links, std::vector<CVxShape*>& made) {
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        const size_t mark = ar.GetLoadMark();
        auto* link = static_cast<CLinkVertex*>(ar.ReadObject(RUNTIME_CLASS(CLinkVertex)));
        if (link != nullptr && !ar.IsLoadedSince(mark, link)) AfxThrowArchiveException(CArchiveException::badIndex);
        links.AddTail(link);
        CVxShape* shape = link != nullptr ? link->m_shape : nullptr;
        if (shape == nullptr || !ar.IsLoadedSince(mark, shape)) continue;
        if (!CShapeLoadScope::Claim(shape)) AfxThrowArchiveException(CArchiveException::badIndex);
        made.push_back(shape);
    }
}

std::vector<CVxShape*> ShapesOf(const COwnedShapeList& list) {
    std::vector<CVxShape*> shapes;
    shapes.reserve(static_cast<size_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) shapes.push_back(list.GetNext(pos));
    return shapes;
}

bool NamesHeldShape(const CLinkVertex& entry, const std::unordered_set<const CVxShape*>& held) {
    return entry.m_shape != nullptr && held.count(entry.m_shape) != 0;
}

}  // namespace

CLayer::CLayer() = default;

CLayer::~CLayer() {
    DeleteAll();
}

void CLayer::RecalcShapes(CShapeView& view) {
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) m_shapes.GetNext(pos)->UpdateMeasure(view);
}

void CLayer::DeleteAll() {
    m_links.RemoveAll();
    m_shapes.DeleteAll();
}

void CLayer::TakeAll(std::vector<CVxShape*>& shapes) {
    m_links.RemoveAll();
    shapes.reserve(shapes.size() + static_cast<size_t>(m_shapes.GetCount()));
    while (!m_shapes.IsEmpty()) shapes.push_back(m_shapes.RemoveHead());
}

POSITION CLayer::AddShape(CVxShape* shape) {
    return m_shapes.AddHead(shape);
}

POSITION CLayer::AddShapeAtBottom(CVxShape* shape) {
    return m_shapes.AddTail(shape);
}

void CLayer::AddShapes(const CObList& shapes) {
    for (POSITION pos = shapes.GetTailPosition(); pos != nullptr;) {
        m_shapes.AddHead(static_cast<CVxShape*>(shapes.GetPrev(pos)));
    }
}

bool CLayer::UnlinkShape(const CVxShape* shape) {
    bool locked = false;
    ForShapeAndMembers(shape, [&](const CVxShape* s) { locked = m_links.RemoveShape(s) || locked; });
    return locked;
}

CVxShape* CLayer::RemoveShape(CVxShape* shape) {
    const POSITION pos = m_shapes.Find(shape);
    if (pos == nullptr) return nullptr;
    // A link left naming the shape would name one the layer no longer holds.
    UnlinkShape(shape);
    m_shapes.RemoveAt(pos);
    return shape;
}

BOOL CLayer::DeleteShape(CVxShape* shape) {
    CVxShape* removed = RemoveShape(shape);
    delete removed;
    return removed != nullptr ? TRUE : FALSE;
}

bool CLayer::MoveShapesTo(const std::vector<CVxShape*>& shapes, CLayer& target) {
    if (&target == this) return false;
    std::vector<std::pair<CVxShape*, POSITION>> held;
    std::unordered_set<const CVxShape*> moving;
    for (CVxShape* shape : shapes) {
        const POSITION at = moving.count(shape) == 0 ? m_shapes.Find(shape) : nullptr;
        if (at == nullptr) continue;
        held.emplace_back(shape, at);
        ForShapeAndMembers(shape, [&](const CVxShape* s) { moving.insert(s); });
    }
    // The entries go in list order, so that each link group keeps its members' order.
    CLinkVertexList carried;
    for (POSITION pos = m_links.GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* entry = m_links.GetNext(pos);
        if (moving.count(entry->m_shape) != 0) carried.AddTail(new CLinkVertex(*entry));
    }
    bool locked = false;
    for (const auto& [shape, at] : held) {
        m_shapes.RemoveAt(at);
        locked = UnlinkShape(shape) || locked;
        target.m_shapes.AddHead(shape);
    }
    while (!carried.IsEmpty()) target.m_links.AddTail(carried.RemoveHead());
    // An entry whose partners stayed behind ties nothing.
    target.m_links.Cleanup();
    return locked;
}

void CLayer::TakeShapesOf(CLayer& other) {
    if (&other == this) return;
    other.m_links.RemoveAll();
    while (!other.m_shapes.IsEmpty()) m_shapes.AddTail(other.m_shapes.RemoveHead());
}

void CLayer::Restack(POSITION pos, POSITION anchor, bool above) {
    if (pos == anchor) return;
    CVxShape* shape = m_shapes.GetAt(pos);
    m_shapes.RemoveAt(pos);
    if (above)
        m_shapes.InsertBefore(anchor, shape);
    else
        m_shapes.InsertAfter(anchor, shape);
}

void CLayer::GatherIntoGroup(CVxGroupShape* group) {
    std::unordered_set<const CVxShape*> members;
    for (POSITION pos = group->GetMembers().GetHeadPosition(); pos != nullptr;)
        members.insert(group->GetMembers().GetNext(pos));
    bool placed = false;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        if (members.count(m_shapes.GetNext(pos)) == 0) continue;
        if (!placed) {
            m_shapes.InsertBefore(here, group);
            placed = true;
        }
        m_shapes.RemoveAt(here);
    }
    if (!placed) m_shapes.AddHead(group);
}

bool CLayer::AddLink(CLinkVertex* entry) {
    if (!NamesHeldShape(*entry, HeldShapes(m_shapes))) {
        delete entry;
        return false;
    }
    m_links.AddTail(entry);
    return true;
}

void CLayer::AddLinks(CLinkVertexList& links) {
    // The held shapes are gathered once for the whole list.
    const std::unordered_set<const CVxShape*> held = HeldShapes(m_shapes);
    while (!links.IsEmpty()) {
        CLinkVertex* entry = links.RemoveHead();
        if (NamesHeldShape(*entry, held))
            m_links.AddTail(entry);
        else
            delete entry;
    }
}

void CLayer::SwapVertexLinks(const CVxShape* shape, int i, int j) {
    m_links.SwapVertexIndexes(shape, i, j);
}

void CLayer::ShiftVertexLinks(const CVxShape* shape, int from, int delta) {
    m_links.ShiftVertexIndexes(shape, from, delta);
}

void CLayer::DeleteVertexLinks(const CVxShape* shape, int vertex, int count) {
    m_links.DeleteVertex(shape, vertex, count);
}

void CLayer::CommitReplacedShapes() {
    // A replacement of a shape of the list takes its place first, so that the links handed to it
    // name a shape the layer holds; one of a group member is in the group already.
    // One pass over the list finds them all, and none when nothing was replaced.
    std::unordered_map<const CVxShape*, CVxShape*> replacementOf;
    for (const auto& [oldShape, newShape] : ReplacedShapeMap::Pairs()) {
        if (newShape != nullptr) replacementOf.emplace(oldShape, newShape);
    }
    std::vector<CVxShape*> replaced;
    for (POSITION pos = replacementOf.empty() ? nullptr : m_shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CVxShape* shape = m_shapes.GetNext(pos);
        const auto found = replacementOf.find(shape);
        if (found == replacementOf.end()) continue;
        m_shapes.SetAt(at, found->second);
        replaced.push_back(shape);
    }
    CVxShape::CommitReplacedShapes(m_links);
    for (CVxShape* shape : replaced) {
        UnlinkShape(shape);
        delete shape;
    }
}

BOOL CLayer::ReplaceShapeKeepingLinks(CVxShape* old, const CObList& shapes, int split) {
    const POSITION pos = m_shapes.Find(old);
    if (pos == nullptr) return FALSE;
    for (POSITION p = shapes.GetTailPosition(); p != nullptr;)
        m_shapes.InsertAfter(pos, static_cast<CVxShape*>(shapes.GetPrev(p)));
    m_shapes.RemoveAt(pos);
    if (!shapes.IsEmpty()) {
        m_links.RetargetSplit(old, split, static_cast<CVxShape*>(shapes.GetHead()),
                              static_cast<CVxShape*>(shapes.GetTail()));
    }
    // What is left names old or, for a group, its members, which go with it.
    UnlinkShape(old);
    delete old;
    return TRUE;
}

BOOL CLayer::ReplaceShapeKeepingLinks(CVxShape* old, CVxShape* shape) {
    CObList one;
    one.AddTail(shape);
    return ReplaceShapeKeepingLinks(old, one, 0);
}

void CLayer::DeleteShapes(const std::unordered_set<const CVxShape*>& shapes) {
    if (shapes.empty()) return;
    // One pass over the list and one over the links, however many shapes go.
    std::vector<CVxShape*> gone;
    std::unordered_set<const CVxShape*> unlinked;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CVxShape* shape = m_shapes.GetNext(pos);
        if (shapes.count(shape) == 0) continue;
        m_shapes.RemoveAt(at);
        gone.push_back(shape);
        ForShapeAndMembers(shape, [&](const CVxShape* s) { unlinked.insert(s); });
    }
    DeleteLinksNaming(unlinked);
    for (CVxShape* shape : gone) delete shape;
}

void CLayer::DeleteLinksNaming(const std::unordered_set<const CVxShape*>& shapes) {
    if (shapes.empty() || m_links.IsEmpty()) return;
    for (POSITION pos = m_links.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CLinkVertex* entry = m_links.GetNext(pos);
        if (shapes.count(entry->m_shape) == 0) continue;
        m_links.RemoveAt(at);
        delete entry;
    }
    m_links.Cleanup();
}

namespace {

// Takes out of a group, groups inside it first, each member the drawing files leave out, into
// gone; true when the shape itself is left out (a group, once nothing is left in it).
bool SettleLeftOutMembers(CVxShape& shape, std::vector<CVxShape*>& gone) {
    auto* group = dynamic_cast<CVxGroupShape*>(&shape);
    if (group == nullptr || DrawingFilesHold(*group)) return LeftOutOfDrawingFiles(shape);
    CObList members;
    group->MoveMembersTo(members);
    // Given back at the head, tail first, in the order they had.
    for (POSITION pos = members.GetTailPosition(); pos != nullptr;) {
        auto* member = static_cast<CVxShape*>(members.GetPrev(pos));
        if (SettleLeftOutMembers(*member, gone)) {
            gone.push_back(member);
        } else {
            group->AddHead(member);
        }
    }
    group->UpdateExtent();
    return LeftOutOfDrawingFiles(*group);
}

}  // namespace

void CLayer::DropShapesFilesLeaveOut() {
    std::vector<CVxShape*> members;
    std::unordered_set<const CVxShape*> listed;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_shapes.GetNext(pos);
        if (SettleLeftOutMembers(*shape, members)) listed.insert(shape);
    }
    std::unordered_set<const CVxShape*> unlinked;
    for (const CVxShape* member : members) ForShapeAndMembers(member, [&](const CVxShape* s) { unlinked.insert(s); });
    DeleteLinksNaming(unlinked);
    for (CVxShape* member : members) delete member;
    DeleteShapes(listed);
}

namespace {

// Calls f with each dimension of the shape, the shape itself and those inside its groups; a group
// holding one takes its new extent. True when the shape held a dimension.
template <typename F>
bool ForEachDimension(CVxShape& shape, F f) {
    if (auto* dimension = dynamic_cast<CVxAssocDim*>(&shape)) {
        f(*dimension);
        return true;
    }
    auto* group = dynamic_cast<CVxGroupShape*>(&shape);
    if (group == nullptr) return false;
    bool held = false;
    const COwnedShapeList& members = group->GetMembers();
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) {
        held = ForEachDimension(*members.GetNext(pos), f) || held;
    }
    if (held) group->UpdateExtent();
    return held;
}

}  // namespace

void CLayer::LayOutDimensionsAgain(const CKestraneDoc& document) {
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CDocMapper mapper(&document);
    CDrawingContext dc(&memory, &mapper, &document);
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        ForEachDimension(*m_shapes.GetNext(pos), [&](CVxAssocDim& dimension) {
            // The text shows the label in place of the value and tolerances when the format has
            // one, as the drawing files' readers make it. A text that measures as it was stored
            // keeps its dimension's layout: laying out again would only round it anew.
            CVxDimStr* text = dimension.GetValueText();
            if (text != nullptr && !dimension.IsKindOf(RUNTIME_CLASS(CVxCenterDim))) {
                CString value, upper, lower;
                text->GetStrings(value, upper, lower);
                const LongPoint size = text->GetSize();
                const DimFormat& format = dimension.GetFormat();
                const bool label = format.useLabel != 0;
                const CString shown[3] = {label ? format.labelText : value, label ? CString() : upper,
                                          label ? CString() : lower};
                const CDimStandardScope scope(dc, &dimension.GetStandard());
                text->SetStrings(dc, shown[0], shown[1], shown[2]);
                if (text->GetSize() == size && shown[0] == value && shown[1] == upper && shown[2] == lower) return;
            }
            std::vector<LongPoint> points(static_cast<size_t>(std::max(dimension.GetVertexCount(), 0)));
            for (size_t i = 0; i < points.size(); ++i) dimension.GetVertex(points[i], static_cast<int>(i));
            dimension.UpdateLayout(mapper);
            for (size_t i = 0; i < points.size(); ++i) dimension.SetVertex(static_cast<int>(i), points[i]);
            dimension.UpdateExtent();
        });
    }
}

void CLayer::HoldColoursAsFilesDo(int paletteSize) {
    const auto held = [paletteSize](uint8_t kind, intptr_t& value) {
        if (kind == kKindColor) value = static_cast<intptr_t>(HeldColour(static_cast<uint32_t>(value), paletteSize));
    };
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        ForShapeAndParts(*m_shapes.GetNext(pos), [&](CVxShape& shape) {
            // A group's fill is its members', each taken in its turn.
            if (shape.IsKindOf(RUNTIME_CLASS(CVxGroupShape))) return;
            if (shape.HasParallelAttr()) {
                ParallelModel& parallel = *shape.GetParallelAttr();
                held(parallel.fill.kind, parallel.fill.value);
            }
        });
    }
}

void CLayer::HoldValueTextsAsFilesDo() {
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        ForEachDimension(*m_shapes.GetNext(pos), [](CVxAssocDim& dimension) { dimension.HoldValueTextAsFilesDo(); });
    }
}

void CLayer::SettleGroupMembers() {
    std::unordered_set<const CVxShape*> inside;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        const auto* group = dynamic_cast<const CVxGroupShape*>(m_shapes.GetNext(pos));
        if (group == nullptr) continue;
        const auto& members = group->GetMembers();
        for (POSITION m = members.GetHeadPosition(); m != nullptr;)
            ForShapeAndMembers(members.GetNext(m), [&](const CVxShape* s) { inside.insert(s); });
    }
    if (inside.empty()) return;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (inside.count(m_shapes.GetNext(pos)) != 0) m_shapes.RemoveAt(at);
    }
}

bool CLayer::LinksNameOwnShapes() const {
    const std::unordered_set<const CVxShape*> held = HeldShapes(m_shapes);
    for (POSITION pos = m_links.GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* entry = m_links.GetNext(pos);
        if (entry == nullptr || !NamesHeldShape(*entry, held)) return false;
    }
    return true;
}

void CLayer::BindShapes(const CShapeDocument& document) {
    // An area read-out takes its attributes from the shape it belongs to.
    const CRuntimeClass* readOut = CRuntimeClass::FromName("CVxDimStr");
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_shapes.GetNext(pos);
        if (readOut == nullptr || !shape->IsKindOf(readOut)) shape->BindToDocument(document, 1);
    }
}

namespace {
// How many places ahead of the shape written a shape and its object-map entry are fetched.
constexpr int kStoreLookAhead = 4;
}  // namespace

void CLayer::SerializeSettings(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<uint8_t>(m_greyed ? 1 : 0) << static_cast<uint8_t>(m_hidden ? 1 : 0);
        ar << m_name << m_scaleIndex << m_gridStep;
        return;
    }
    uint8_t greyed = 0, hidden = 0;
    ar >> greyed >> hidden;
    ar >> m_name >> m_scaleIndex >> m_gridStep;
    m_greyed = greyed == 1 ? 1 : 0;
    m_hidden = hidden == 1 ? 1 : 0;
}

void CLayer::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        SerializeSettings(ar);
        // Room in the object map for every shape at once: a layer stored on its own would otherwise
        // grow the map step by step, rehashing it each time (a document makes room for all its
        // layers' shapes before, and then this asks for nothing more).
        ar.SetStoreParams(static_cast<UINT>(std::min<INT_PTR>(m_shapes.GetCount(), UINT_MAX)));
        ar.WriteCount(static_cast<DWORD_PTR>(m_shapes.GetCount()));
        // A shape a few places on, and its object-map entry, are fetched while this one is written:
        // at a million shapes neither stays in the cache.
        POSITION ahead = m_shapes.GetHeadPosition();
        for (int i = 0; i < kStoreLookAhead && ahead != nullptr; ++i) ar.WillWriteObject(m_shapes.GetNext(ahead));
        for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
            if (ahead != nullptr) ar.WillWriteObject(m_shapes.GetNext(ahead));
            ar.WriteObject(m_shapes.GetNext(pos));
        }
        m_links.Serialize(ar);
        ar << m_extraInt;
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    SerializeSettings(ar);
    DeleteAll();
    // Shapes are owned once in the whole load: a shape this layer lists may not be a group's
    // member or another layer's shape as well.
    const CShapeLoadScope scope;
    try {
        // The layer owns what it lists: a shape named twice (a back-reference) would be deleted
        // twice.
        const DWORD_PTR count = ar.ReadCount();
        ar.SetLoadParams(static_cast<UINT>(std::min<DWORD_PTR>(count, UINT_MAX)));
        // Only a dimension, or a group that may hold one, brings a value text into the layer; only a
        // shape with an attached text, or a group, may name one twice.
        bool mayHoldValueText = false;
        bool mayNameTextTwice = false;
        for (DWORD_PTR n = count; n > 0; --n) {
            auto* shape = static_cast<CVxShape*>(ar.ReadObject(RUNTIME_CLASS(CVxShape)));
            if (shape == nullptr || !CShapeLoadScope::Claim(shape)) AfxThrowArchiveException(CArchiveException::badIndex);
            m_shapes.AddTail(shape);
            shape->CheckLoadedDatum();
            mayHoldValueText = mayHoldValueText || shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) ||
                               shape->IsKindOf(RUNTIME_CLASS(CVxGroupShape));
            mayNameTextTwice = mayNameTextTwice || shape->GetAttachedText() != nullptr ||
                               shape->IsKindOf(RUNTIME_CLASS(CVxGroupShape));
        }
        // As a paste refuses it: a dimension's value text named from outside its dimension would be
        // written outside it by the next save, which this reader then refuses.
        if (mayHoldValueText && NamesValueText(ShapesOf(m_shapes))) AfxThrowArchiveException(CArchiveException::badIndex);
        // As a paste refuses it: a text named by two shapes, a group's member among them, would be
        // deleted through one while the other still names it.
        if (mayNameTextTwice && NamesAttachedTextTwice(ShapesOf(m_shapes))) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        if (schema > 1 && schema != static_cast<UINT>(-1)) {
            // A link may name a shape the layer does not hold, made by the link's own reading:
            // the layer is then refused, and that shape goes with it, once, after every link has
            // let go of it.
            std::vector<CVxShape*> made;
            try {
                ReadLinkList(ar, m_links, made);
                ar >> m_extraInt;
                CheckLoadedLinks();
            } catch (...) {
                const std::unordered_set<const CVxShape*> held = HeldShapes(m_shapes);
                for (POSITION pos = m_links.GetHeadPosition(); pos != nullptr;) {
                    CLinkVertex* link = m_links.GetNext(pos);
                    if (link != nullptr && held.count(link->m_shape) == 0) link->m_shape = nullptr;
                }
                for (CVxShape* shape : made) delete shape;
                throw;
            }
        }
    } catch (...) {
        // While the load's bookkeeping lasts, so that what the shapes hold goes with them.
        DeleteAll();
        throw;
    }
}

void CLayer::CheckLoadedLinks() const {
    // Without links there is nothing to check: gathering the shapes would add a tenth to the load
    // of a large layer (an undo step's, a file's).
    if (m_links.IsEmpty()) return;
    // What the layer's invariant accepts: a link may name a shape inside one of its groups.
    const std::unordered_set<const CVxShape*> held = HeldShapes(m_shapes);
    for (POSITION pos = m_links.GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* link = m_links.GetNext(pos);
        if (link == nullptr || !NamesHeldShape(*link, held) || !NamesShapeVertex(*link)) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
    }
}

bool CLayer::Draw(CDrawingContext& dc, bool showGreyedNormally, bool hideText, const CVxShape* skip) const {
    if (m_hidden) return false;
    dc.m_greyed = m_greyed && !showGreyedNormally;
    const CRuntimeClass* textClass = hideText ? TextClass() : nullptr;
    CBreakPoll breakPoll;
    for (POSITION pos = m_shapes.GetTailPosition(); pos != nullptr;) {
        if (breakPoll.IsBreakHeld()) return true;
        CVxShape* shape = m_shapes.GetPrev(pos);
        if (shape == skip) continue;
        if (textClass != nullptr && shape->IsKindOf(textClass)) continue;
        LongRect extent = *shape->GetExtent();
        shape->AdjustExtentForPen(extent);
        if (dc.IsRectVisible(extent)) shape->Draw(dc);
    }
    return false;
}

void CLayer::GetExtent(LongRect& out, BOOL shapesOnly) const {
    if (m_shapes.IsEmpty()) {
        out = {0, 0, -0x10000, -0x10000};
        return;
    }
    out = LongRect::Inverted();
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_shapes.GetNext(pos);
        LongRect r;
        shape->CalcExtent(r);
        if (!shapesOnly) shape->AdjustExtentForPen(r);
        out.Union(r);
    }
}

int CLayer::GetShapeCount(BOOL deep) const {
    if (!deep) return static_cast<int>(m_shapes.GetCount());
    int count = 0;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) count += m_shapes.GetNext(pos)->GetShapeCount();
    return count;
}

BOOL CLayer::ContainsShape(const CVxShape* shape) const {
    return m_shapes.Find(const_cast<CVxShape*>(shape)) != nullptr;
}

BOOL CLayer::ReplaceShape(CVxShape* old, CVxShape* shape) {
    POSITION pos = m_shapes.Find(old);
    if (pos == nullptr) return FALSE;
    m_shapes.InsertAfter(pos, shape);
    m_shapes.RemoveAt(pos);
    old->RemoveLinks(m_links);
    delete old;
    return TRUE;
}

BOOL CLayer::ReplaceShapeWithList(CVxShape* old, CObList& shapes) {
    POSITION pos = m_shapes.Find(old);
    if (pos == nullptr) return FALSE;
    for (POSITION p = shapes.GetTailPosition(); p != nullptr;) {
        m_shapes.InsertAfter(pos, static_cast<CVxShape*>(shapes.GetPrev(p)));
    }
    m_shapes.RemoveAt(pos);
    old->RemoveLinks(m_links);
    delete old;
    return TRUE;
}

BOOL CLayer::Rescale(int newIndex, CKestraneDoc& doc, const ScaleRatio& oldRatio, const ScaleRatio& newRatio,
                     double factor) {
    // A real length L is drawn as L * first / second: coordinates change by (b * c) / (d * a).
    int64_t p = int64_t{oldRatio.second} * newRatio.first;
    int64_t q = int64_t{newRatio.second} * oldRatio.first;
    const int64_t g = std::gcd(p, q);
    if (g > 1) {
        p /= g;
        q /= g;
    }
    if (p <= 0 || q <= 0 || p > INT32_MAX || q > INT32_MAX) return FALSE;
    const int32_t pi = static_cast<int32_t>(p);
    const int32_t qi = static_cast<int32_t>(q);
    if (q < p) {
        LongRect extent;
        GetExtent(extent, TRUE);
        const int32_t x = MulDiv(extent.right, pi, qi);
        const int32_t y = MulDiv(extent.bottom, pi, qi);
        if (x == -1 || y == -1 || !doc.GetPageSetup().FitsMaxDrawingSize({x, y})) return FALSE;
    }
    const bool unchanged = p == q && (factor == 0.0 || factor == 1.0);
    const CRuntimeClass* textClass = TextClass();
    bool asked = false;
    bool scaleTexts = unchanged;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_shapes.GetNext(pos);
        if (!unchanged && textClass != nullptr && shape->IsKindOf(textClass)) {
            if (!asked) {
                asked = true;
                scaleTexts =
                    CPrompts::Current().ShowMessage(IDS_SCALE_TEXTS, MB_YESNO | MB_DEFBUTTON2, nullptr) == IDYES;
            }
            if (!scaleTexts) continue;
        }
        shape->Scale({pi, qi}, factor);
    }
    if (factor != 0.0 && m_gridStep != 0) m_gridStep = 3;
    m_scaleIndex = newIndex;
    return TRUE;
}

BOOL CLayer::SetScale(int newIndex, CKestraneDoc& doc) {
    ScaleRatio oldRatio, newRatio;
    doc.GetUnitsSettings().GetScaleRatio(m_scaleIndex, oldRatio);
    doc.GetUnitsSettings().GetScaleRatio(newIndex, newRatio);
    return Rescale(newIndex, doc, oldRatio, newRatio, 0.0);
}

CVxShape* CLayer::HitTest(const POINT& pt, const CMapper& mapper, BOOL skipText, CVxShape* start) {
    const CRuntimeClass* textClass = TextClass();
    auto accepts = [&](CVxShape* shape) {
        if (skipText && textClass != nullptr && shape->IsKindOf(textClass)) return false;
        return shape->HitTest(pt, mapper) != FALSE;
    };
    if (start != nullptr && m_shapes.GetCount() > 1) {
        POSITION startPos = m_shapes.Find(start);
        if (startPos == nullptr) return nullptr;
        POSITION pos = startPos;
        m_shapes.GetNext(pos);
        for (;;) {
            if (pos == nullptr) pos = m_shapes.GetHeadPosition();
            if (pos == startPos) return nullptr;
            CVxShape* shape = m_shapes.GetNext(pos);
            if (accepts(shape)) return shape;
        }
    }
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_shapes.GetNext(pos);
        if (accepts(shape)) return shape;
    }
    return nullptr;
}

void CLayer::SortInLayerOrder(CObList& list, BOOL dropLocked) const {
    CObList sorted;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_shapes.GetNext(pos);
        if (list.Find(shape) == nullptr) continue;
        if (dropLocked && shape->IsLocked()) continue;
        sorted.AddTail(shape);
    }
    list.RemoveAll();
    list.AddTail(&sorted);
}

POSITION CLayer::FindFirstOf(const CObList& list) const {
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        if (list.Find(m_shapes.GetNext(pos)) != nullptr) return here;
    }
    return nullptr;
}
