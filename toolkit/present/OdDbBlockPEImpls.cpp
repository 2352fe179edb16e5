/*
 * Answers questions about block table records and block references. Most operations cast the
 * generic object through blockOf or referenceOf, which throw for another class, and then forward
 * to the record. The questions about an object's kind skip the cast, so an object of another class
 * gets false.
 */
#include "present/OdDbBlockPEImpls.h"

#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbMInsertBlock.h"
#include "present/OdDbIteratorWrappers.h"

namespace {

OdDbBlockTableRecordPtr blockOf(const OdRxObject* pObject)
{
    return OdDbBlockTableRecordPtr(const_cast<OdRxObject*>(pObject));
}

OdDbBlockReferencePtr referenceOf(const OdRxObject* pObject)
{
    return OdDbBlockReferencePtr(const_cast<OdRxObject*>(pObject));
}

}  // namespace

OdInt32 odDbPresentObjectOperation(OdRxObject* pObject)
{
    if (pObject)
        pObject->rxClass();
    return 0;
}

bool odDbPresentAlwaysTrue()
{
    return true;
}

bool OdDbBaseBlockPEImpl::blockFlag10(const OdRxObject* pObject) const
{
    return (blockOf(pObject)->flags() & OdDbBlockTableRecordImpl::kReferenced) != 0;
}

bool OdDbBaseBlockPEImpl::isFromExternalReference(const OdRxObject* pObject) const
{
    return blockOf(pObject)->isFromExternalReference();
}

OdInt32 OdDbBaseBlockPEImpl::blockValue(const OdRxObject* pObject) const
{
    return blockOf(pObject)->blockValue();
}

bool OdDbBaseBlockPEImpl::isLayout(const OdRxObject* pObject) const
{
    return blockOf(pObject)->isLayout();
}

OdDbStub* OdDbBaseBlockRefPEImpl::blockTableRecord(const OdRxObject* pObject) const
{
    return referenceOf(pObject)->blockTableRecord();
}

void OdDbBaseBlockRefPEImpl::blockTransform(const OdRxObject* pObject, OdGeMatrix3d& transform) const
{
    // Assigned only after the cast and the call have succeeded, so a throw leaves the caller's
    // matrix as it was.
    transform = referenceOf(pObject)->blockTransform();
}

OdSmartPtr<OdRxIterator> OdDbBaseBlockRefPEImpl::newAttribIterator(const OdRxObject* pObject,
                                                                  bool bSkipErased) const
{
    const OdDbObjectIteratorPtr pInner = referenceOf(pObject)->attributeIterator();
    return AttribIteratorWrapper::createObject(pInner, bSkipErased);
}

bool OdDbBaseBlockRefPEImpl::isVariantKind(const OdRxObject* pObject) const
{
    const OdRxClass* pClass = OdDbMInsertBlock::desc();
    // Asking by extension gives false for null or another class, where referenceOf would throw.
    return pObject && pClass && !pObject->queryExtension(pClass).isNull();
}

OdInt32 OdDbBaseBlockRefPEImpl::objectOperation(OdRxObject* pObject) const
{
    return odDbPresentObjectOperation(pObject);
}

bool OdDbBaseBlockRefPEImpl::alwaysTrue(const OdRxObject*) const
{
    return odDbPresentAlwaysTrue();
}

bool OdDbBaseBlockRefPEImpl::isExactVariantKind(const OdRxObject* pObject) const
{
    // Compares class descriptors by identity, so a class derived from the multiple insert is false
    // here.
    return pObject && OdDbMInsertBlock::desc() && pObject->rxClass() == OdDbMInsertBlock::desc();
}

bool OdDbBaseBlockRefPEImpl::isExactlyBlockReference(const OdRxObject* pObject) const
{
    // A multiple insert has its own descriptor and so gives false, although it is a block
    // reference too.
    return pObject && OdDbBlockReference::desc() && pObject->rxClass() == OdDbBlockReference::desc();
}
