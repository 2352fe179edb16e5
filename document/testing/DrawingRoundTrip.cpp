/*
 * Saves an open drawing in up to three file forms, opens each result in a new drawing and reports
 * what changed as lines of text, an empty string meaning no difference. Each form is a pair of
 * functions, one to write and one to read, which SavedAndReopened runs in turn. Differences then
 * compares the outlines and the bytes of a second save, while RoundTripPaintDifferences compares
 * painted pixels. A form that fails to save or open adds its own line, and the next form is still
 * tried. Known limits of a form are applied to a copy, which then stands as the expected picture.
 */
#include "document/testing/DrawingRoundTrip.h"

#include "annotation/ShapeParts.h"
#include "annotation/VxAngularDim.h"
#include "annotation/VxRadialDim.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileDispatch.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "document/testing/TestPrompts.h"
#include "platform/testing/DibSurface.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/PackedItem.h"
#include "shapes/VxFillShape.h"
#include "shapes/VxBitmap.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <unordered_set>

namespace {

// Prompts that answer a round trip's messages (a drawing too large for the sibling file says so)
// unseen, as a user dismissing them would, while they live.
class CUnseenMessages : public CTestPrompts {
public:
    CUnseenMessages() { answer = IDOK; }
};

// Each layer's name, then the class of each of its shapes, head first.
std::vector<std::string> Outline(CKestraneDoc& drawing) {
    // A group counts as one entry, its members are not listed. Since the order is kept, shapes
    // that come back in another order make the outlines differ.
    std::vector<std::string> out;
    for (int i = 0; i < drawing.GetLayerCount(); ++i) {
        CLayer* layer = drawing.GetLayer(i);
        out.push_back("layer " + std::string(layer->GetName().GetString()));
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
            out.push_back(layer->GetShapes().GetNext(pos)->GetRuntimeClass()->m_lpszClassName);
        }
    }
    return out;
}

// The drawing's shapes of the class (every shape when null) painted at its zoom from its
// top-left corner, bottom layer first, into a surface of a small window's size, with the
// drawing's palette selected as its window selects it (a colour the files store as a palette
// entry is painted through it).
std::unique_ptr<DibSurface> Painted(CKestraneDoc& drawing, const CRuntimeClass* only) {
    auto surface = std::make_unique<DibSurface>(800, 600);
    HPALETTE palette = drawing.GetPaletteHandle();
    HPALETTE oldPalette = palette != nullptr ? ::SelectPalette(surface->Dc().m_hDC, palette, FALSE) : nullptr;
    if (palette != nullptr) ::RealizePalette(surface->Dc().m_hDC);
    {
        CDocMapper mapper(&drawing);
        CDrawingContext dc(&surface->Dc(), &mapper, &drawing);
        for (int i = 0; i < drawing.GetLayerCount(); ++i) {
            const COwnedShapeList& shapes = drawing.GetLayer(i)->GetShapes();
            for (POSITION pos = shapes.GetTailPosition(); pos != nullptr;) {
                CVxShape* shape = shapes.GetPrev(pos);
                if (only == nullptr || shape->IsKindOf(only)) shape->Draw(dc);
            }
        }
    }
    // The old palette goes back after the block above has ended, when the mapper and drawing
    // context that use this device context are gone.
    if (oldPalette != nullptr) ::SelectPalette(surface->Dc().m_hDC, oldPalette, FALSE);
    return surface;
}

// Class names hold no space, so none can be taken for a "layer " line. Two layers with three
// shapes in all give "2 layers, 3 shapes".
std::string Describe(const std::vector<std::string>& outline) {
    int layers = 0;
    size_t shapes = 0;
    for (const std::string& line : outline) {
        if (line.rfind("layer ", 0) == 0) ++layers;
        else ++shapes;
    }
    return std::to_string(layers) + " layers, " + std::to_string(shapes) + " shapes";
}


bool ReadNativeBytes(CKestraneDoc& target, const Bytes& bytes) {
    // CMemFile works on a buffer it may write to, so it gets a copy of the const bytes, declared
    // first so that it outlives the file. An MFC exception is caught by pointer and must be freed
    // with Delete; it counts as not read, like a result whose IsRead is false.
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    try {
        return ReadNativeFile(target, file).IsRead();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

bool ReadSiblingBytes(CKestraneDoc& target, const Bytes& bytes) {
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    try {
        return ReadSiblingFile(target, file).IsRead();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

// The name starts each difference line and is also what a FormLimit's form is matched against.
// write reports failure by throwing a CException, read by returning false.
struct Form {
    const char* name;
    std::function<Bytes(CKestraneDoc&)> write;
    std::function<bool(CKestraneDoc&, const Bytes&)> read;
};

std::string Differences(CKestraneDoc& opened, std::span<const Form> forms);

// The drawing saved in the form (its bytes in saved) and opened again; null, with the line saying
// which step failed added to differences, when either step fails.
std::unique_ptr<CKestraneDoc> SavedAndReopened(CKestraneDoc& opened, const Form& form, Bytes& saved,
                                               std::string& differences) {
    try {
        saved = form.write(opened);
    } catch (CException* e) {
        e->Delete();
        differences += std::string(form.name) + ": not saved\n";
        return nullptr;
    }
    auto reopened = std::make_unique<CKestraneDoc>();
    // The reader gets a drawing already filled as a new one, not a bare object.
    reopened->FillNewDocument(true);
    if (!form.read(*reopened, saved)) {
        differences += std::string(form.name) + ": saved but not opened again\n";
        return nullptr;
    }
    return reopened;
}

// The order matters: the overload that takes testOnly picks archive, native and sibling by index
// 0, 1 and 2.
const Form kEveryForm[] = {
    {"archive", DrawingArchiveBytes, OpenArchiveBytes},
    {"native", DrawingNativeBytes, ReadNativeBytes},
    {"sibling", DrawingSiblingBytes, ReadSiblingBytes},
};

}  // namespace

bool OpenArchiveBytes(CKestraneDoc& target, const Bytes& bytes) {
    try {
        LoadBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); }, &target);
        // Inside the try, so a drawing that loads but cannot be settled counts as not opened too.
        SettleArchiveDrawing(target);
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

Bytes DrawingArchiveBytes(CKestraneDoc& drawing) {
    return StoreBytes([&](CArchive& ar) { drawing.Serialize(ar); }, &drawing);
}

Bytes DrawingNativeBytes(CKestraneDoc& drawing) {
    CMemFile file;
    WriteNativeFile(drawing, file);
    Bytes out(static_cast<size_t>(file.GetLength()));
    // Writing leaves the position at the end, so without this the read would return nothing.
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

Bytes DrawingSiblingBytes(CKestraneDoc& drawing) {
    const CUnseenMessages unseen;
    CMemFile file;
    WriteSiblingFile(drawing, file);
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

std::string RoundTripDifferences(CKestraneDoc& opened) {
    const Form forms[] = {
        {"archive", DrawingArchiveBytes, OpenArchiveBytes},
        {"native", DrawingNativeBytes, ReadNativeBytes},
    };
    return Differences(opened, forms);
}

std::string RoundTripDifferencesInEveryForm(CKestraneDoc& opened) {
    return Differences(opened, kEveryForm);
}

namespace {

// Calls f with each shape of the drawing, each member inside its groups and each dimension's
// value text.
void ForEveryShape(CKestraneDoc& drawing, const std::function<void(CVxShape&)>& f) {
    for (int i = 0; i < drawing.GetLayerCount(); ++i) {
        const COwnedShapeList& shapes = drawing.GetLayer(i)->GetShapes();
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) ForShapeAndParts(*shapes.GetNext(pos), f);
    }
}

}  // namespace

// Shapes of the class testOnly are checked in the archive form alone. They are then taken out of a
// copy, and the copy goes through the native and sibling forms, so the rest of the drawing is
// still checked there.
std::string RoundTripDifferencesInEveryForm(CKestraneDoc& opened, const CRuntimeClass* testOnly) {
    const Form archive[] = {kEveryForm[0]};
    std::string differences = Differences(opened, archive);
    // The copy as the archive form holds it, not settled as File > Open settles it: what the
    // files make of the drawing itself is checked.
    CKestraneDoc copy;
    copy.FillNewDocument(true);
    try {
        LoadBytes(DrawingArchiveBytes(opened), [&](CArchive& ar) { copy.Serialize(ar); }, &copy);
    } catch (CException* e) {
        e->Delete();
        return differences;
    }
    for (int i = 0; i < copy.GetLayerCount(); ++i) {
        CLayer& layer = *copy.GetLayer(i);
        // The shapes are gathered first and deleted in one call, so the list does not change while
        // it is walked.
        std::unordered_set<const CVxShape*> own;
        for (POSITION pos = layer.GetShapes().GetHeadPosition(); pos != nullptr;) {
            const CVxShape* shape = layer.GetShapes().GetNext(pos);
            if (shape->IsKindOf(testOnly)) own.insert(shape);
        }
        layer.DeleteShapes(own);
    }
    // DeleteShapes was given the layers' own shapes, so one still found here sits inside a group
    // or is a dimension's text. The two file forms are then not tried.
    bool nested = false;
    ForEveryShape(copy, [&](CVxShape& shape) { nested = nested || shape.IsKindOf(testOnly); });
    if (nested) return differences;
    const Form files[] = {kEveryForm[1], kEveryForm[2]};
    return differences + Differences(copy, files);
}

namespace {

// Gives radial and angular dimensions the end marks 6 and 6, so a diameter with marks 1 and 2 is
// expected back with 6 and 6. Other dimensions keep theirs.
void SiblingMarks(CKestraneDoc& drawing) {
    ForEveryShape(drawing, [](CVxShape& shape) {
        if (shape.IsKindOf(RUNTIME_CLASS(CVxRadialDim)) || shape.IsKindOf(RUNTIME_CLASS(CVxAngularDim))) {
            static_cast<CVxAssocDim&>(shape).SetEndMarks(6, 6);
        }
    });
}

void SiblingGradients(CKestraneDoc& drawing) {
    constexpr int kStandardPatterns = 70;
    const auto isGradient = [&](uint8_t kind, intptr_t value) {
        // The item number is the low byte of the value. A packed value of 72 is above 70 and so
        // counts as a gradient, unless the drawing's item 72 is a plain pattern; a missing item
        // counts as one too.
        const int p = static_cast<int>(value & 0xFF);
        const CPackedItem* item = drawing.GetPackedItem(p);
        return kind == kKindPacked && p > kStandardPatterns && (item == nullptr || item->m_kind != CPackedItem::kPattern);
    };
    ForEveryShape(drawing, [&](CVxShape& shape) {
        if (shape.IsKindOf(RUNTIME_CLASS(CVxGroupShape))) return;
        PenModel pen = *shape.GetPen();
        if (isGradient(pen.kind, pen.value)) {
            pen.kind = kKindColor;
            pen.value = kPaletteIndexFlag | 1;
            shape.SetPen(pen);
        }
        if (!shape.IsKindOf(RUNTIME_CLASS(CVxFillShape))) return;
        const FillModel& fill = *shape.GetFill();
        // A gradient pen turns into palette entry 1 and a gradient fill into entry 0, the fill
        // keeping its opacity. The new FillModel is complete before SetFill runs, so reading
        // through the reference to the old fill is sound.
        if (isGradient(fill.kind, fill.value)) shape.SetFill(FillModel(kKindColor, kPaletteIndexFlag | 0, fill.opacity));
    });
}

// Sets the opacity of pens, fills and parallel fills to what a default-built model has. Groups are
// passed over, but their members are visited.
void SiblingOpacity(CKestraneDoc& drawing) {
    ForEveryShape(drawing, [](CVxShape& shape) {
        if (shape.IsKindOf(RUNTIME_CLASS(CVxGroupShape))) return;
        PenModel pen = *shape.GetPen();
        pen.opacity = PenModel().opacity;
        shape.SetPen(pen);
        if (shape.IsKindOf(RUNTIME_CLASS(CVxFillShape))) shape.GetFill()->opacity = FillModel().opacity;
        if (shape.HasParallelAttr()) shape.GetParallelAttr()->fill.opacity = FillModel().opacity;
    });
}

}  // namespace

const FormLimit kSiblingDimensionMarks{"sibling", SiblingMarks};
const FormLimit kSiblingGradients{"sibling", SiblingGradients};
const FormLimit kSiblingOpacity{"sibling", SiblingOpacity};

std::string RoundTripPaintDifferences(CKestraneDoc& opened, const CRuntimeClass* only,
                                      std::initializer_list<FormLimit> allowed) {
    const CUnseenMessages unseen;
    const std::unique_ptr<DibSurface> paint = Painted(opened, only);
    std::string differences;
    for (const Form& form : kEveryForm) {
        Bytes saved;
        const std::unique_ptr<CKestraneDoc> reopened = SavedAndReopened(opened, form, saved, differences);
        if (reopened == nullptr) continue;
        // The drawing as this form holds it, where a limit of the form is allowed.
        std::unique_ptr<DibSurface> held;
        // The first limit that fits the form makes the copy, the inner loop applies every limit of
        // that form to it, and the break keeps this to one copy. With two sibling limits allowed,
        // archive and native are still compared with the drawing's own paint.
        for (const FormLimit& limit : allowed) {
            if (std::string(limit.form) != form.name) continue;
            CKestraneDoc copy;
            copy.FillNewDocument(true);
            // The copy goes through the archive form, so the limits never alter the opened
            // drawing. If it does not open, the whole check ends here.
            if (!OpenArchiveBytes(copy, DrawingArchiveBytes(opened))) return "the drawing's copy did not open\n";
            for (const FormLimit& also : allowed) {
                if (std::string(also.form) == form.name) also.asHeld(copy);
            }
            held = Painted(copy, only);
            break;
        }
        const DibSurface& expected = held != nullptr ? *held : *paint;
        if (const int changed = Painted(*reopened, only)->CountDifferences(expected); changed != 0) {
            differences += std::string(form.name) + ": " + std::to_string(changed) + " paint pixels changed\n";
        }
    }
    return differences;
}

namespace {

// Both checks run for each form, so one form can add a line for the outline and another for the
// bytes.
std::string Differences(CKestraneDoc& opened, std::span<const Form> forms) {
    const CUnseenMessages unseen;
    const std::vector<std::string> outline = Outline(opened);
    std::string differences;
    for (const Form& form : forms) {
        Bytes saved;
        const std::unique_ptr<CKestraneDoc> reopened = SavedAndReopened(opened, form, saved, differences);
        if (reopened == nullptr) continue;
        const std::vector<std::string> back = Outline(*reopened);
        if (back != outline) {
            differences += std::string(form.name) + ": " + Describe(outline) + " came back as " + Describe(back) + "\n";
        }
        Bytes again;
        try {
            again = form.write(*reopened);
        } catch (CException* e) {
            e->Delete();
            differences += std::string(form.name) + ": reopened but not saved again\n";
            continue;
        }
        if (again != saved) {
            // mismatch stops at the end of the shorter sequence. If 100 saved bytes come back as
            // the same 100 and 4 more, the line says from byte 100 of 100, now 104.
            const auto first = std::mismatch(saved.begin(), saved.end(), again.begin(), again.end());
            differences += std::string(form.name) + ": saved again with other bytes (from byte " +
                           std::to_string(first.first - saved.begin()) + " of " + std::to_string(saved.size()) +
                           ", now " + std::to_string(again.size()) + ")\n";
        }
    }
    return differences;
}

}  // namespace

std::string PictureRoundTripDifferences(HBITMAP bitmap) {
    BITMAP info{};
    // GetObjectA returns 0 for a handle that is not a graphics object, which is answered like a
    // null one.
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) return "no picture";
    CKestraneDoc drawing;
    drawing.FillNewDocument(true);
    const RECT source{0, 0, info.bmWidth, info.bmHeight};
    // One pixel becomes one drawing unit of 0x10000, so a 4 x 3 picture is 0x40000 by 0x30000. The
    // products are 32-bit, which holds for sides up to 32767 pixels.
    auto* shape = new CVxBitmap(source, LongRect(0, 0, info.bmWidth * 0x10000, info.bmHeight * 0x10000), bitmap);
    shape->UpdateExtent();
    drawing.GetLayer(0)->AddShape(shape);
    return RoundTripDifferencesInEveryForm(drawing);
}
