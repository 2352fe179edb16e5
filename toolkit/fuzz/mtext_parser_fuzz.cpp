// The MText content parser over arbitrary contents: any UTF-16 units (zeros and lone surrogates
// included), under every combination of its switches, with or without a big font, read as a
// string or as a counted text in a block of exactly its length. Every fragment must lie within
// the contents or within its own buffer.
#include "FuzzInput.h"

#include "db/text/OdMTextIterator.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/TestFontServices.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Turns one fuzz input into switches, fonts, a code page and a text, runs the MText iterator once
// over that text, then checks what it produced. The services are built on the first call and kept
// for the whole process, while the fonts, text and iterator are new for each input. The property
// stack must hold a base entry before the run. The checks compare raw pointers, so the text's
// storage has to outlive them.
struct Toolkit {
    FakeSystemServices system;
    RegisteredTestFontServices fonts;
};

TextFontPtr bigFont(unsigned choice)
{
    switch (choice) {
    case 1: return TextFontPtr(makeTestBigFont({0xB0A1, 0xB0A2}).get());
    case 2: return TextFontPtr(makeTestBigFont({0xD2BB}, u"gbcbig.shx").get());
    case 3: return TextFontPtr(makeTestBigFont({0x8141, 0x829F}, u"own.shx").get());
    default: return TextFontPtr();
    }
}

bool inside(const OdChar* p, int n, const OdChar* first, const OdChar* last)
{
    // An empty fragment passes with any pointer; otherwise last is one past the end, so p + n may
    // equal it.
    return n == 0 || (p >= first && p + n <= last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Toolkit* toolkit = new Toolkit;
    (void)toolkit;
    OdCharMapper::initCodePageTable();
    FuzzInput in(data, size);
    // The order of these reads is the input layout: moving one changes what saved inputs mean.
    const uint8_t switches = in.take<uint8_t>();
    const OdUInt16 fontFlags = in.take<OdUInt16>();
    const TextFontPtr pBigFont = bigFont(in.takeBelow(4));
    const OdCodePageId codePage = OdCodePageId(in.takeBelow(46));
    const std::u16string text = in.takeText(8192);

    const TextFontPtr pFont(makeTestFont(fontFlags).get());
    std::unique_ptr<OdChar[]> block(new OdChar[text.size() + 1]);
    std::copy(text.begin(), text.end(), block.get());
    const bool counted = (switches & 0x10) != 0;
    std::unique_ptr<OdMTextIterator> it;
    // Declared outside the branch because the pointer checks after the run still need its buffer.
    OdString contents;
    if (counted) {
        it = std::make_unique<OdMTextIterator>(block.get(), int(text.size()), codePage, pFont, pBigFont);
    } else {
        // This constructor gets no length, so the contents end at the first zero: units 'a', 0,
        // 'b' give length 1, not 3.
        block[text.size()] = 0;
        contents = OdString(block.get());
        it = std::make_unique<OdMTextIterator>(contents, codePage, pFont, pBigFont);
    }
    it->setFieldsEnabled((switches & 0x02) != 0);
    it->setWideBreaking((switches & 0x04) != 0);
    it->setKeepCodeSpans((switches & 0x08) != 0);

    TextPropsList fragments;
    TextPropsStack stack;
    ParagraphPropsArray paragraphs;
    TextProps base;
    // Sizes run from 1 to 8, so the base is positive: flags 0x0105 give 1 + 5 = 6.
    base.editStyle().setTextSize(1.0 + (fontFlags & 7));
    base.editStyle().setFontObjects(pFont, pBigFont);
    stack.push(base);
    it->process(fragments, stack, paragraphs, (switches & 0x01) != 0);

    const OdChar* first = counted ? block.get() : contents.c_str();
    const OdChar* last = first + (counted ? text.size() : size_t(contents.getLength()));
    // Even an empty text must yield a paragraph.
    FUZZ_CHECK(!paragraphs.isEmpty());
    FUZZ_CHECK(it->currentPosition() >= first && it->currentPosition() <= last);
    for (const TextProps& f : fragments) {
        FUZZ_CHECK(f.m_textLength >= 0 && f.m_sourceLength >= 0);
        FUZZ_CHECK(f.m_upperLength >= 0 && f.m_lowerLength >= 0);
        if (f.m_textStart) {
            const OdChar* own = f.m_text.c_str();
            FUZZ_CHECK(inside(f.m_textStart, f.m_textLength, first, last) ||
                       inside(f.m_textStart, f.m_textLength, own, own + f.m_text.getLength()));
        }
        if (f.m_sourceStart)
            FUZZ_CHECK(inside(f.m_sourceStart, f.m_sourceLength, first, last));
        // Infinity would pass the comparison with zero, hence the separate finite test.
        FUZZ_CHECK(std::isfinite(f.style().textSize()) && f.style().textSize() > 0.0);
        FUZZ_CHECK(f.style().xScale() >= 0.1 && f.style().xScale() <= 10.0);
    }
    return 0;
}
