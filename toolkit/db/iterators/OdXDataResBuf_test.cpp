/*
 * Checks the conversion between xdata bytes and chains of result buffers. Unlike the plain setters
 * and getters, writeResBuf and readResBuf move past the item they handle, so loops over them need
 * no advance(). The database passed along serves to turn layer names into handles and back, while
 * the R12 iterator looks layers up in its file context.
 */
#include "db/core/testing/ResBufChain.h"
#include "db/iterators/OdR12FileContext.h"
#include "db/iterators/OdXDataIteratorImpl.h"

#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// The result buffer class has to be registered before a test creates one, and stays so until the
// fixture is destroyed.
class XDataResBufs : public EntityTest {
protected:
    XDataResBufs() { OdResBuf::rxInit(); }
    ~XDataResBufs() override { OdResBuf::rxUninit(); }
};

TEST_F(XDataResBufs, EveryClassGoesThroughBothEncodingsAndBack)
{
    OdResBufPtr pInt16 = OdResBuf::newRb(1070);
    pInt16->setInt16(-7);
    OdResBufPtr pInt32 = OdResBuf::newRb(1071);
    pInt32->setInt32(123456);
    OdResBufPtr pReal = OdResBuf::newRb(1040);
    pReal->setDouble(2.5);
    OdResBufPtr pPoint = OdResBuf::newRb(1010);
    pPoint->setPoint3d(OdGePoint3d(1, 2, 3));
    OdResBufPtr pChunk = OdResBuf::newRb(1004);
    OdBinaryData bytes;
    bytes.append(9);
    bytes.append(8);
    pChunk->setBinaryChunk(bytes);
    OdResBufPtr pHandle = OdResBuf::newRb(1005, OdString(u"12AB3"));
    // Nine items, covering text, braces, both integer sizes, a real, a point, a binary chunk and a
    // handle given as hexadecimal text.
    const OdResBufPtr items = resBufChain({OdResBuf::newRb(1000, OdString(u"text")), OdResBuf::newRb(1002, OdString(u"{")),
        pInt16, pInt32, pReal, pPoint, pChunk, pHandle, OdResBuf::newRb(1002, OdString(u"}"))});

    OdBinaryData older;
    OdXDataIteratorImpl writer;
    writer.setData(&older);
    for (OdResBufPtr p = items; p; p = p->next())
        writer.writeResBuf(p.get(), pDb);

    // Converted to the newer encoding item by item, then back.
    OdBinaryData newer;
    OdXDataIteratorImpl reader;
    reader.setData(&older);
    OdXDataR21IteratorImpl r21;
    r21.setData(&newer);
    // The buffer returned by readResBuf lives until the end of the full expression, long enough
    // for the raw pointer handed to the writer.
    while (!reader.atRangeEnd())
        r21.writeResBuf(reader.readResBuf(pDb).get(), pDb);
    OdBinaryData again;
    // Goes back to the start; after the writing loop the iterator stands behind the last item.
    r21.setData(&newer);
    OdXDataIteratorImpl back;
    back.setData(&again);
    while (!r21.atRangeEnd())
        back.writeResBuf(r21.readResBuf(pDb).get(), pDb);
    // Equal bytes show that neither encoding lost anything on the way through the other.
    EXPECT_TRUE(again == older);

    reader.setData(&again);
    for (OdResBufPtr p = items; p; p = p->next()) {
        SCOPED_TRACE(p->restype());
        const OdResBufPtr q = reader.readResBuf(pDb);
        ASSERT_EQ(q->restype(), p->restype());
    }
    EXPECT_TRUE(reader.atEnd());
    reader.rewind();
    EXPECT_EQ(reader.readResBuf(pDb)->getString(), OdString(u"text"));
    // Steps over the opening brace, so the reads that follow start at the int16.
    reader.advance();
    EXPECT_EQ(reader.readResBuf(pDb)->getInt16(), -7);
    EXPECT_EQ(reader.readResBuf(pDb)->getInt32(), 123456);
    EXPECT_EQ(reader.readResBuf(pDb)->getDouble(), 2.5);
    EXPECT_EQ(reader.readResBuf(pDb)->getPoint3d(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(reader.readResBuf(pDb)->getBinaryChunk().size(), 2u);
    EXPECT_EQ(reader.readResBuf(pDb)->getString(), OdString(u"12AB3"));
}

TEST_F(XDataResBufs, LayerReferencesTravelByName)
{
    OdBinaryData data;
    OdXDataIteratorImpl it;
    it.setData(&data);
    // The name is looked up in the database and the layer's handle is stored. A name that is not
    // found is stored as handle 0 and reads back as an empty text.
    it.writeResBuf(OdResBuf::newRb(1003, OdString(u"0")).get(), pDb);
    it.writeResBuf(OdResBuf::newRb(1003, OdString(u"no such layer")).get(), pDb);
    it.rewind();
    // getHandle() leaves the position alone, so the readResBuf after it sees the same item.
    EXPECT_EQ(it.getHandle(), OdUInt64(pDb->getLayerZeroId().getHandle()));
    EXPECT_EQ(it.readResBuf(pDb)->getString(), OdString(u"0"));
    EXPECT_EQ(it.getHandle(), 0u);
    EXPECT_EQ(it.readResBuf(pDb)->getString(), OdString());

    // With this on, the buffer carries the handle's text in place of the layer's name.
    it.setLayerHandles(true);
    it.rewind();
    EXPECT_EQ(it.readResBuf(pDb)->getString(), pDb->getLayerZeroId().getHandle().ascii());
    EXPECT_EQ(odErrorCodeOf([&] {
        it.setLayerHandles(false);
        // Resolving a name needs a database, so a null one is an error here.
        it.writeResBuf(OdResBuf::newRb(1003, OdString(u"0")).get(), nullptr);
    }), eNoDatabase);
}

TEST_F(XDataResBufs, ACodeWithoutAValueLayoutIsRefused)
{
    OdBinaryData data;
    OdXDataIteratorImpl it;
    it.setData(&data);
    EXPECT_EQ(odErrorCodeOf([&] { it.writeResBuf(OdResBuf::newRb(1006).get(), pDb); }), eWrongValueType);
    // The code is refused before its byte is written.
    EXPECT_TRUE(data.isEmpty());
    // The iterator looks at the live data, so the byte appended here becomes the item at its
    // position.
    data.append(6);
    EXPECT_EQ(odErrorCodeOf([&] { it.readResBuf(pDb); }), eWrongValueType);
}

TEST_F(XDataResBufs, R12LayerIndexes)
{
    OdR12FileContext context(pDb);
    context.appendLayer(pDb->getLayerZeroId());
    OdBinaryData data;
    OdDwgR12XDataIteratorImpl it;
    it.setContext(&context);
    it.setData(&data);
    it.setInt16(1070, 1);  // something before, so the layer's index is not at 0
    it.advance();
    it.setHandle(1003, OdUInt64(pDb->getLayerZeroId().getHandle()));
    EXPECT_EQ(it.getHandle(), OdUInt64(pDb->getLayerZeroId().getHandle()));
    it.advance();
    // An unknown handle is no error: both bytes of the index are stored as zero.
    it.setHandle(1003, 0xFFFFF);  // no layer of the table
    EXPECT_EQ(data[data.size() - 2], 0);
    EXPECT_EQ(data[data.size() - 1], 0);
}

}  // namespace
