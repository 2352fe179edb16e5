// Field values of every data type formatted under arbitrary format strings, with and without a
// database. The first byte picks the data type (one of the seven, or an unknown one), the second
// the formatting flags, the third whether a database with a small scale list is given; then the
// value (eight bytes, three doubles for points, or a text) and the format text.
//   - Formatting gives a text or fails (empty text); it never reads an argument it was not
//     given, whatever conversions the format holds (ASan and UBSan watch the formatter).
//   - Only a date outside the calendar may end with an OdError.
#include "FuzzDatabase.h"
#include "FuzzInput.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/fields/OdFieldValue.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbObjectClasses.h"
#include "db/objects/OdDbScale.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

namespace {

struct Toolkit : FuzzDatabase {
    Toolkit()
    {
        pDb->setLinearPrecision(3);
        pDb->setAngularUnits(1);
        pDb->getScaleListDictionaryId(true);
    }
};

Toolkit& toolkit()
{
    static Toolkit* pToolkit = new Toolkit;  // kept to the end of the process
    return *pToolkit;
}

const OdInt32 kDataTypes[] = {1, 2, 4, 8, 16, 32, 64, 3};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Toolkit& tk = toolkit();
    FuzzInput in(data, size);
    const OdInt32 dataType = kDataTypes[in.take<uint8_t>() % 8];
    const OdUInt32 flags = in.take<uint8_t>();
    OdDbDatabase* pDb = in.takeBool() ? tk.pDb.get() : nullptr;

    OdFieldValue value;
    OdFieldValueImpl* pImpl = value.impl();
    switch (dataType) {
    case 1: pImpl->setLong(in.take<int32_t>()); break;
    case 2: pImpl->setReal(in.take<double>()); break;
    case 4: {
        const std::u16string text = in.takeText(64);
        pImpl->setText(OdString(text.c_str(), int(text.size())));
        break;
    }
    case 8: pImpl->setDateSeconds(in.take<int64_t>()); break;
    case 16: pImpl->setPoint2d(OdGePoint2d(in.take<double>(), in.take<double>())); break;
    case 32: pImpl->setPoint3d(OdGePoint3d(in.take<double>(), in.take<double>(), in.take<double>())); break;
    case 64: pImpl->setObjectId(tk.pDb->getLayerTableId()); break;
    default:
        pImpl->setLong(in.take<int32_t>());
        pImpl->m_dataType = dataType;
        break;
    }
    if (flags & 0x80)
        pImpl->m_flags |= OdFieldValueImpl::kEmptyText;
    const std::u16string format = in.takeText(4096);
    const OdString formatText(format.c_str(), int(format.size()));
    try {
        const OdString text = value.formatWith(formatText, flags & 0x06, pDb);
        FUZZ_CHECK(text.getLength() >= 0);
        if (dataType == 3)
            FUZZ_CHECK(text.isEmpty());
        value.setFormat(formatText);
        value.format(flags & 0x06, pDb);
        value.formattedText(pDb);
    } catch (const OdError&) {
        FUZZ_CHECK(dataType == 8);
    }
    return 0;
}
