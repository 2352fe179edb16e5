/*
 * Keeps a text style's fonts in step across three places: the style data, the "ACAD" extended data
 * and the cached font string. Setters check write access, move the change counter and then store;
 * font setters also drop the cached string. Setting a font file saves the old typeface in the
 * extended data, and applyFontDescription reads it back into the style data. Drawing code calls
 * giTextStyle, which loads the fonts on first need and hands out a copy.
 */
#include "db/objects/OdDbTextStyleTableRecord.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbStubLockTable.h"
#include "db/core/OdResBuf.h"
#include "db/text/ShxFileName.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord)

namespace {

// The description is a chain in fixed order: the application name (1001), the typeface (1000), the
// descriptor (1071). The writer and the reader below both depend on that order.
const OdChar kFontDescriptionApp[] = u"ACAD";
constexpr int kAppNameCode = 1001;
constexpr int kTypefaceCode = 1000;
constexpr int kDescriptorCode = 1071;

}  // namespace

OdString OdDbTextStyleTableRecordImpl::bigFontFileName(const OdGiTextStyleData& style)
{
    return completeShxFileName(style.bigFontFileName());
}

OdString OdDbTextStyleTableRecordImpl::fontFileName(const OdGiTextStyleData& style, OdDbDatabase* pDb)
{
    // Without a typeface the style uses a shape font, so the stored name is completed; a TrueType
    // name must not get that extension.
    if (style.typeface().isEmpty())
        return completeShxFileName(style.fontFileName());
    // A null database or one without services skips the search and falls through to the stored
    // name as it stands.
    OdDbHostAppServices* pServices = pDb ? pDb->appServices() : nullptr;
    OdString found;
    if (pServices && pServices->trueTypeFontFile(style.typeface(), found))
        return found;
    return style.fontFileName();
}

OdDbTextStyleTableRecord::OdDbTextStyleTableRecord() : OdDbSymbolTableRecord(new OdDbTextStyleTableRecordImpl) {}

OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecord::createObject()
{
    return OdSmartPtr<OdDbTextStyleTableRecord>(new OdRxObjectImpl<OdDbTextStyleTableRecord>(), kOdRxObjAttach);
}

OdString OdDbTextStyleTableRecord::fileName() const
{
    assertReadEnabled();
    return styleImpl()->m_data.fontFileName();
}

OdString OdDbTextStyleTableRecord::bigFontFileName() const
{
    assertReadEnabled();
    return styleImpl()->m_data.bigFontFileName();
}

bool OdDbTextStyleTableRecord::styleFlag0x04() const
{
    assertReadEnabled();
    return styleImpl()->m_data.isFlagSet(OdGiTextStyleData::kStyleFlag0x04);
}

double OdDbTextStyleTableRecord::textSize() const
{
    assertReadEnabled();
    return styleImpl()->m_data.textSize();
}

// The size has no part in the font choice, so the cached font string stays while the counter still
// moves.
void OdDbTextStyleTableRecord::setTextSize(double size)
{
    assertWriteEnabled();
    ++styleImpl()->m_changeCounter;
    styleImpl()->m_data.setTextSize(size);
}

OdUInt32 OdDbTextStyleTableRecord::changeCounter() const
{
    assertReadEnabled();
    return styleImpl()->m_changeCounter;
}

// A record outside a database keeps its cached string, and just the font setters and
// applyFontDescription call this.
void OdDbTextStyleTableRecord::fontChanged()
{
    if (styleImpl()->m_pDatabase)
        styleImpl()->m_data.setCachedFontString(OdString());
}

void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& fileName)
{
    assertWriteEnabled();
    ++styleImpl()->m_changeCounter;
    styleImpl()->m_data.setBigFontName(fileName);
    fontChanged();
}

void OdDbTextStyleTableRecord::setFileName(const OdString& fileName)
{
    assertWriteEnabled();
    ++styleImpl()->m_changeCounter;
    OdGiTextStyleData& data = styleImpl()->m_data;
    // The data forgets the typeface for a font file; the description keeps it.
    const OdString typeface = data.typeface();
    // Read before setFontName for the same reason as the typeface; afterwards the old description
    // could no longer be written.
    const OdUInt32 descriptor = data.typefaceDescriptor();
    data.setFontName(fileName);
    writeFontDescription(typeface, descriptor);
    fontChanged();
}

void OdDbTextStyleTableRecord::writeFontDescription(const OdString& typeface, OdUInt32 descriptor)
{
    OdResBufPtr pApp = OdResBuf::newRb(kAppNameCode, kFontDescriptionApp);
    // Either part alone is enough for a full description. "Arial" with descriptor 34 gives three
    // items: 1001 "ACAD", 1000 "Arial", 1071 34.
    if (!typeface.isEmpty() || descriptor != 0) {
        OdResBufPtr pTypeface = OdResBuf::newRb(kTypefaceCode, typeface);
        OdResBufPtr pDescriptor = OdResBuf::newRb(kDescriptorCode);
        pDescriptor->setInt32(OdInt32(descriptor));
        pTypeface->setNext(pDescriptor.get());
        pApp->setNext(pTypeface.get());
        putXData(pApp.get());
    } else if (xDataOf(kFontDescriptionApp)) {
        putXData(pApp.get());
    }
}

// Checks the whole chain before changing the style data, so a description that fails halfway
// leaves the fonts as they were.
bool OdDbTextStyleTableRecord::applyFontDescription()
{
    assertWriteEnabled();
    ++styleImpl()->m_changeCounter;
    OdResult status = eOk;
    const OdResBufPtr pApp = xDataOf(kFontDescriptionApp, &status);
    if (status != eOk || !pApp)
        return false;
    const OdResBufPtr pTypeface = pApp->next();
    if (!pTypeface || pTypeface->restype() != kTypefaceCode)
        return false;
    const OdResBufPtr pDescriptor = pTypeface->next();
    if (!pDescriptor || pDescriptor->restype() != kDescriptorCode)
        return false;
    const OdUInt32 descriptor = OdUInt32(pDescriptor->getInt32());
    OdGiTextStyleData& data = styleImpl()->m_data;
    // The descriptor is unpacked into two style bits and its two low bytes. For 0x0122, the byte
    // arguments are 1 and 34.
    data.setFont(pTypeface->getString(), (descriptor & OdGiTextStyleData::kBold) != 0,
                 (descriptor & OdGiTextStyleData::kItalic) != 0, OdUInt8(descriptor >> 8), OdUInt8(descriptor));
    // Stored whole after setFont, so that bits which the four unpacked arguments do not carry are
    // kept as well.
    data.setTypefaceDescriptor(descriptor);
    fontChanged();
    return true;
}

void OdDbTextStyleTableRecord::giTextStyle(const OdDbObjectId& styleId, OdGiTextStyleData& style, OdString* pName)
{
    // The true argument opens erased styles too, because texts may still refer to them.
    const OdDbTextStyleTableRecordPtr pRecord(styleId.safeOpenObject(OdDb::kForRead, true));
    OdDbTextStyleTableRecordImpl* pImpl = pRecord->styleImpl();
    OdDbDatabase* pDb = pImpl->m_pDatabase;
    if (pDb && !pImpl->m_data.isFlagSet(OdGiTextStyleData::kFontLoaded)) {
        // The record is open for reading, yet loading writes into its data, so the stub's lock is
        // held until the code page is set.
        StubLockGuard lock(styleId.stub(), pDb);
        try {
            pImpl->m_data.loadStyleFont(pDb);
        } catch (const OdError& e) {
            // Without font services the fonts stay unloaded; drawing loads them later.
            if (e.code() != eNotInitializedYet)
                throw;
        }
        // Reached after the tolerated failure too, so the copy carries the database's code page
        // even without loaded fonts.
        pImpl->m_data.setCodePage(pDb->codePage());
    }
    style = pImpl->m_data;
    if (pName)
        *pName = pImpl->m_name;
}
