/*
 * Compares the values an object files with an older snapshot as they arrive, and writes to the
 * output only what is needed to get the snapshot back. A value equal to the next old item just
 * lengthens the current run; after a mismatch, values collect in m_pNew until resynchronise finds
 * where the two sequences meet again. Positions in the body derive from m_nLastRunEnd, so old
 * items must be put back before flushRun moves it past the next run. The caller has to end with
 * finish, which closes the body.
 */
#include "db/core/DiffAlgoFiler.h"

#include "runtime/OdRxObjectImpl.h"

OdSmartPtr<DiffAlgoFiler> DiffAlgoFiler::create(OdDbUndoObjFiler* pOld, OdDbDwgFiler* pOut)
{
    return OdRxObjectImpl<DiffAlgoFiler>::createObject(pOld, pOut);
}

// The snapshot has to be complete by now, since its item count is taken once, here. The
// initialisers use the parameter pOld because m_pNew is declared, and so built, before m_pOld.
DiffAlgoFiler::DiffAlgoFiler(OdDbUndoObjFiler* pOld, OdDbDwgFiler* pOut)
    : m_pNew(OdDbUndoObjFiler::create(pOld->database())), m_pOld(pOld), m_pOut(pOut),
      m_nOld(OdInt32(pOld->itemCount()))
{
}

int DiffAlgoFiler::dwgVersion(int* pMaintenance) const
{
    // OdCmColor, for one, files a bare index up to version 23, so the answer 31 makes it file its
    // whole colour word to be compared.
    if (pMaintenance)
        *pMaintenance = 105;
    return 31;
}

bool DiffAlgoFiler::oldMatches(OdInt32 oldIndex, OdUInt32 newIndex) const
{
    return oldInRange(oldIndex) && m_pOld->itemsEqual(OdUInt32(oldIndex), m_pNew, newIndex);
}

void DiffAlgoFiler::writeDrop(OdInt32 n)
{
    if (n == 1) {
        m_pOut->writeInt8(2);
    } else {
        m_pOut->writeInt8(3);
        m_pOut->writeInt32(n);
    }
    m_pOut->writeInt32(m_nLastRunEnd + 1);
}

// Closes the run of equal values. The run itself leaves no trace in the body; the current values
// between the last run and this one are written as a drop. For A X B C against A B C the second
// run starts at 2 after one ending at 0, so the gap is 2 - 0 - 1 = 1 and the body gets 2, 1.
void DiffAlgoFiler::flushRun()
{
    if (m_nRunLength == 0)
        return;
    const OdInt32 gap = m_nRunStart - m_nLastRunEnd - 1;
    if (gap > 0)
        writeDrop(gap);
    m_nLastRunEnd = m_nRunStart + m_nRunLength - 1;
    m_nRunLength = 0;
    m_nRunStart = -1;
}

void DiffAlgoFiler::putBack(OdInt32 first, OdInt32 n)
{
    if (n > 0) {
        if (n == 1) {
            m_pOut->writeInt8(0);
        } else {
            m_pOut->writeInt8(1);
            m_pOut->writeInt32(n);
        }
        m_pOut->writeInt32(m_nLastRunEnd + 1);
        for (OdInt32 k = first; k < first + n; ++k)
            m_pOld->writeItemTo(OdUInt32(k), m_pOut);
    }
    // Set even when n is 0: a match in the look-back needs the cursor moved back to the matched
    // item.
    m_nConsumed = m_nOldCursor = first + n;
}

void DiffAlgoFiler::step(const std::function<bool(OdUInt32)>& equalsOld, const std::function<void()>& append)
{
    // Counted before the returns, because finish works out the trailing drop from this number.
    ++m_nFiled;
    if (m_nConsumed == m_nOld)
        return;
    if (m_pNew->itemCount() != 0) {
        append();
        resynchronise();
        return;
    }
    // With an empty buffer both old counters are equal, so a match moves them together and the
    // value need not be copied.
    if (oldInRange(m_nOldCursor) && equalsOld(OdUInt32(m_nOldCursor))) {
        if (m_nRunLength == 0)
            m_nRunStart = m_nCommitted;
        ++m_nConsumed;
        ++m_nOldCursor;
        ++m_nCommitted;
        ++m_nHorizon;
        ++m_nRunLength;
        return;
    }
    flushRun();
    // The old item is skipped but not consumed, so the look-back can still match it with a later
    // value.
    ++m_nOldCursor;
    append();
}

// Tries to place the newest buffered value: first among the skipped old items, then by holding the
// next old item against the whole buffer. It ends with a run found or with one more old item
// skipped, as long as any are left.
void DiffAlgoFiler::resynchronise()
{
    for (;;) {
        if (m_nConsumed == m_nOld)
            return;
        const OdUInt32 m = m_pNew->itemCount();
        // A single value comes from writeBytes, which buffers before comparing. A run may still be
        // open then, and is extended or closed as in step.
        if (m == 1) {
            if (oldMatches(m_nOldCursor, 0)) {
                if (m_nRunLength == 0)
                    m_nRunStart = m_nCommitted;
                ++m_nRunLength;
                m_pNew->clear();
                ++m_nConsumed;
                ++m_nOldCursor;
                ++m_nCommitted;
                ++m_nHorizon;
            } else {
                flushRun();
                ++m_nOldCursor;
            }
            return;
        }
        ++m_nHorizon;

        // Look back over old items skipped since the last accounted one.
        for (OdInt32 i = m_nConsumed; i < m_nOldCursor; ++i) {
            // The earlier buffered values have already failed against these skipped items, so
            // testing the newest is enough.
            if (oldMatches(i, m - 1)) {
                putBack(m_nConsumed, i - m_nConsumed);
                ++m_nRunLength;
                m_nRunStart = m_nHorizon;
                m_nCommitted += OdInt32(m);
                m_nHorizon = m_nCommitted;
                m_pNew->clear();
                ++m_nConsumed;
                ++m_nOldCursor;
                return;
            }
        }

        // Look ahead: the next old item against the buffered values.
        OdInt32 broken = -1;
        // The old item is held against the buffered values in turn until one matches; from then on
        // both sides advance together. For A B' C against A B C, old item 2 fails on B' and
        // matches C, so B is put back at 1 and the run starts at 2.
        for (OdInt32 j = m_nCommitted; j <= m_nHorizon; ++j) {
            // If a run has just reached the end of the snapshot, the buffer may stay filled: later
            // values are only counted, and finish works from the run's counters.
            if (m_nOldCursor >= m_nOld)
                return;
            if (oldMatches(m_nOldCursor, OdUInt32(j - m_nCommitted))) {
                if (m_nRunLength == 0) {
                    putBack(m_nConsumed, m_nOldCursor - m_nConsumed);
                    m_nRunStart = j;
                }
                ++m_nRunLength;
                ++m_nConsumed;
                ++m_nOldCursor;
            } else if (m_nRunLength != 0) {
                broken = j;
                break;
            }
        }
        if (broken < 0) {
            if (m_nRunLength == 0) {
                ++m_nOldCursor;
            } else {
                m_pNew->clear();
                m_nCommitted = m_nHorizon = m_nRunStart + m_nRunLength;
            }
            return;
        }

        // The run broke: what precedes the break is decided.
        const OdInt32 d = broken - m_nCommitted;
        flushRun();
        m_nCommitted = broken;
        m_pNew->removeItems(0, OdUInt32(d));
        m_pNew->setPosition(m_pNew->itemCount());
        if (m_pNew->itemCount() <= 1) {
            // The one value left has just failed against the old item at the cursor, so that item
            // is skipped.
            ++m_nOldCursor;
            return;
        }
        // The next pass adds one for a newly appended value, but this time none was appended.
        --m_nHorizon;
    }
}

// The run is flushed first because both later positions depend on m_nLastRunEnd. For A C against A
// B C, the old B and C go back at 1, then 2 filed values less the 1 up to the run's end leave one
// to drop.
void DiffAlgoFiler::finish()
{
    flushRun();
    if (m_nConsumed < m_nOld)
        putBack(m_nConsumed, m_nOld - m_nConsumed);
    const OdInt32 trailing = m_nFiled - (m_nLastRunEnd + 1);
    if (trailing > 0)
        writeDrop(trailing);
    m_pOut->writeInt8(4);
}

void DiffAlgoFiler::writeBytes(const void* buffer, OdUInt32 numBytes)
{
    ++m_nFiled;
    if (m_nConsumed == m_nOld)
        return;
    m_pNew->writeBytes(buffer, numBytes);
    resynchronise();
}

void DiffAlgoFiler::writeIntPtr(OdUInt64 value)
{
    // The whole value, so that two different pointers never compare equal.
    writeBytes(&value, sizeof(value));
}

void DiffAlgoFiler::writeBool(bool value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeBool(value); });
}

void DiffAlgoFiler::writeString(const OdString& value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeString(value); });
}

void DiffAlgoFiler::writeInt8(OdInt8 value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeInt8(value); });
}

void DiffAlgoFiler::writeUInt8(OdUInt8 value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeUInt8(value); });
}

void DiffAlgoFiler::writeInt16(OdInt16 value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeInt16(value); });
}

void DiffAlgoFiler::writeInt32(OdInt32 value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeInt32(value); });
}

void DiffAlgoFiler::writeInt64(OdInt64 value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeInt64(value); });
}

void DiffAlgoFiler::writeDouble(double value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeDouble(value); });
}

void DiffAlgoFiler::writeHandle(const OdDbHandle& value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeHandle(value); });
}

void DiffAlgoFiler::writeSoftOwnershipId(const OdDbObjectId& id)
{
    // The four id writers pass the item kind too, since they share one C++ type and the id alone
    // could not tell a soft pointer from a hard owner.
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, OdDbUndoObjFiler::kSoftOwnershipId, id); },
         [&] { m_pNew->writeSoftOwnershipId(id); });
}

void DiffAlgoFiler::writeHardOwnershipId(const OdDbObjectId& id)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, OdDbUndoObjFiler::kHardOwnershipId, id); },
         [&] { m_pNew->writeHardOwnershipId(id); });
}

void DiffAlgoFiler::writeSoftPointerId(const OdDbObjectId& id)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, OdDbUndoObjFiler::kSoftPointerId, id); },
         [&] { m_pNew->writeSoftPointerId(id); });
}

void DiffAlgoFiler::writeHardPointerId(const OdDbObjectId& id)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, OdDbUndoObjFiler::kHardPointerId, id); },
         [&] { m_pNew->writeHardPointerId(id); });
}

void DiffAlgoFiler::writePoint2d(const OdGePoint2d& value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writePoint2d(value); });
}

void DiffAlgoFiler::writePoint3d(const OdGePoint3d& value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writePoint3d(value); });
}

void DiffAlgoFiler::writeVector2d(const OdGeVector2d& value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeVector2d(value); });
}

void DiffAlgoFiler::writeVector3d(const OdGeVector3d& value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeVector3d(value); });
}

void DiffAlgoFiler::writeScale3d(const OdGeScale3d& value)
{
    step([&](OdUInt32 i) { return m_pOld->isItemEqual(i, value); }, [&] { m_pNew->writeScale3d(value); });
}
