/*
 * Maps between in-memory value kinds and stored numbers through switches on names, because pen and
 * fill give grey and pattern opposite numbers. Writing out merges the bitmap kind into pattern,
 * and reading back merges grey into colour.
 */
#include "shapes/FileKinds.h"

#include "shapes/OwnedBitmap.h"

FilePenKind ToFilePenKind(uint8_t valueKind) {
    switch (valueKind) {
    case kKindColor: return FilePenKind::kColor;
    case kKindPacked:
    case kKindBitmap: return FilePenKind::kPattern;
    default: return FilePenKind::kNone;
    }
}

FileFillKind ToFileFillKind(uint8_t valueKind) {
    switch (valueKind) {
    case kKindColor: return FileFillKind::kColor;
    case kKindPacked:
    case kKindBitmap: return FileFillKind::kPattern;
    default: return FileFillKind::kNone;
    }
}

// A grey pen therefore has number 1, not 2, when it is saved again.
uint8_t ValueKindOf(FilePenKind kind) {
    switch (kind) {
    case FilePenKind::kColor:
    case FilePenKind::kGrey: return kKindColor;
    case FilePenKind::kPattern: return kKindPacked;
    default: return kKindNone;
    }
}

uint8_t ValueKindOf(FileFillKind kind) {
    switch (kind) {
    case FileFillKind::kColor:
    case FileFillKind::kGrey: return kKindColor;
    case FileFillKind::kPattern: return kKindPacked;
    default: return kKindNone;
    }
}
