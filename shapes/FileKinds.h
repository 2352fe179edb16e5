// The pen and fill kinds the shape records of both drawing forms store, and their conversions
// from and to the in-memory kinds (ValueKind). The numbers are the files'; the pen and the fill
// number grey and pattern the other way round.
//
// Writing: a colour stays a colour; a packed pattern and a pattern bitmap are both a pattern (the
// bitmap's number follows the document's patterns). Reading: a grey level becomes a colour (its
// shade) and a pattern a packed item; no kind stays none. Codes the enums do not name are damaged
// records: each reader refuses them.
#pragma once

#include <cstdint>

enum class FilePenKind : uint8_t { kNone = 0, kColor = 1, kGrey = 2, kPattern = 3 };
enum class FileFillKind : uint16_t { kNone = 0, kColor = 1, kPattern = 2, kGrey = 3 };

// valueKind is a ValueKind; one beyond them writes as none.
FilePenKind ToFilePenKind(uint8_t valueKind);
FileFillKind ToFileFillKind(uint8_t valueKind);
// The ValueKind a stored kind is read as.
uint8_t ValueKindOf(FilePenKind kind);
uint8_t ValueKindOf(FileFillKind kind);
