/*
 * Keeps the column and row counts and the two spacings of a multiple insert in the implementation
 * object that the constructor hands to the block reference base. The setters store what they are
 * given, without a range check, and update nothing else.
 */
#include "db/objects/OdDbMInsertBlock.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbMInsertBlock, OdDbBlockReference)

OdDbMInsertBlock::OdDbMInsertBlock() : OdDbBlockReference(new OdDbMInsertBlockImpl(this)) {}

OdSmartPtr<OdDbMInsertBlock> OdDbMInsertBlock::createObject()
{
    return odDbCreateObject<OdDbMInsertBlock>();
}

OdUInt16 OdDbMInsertBlock::columns() const
{
    assertReadEnabled();
    return mInsertImpl()->m_nColumns;
}

void OdDbMInsertBlock::setColumns(OdUInt16 columns)
{
    assertWriteEnabled();
    // A count of 0 is stored as it is, so code that loops over or divides by the count has to
    // allow for it.
    mInsertImpl()->m_nColumns = columns;
}

OdUInt16 OdDbMInsertBlock::rows() const
{
    assertReadEnabled();
    return mInsertImpl()->m_nRows;
}

void OdDbMInsertBlock::setRows(OdUInt16 rows)
{
    assertWriteEnabled();
    mInsertImpl()->m_nRows = rows;
}

double OdDbMInsertBlock::columnSpacing() const
{
    assertReadEnabled();
    return mInsertImpl()->m_dColumnSpacing;
}

void OdDbMInsertBlock::setColumnSpacing(double spacing)
{
    assertWriteEnabled();
    // Zero and negative spacings are kept too, sign included.
    mInsertImpl()->m_dColumnSpacing = spacing;
}

double OdDbMInsertBlock::rowSpacing() const
{
    assertReadEnabled();
    return mInsertImpl()->m_dRowSpacing;
}

void OdDbMInsertBlock::setRowSpacing(double spacing)
{
    assertWriteEnabled();
    mInsertImpl()->m_dRowSpacing = spacing;
}

void OdDbMInsertBlock::rxInit()
{
    // Reads the base class's descriptor, so OdDbBlockReference has to be registered first.
    odDbRegisterClass(g_pDesc, u"OdDbMInsertBlock", OdDbBlockReference::desc(), &odDbNewInstance<OdDbMInsertBlock>);
}

void OdDbMInsertBlock::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
