#include "gi/context/OdDbBaseDatabasePE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseDatabasePE, OdRxObject)

namespace {

// Until the presentation layer gives the operation its body.
[[noreturn]] void notYetImplemented()
{
    throw OdError(eNotImplementedYet);
}

}  // namespace

OdRxObject* OdDbBaseDatabasePE::appServices(OdRxObject*) const
{
    notYetImplemented();
}

OdString OdDbBaseDatabasePE::databaseText(OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::databaseNotifyFirst(OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::databaseNotifySecond(OdRxObject*) const
{
    notYetImplemented();
}

OdSmartPtr<OdGiContext> OdDbBaseDatabasePE::createGiContext(OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::viewsOfLayout(OdRxObject*, OdDbStub*, OdArray<OdString>&,
                                       OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>>&) const
{
    notYetImplemented();
}

OdBaseTextIteratorPtr OdDbBaseDatabasePE::createTextIterator(OdRxObject*, const OdChar*, int, bool,
                                                             const OdGiTextStyleData&) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbBaseDatabasePE::setupActiveLayoutViews(OdGsDevice*, OdGiContext*) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbBaseDatabasePE::setupLayoutViews(OdGsDevice*, OdGiContext*, OdDbStub*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::setupPalette(OdGsDevice*, OdGiContext*, OdDbStub*, OdUInt32) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::reserved21() const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::applyPlotSettings(OdGsDCRect&, OdGsLayoutHelper*, OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::zoomToExtents(const OdGsDCRect&, OdGsLayoutHelper*, OdRxObject*, bool, OdUInt32) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::loadPlotStyleTable(OdGiContext*, OdRxObject*) const
{
    notYetImplemented();
}

OdSmartPtr<OdRxIterator> OdDbBaseDatabasePE::newLayerIterator(OdRxObject*) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbBaseDatabasePE::currentLayout(OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::setDatabaseValue(OdRxObject*, OdInt32) const
{
    notYetImplemented();
}

OdSmartPtr<OdRxIterator> OdDbBaseDatabasePE::newLayoutIterator(OdRxObject*) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbBaseDatabasePE::findLayout(OdRxObject*, const OdString&) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbBaseDatabasePE::layoutOfObject(OdRxObject*, OdDbStub*) const
{
    notYetImplemented();
}

OdDbStub* OdDbBaseDatabasePE::findLayoutId(OdRxObject*, const OdString&) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbBaseDatabasePE::modelLayout(OdRxObject*) const
{
    notYetImplemented();
}

OdDbDate OdDbBaseDatabasePE::firstTimeStamp(OdRxObject*) const
{
    notYetImplemented();
}

OdDbDate OdDbBaseDatabasePE::secondTimeStamp(OdRxObject*) const
{
    notYetImplemented();
}

OdString OdDbBaseDatabasePE::databaseString(OdRxObject*) const
{
    notYetImplemented();
}

OdString OdDbBaseDatabasePE::databaseString2(OdRxObject*) const
{
    notYetImplemented();
}

OdInt32 OdDbBaseDatabasePE::databaseValueA(OdRxObject*) const
{
    notYetImplemented();
}

OdInt32 OdDbBaseDatabasePE::databaseValueB(OdRxObject*) const
{
    notYetImplemented();
}

OdInt16 OdDbBaseDatabasePE::measurement(OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::linetypeDescription(OdDbStub*, OdGiLinetypeDescription&) const
{
    notYetImplemented();
}

bool OdDbBaseDatabasePE::textStyleOf(OdDbStub*, OdGiTextStyleData&) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbBaseDatabasePE::openObject(OdDbStub*) const
{
    notYetImplemented();
}

OdDbStub* OdDbBaseDatabasePE::getObjectId(OdRxObject*, OdUInt64) const
{
    notYetImplemented();
}

OdUInt64 OdDbBaseDatabasePE::handleOf(OdDbStub*) const
{
    notYetImplemented();
}

OdRxObject* OdDbBaseDatabasePE::databaseOf(OdDbStub*) const
{
    notYetImplemented();
}

OdUInt64 OdDbBaseDatabasePE::ownerOf(OdDbStub*) const
{
    notYetImplemented();
}

OdCodePageId OdDbBaseDatabasePE::codePage(OdRxObject*) const
{
    notYetImplemented();
}

OdDbStub* OdDbBaseDatabasePE::modelSpaceId(OdRxObject*) const
{
    notYetImplemented();
}

OdDbStub* OdDbBaseDatabasePE::paperSpaceId(OdRxObject*) const
{
    notYetImplemented();
}

OdDbStub* OdDbBaseDatabasePE::currentLayoutId(OdRxObject*) const
{
    notYetImplemented();
}

OdUInt64 OdDbBaseDatabasePE::databaseId(OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::setDatabaseFlag(OdRxObject*, bool) const
{
    notYetImplemented();
}

bool OdDbBaseDatabasePE::objectFlag(OdRxObject*) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbBaseDatabasePE::openObjectAgain(OdDbStub*) const
{
    notYetImplemented();
}

bool OdDbBaseDatabasePE::annotationScales(OdRxObject*, AnnotationScales&) const
{
    notYetImplemented();
}

OdInt32 OdDbBaseDatabasePE::longTransactionOf(OdRxObject*) const
{
    notYetImplemented();
}

OdRxObjectPtr OdDbBaseDatabasePE::addXrefUnloadReactor(OdRxObject*, OdRxObject*,
                                                       OdDbGsXrefUnloadCallback*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::removeReactor(OdRxObject*, OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseDatabasePE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseDatabasePE", OdRxObject::desc(), nullptr);
}

void OdDbBaseDatabasePE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
