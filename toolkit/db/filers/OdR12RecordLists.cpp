/*
 * Keeps, for each R12 table, the record ids in file order, so that an index read from a file
 * becomes an id and an id to be written becomes an index. Each list pairs its ids with used marks:
 * appending adds to both, and a lookup by index sets the mark. Two helpers for the record writers
 * follow: one writes text into a field of fixed width, the other recognises the layout blocks.
 */
#include "db/filers/OdR12RecordLists.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/iterators/OdR12FileContext.h"
#include "runtime/OdCharMapper.h"
#include "runtime/OdError.h"

OdR12RecordList& OdR12RecordLists::list(R12TableKind kind)
{
    if (kind < 0 || kind >= kR12TableKindCount)
        throw OdError_InvalidIndex();
    return m_lists[kind];
}

const OdR12RecordList& OdR12RecordLists::list(R12TableKind kind) const
{
    if (kind < 0 || kind >= kR12TableKindCount)
        throw OdError_InvalidIndex();
    return m_lists[kind];
}

// The id is overwritten even on failure: a negative or too large index gives null and false. A
// null entry also returns false, yet is marked as used.
bool OdR12RecordLists::lookupRecordId(R12TableKind kind, OdInt32 index, OdDbObjectId& id)
{
    OdR12RecordList& records = list(kind);
    OdDbObjectId found;
    if (index >= 0 && OdUInt32(index) < records.m_ids.size()) {
        records.m_used.at(OdUInt32(index)) = 1;  // OdError_InvalidIndex when short
        found = records.m_ids[OdUInt32(index)];
    }
    id = found;
    return !found.isNull();
}

void OdR12RecordLists::append(R12TableKind kind, const OdDbObjectId& id, OdR12FileContext& context)
{
    OdR12RecordList& added = list(kind);
    added.m_ids.append(id);
    added.m_used.append(0);
    // Layers and application names are also kept in the file context, which must grow in step with
    // these lists.
    if (kind == kLayerTable)
        context.appendLayer(id);
    else if (kind == kRegAppTable)
        context.appNames().append(context.database() ? context.database()->recordName(id) : OdString());
}

// A linear search that returns the first match, or -1 for a null or unknown id.
OdInt32 OdR12RecordLists::indexOf(R12TableKind kind, const OdDbObjectId& id) const
{
    if (id.isNull())
        return -1;
    const OdDbObjectIdArray& ids = list(kind).m_ids;
    for (OdUInt32 i = 0; i < ids.size(); ++i) {
        if (ids[i] == id)
            return OdInt32(i);
    }
    return -1;
}

OdUInt16 OdR12RecordLists::indexOf16(R12TableKind kind, const OdDbObjectId& id) const
{
    const OdInt32 position = indexOf(kind, id);
    // One test catches both failures, since -1 becomes 0xFFFFFFFF as an unsigned number.
    if (OdUInt32(position) > 0xFFFFu)
        throw OdError_InvalidIndex();
    return OdUInt16(position);
}

// Always writes exactly length bytes, padded with zeros; text that fills the field has no
// terminator. With length 4, three single-byte characters and a two-byte one keep 3 bytes and get
// one zero.
void writeFixedLengthString(OdDbDwgFiler* pFiler, const OdString& text, OdUInt32 length, const OdString& name)
{
    const char* bytes = text.narrow();
    const OdUInt32 n = OdUInt32(text.narrowLength());
    OdUInt32 kept = n;
    if (n > length) {
        // Whole characters only: a lead byte whose trail byte would not fit stays out.
        kept = 0;
        while (kept < length) {
            const OdUInt32 size = odIsLeadByte(OdUInt8(bytes[kept]), kOdStringNarrowCodePage) ? 2 : 1;
            if (kept + size > length)
                break;
            kept += size;
        }
    }
    pFiler->writeBytes(bytes, kept);
    for (OdUInt32 i = kept; i < length; ++i)
        pFiler->writeUInt8(0);
    // The warning comes after the full field is written, and is skipped when there is no database
    // or host.
    if (n > length) {
        OdDbDatabase* pDb = pFiler->database();
        OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
        if (pHost)
            pHost->warning(pHost->formatMessage(OdUInt32(eStringTooLong)) + u" " + name);
    }
}

bool isLayoutBlock(OdDbDatabase* pDb, const OdDbObjectId& recordId)
{
    return recordId == pDb->getModelSpaceId() || recordId == pDb->getPaperSpaceId();
}
