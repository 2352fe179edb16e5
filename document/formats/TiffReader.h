// The program's own TIFF reader: one TIFF file (either byte order, every image file directory,
// strips stored uncompressed, LZW, PackBits or CCITT modified Huffman, with or without
// horizontal differencing) becomes a bottom-up DIB section of 1, 4, 8 or 24 bits a pixel.
//
// The directories are tried from the last back; the first that decodes is the image. A directory
// that fails (a depth, layout or compression the reader does not take, a size past the limits,
// strips outside the file or that fail to decode) is passed over and the one before it tried. A
// file of which none decodes is refused. Nothing in the file is trusted: a directory chain that
// comes back to a directory already read refuses the file, and offsets, counts and sizes outside
// the file, a colour map of more than 256 entries, a tag named twice in a directory, images larger
// than 32767 pixels a side or 256 MB of pixels (in 32 bits, for a picture to be held so), rows
// wider than a drawing file's pixel blocks hold (for a picture held at its own depth), and depths
// a DIB section cannot hold fail their directory before anything is allocated for them. The work
// is bounded by the file's size: directories and value arrays that would read the file more than
// twice over refuse the file, and a directory whose compressed strips would take the strips
// decoded past that fails; a compressed strip that failed to decode fails every directory that
// names it again for the same rows, without being decoded again. A strip decodes into the picture
// a band of rows at a time. The reader keeps its state in the call.
#pragma once

#include "document/formats/PictureRoom.h"
#include "document/formats/ReadOutcome.h"
#include "document/formats/TiffDecompression.h"

#include <afxwin.h>

#include <cstdint>

struct TiffImage {
    HBITMAP bitmap = nullptr;  // owned by the caller; null when nothing decoded
    int width = 0;
    int height = 0;
    // Read when bitmap holds the image; else the refusal, its reason from the status: unsupported
    // for a compression, depth or layout the reader does not decode, too large for an image the
    // program cannot hold or save, damaged for the rest; not this format for a file that does
    // not begin as a TIFF file does.
    ReadOutcome outcome = ReadOutcome::Refused(ReadRefusal::kDamaged);
    tiff::Status status = tiff::kOk;  // or the status of the last directory that failed
};

// The depth the caller holds the picture at, which the size limits count: the picture's own, or
// 32 bits (Import Image widens every picture so).
enum class TiffHeldDepth : uint8_t { kOwn, k32Bits };

// Reads the TIFF file open in file (read from its start; the position is left anywhere). A
// directory whose size room refuses fails before its strips are read, as one past the limits.
TiffImage ReadTiffImage(CFile& file, TiffHeldDepth held = TiffHeldDepth::kOwn, const PictureRoom& room = {});

// Reads a TIFF image into a new DIB section of width x height pixels (the caller owns it);
// refused, without a message, for a file it cannot open (kCannotRead) or read.
ReadOutcome ReadTiffFile(LPCSTR path, HBITMAP& bitmap, int& width, int& height);
