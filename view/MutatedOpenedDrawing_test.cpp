// Drawings of every kind of shape the program copies (dimensions, texts, groups, links), saved in
// each form a drawing saves in and fed mutated to File > Open in a drawing window: each is opened
// or refused, never a crash, a hang or a memory blow-up; and each that opens is painted, then taken
// through what a user does next (Select All, Clear, Undo, Redo, Cut and Paste back, Group and
// Ungroup), every step undone and redone to the drawing it left, under the same guards.
#include "document/testing/DrawingRoundTrip.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/GlobalBlock.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/OpenedInputWatch.h"
#include "platform/testing/TestData.h"
#include "shapes/ShapePool.h"
#include "view/ClipboardCommands.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/UserEditSteps.h"

#include <string>

namespace {

// Per form: each input that opens is edited as a user edits it, which takes longer than the
// opening; the document program's runs open many more of each form.
constexpr int kQuickInputs = 25;

class MutatedOpenedDrawing : public DrawingViewTest {
protected:
    // The drawing window's drawing as File > New leaves it, with nothing recorded of the input
    // before.
    void Renew() {
        m_view->DeselectAll();
        UndoSteps().Clear();
        m_doc.DeleteContents();
        m_doc.FillNewDocument(true);
        m_doc.hints.clear();
        m_doc.messages.clear();
        m_app.m_messages.clear();
    }
};

struct OpenedForm {
    const char* reader;
    const char* extension;
    Bytes (*save)(CKestraneDoc&);
};

TEST_F(MutatedOpenedDrawing, EachFormOpenedOrRefusedThenEditedAsAUserEditsIt) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    // The mixed block pasted into a drawing as File > New makes it.
    Renew();
    m_view->OnInitialUpdate();
    const Bytes mixed = ReadTestData("view", "clip-seed-mixed.bin");
    ASSERT_FALSE(mixed.empty());
    {
        const CGlobalBlock block = CGlobalBlock::CopyOf(mixed.data(), mixed.size(), GMEM_MOVEABLE);
        const POINT none{0, 0};
        GroupOf<CClipboardCommands>(*m_view).ReadShapeListData(block.Get(), true, &none, true);
    }
    ASSERT_GT(Layer().GetShapes().GetCount(), 10);
    m_view->DeselectAll();
    ASSERT_EQ(RoundTripDifferencesInEveryForm(m_doc), "");
    char folder[MAX_PATH];
    ASSERT_NE(::GetTempPathA(MAX_PATH, folder), 0u);
    DibSurface window(400, 300);
    // Stationery is the archive form opened by its name.
    const OpenedForm forms[] = {
        {"opened native drawing", ".k55", DrawingNativeBytes},
        {"opened sibling drawing", ".bvx", DrawingSiblingBytes},
        {"opened stationery", ".kst", DrawingArchiveBytes},
    };
    std::vector<std::pair<const OpenedForm*, Bytes>> sounds;
    for (const OpenedForm& form : forms) sounds.emplace_back(&form, form.save(m_doc));
    for (const auto& [form, sound] : sounds) {
        SCOPED_TRACE(form->reader);
        const std::string path = std::string(folder) + "kestrane_opened_" +
                                 std::to_string(::GetCurrentProcessId()) + form->extension;
        OpenedInputWatch watch;
        const auto open = [&](CArchive& ar) {
            {
                CFile* in = ar.GetFile();
                Bytes bytes(static_cast<size_t>(in->GetLength()));
                in->SeekToBegin();
                if (!bytes.empty()) in->Read(bytes.data(), static_cast<UINT>(bytes.size()));
                CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
                if (!bytes.empty()) out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            }
            Renew();
            // As File > Open reads a drawing into a window, which then shows it.
            if (!m_doc.OnOpenDocument(path.c_str())) {
                Renew();
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            m_view->OnInitialUpdate();
            m_view->PaintClient(window.Dc());
            watch.Note(TakeUserEditSteps(*m_view, m_doc));
            // What the drawing holds is let go here, so that the next input starts as this one did.
            Renew();
        };
        LoadBytes(sound, open);
        watch.Start();
        MutationGuards guards;
        guards.leaksByRepeat = true;
        guards.pooledBlocks = CShapePool::LiveBlocks;
        ExpectReadsAndRefusals(RunMutatedInputs(form->reader, sound, open, MutationInputCount(kQuickInputs),
                                                MutationSeed(), nullptr, watch.Report(), guards));
        ::DeleteFileA(path.c_str());
    }
}

}  // namespace
