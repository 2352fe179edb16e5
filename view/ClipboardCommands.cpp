// The clipboard and the edit commands. Between drawings the shapes travel as a shape list: an
// archive of copies of the selected shapes with the pattern and gradient entries they use and
// the links among them, so that a paste into a drawing of another scale or unit system can
// rescale them and rebuild their patterns and links. Any program can put data under the shape
// list's format, so a block is read whole, and checked, before anything is added.
#include "view/ClipboardCommands.h"


#include "annotation/DrawingFilesHold.h"
#include "annotation/ShapeParts.h"
#include "annotation/ValueTextNames.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxText.h"
#include "document/Layer.h"
#include "document/PageSetup.h"
#include "document/Prompts.h"
#include "document/ZoomMapping.h"
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/NativeResources.h"
#include "document/formats/WindowsBitmapFile.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "resources/shell_resource.h"
#include "shapes/DrawingContext.h"
#include "shapes/LinkVertex.h"
#include "shapes/LinkVertexCheck.h"
#include "shapes/OwnedShapeList.h"
#include "shapes/PackedItem.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/StyledText.h"
#include "shapes/VxBitmap.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "shapes/Mapper.h"
#include "shapes/VxShape.h"
#include "view/EditingContext.h"
#include "view/SelectionLinks.h"
#include "view/Snapper.h"
#include "view/TextEditingSession.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kTableSize = CShapeDocument::kTableSize;
constexpr UINT kShapeListGrowth = 0x40000;

[[noreturn]] void Refuse(int cause) { AfxThrowArchiveException(cause); }

// The table entries read from a block until they are copied into the drawing.
struct ReadEntries {
    FillEntries entries;
    ~ReadEntries() {
        for (auto& entry : entries) entry.second.Clear();
    }
};

// An area text travels beside its shape: it takes the new scale whatever the texts do, and the
// shape's place.
void MoveAreaText(CVxShape& text, const ScaleRatio& ratio, double factor, const LongPoint& place) {
    text.Scale(ratio, factor);
    text.Offset(place);
    text.SetLocked(FALSE);
}

// Whether the shapes, with their area texts and their members' texts, rescaled as the paste will
// rescale them (only those scaled says) and moved to place, lie within what a drawing holds: no
// length past the 16.16 range on the way, and their whole extent within the largest drawing (its
// right and bottom edges, and as far to the left and above as it is wide and high). A rescale past
// it would land the shapes outside any drawing, or take lengths that the drawing files cannot hold.
template <typename Scaled>
bool RescaleFitsDrawing(const std::vector<CVxShape*>& shapes, Scaled scaled, const ScaleRatio& ratio, double factor,
                        const LongPoint& place, const PageSetup& page) {
    constexpr double kLargest = double{PageSetup::kMaxDrawingPoints} * 65536.0;
    double left = kLargest;
    double top = kLargest;
    double right = -kLargest;
    double bottom = -kLargest;
    bool inRange = true;
    const auto take = [&](const CVxShape& shape, bool rescaled) {
        LongRect r;
        shape.CalcExtent(r);
        shape.AdjustExtentForPen(r);
        const double by = rescaled ? (factor != 0.0 ? factor : 1.0) * ratio.first / ratio.second : 1.0;
        const double x0 = r.left * by, y0 = r.top * by, x1 = r.right * by, y1 = r.bottom * by;
        for (double c : {x0, y0, x1, y1}) inRange = inRange && std::abs(c) <= double{INT32_MAX};
        left = std::min(left, x0 + place.x);
        top = std::min(top, y0 + place.y);
        right = std::max(right, x1 + place.x);
        bottom = std::max(bottom, y1 + place.y);
    };
    for (const CVxShape* shape : shapes) {
        take(*shape, scaled(*shape));
        if (const CVxShape* text = shape->GetAttachedText()) take(*text, true);
        ForEachMember(const_cast<CVxShape&>(*shape), [&](CVxShape& member) {
            if (const CVxShape* text = member.GetAttachedText()) take(*text, true);
        });
    }
    if (!inRange || right < left || bottom < top) return inRange;
    if (left < -kLargest || top < -kLargest || right > kLargest || bottom > kLargest) return false;
    if (right - left > kLargest || bottom - top > kLargest) return false;
    return page.FitsMaxDrawingSize(LongPoint(static_cast<int32_t>(std::max(right, 0.0)),
                                             static_cast<int32_t>(std::max(bottom, 0.0)))) != FALSE;
}

bool Contains(const std::vector<CVxShape*>& shapes, const CVxShape* shape) {
    for (CVxShape* s : shapes) {
        if (s == shape) return true;
        CShapeArray members;
        s->AddToArray(members);
        for (INT_PTR i = 0; i < members.GetSize(); ++i) {
            if (members.GetAt(i) == shape) return true;
        }
    }
    return false;
}

// A shape-list block as read, before the drawing changes. Its members go in the reverse of their
// order: the links before the shapes they name.
struct ShapeListBlock {
    ScaleRatio lengthRatio{1, 1};
    double factor = 0.0;
    LongPoint reference{0, 0};
    // The block is one load: each shape has one owner, so that a shape the block names twice is
    // refused rather than added (and deleted) twice. The read shapes go inside the load, so that
    // what they hold goes with them.
    CShapesInLoad read;
    ReadEntries entries;
    CLinkVertexList links;
};

// Reads and checks everything of a shape-list block up to the drawing: its ratio to the active
// layer's scale (1/1 when unscaled), the table entries, the shapes and their links.
void ReadBlock(CArchive& ar, CFile& file, const CKestraneDoc& drawing, bool unscaled, ShapeListBlock& block) {
    CShapesInLoad& read = block.read;
    ReadEntries& entries = block.entries;
    CLinkVertexList& links = block.links;
    int32_t resolution = 0;
    int32_t scaleIndex = 0;
    ar >> resolution >> scaleIndex;
    ScaleRatio source;
    drawing.GetUnitsSettings().GetScaleRatioFor(resolution != 28, scaleIndex, source);
    int64_t m = 1;
    int64_t l = 1;
    if (!unscaled) {
        ScaleRatio target;
        drawing.GetActiveLayerScale(target);
        m = int64_t{source.second} * target.first;
        l = int64_t{source.first} * target.second;
        const int64_t g = std::gcd(m, l);
        if (g > 1) {
            m /= g;
            l /= g;
        }
        if (m <= 0 || l <= 0 || m > INT32_MAX || l > INT32_MAX) m = l = 1;
    }
    const ScaleRatio lengthRatio{static_cast<int32_t>(m), static_cast<int32_t>(l)};
    block.lengthRatio = lengthRatio;
    block.factor = drawing.GetUnitsSettings().GetResolutionFactor(resolution);
    if (block.factor != 0.0) block.factor = 1.0 / block.factor;
    LongPoint reference;
    ar >> reference.x >> reference.y;
    block.reference = {static_cast<int32_t>(MulDiv(reference.x, lengthRatio.first, lengthRatio.second)),
                       static_cast<int32_t>(MulDiv(reference.y, lengthRatio.first, lengthRatio.second))};

    int32_t entryCount = 0;
    ar >> entryCount;
    if (entryCount < 0 || entryCount > kTableSize) Refuse(CArchiveException::badIndex);
    for (int32_t i = 0; i < entryCount; ++i) {
        int32_t index = 0;
        ar >> index;
        if (index < 0 || index >= kTableSize) Refuse(CArchiveException::badIndex);
        entries.entries.emplace_back(index, CPackedItem{});
        ar >> entries.entries.back().second;
    }
    int32_t shapeCount = 0;
    ar >> shapeCount;
    // Every shape takes bytes of its own: a count beyond the data is refused before reading.
    const ULONGLONG rest = file.GetLength() - file.GetPosition();
    if (shapeCount < 0 || static_cast<ULONGLONG>(shapeCount) > rest + 4096) Refuse(CArchiveException::endOfFile);
    for (int32_t i = 0; i < shapeCount; ++i) {
        const size_t mark = ar.GetLoadMark();
        auto* shape = static_cast<CVxShape*>(ar.ReadObject(RUNTIME_CLASS(CVxShape)));
        // Each entry is a shape of its own, made by this entry: one named before belongs to its
        // first owner.
        if (shape == nullptr || !ar.IsLoadedSince(mark, shape) || !CShapeLoadScope::Claim(shape)) {
            Refuse(CArchiveException::badIndex);
        }
        read.shapes.push_back(shape);
        // Each shape as a drawing's layer reads it, and none that the drawing's next save would
        // lose without a word.
        shape->CheckLoadedDatum();
        if (!DrawingFilesHold(*shape)) Refuse(CArchiveException::badIndex);
        // The paste's move re-establishes every datum: one that would then name a vertex its shape
        // lacks (a shape without vertices whose own datum is its first) makes a drawing that its
        // reader refuses.
        // A value text is settled as the files hold it.
        ForShapeAndParts(*shape, [](CVxShape& part) {
            const int16_t datum = part.GetDefaultDatum();
            if (datum >= 0 && datum >= part.GetVertexCount()) Refuse(CArchiveException::badIndex);
            if (auto* dimension = dynamic_cast<CVxAssocDim*>(&part)) dimension->HoldValueTextAsFilesDo();
        });
    }
    // An area text joins the drawing beside its shape: it is that shape's alone. Whatever else a
    // read made (a text's owner written inside the text) has no place in the drawing.
    for (CVxShape* shape : read.shapes) {
        CVxShape* text = shape->GetAttachedText();
        if (text != nullptr && !CShapeLoadScope::Claim(text)) Refuse(CArchiveException::badIndex);
        if (text != nullptr) read.texts.push_back(text);
        if (CShapeLoadScope::Holds(shape) || (text != nullptr && CShapeLoadScope::Holds(text))) {
            Refuse(CArchiveException::badIndex);
        }
    }
    // A member's area text is held to the same rule, at any depth of groups: its member's alone, and it
    // joins the drawing beside the group as the member's read-out.
    for (CVxShape* shape : read.shapes) {
        ForEachMember(*shape, [&](CVxShape& member) {
            CVxShape* text = member.GetAttachedText();
            if (text == nullptr) return;
            if (!CShapeLoadScope::Claim(text)) Refuse(CArchiveException::badIndex);
            read.texts.push_back(text);
            if (CShapeLoadScope::Holds(text)) Refuse(CArchiveException::badIndex);
        });
    }
    if (NamesValueText(read.shapes)) Refuse(CArchiveException::badIndex);
    const size_t linksMark = ar.GetLoadMark();
    // Each entry is a link of its own (one named twice would be deleted twice), and names a shape
    // of the block: a shape the links' reading made goes with its link, one named before stays
    // with its owner.
    auto keepOwnLinks = [&] {
        std::set<const CLinkVertex*> own;
        std::set<CVxShape*> foreign;
        for (POSITION pos = links.GetHeadPosition(); pos != nullptr;) {
            const POSITION here = pos;
            CLinkVertex* link = links.GetNext(pos);
            if (link == nullptr || !ar.IsLoadedSince(linksMark, link) || !own.insert(link).second) {
                links.RemoveAt(here);
                continue;
            }
            if (link->m_shape != nullptr && Contains(read.shapes, link->m_shape)) continue;
            if (link->m_shape != nullptr && ar.IsLoadedSince(linksMark, link->m_shape)) foreign.insert(link->m_shape);
            links.RemoveAt(here);
            delete link;
        }
        for (CVxShape* shape : foreign) delete shape;
    };
    try {
        links.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        keepOwnLinks();
        links.RemoveAll();
    }
    keepOwnLinks();
    // Each link as a drawing's reader takes it: one naming a vertex its shape lacks would make a
    // drawing that its own save cannot open again.
    for (POSITION pos = links.GetHeadPosition(); pos != nullptr;) {
        if (!NamesShapeVertex(*links.GetNext(pos))) Refuse(CArchiveException::badIndex);
    }
}

// Appends the links to the layer. Link keys continue after the largest key of the layer; entries
// that shared a key keep sharing their new one.
void AddLinksWithNewKeys(CLayer& layer, CLinkVertexList& links) {
    int32_t counter = 0;
    for (POSITION pos = layer.GetLinks().GetHeadPosition(); pos != nullptr;) {
        const int32_t key = layer.GetLinks().GetNext(pos)->m_link;
        counter = std::max(counter, key == INT32_MIN ? INT32_MAX : std::abs(key));
    }
    bool firstLink = true;
    int32_t previousKey = 0;
    for (POSITION pos = links.GetHeadPosition(); pos != nullptr;) {
        CLinkVertex* link = links.GetNext(pos);
        if (firstLink || link->m_link != previousKey) {
            if (counter < INT32_MAX) ++counter;
            previousKey = link->m_link;
            firstLink = false;
        }
        link->m_link = link->m_link < 0 ? -counter : counter;
        link->m_flag = 0;
    }
    layer.AddLinks(links);
}

}  // namespace

BEGIN_MESSAGE_MAP(CClipboardCommands, CCmdTarget)
    ON_COMMAND(ID_EDIT_COPY, &CClipboardCommands::OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CClipboardCommands::OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CClipboardCommands::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CClipboardCommands::OnUpdateEditCopyCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CClipboardCommands::OnUpdateEditCopyCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CClipboardCommands::OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, &CClipboardCommands::OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CClipboardCommands::OnUpdateEditClear)
    ON_COMMAND(ID_EDIT_PASTE_UNSCALED, &CClipboardCommands::OnEditPasteUnscaled)
    ON_COMMAND(ID_EDIT_REPEATED_PASTE, &CClipboardCommands::OnEditRepeatedPaste)
    ON_COMMAND(ID_EDIT_DUPLICATE, &CClipboardCommands::OnEditDuplicate)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPEATED_PASTE, &CClipboardCommands::OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_UNSCALED, &CClipboardCommands::OnUpdatePasteUnscaled)
END_MESSAGE_MAP()

UINT CClipboardCommands::GetShapeListFormat() {
    static const UINT format = ::RegisterClipboardFormatA("Kestrane Shape List");
    return format;
}

CGlobalBlock CClipboardCommands::MakeShapeListData(bool useExtent) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    CMemFile file(kShapeListGrowth);
    CArchive ar(&file, CArchive::store, 4096);
    ar.m_pDocument = drawing;
    ar << static_cast<int32_t>(drawing->GetUnitsSettings().m_resolution)
       << static_cast<int32_t>(layer->GetScaleIndex());

    LongPoint reference{0, 0};
    if (useExtent || m_edit.GetSelection().GetCount() > 1) {
        bool first = true;
        for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
            const LongRect& extent = *m_edit.GetSelection().GetNext(pos)->GetExtent();
            if (first) {
                reference = {extent.left, extent.top};
                first = false;
            }
            reference.x = std::min(reference.x, extent.left);
            reference.y = std::min(reference.y, extent.top);
        }
    } else if (!m_edit.GetSelection().IsEmpty()) {
        m_edit.GetSelection().GetHead()->GetDatum(reference);
    }
    ar << reference.x << reference.y;

    CLinkVertexList links;
    const CSelectionLinks selected(m_edit.GetSelection(), layer->GetLinks());
    for (POSITION pos = layer->GetLinks().GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* link = layer->GetLinks().GetNext(pos);
        if (selected.IsSelected(link->m_shape, true)) links.AddTail(new CLinkVertex(*link));
    }
    CObList sorted;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;)
        sorted.AddTail(m_edit.GetSelection().GetNext(pos));
    layer->SortInLayerOrder(sorted, FALSE);

    COwnedShapeList copies;  // bottom-most first
    try {
        CByteArray used;
        used.SetSize(kTableSize);
        for (POSITION pos = sorted.GetHeadPosition(); pos != nullptr;) {
            auto* shape = static_cast<CVxShape*>(sorted.GetNext(pos));
            std::unique_ptr<CVxShape> made(shape->Clone());
            if (made == nullptr) continue;
            made->RetargetLinks(links, shape);
            // An attached text travels inside its owner.
            if (made->IsKindOf(RUNTIME_CLASS(CVxDimStr))) continue;
            copies.AddHead(made.get());
            CVxShape* copy = made.release();
            copy->BindToDocument(*drawing, 1);
            copy->MarkUsedPatterns(*drawing, used);
        }
        int32_t count = 0;
        for (int i = 0; i < kTableSize; ++i) count += used[i] != 0 ? 1 : 0;
        ar << count;
        const CPackedItem none;
        for (int32_t i = 0; i < kTableSize; ++i) {
            if (used[i] == 0) continue;
            const CPackedItem* item = drawing->GetPackedItem(i);
            ar << i;
            ar << (item != nullptr ? *item : none);
        }
        ar << static_cast<int32_t>(copies.GetCount());
        for (POSITION pos = copies.GetHeadPosition(); pos != nullptr;) ar.WriteObject(copies.GetNext(pos));
        links.Serialize(ar);
        ar.Close();
    } catch (...) {
        ar.Abort();
        throw;
    }

    return GlobalBlockFromFile(file, GMEM_MOVEABLE | GMEM_DDESHARE);
}

UINT CClipboardCommands::ReadShapeListData(HGLOBAL data, bool unscaled, const POINT* point, bool asOffset) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    const CGlobalLock<BYTE> bytes(data);
    if (!bytes) Refuse(CArchiveException::endOfFile);
    CMemFile file(bytes.Get(), static_cast<UINT>(bytes.Size()));
    CArchive ar(&file, CArchive::load, 4096);
    ar.m_pDocument = drawing;

    // Everything up to the shapes is read and checked before the drawing changes.
    ShapeListBlock block;
    ReadBlock(ar, file, *drawing, unscaled, block);
    CShapesInLoad& read = block.read;
    const ScaleRatio& lengthRatio = block.lengthRatio;
    const double factor = block.factor;

    // Where the shapes land.
    LongPoint place{0, 0};
    if (point != nullptr) {
        if (asOffset) {
            int32_t dx = 0;
            int32_t dy = 0;
            m_edit.GetMapper().DeviceToDocLength(&dx, std::abs(static_cast<int>(point->x)));
            m_edit.GetMapper().DeviceToDocLength(&dy, std::abs(static_cast<int>(point->y)));
            place = {point->x < 0 ? -dx : dx, point->y < 0 ? -dy : dy};
        } else {
            m_edit.GetMapper().DeviceToDocPoint(&place, *point);
        }
        m_snapper.SnapToGrid(place);
        if (!asOffset) place = place - block.reference;
    }

    // Whether texts take the drawing's scale is asked once; a rescale that would take the shapes past
    // what a drawing holds is refused before anything changes.
    const bool rescale = !(lengthRatio.first == 1 && lengthRatio.second == 1);
    const CRuntimeClass* textClass = CRuntimeClass::FromName("CVxText");
    bool scaleTexts = true;
    if (rescale && std::any_of(read.shapes.begin(), read.shapes.end(),
                               [&](const CVxShape* s) { return textClass != nullptr && s->IsKindOf(textClass); })) {
        scaleTexts = CPrompts::Current().ShowMessage(IDS_SCALE_TEXTS, MB_YESNO | MB_DEFBUTTON2, nullptr) == IDYES;
    }
    const auto scaled = [&](const CVxShape& shape) {
        return scaleTexts || textClass == nullptr || !shape.IsKindOf(textClass);
    };
    if (rescale && !RescaleFitsDrawing(read.shapes, scaled, lengthRatio, factor, place, drawing->GetPageSetup())) {
        return IDS_PASTE_SHAPES_TOO_LARGE;
    }

    // The table entries: reused when the drawing has an equal one, else appended; a full table
    // refuses the paste before anything changes.
    CDWordArray indexMap;
    drawing->GetFillTables().Merge(block.entries.entries, indexMap);
    for (CVxShape* shape : read.shapes) shape->PatternsToIndexes(*drawing, indexMap);

    // Each shape and its area texts are moved into place while the block still holds them.
    for (CVxShape* shape : read.shapes) {
        if (scaled(*shape)) shape->Scale(lengthRatio, factor);
        if (CVxShape* text = shape->DetachDimStr()) {
            MoveAreaText(*text, lengthRatio, factor, place);
            shape->SetDimStr(text);
        }
        ForEachMember(*shape, [&](CVxShape& member) {
            if (CVxShape* text = member.GetAttachedText()) MoveAreaText(*text, lengthRatio, factor, place);
        });
        shape->SetLocked(FALSE);
        shape->UpdateExtent();
        shape->Offset(place);
    }

    std::vector<CVxShape*> shapes;
    shapes.swap(read.shapes);
    read.texts.clear();
    // Each dimension shows what every save gives back: where its text measures otherwise in this
    // drawing (its value text settled as the files hold it, a text measured in another drawing), it
    // is laid out again, its defining points kept, as opening the drawing's files would lay it out.
    CLayer::LayOutDimensionsAgain(*drawing, shapes);
    for (CVxShape* shape : shapes) {
        drawing->AddShape(shape, nullptr);
        std::vector<CVxShape*> memberTexts;
        if (CVxShape* text = shape->GetAttachedText()) drawing->AddShape(text, nullptr);
        ForEachMember(*shape, [&](CVxShape& member) {
            if (CVxShape* text = member.GetAttachedText()) memberTexts.push_back(text);
        });
        for (CVxShape* text : memberTexts) drawing->AddShape(text, nullptr);
        shape->UpdateMeasure(m_edit.GetShapeView());
        if (m_edit.GetSelection().Find(shape) == nullptr) {
            m_edit.GetSelection().AddTail(shape);
            m_edit.InvalidateShape(shape, true);
            std::vector<CVxShape*> partners = {shape->GetDimStr()};
            for (CVxShape* text : memberTexts) partners.push_back(text->IsTextShown() ? text : nullptr);
            for (CVxShape* partner : partners) {
                if (partner == nullptr || m_edit.GetSelection().Find(partner) != nullptr) continue;
                m_edit.GetSelection().AddTail(partner);
                m_edit.InvalidateShape(partner, true);
            }
            ResetDuplicateOffset();
        }
    }

    AddLinksWithNewKeys(*layer, block.links);
    return 0;
}

HENHMETAFILE CClipboardCommands::MakeSelectionMetafile() {
    CKestraneDoc* drawing = m_edit.GetDocument();
    LongRect extent{0, 0, 0, 0};
    bool first = true;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        LongRect r;
        shape->CalcExtent(r);
        shape->AdjustExtentForPen(r);
        if (first) {
            extent = r;
            first = false;
        }
        extent = {std::min(extent.left, r.left), std::min(extent.top, r.top), std::max(extent.right, r.right),
                  std::max(extent.bottom, r.bottom)};
    }
    // The picture is drawn at 100 % with line styles shown and fills not hidden, through a mapper
    // of its own: the drawing's zoom and display stay as they are.
    const CActualSizeMapping actualSize(*drawing);
    CDocMapper mapper(&actualSize);

    RECT pixels{};
    mapper.DocToDeviceRect(&pixels, extent);
    ::InflateRect(&pixels, 1, 1);
    CWnd* main = AfxGetMainWnd();
    CWnd* reference = main != nullptr && main->GetSafeHwnd() != nullptr ? main : &m_window.GetWnd();
    CClientDC screen(reference);
    const int hSize = screen.GetDeviceCaps(HORZSIZE);
    const int hRes = std::max(screen.GetDeviceCaps(HORZRES), 1);
    const int vSize = screen.GetDeviceCaps(VERTSIZE);
    const int vRes = std::max(screen.GetDeviceCaps(VERTRES), 1);
    const RECT frame{MulDiv(pixels.left, hSize * 100, hRes), MulDiv(pixels.top, vSize * 100, vRes),
                     MulDiv(pixels.right, hSize * 100, hRes), MulDiv(pixels.bottom, vSize * 100, vRes)};
    HDC metafile = ::CreateEnhMetaFileA(screen.m_hDC, nullptr, &frame, nullptr);
    if (metafile == nullptr) return nullptr;
    CDC dc;
    dc.Attach(metafile);
    dc.IntersectClipRect(&pixels);
    dc.FillRect(&pixels, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    HPALETTE palette = m_window.GetDocumentPalette();
    HPALETTE oldPalette = palette != nullptr ? ::SelectPalette(dc.m_hDC, palette, FALSE) : nullptr;
    if (palette != nullptr) ::RealizePalette(dc.m_hDC);
    {
        CDrawingContext context(&dc, &mapper, drawing);
        context.m_fillsShown = true;
        CObList sorted;
        for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;)
            sorted.AddTail(m_edit.GetSelection().GetNext(pos));
        drawing->GetActiveLayer()->SortInLayerOrder(sorted, FALSE);
        for (POSITION pos = sorted.GetTailPosition(); pos != nullptr;) {
            static_cast<CVxShape*>(sorted.GetPrev(pos))->Draw(context);
        }
    }
    if (oldPalette != nullptr) ::SelectPalette(dc.m_hDC, oldPalette, FALSE);
    dc.Detach();
    return ::CloseEnhMetaFile(metafile);
}

bool CClipboardCommands::CopySelection() {
    if (!::OpenClipboard(m_window.GetHwnd())) return false;
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return false;
    }
    CGlobalBlock block;
    HENHMETAFILE picture = nullptr;
    try {
        block = MakeShapeListData(false);
        picture = MakeSelectionMetafile();
    } catch (...) {
        ::CloseClipboard();
        throw;
    }
    block.SetClipboardData(GetShapeListFormat());
    if (picture != nullptr && ::SetClipboardData(CF_ENHMETAFILE, picture) == nullptr) ::DeleteEnhMetaFile(picture);
    ::CloseClipboard();
    return true;
}

void CClipboardCommands::DeleteSelection() {
    CKestraneDoc* drawing = m_edit.GetDocument();
    m_edit.DeselectFiltered(1);
    CLayer* layer = drawing->GetActiveLayer();
    // What goes: the selected shapes with everything inside them. A shape of the layer, or one inside
    // its groups, whose area text goes lets go of it first, and a text that stays whose shape goes
    // has no shape left: nothing is left naming a shape deleted.
    std::unordered_set<const CVxShape*> going;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        ForShapeAndParts(*m_edit.GetSelection().GetNext(pos), [&](CVxShape& part) { going.insert(&part); });
    }
    if (layer != nullptr) {
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
            ForShapeAndParts(*layer->GetShapes().GetNext(pos), [&](CVxShape& part) {
                if (part.GetAttachedText() != nullptr && going.count(part.GetAttachedText()) != 0) part.DetachDimStr();
                auto* text = dynamic_cast<CVxDimStr*>(&part);
                if (text != nullptr && going.count(&part) == 0 && going.count(text->GetOwner()) != 0) {
                    text->SetTextOwner(nullptr);
                }
            });
        }
    }
    // They go together, in one pass over the layer and one telling of the windows.
    std::vector<CVxShape*> gone;
    gone.reserve(static_cast<size_t>(m_edit.GetSelection().GetCount()));
    while (!m_edit.GetSelection().IsEmpty()) {
        CVxShape* shape = m_edit.GetSelection().RemoveHead();
        // An area read-out has left its owner above; any other shape takes its own read-outs with it.
        if (!shape->IsKindOf(RUNTIME_CLASS(CVxArea))) shape->DeleteAreaText(m_edit.GetShapeView());
        m_edit.InvalidateShape(shape, true);
        gone.push_back(shape);
    }
    drawing->RemoveShapes(gone);
}

bool CClipboardCommands::PasteClipboard(bool unscaled, const POINT* point) {
    if (!::OpenClipboard(m_window.GetHwnd())) return false;
    UINT note = 0;
    {
        struct Close {
            ~Close() { ::CloseClipboard(); }
        } close;
        CEditStep step(m_edit, IDS_ACTION_PASTE);
        m_edit.DeselectAll();
        const POINT at = point != nullptr ? *point : m_tools.GetLastClick();
        if (HGLOBAL block = ::GetClipboardData(GetShapeListFormat())) {
            note = ReadShapeListData(block, unscaled, &at, false);
            if (note == 0) {
                m_edit.GetDocument()->FitDrawingToShapes(TRUE);
                step.Commit();
                return true;
            }
            step.GiveUp();
        } else {
            note = PasteForeignData(at);
            step.Commit();
        }
    }
    // Told with the clipboard closed: the message waits on the user.
    if (note != 0) {
        CPrompts::Current().ShowMessage(
            note, MB_OK | (note == IDS_PASTE_SCALED_DOWN ? MB_ICONINFORMATION : MB_ICONEXCLAMATION), nullptr);
    }
    return true;
}

// While a text is edited, Copy, Cut and Paste serve the editor; otherwise the shapes.
void CClipboardCommands::OnEditCopy() {
    if (m_textEditing.IsActive())
        m_textEditing.GetEditor().Copy();
    else
        CopySelection();
}

void CClipboardCommands::OnEditCut() {
    if (m_textEditing.IsActive()) {
        m_textEditing.GetEditor().Cut();
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_CUT);
    if (CopySelection()) DeleteSelection();
    step.Commit();
}

void CClipboardCommands::OnEditPaste() {
    if (m_textEditing.IsActive())
        m_textEditing.GetEditor().Paste();
    else
        PasteClipboard(false, nullptr);
}

void CClipboardCommands::OnUpdateEditCopyCut(CCmdUI* pCmdUI) {
    if (m_textEditing.IsActive()) {
        pCmdUI->Enable(m_textEditing.GetEditor().HasSelection());
        return;
    }
    // A copy leaves the drawing alone, so locked shapes may be copied; cutting needs an edit.
    if (pCmdUI->m_nID == ID_EDIT_COPY)
        pCmdUI->Enable(m_tools.HasPlainSelection() && m_tools.GetCurrentTool() != ID_TOOL_DATUM &&
                       !m_tools.IsPickPending());
    else
        pCmdUI->Enable(m_tools.HasEditableSelection() && m_tools.GetCurrentTool() != ID_TOOL_DATUM);
}

void CClipboardCommands::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    if (m_textEditing.IsActive()) {
        pCmdUI->Enable(m_textEditing.GetEditor().CanPaste());
        return;
    }
    pCmdUI->Enable((!m_tools.IsPickPending() && ::IsClipboardFormatAvailable(GetShapeListFormat())) ||
                   ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_DIB) ||
                   ::IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

void CClipboardCommands::OnEditClear() {
    if (m_textEditing.IsActive()) {
        m_textEditing.GetEditor().DeleteForward();
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_DELETE);
    DeleteSelection();
    step.Commit();
}

void CClipboardCommands::OnEditPasteUnscaled() { PasteClipboard(true, nullptr); }

// Chosen like any tool, so the palette shows it pressed; each click then pastes (the press).
void CClipboardCommands::OnEditRepeatedPaste() { m_tools.SetTool(ID_TOOL_REPEATED_PASTE); }

void CClipboardCommands::OnEditDuplicate() {
    CEditStep step(m_edit, IDS_ACTION_DUPLICATE);
    if (IsKeyDown(VK_MENU)) {
        m_edit.DeselectFiltered(1);
        if (m_edit.GetSelection().IsEmpty()) {
            ::MessageBeep(MB_ICONHAND);
            step.Commit();
            return;
        }
    }
    const CGlobalBlock block = MakeShapeListData(false);
    const LongPoint offset = m_duplicateOffset;
    m_edit.DeselectAll();
    POINT pixels{0, 0};
    if (!IsKeyDown(VK_SHIFT)) {
        pixels.x = m_edit.GetMapper().DocToDeviceLength(&offset.x);
        pixels.y = m_edit.GetMapper().DocToDeviceLength(&offset.y);
    }
    // Unscaled: no rescale to refuse.
    static_cast<void>(ReadShapeListData(block.Get(), true, &pixels, true));
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;)
        m_edit.GetSelection().GetNext(pos)->SetLocked(FALSE);
    m_edit.GetDocument()->FitDrawingToShapes(TRUE);
    m_duplicateOffset = offset;
    m_learnedOffset = 1;
    step.Commit();
}

void CClipboardCommands::ResetDuplicateOffset() {
    m_learnedOffset = 0;
    const ScaleRatio& grid = m_snapper.GetGridRatio();
    int32_t step = 1;
    if (grid.first != 0 && grid.second != 0) step = grid.first / grid.second;
    m_duplicateOffset = LongPoint(step * 0x10000, step * 0x10000);
}

void CClipboardCommands::OnUpdateEditClear(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_textEditing.IsActive()
                       ? m_textEditing.GetEditor().HasSelection()
                       : m_tools.HasEditableSelection() && m_tools.GetCurrentTool() != ID_TOOL_DATUM);
}

void CClipboardCommands::OnUpdatePasteUnscaled(CCmdUI* pCmdUI) {
    // Only the program's shapes and pictures have a scale to keep.
    pCmdUI->Enable(!m_textEditing.IsActive() && !m_tools.IsPickPending() &&
                   (::IsClipboardFormatAvailable(GetShapeListFormat()) || ::IsClipboardFormatAvailable(CF_DIB)));
}

namespace {

// The pasted picture's largest side in pixels; larger frames are refused.
constexpr LONG kMaxPictureSide = 32767;

// A top-down 32-bit DIB section of cx x cy pixels, white.
HBITMAP WhiteSection(HDC dc, int cx, int cy) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section != nullptr) std::fill_n(static_cast<uint32_t*>(bits), static_cast<size_t>(cx) * cy, 0xFFFFFFu);
    return section;
}

}  // namespace

UINT CClipboardCommands::PasteForeignData(const POINT& at) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    LongPoint place;
    m_edit.GetMapper().DeviceToDocPoint(&place, at);
    m_snapper.SnapToGrid(place);
    UINT note = 0;
    auto addBitmap = [&](HBITMAP bitmap) {
        BITMAP info{};
        if (bitmap == nullptr || ::GetObject(bitmap, sizeof info, &info) == 0) return;
        // A pasted picture must save: one whose rows no drawing file holds is narrowed to the
        // widest one does, as Import Image narrows it, or not pasted; either way the user is told.
        bool scaledDown = false;
        if (!PixelBlockHoldsWidth(info.bmWidth, info.bmBitsPixel)) {
            RECT whole{0, 0, info.bmWidth, std::abs(info.bmHeight)};
            bitmap = FittedToFileWidth(bitmap, whole, scaledDown);
            if (bitmap == nullptr || ::GetObject(bitmap, sizeof info, &info) == 0) {
                if (bitmap != nullptr) ::DeleteObject(bitmap);
                note = IDS_PASTE_TOO_LARGE;
                return;
            }
        }
        const int cy = std::abs(info.bmHeight);
        // A side past the largest picture would overflow the shape's 16.16 frame.
        if (info.bmWidth > kMaxPictureSide || cy > kMaxPictureSide) {
            ::DeleteObject(bitmap);
            return;
        }
        const RECT source{0, 0, info.bmWidth, cy};
        const LongRect destination(place.x, place.y, place.x + info.bmWidth * 0x10000, place.y + cy * 0x10000);
        auto* shape = new CVxBitmap(source, destination, bitmap);
        // Without its extent the picture would be drawn nowhere and hit by no click.
        shape->UpdateExtent();
        drawing->AddShape(shape, nullptr);
        m_edit.SelectShape(shape, true);
        if (scaledDown) note = IDS_PASTE_SCALED_DOWN;
    };
    if (HGLOBAL text = ::GetClipboardData(CF_TEXT)) {
        CStyledText styled;
        CInplaceEdit layout;
        layout.SetView(&m_window.GetWnd());
        layout.SetMapper(&m_edit.GetMapper());
        layout.InitStyle(drawing->GetAttributes().m_text);
        const CStyledTextStyle style = layout.GetCurrentTextStyle();
        {
            const CGlobalLock<const char> chars(text);
            if (!chars) return 0;
            const SIZE_T limit = chars.Size();
            for (SIZE_T i = 0; i < limit && chars.Get()[i] != '\0'; ++i) {
                char c = chars.Get()[i];
                if (c == '\r' && i + 1 < limit && chars.Get()[i + 1] == '\n') ++i;
                if (c == '\n' || c == '\r') c = static_cast<char>(CStyledText::kLineEnd);
                if (c == '\t') c = ' ';
                styled.AppendChar(static_cast<uint8_t>(c), style);
            }
        }
        POINT corner{};
        m_edit.GetMapper().DocToDevicePoint(&corner, place);
        layout.BeginAtPoint(corner.x, corner.y);
        layout.SetText(styled);
        LongRect box;
        layout.GetDocRect(box);
        auto* shape = new CVxText(0);
        shape->GetText().Copy(styled);
        const LongRect frame(box.left - 0x30000, box.top - 0x30000, box.right + 0x30000, box.bottom + 0x30000);
        for (int i = 0; i < 4; ++i) shape->SetVertex(i, frame.GetCorner(i));
        shape->SetTextAttr(drawing->GetAttributes().m_text);
        shape->SetPen(drawing->GetAttributes().m_pen);
        shape->UpdateExtent();
        drawing->AddShape(shape, nullptr);
        m_edit.SelectShape(shape, true);
        return 0;
    }
    if (HGLOBAL dib = ::GetClipboardData(CF_DIB)) {
        // Read as every route reads a bitmap file's rows (run-length ones, alpha kept): a
        // damaged block makes no picture, and the user is told.
        LoadedBitmapFile picture;
        {
            const CGlobalLock<const uint8_t> block(dib);
            if (block) picture = LoadPackedBitmap(block.Get(), block.Size());
        }
        if (picture.bitmap == nullptr) {
            return picture.outcome.Reason() == ReadRefusal::kTooLarge ? IDS_PASTE_TOO_LARGE
                                                                      : IDS_PASTE_PICTURE_UNREADABLE;
        }
        addBitmap(picture.bitmap);
        return note;
    }
    if (auto picture = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE))) {
        ENHMETAHEADER header{};
        if (::GetEnhMetaFileHeader(picture, sizeof header, &header) == 0) return 0;
        CClientDC screen(&m_window.GetWnd());
        const LONG cx = MulDiv(header.rclFrame.right - header.rclFrame.left, screen.GetDeviceCaps(LOGPIXELSX), 2540);
        const LONG cy = MulDiv(header.rclFrame.bottom - header.rclFrame.top, screen.GetDeviceCaps(LOGPIXELSY), 2540);
        if (cx <= 0 || cy <= 0 || cx > kMaxPictureSide || cy > kMaxPictureSide) return 0;
        CDC memory;
        if (!memory.CreateCompatibleDC(&screen)) return 0;
        HBITMAP section = WhiteSection(screen.m_hDC, cx, cy);
        if (section == nullptr) return 0;
        HGDIOBJ old = ::SelectObject(memory.m_hDC, section);
        const RECT bounds{0, 0, cx, cy};
        ::PlayEnhMetaFile(memory.m_hDC, picture, &bounds);
        ::SelectObject(memory.m_hDC, old);
        addBitmap(section);
    }
    return note;
}
