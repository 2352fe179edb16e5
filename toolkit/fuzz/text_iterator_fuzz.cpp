// The text iterator over arbitrary counted text placed at the very end of its allocation, raw
// or decoded, with stroke fonts of random flag words and a stroke big font over a double-byte
// code page: every character comes from within the counted length, and the iterator ends
// within one call per unit.
#include "FuzzInput.h"

#include "gi/context/OdTextIterator.h"
#include "gi/context/ShapeFont.h"
#include "runtime/OdCharMapper.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

const char16_t* const kBigFontNames[] = {u"gbcbig.shx", u"whgtxt.shx", u"bigfont.shx", u"own.shx"};

ShapeFontPtr glyphFont(OdUInt16 textFlags, std::initializer_list<OdUInt16> codes)
{
    ShapeFontPtr font = ShapeFont::createObject();
    static const OdUInt8 program[] = {'s', 0, 0x10, 0};
    font->setProgramBytes(program, sizeof program);
    for (OdUInt16 code : codes)
        font->setShape(code, 0);
    font->setTextFlags(textFlags);
    return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OdCharMapper::initCodePageTable();
    FuzzInput in(data, size);
    const uint8_t switches = in.take<uint8_t>();
    const OdUInt16 fontFlags = in.take<OdUInt16>();
    const OdCodePageId codePage = OdCodePageId(in.takeBelow(46));
    TextFontPtr font;
    if (switches & 0x01)
        font = TextFontPtr(glyphFont(fontFlags, {'A', 'a', 0xB0A1}).get());
    TextFontPtr bigFont;
    if (switches & 0x02) {
        ShapeFontPtr big = glyphFont(0, {0xD2BB, 0xB0A1, 0x8141, 0x829F, 0x8131});
        big->setFileName(kBigFontNames[in.takeBelow(4)]);
        big->addLeadByteRange(0x81, 0xFE);
        bigFont = TextFontPtr(big.get());
    }
    const unsigned wanted = in.take<uint16_t>();
    const std::u16string text = in.takeText(4096);
    // Counted text in a block that ends exactly where the counted part does.
    const int length = int(std::min<size_t>(wanted, text.size()));
    std::unique_ptr<OdChar[]> block(new OdChar[size_t(length)]);
    std::copy(text.begin(), text.begin() + length, block.get());
    const OdChar* first = block.get();
    OdTextIterator it(first, length, (switches & 0x04) != 0, codePage, font, bigFont);
    it.setPercentVStops((switches & 0x08) != 0);
    it.setDecodeEscapes((switches & 0x10) == 0);
    // A decoded character may itself be 0 ("%%000"), so the text's end is found by count: every
    // call that finds a character reads at least one unit.
    for (int calls = 0; calls <= length; ++calls) {
        it.nextChar();
        FUZZ_CHECK(it.currentPosition() >= first && it.currentPosition() <= first + length);
    }
    FUZZ_CHECK(it.nextChar() == 0 && !it.stopped() && it.properties().endReached);
    return 0;
}
