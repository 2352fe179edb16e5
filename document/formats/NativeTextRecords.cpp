// The reader's text case of a native drawing file, and the information block every record may
// carry: the text record takes its own blocks, since its text block follows them.
#include "document/formats/NativeRecordParts.h"

#include "annotation/VxText.h"
#include "document/formats/DrawingFileReader.h"
#include "shapes/StyledText.h"
#include "shapes/TextModel.h"

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kTextRecordLength = 104;
constexpr uint32_t kTextHeaderLength = 22;
constexpr uint32_t kRunLength = 20;
constexpr uint32_t kListHeadLength = 30;
constexpr uint32_t kElementLength = 6;
constexpr uint16_t kFirstCharsetTag = 600;
constexpr uint16_t kLastCharsetTag = 699;
constexpr size_t kCharsetTableSize = 400;
constexpr uint8_t kStoredLineEnd = 13;

// The character sets of the runs, from the extra-data block.
bool ReadCharsetTable(NativeByteCursor& in, std::vector<uint8_t>& table) {
    uint16_t length = 0;
    if (!in.TakeU16(length)) return false;
    const uint8_t* block = in.Take(length);
    if (block == nullptr || length < kListHeadLength) return false;
    const uint32_t elements = (length - kListHeadLength) / kElementLength;
    std::vector<uint8_t> bytes(kCharsetTableSize, 0);
    uint32_t used = 0;
    for (uint32_t i = 0; i < elements; ++i) {
        const uint8_t* e = block + kListHeadLength + kElementLength * i;
        const uint16_t tag = GetBigEndian16(e);
        if (tag < kFirstCharsetTag || tag > kLastCharsetTag) continue;
        const uint32_t value = GetBigEndian32(e + 2);
        const size_t at = 4 * size_t{static_cast<uint16_t>(tag - kFirstCharsetTag)};
        for (size_t b = 0; b < 4; ++b) bytes[at + b] = static_cast<uint8_t>(value >> (8 * b));
        ++used;
    }
    bytes.resize(std::min<size_t>(4 * size_t{used}, kCharsetTableSize));
    table.swap(bytes);
    return true;
}

}  // namespace

bool ReadNativeInfoBlock(NativeByteCursor& in, CVxShape* shape) {
    uint16_t length = 0;
    if (!in.TakeU16(length)) return false;
    const uint8_t* block = in.Take(length);
    if (block == nullptr) return false;
    if (shape == nullptr) return true;
    // Two words, then five strings of a length byte, the characters and a zero byte.
    NativeByteCursor strings(block, length);
    if (strings.Take(4) == nullptr) return false;
    CString info[5];
    for (CString& s : info) {
        const uint8_t* n = strings.Take(1);
        if (n == nullptr) return false;
        const uint8_t* chars = strings.Take(*n);
        if (chars == nullptr) return false;
        size_t count = 0;
        while (count < *n && chars[count] != 0) ++count;
        s = CString(reinterpret_cast<const char*>(chars), static_cast<int>(count));
        if (strings.Take(1) == nullptr) return false;
    }
    shape->SetInfoStringArray(info);
    return true;
}

NativeCaseResult ReadNativeText(const DrawingFileReader& reader, const NativeRecordView& r,
                                const NativeRecordHead& head, NativeByteCursor& in, std::unique_ptr<CVxShape>& out) {
    if (r.length < kTextRecordLength) return NativeCaseResult::kRefused;
    TextModel model;
    const uint16_t alignment = r.U16(62);
    model.hJustify = alignment == 0xFFFF ? 2 : alignment == 1 ? 1 : 0;
    const int vertical = (head.flags >> 10) & 3;
    model.vJustify = static_cast<uint8_t>(vertical == 1 || vertical == 2 ? vertical : 0);
    const uint8_t spacing = r.bytes[60];
    model.lineSpacing = static_cast<int16_t>(spacing == 254 ? 1 : spacing == 255 ? 2 : 0);

    auto text = std::make_unique<CVxText>(r.bytes[48] != 0 ? 1 : 0);
    for (int i = 0; i < 4; ++i) text->SetVertex(i, r.Tagged(64 + 10 * i));
    text->SetTextAttr(model);

    if (head.info == 1 && !ReadNativeInfoBlock(in, text.get())) return NativeCaseResult::kRefused;
    std::vector<uint8_t> charsets;
    if (head.attached != 0 && !ReadCharsetTable(in, charsets)) return NativeCaseResult::kRefused;

    const uint8_t* header = in.Take(kTextHeaderLength);
    if (header == nullptr) return NativeCaseResult::kRefused;
    const uint16_t count = GetBigEndian16(header + 16);
    const uint8_t* chars = in.Take(count);
    uint16_t runCount = 0;
    if (chars == nullptr || !in.TakeU16(runCount)) return NativeCaseResult::kRefused;
    const uint8_t* runs = in.Take(uint32_t{runCount} * kRunLength);
    if (runs == nullptr) return NativeCaseResult::kRefused;

    CStyledText styled;
    CStyledTextStyle style{};
    style.font = model.font;
    uint32_t next = 0;
    for (uint32_t p = 0; p < count; ++p) {
        while (next < runCount && GetBigEndian32(runs + kRunLength * next) <= p) {
            const uint8_t* run = runs + kRunLength * next;
            if (GetBigEndian32(run) == p) {
                style.font = model.font;
                reader.FileRecordToTextModel(GetBigEndian16(run + 8), GetBigEndian16(run + 12), run[10], style.font);
                if (!charsets.empty()) style.font.lfCharSet = charsets[std::min<size_t>(next, charsets.size() - 1)];
                style.color = static_cast<int32_t>(RGB(run[14], run[16], run[18]));
            }
            ++next;
        }
        styled.AppendChar(chars[p] == kStoredLineEnd ? CStyledText::kLineEnd : chars[p], style);
    }
    text->GetText().Copy(styled);
    out = std::move(text);
    return NativeCaseResult::kRead;
}
