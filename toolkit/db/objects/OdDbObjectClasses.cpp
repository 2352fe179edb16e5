/*
 * Brings the database's object classes up and down, and answers whether a class description is one
 * of them. Start-up hands the graphics context a set of id readers and then runs the registration
 * calls in dependency order; shut-down withdraws the readers and runs the matching calls
 * backwards. The built-in table is separate from those calls: it holds functions that fetch a
 * description when asked, so its answers follow the current registration state. A new class that
 * should count as built in has to be registered, unregistered and entered in the table.
 */
#include "db/objects/OdDbObjectClasses.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbDatabasePE.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbStub.h"
#include "db/core/OdResBuf.h"
#include "db/fields/OdDbField.h"
#include "db/iterators/OdDbEntityHyperlinkPE.h"
#include "db/iterators/OdDbHyperlink.h"
#include "db/iterators/OdDbObjectIterator.h"
#include "db/iterators/OdDbXrecordIterator.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDb2dPolyline.h"
#include "db/objects/OdDbAnnotativeObjectPE.h"
#include "db/objects/OdDbArc.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockBegin.h"
#include "db/objects/OdDbBlockRefScaleData.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbCamera.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbContextDataExt.h"
#include "db/objects/OdDbContextDataExtImpls.h"
#include "db/objects/OdDbDefaultedDictionary.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbDimension.h"
#include "db/objects/OdDbDimensionKinds.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbEvalWatcherPE.h"
#include "db/objects/OdDbFcf.h"
#include "db/objects/OdDbFace.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLeader.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbLongTransaction.h"
#include "db/objects/OdDbMaterial.h"
#include "db/objects/OdDbMInsertBlock.h"
#include "db/objects/OdDbMLeader.h"
#include "db/objects/OdDbMText.h"
#include "db/objects/OdDbMTextContextData.h"
#include "db/objects/OdDbPlotSettings.h"
#include "db/objects/OdDbPoint.h"
#include "db/objects/OdDbShadeStyle.h"
#include "db/objects/OdDbShape.h"
#include "db/objects/OdDbPolyline.h"
#include "db/objects/OdDbProxyEntity.h"
#include "db/objects/OdDbPolylineKinds.h"
#include "db/objects/OdDbProxyObject.h"
#include "db/objects/OdDbRasterVariables.h"
#include "db/objects/OdDbVertex.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbSection.h"
#include "db/objects/OdDbSectionManager.h"
#include "db/objects/OdDbSectionSettings.h"
#include "db/objects/OdDbSolid.h"
#include "db/objects/OdDbSortentsTable.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbTable.h"
#include "db/objects/OdDbText.h"
#include "db/objects/OdDbVariableEntry.h"
#include "db/objects/OdDbViewport.h"
#include "db/objects/OdDbViewportAux.h"
#include "db/objects/OdDbVisualStyle.h"
#include "db/objects/OdDbUCSTableRecord.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/OdDbLinetypeTableRecord.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbXrecord.h"
#include "gi/context/OdGiStubReaders.h"
#include "runtime/OdThreadPoolService.h"

namespace {
// The graphics context reads ids through these.
OdRxObject* databaseObject(OdDbDatabase* pDb)
{
    // The conversion to the base class needs the full definition of OdDbDatabase, which is why
    // that header is included here; a null database stays null.
    return pDb;
}
// The readers are given by position: handle, database, owner, then the conversion above. The
// address is handed to the graphics side, so the object has static lifetime.
const OdGiStubReaders kDbStubReaders = {odDbStubHandle, odDbStubDatabase, odDbStubOwner, databaseObject};

// The database's own object classes: the objects, the symbol tables and their
// records, and the entities. Each entry reads the class's description pointer,
// so that the table stays right as the classes are registered and unregistered.
using DescAccessor = OdRxClass* (*)();
// This list is kept by hand and is not derived from the registration calls. It names classes that
// have no call of their own in odDbInitObjectClasses, such as OdDbLayerTable, and leaves out
// helpers that do, such as OdDbXrecordIterator and OdDbHyperlinkCollection. The order of the
// entries does not affect the result of isBuiltInClass.
const DescAccessor kBuiltInClasses[] = {
    &OdDbObject::desc, &OdDbDictionary::desc, &OdDbDefaultedDictionary::desc, &OdDbPlaceHolder::desc,
    &OdDbSymbolTable::desc, &OdDbSymbolTableRecord::desc, &OdDbAbstractViewTableRecord::desc,
    &OdDbBlockTable::desc, &OdDbBlockTableRecord::desc, &OdDbLayerTable::desc, &OdDbLayerTableRecord::desc,
    &OdDbLinetypeTable::desc, &OdDbLinetypeTableRecord::desc, &OdDbTextStyleTable::desc,
    &OdDbTextStyleTableRecord::desc, &OdDbViewTable::desc, &OdDbViewTableRecord::desc,
    &OdDbViewportTable::desc, &OdDbViewportTableRecord::desc, &OdDbUCSTable::desc, &OdDbUCSTableRecord::desc,
    &OdDbRegAppTable::desc, &OdDbRegAppTableRecord::desc, &OdDbDimStyleTable::desc,
    &OdDbDimStyleTableRecord::desc, &OdDbVXTable::desc, &OdDbVXTableRecord::desc, &OdDbField::desc,
    &OdDbProxyObject::desc, &OdDbPlotSettings::desc, &OdDbLayout::desc, &OdDbShadeStyle::desc,
    &OdDbRenderSettings::desc, &OdDbVisualStyle::desc, &OdDbMaterial::desc, &OdDbRasterVariables::desc,
    &OdDbVariableEntry::desc, &OdDbSortentsTable::desc, &OdDbObjectContextData::desc,
    &OdDbBlockRefScaleData::desc, &OdDbMTextContextData::desc, &OdDbLeaderObjectContextData::desc,
    &OdDbScale::desc, &OdDbLongTransaction::desc, &OdDbXrecord::desc, &OdDbSectionSettings::desc,
    &OdDbSectionManager::desc, &OdDbViewportAux::desc, &OdDbEntity::desc, &OdDbProxyEntity::desc,
    &OdDbText::desc, &OdDbAttribute::desc, &OdDbAttributeDefinition::desc, &OdDbSequenceEnd::desc,
    &OdDbViewport::desc, &OdDbDimension::desc, &OdDbRotatedDimension::desc, &OdDbAlignedDimension::desc,
    &OdDb2LineAngularDimension::desc, &OdDb3PointAngularDimension::desc, &OdDbDiametricDimension::desc,
    &OdDbRadialDimension::desc, &OdDbOrdinateDimension::desc, &OdDbBlockReference::desc,
    &OdDbMInsertBlock::desc, &OdDbBlockBegin::desc, &OdDbBlockEnd::desc, &OdDbLine::desc, &OdDbMText::desc,
    &OdDbCircle::desc, &OdDbArc::desc, &OdDbSolid::desc, &OdDbTrace::desc, &OdDbFace::desc, &OdDbPoint::desc,
    &OdDbShape::desc, &OdDbPolyline::desc, &OdDb2dPolyline::desc, &OdDb3dPolyline::desc,
    &OdDbPolygonMesh::desc, &OdDbPolyFaceMesh::desc, &OdDbVertex::desc, &OdDb2dVertex::desc,
    &OdDb3dPolylineVertex::desc, &OdDbPolygonMeshVertex::desc, &OdDbPolyFaceMeshVertex::desc,
    &OdDbFaceRecord::desc, &OdDbMLeader::desc, &OdDbSection::desc, &OdDbFcf::desc, &OdDbTable::desc,
    &OdDbLeader::desc, &OdDbCamera::desc,
};
}  // namespace

// A registration takes the parent's description as an argument, as OdDbMaterial::rxInit does with
// OdDbObject::desc(), so a parent's call must come before those of its children. When adding a
// call, place it after the parent's and put its counterpart at the mirrored place in
// odDbUninitObjectClasses.
void odDbInitObjectClasses()
{
    // From here on a graphics context can turn an id into its handle, database and owner.
    odgiSetStubReaders(&kDbStubReaders);
    OdResBuf::rxInit();  // extended data of styles and dimensions
    OdThreadPoolService::rxInit();
    OdDbDatabasePE::rxInit();
    OdDbHostAppServices::rxInit();
    OdDbObjectIterator::rxInit();
    OdDbDictionary::rxInit();
    OdDbDefaultedDictionary::rxInit();
    OdDbSymbolTable::rxInit();
    OdDbField::rxInit();
    OdDbProxyObject::rxInit();
    // OdDbLayout derives from OdDbPlotSettings, so the plot settings go first.
    OdDbPlotSettings::rxInit();
    OdDbLayout::rxInit();
    OdDbShadeStyle::rxInit();
    OdDbRenderSettings::rxInit();
    OdDbVisualStyle::rxInit();
    OdDbMaterial::rxInit();
    OdDbRasterVariables::rxInit();
    OdDbVariableEntry::rxInit();
    OdDbSortentsTable::rxInit();
    // One call may register several classes: this one registers OdDbObjectContext as well as the
    // datum class. It stands before the block reference and MText context data that follow.
    OdDbObjectContextData::rxInit();
    OdDbBlockRefScaleData::rxInit();
    OdDbMTextContextData::rxInit();
    OdDbContextDataExt::rxInit();
    OdDbScale::rxInit();
    OdDbLongTransaction::rxInit();
    OdDbXrecord::rxInit();
    OdDbXrecordIterator::rxInit();
    OdDbHyperlinkCollection::rxInit();
    // The entity base comes before the drawable classes below, whose registrations depend on its
    // description.
    OdDbEntity::rxInit();
    OdDbEntityHyperlinkPE::rxInit();
    OdDbProxyEntity::rxInit();
    // Attributes and attribute definitions are kinds of text, so the text class has to be there
    // before the next two calls.
    OdDbText::rxInit();
    OdDbAttribute::rxInit();
    OdDbAttributeDefinition::rxInit();
    OdDbSequenceEnd::rxInit();
    OdAbstractViewPE::rxInit();
    OdDbViewport::rxInit();
    OdDbViewportAux::rxInit();
    // The common dimension class must exist before the next call registers the individual kinds.
    OdDbDimension::rxInit();
    odDbInitDimensionKinds();
    // OdDbMInsertBlock is a kind of block reference and therefore follows it.
    OdDbBlockReference::rxInit();
    OdDbMInsertBlock::rxInit();
    OdDbBlockBegin::rxInit();
    OdDbBlockEnd::rxInit();
    OdDbLine::rxInit();
    OdDbMText::rxInit();
    OdDbCircle::rxInit();
    OdDbArc::rxInit();
    OdDbSolid::rxInit();
    OdDbTrace::rxInit();
    OdDbFace::rxInit();
    OdDbPoint::rxInit();
    OdDbShape::rxInit();
    OdDbPolyline::rxInit();
    OdDb2dPolyline::rxInit();
    OdDb3dPolyline::rxInit();
    OdDbPolygonMesh::rxInit();
    OdDbPolyFaceMesh::rxInit();
    OdDbVertex::rxInit();
    OdDbMLeader::rxInit();
    OdDbSectionSettings::rxInit();
    OdDbSection::rxInit();
    OdDbSectionManager::rxInit();
    OdDbFcf::rxInit();
    OdDbTable::rxInit();
    OdDbLeaderObjectContextData::rxInit();
    OdDbLeader::rxInit();
    OdDbCamera::rxInit();
    OdDbEvalWatcherPE::rxInit();
    OdDbAnnotativeObjectPE::rxInit();
    // Runs last, when the classes registered above are all in place; the shut-down undoes it
    // before it unregisters a class.
    odDbAddContextDataExtensions();
}

// Mirrors odDbInitObjectClasses call by call in reverse, so that children are gone before their
// parents. The one exception is the id readers, which are installed first and also withdrawn
// first.
void odDbUninitObjectClasses()
{
    // Withdrawn ahead of the classes, so that a graphics context no longer reads ids while the
    // classes go away; from now on a handle asked of it reads as 0.
    odgiSetStubReaders(nullptr);
    odDbRemoveContextDataExtensions();
    OdDbAnnotativeObjectPE::rxUninit();
    OdDbEvalWatcherPE::rxUninit();
    OdDbCamera::rxUninit();
    OdDbLeader::rxUninit();
    OdDbLeaderObjectContextData::rxUninit();
    OdDbTable::rxUninit();
    OdDbFcf::rxUninit();
    OdDbSectionManager::rxUninit();
    OdDbSection::rxUninit();
    OdDbSectionSettings::rxUninit();
    OdDbMLeader::rxUninit();
    OdDbVertex::rxUninit();
    OdDbPolyFaceMesh::rxUninit();
    OdDbPolygonMesh::rxUninit();
    OdDb3dPolyline::rxUninit();
    OdDb2dPolyline::rxUninit();
    OdDbPolyline::rxUninit();
    OdDbShape::rxUninit();
    OdDbPoint::rxUninit();
    OdDbFace::rxUninit();
    OdDbTrace::rxUninit();
    OdDbSolid::rxUninit();
    OdDbArc::rxUninit();
    OdDbCircle::rxUninit();
    OdDbMText::rxUninit();
    OdDbLine::rxUninit();
    OdDbBlockEnd::rxUninit();
    OdDbBlockBegin::rxUninit();
    OdDbMInsertBlock::rxUninit();
    OdDbBlockReference::rxUninit();
    // The kinds go before the OdDbDimension class they are built on.
    odDbUninitDimensionKinds();
    OdDbDimension::rxUninit();
    OdDbViewportAux::rxUninit();
    OdDbViewport::rxUninit();
    OdAbstractViewPE::rxUninit();
    OdDbSequenceEnd::rxUninit();
    OdDbAttributeDefinition::rxUninit();
    OdDbAttribute::rxUninit();
    OdDbText::rxUninit();
    OdDbProxyEntity::rxUninit();
    OdDbEntityHyperlinkPE::rxUninit();
    // By now the entity classes registered after it are gone, so the base can go too.
    OdDbEntity::rxUninit();
    OdDbHyperlinkCollection::rxUninit();
    OdDbXrecordIterator::rxUninit();
    OdDbXrecord::rxUninit();
    OdDbLongTransaction::rxUninit();
    OdDbScale::rxUninit();
    OdDbContextDataExt::rxUninit();
    OdDbMTextContextData::rxUninit();
    OdDbBlockRefScaleData::rxUninit();
    // Unregisters the datum class and then OdDbObjectContext, after the context data classes above
    // have gone.
    OdDbObjectContextData::rxUninit();
    OdDbSortentsTable::rxUninit();
    OdDbVariableEntry::rxUninit();
    OdDbRasterVariables::rxUninit();
    OdDbMaterial::rxUninit();
    OdDbVisualStyle::rxUninit();
    OdDbRenderSettings::rxUninit();
    OdDbShadeStyle::rxUninit();
    OdDbLayout::rxUninit();
    OdDbPlotSettings::rxUninit();
    OdDbProxyObject::rxUninit();
    OdDbField::rxUninit();
    OdDbSymbolTable::rxUninit();
    OdDbDefaultedDictionary::rxUninit();
    OdDbDictionary::rxUninit();
    OdDbObjectIterator::rxUninit();
    OdDbHostAppServices::rxUninit();
    OdDbDatabasePE::rxUninit();
    OdThreadPoolService::rxUninit();
    OdResBuf::rxUninit();
}

// Compares description pointers for identity and does not walk up the parents, so a foreign class
// derived from OdDbEntity is not built in. The search is linear over the table and stops at the
// first match.
bool isBuiltInClass(const OdRxClass* pClass)
{
    // This test has to come first: an entry whose class is not registered can read as null, and a
    // null argument would then match it.
    if (!pClass)
        return false;
    // Each description is fetched anew at every query; keeping the pointers between calls would
    // leave stale ones after the classes are unregistered.
    for (const DescAccessor desc : kBuiltInClasses) {
        if (desc() == pClass)
            return true;
    }
    return false;
}
