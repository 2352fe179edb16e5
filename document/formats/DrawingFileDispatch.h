// Opening a file as a drawing, in two steps taken once each. IdentifyDrawingFile decides which
// reader a file gets, and what a picture file brought into a drawing is (ImageFileRead.h): the
// file's first bytes decide where they can (the drawing-file container, the sibling format by its
// version pair and every other pair the native one; the older product's drawings; Windows
// bitmaps, TIFF images, PNG and JPEG pictures each begin in their own way); the name's
// extension decides only where the bytes cannot (the archive form of ".kd4" drawings and ".kst"
// stationery, and symbol libraries, begin with plain numbers; a file too short or too damaged for
// its signature still goes to the reader its name asks for, which refuses it as that kind).
// ReadIdentifiedFile then hands the file, already open, to the reader of its kind. Readers show
// no message and raise nothing past this point: what they refuse or raise comes back as one
// outcome and the one message the caller gives for it.
#pragma once

#include "document/DrawingViewState.h"
#include "document/formats/ReadOutcome.h"

#include <afxwin.h>

#include <cstddef>
#include <cstdint>
#include <optional>

class CKestraneDoc;

enum class DrawingFileKind : uint8_t {
    kUnknown,        // nothing this program reads
    kNative,         // the container with any version pair but the sibling format's
    kSibling,        // the container with the sibling format's version pair
    kTolvane,        // a drawing of the older product
    kBitmap,         // a Windows bitmap
    kTiff,           // a TIFF image
    kArchive,        // the archive form of a drawing (".kd4") or of stationery (".kst")
    kSymbolLibrary,  // a symbol library (".ksl"), read by its own document
    kPng,            // a PNG picture: Import Image reads it, no drawing opens from it
    kJpeg,           // a JPEG picture: the same
};

struct DrawingFileIdentity {
    DrawingFileKind kind = DrawingFileKind::kUnknown;
    // The file starts a new untitled drawing instead of being the drawing's file: stationery, by
    // its name whatever it holds, and the forms the program reads but never writes back.
    bool startsUntitled = false;

    friend bool operator==(const DrawingFileIdentity&, const DrawingFileIdentity&) = default;
};

// A container's signature counts only with its whole mapped header; no other signature needs more.
inline constexpr size_t kIdentifyingBytes = 506;

// The identity of a file that begins with head (size bytes, fewer only when the file is shorter)
// and is named name. otherwise is the kind of a file that neither its bytes nor its name tell.
DrawingFileIdentity IdentifyDrawingFile(const uint8_t* head, size_t size, LPCSTR name,
                                        DrawingFileKind otherwise = DrawingFileKind::kUnknown);
// The same for an open file, named by its path: reads its first bytes and goes back to its start.
// A file whose bytes will not come is told by its name alone.
DrawingFileIdentity IdentifyDrawingFile(CFile& file, DrawingFileKind otherwise = DrawingFileKind::kUnknown);

// Settles what an archive drawing just read holds otherwise than the native and sibling readers
// give it, as they give it, so that the drawing opened is the one every form saves and gives back:
// the shapes those files leave out go (with their links), fill colours and dimensions' value texts are
// taken as the files hold them, and each dimension is measured and laid out again on its stored
// points.
void SettleArchiveDrawing(CKestraneDoc& doc);

// Whether the kind holds a whole drawing as the program saves one (settings, layers, reports):
// the two container formats and the archive form.
bool HoldsWholeDrawing(DrawingFileKind kind);

// What reading one file into a drawing came to.
struct DrawingFileRead {
    ReadOutcome outcome = ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    // The message (a string id formatted with the path) that tells the user of a refusal; 0 where
    // the user has been told already.
    UINT message = 0;
    // Pictures of an older product's drawing scaled down to fit the drawing files.
    int picturesScaled = 0;
    // What a container file held of its first view, as its reader gave it: whoever shows the
    // drawing hands it to the drawing's views (ApplyToDrawingViews), at the first showing and at
    // Revert.
    std::optional<FirstViewSettings> firstView;
};

// Reads file, of the identity given, into doc (a drawing filled as a new one). A whole drawing
// read (container or archive form) leaves the document unmodified and marked with the form that
// Save and Revert use; the archive form drops its links when the application asks for it. An
// image becomes the drawing's one shape, a pixel a drawing unit. A symbol library or a file of no
// kind is refused as not this format.
DrawingFileRead ReadIdentifiedFile(CKestraneDoc& doc, CFile& file, const DrawingFileIdentity& identity);

// Tells the user once why the file at path did not open into doc (nothing when read's message is
// 0), naming the file: a picture that only Import Image reads in the words Import... and a drop
// give it, any other refusal as the document reports a failed open.
void ReportRefusedRead(CKestraneDoc& doc, LPCSTR path, const DrawingFileRead& read);

// The container formats' entry reader: reads the drawing file at path into the document (filled
// as a new one), the sibling format by its version pair, every other pair as the native format.
// Refused, without a message, for a file that cannot be opened (kCannotRead), is no container
// (kNotThisFormat), or cannot be read (the reason the reader of its form gives).
ReadOutcome ReadDrawingFile(CKestraneDoc& doc, LPCSTR path);
