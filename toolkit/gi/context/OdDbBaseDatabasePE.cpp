/*
 * Gives the database services their fallback bodies, which run whenever an implementation does not
 * override an operation. Nearly all of them throw before looking at an argument, so null arguments
 * make no difference and output parameters stay as they were. Two at the end, layerStateKey and
 * isLayoutDrawable, return a neutral answer instead, and callers may use them without expecting an
 * exception. rxInit and rxUninit manage the class descriptor.
 */
#include "gi/context/OdDbBaseDatabasePE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseDatabasePE, OdRxObject)

// Each operation throws OdError code 3 until the presentation layer gives it a body.

OdRxObject* OdDbBaseDatabasePE::appServices(OdRxObject*) const
{
    // There is no return statement after the call, here or in the other throwing bodies with a
    // result, so throwOdError must never return normally.
    throwOdError(eNotImplementedYet);
}

OdString OdDbBaseDatabasePE::fileName(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// When this throws, nothing has been raised, so the caller owes no matching lowerNestingCounter.
void OdDbBaseDatabasePE::raiseNestingCounter(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// Throws like its partner, so an implementation has to override both for the bracket to work.
// Called from a destructor during unwinding, an exception escaping from here would end the
// program.
void OdDbBaseDatabasePE::lowerNestingCounter(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdSmartPtr<OdGiContext> OdDbBaseDatabasePE::createGiContext(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// Neither array is cleared or filled before the throw; whatever the caller had in them is still
// there.
void OdDbBaseDatabasePE::viewsOfLayout(OdRxObject*, OdDbStub*, OdArray<OdString>&,
                                       OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>>&) const
{
    throwOdError(eNotImplementedYet);
}

// The text is not read, so a null pointer or a length of -1 leads to the same exception as valid
// text.
OdBaseTextIteratorPtr OdDbBaseDatabasePE::createTextIterator(OdRxObject*, const OdChar*, int, bool,
                                                             const OdGiTextStyleData&) const
{
    throwOdError(eNotImplementedYet);
}

// Throws rather than returning a null pointer, so a caller can tell a missing service from an
// empty result. The same holds for the other operations here that return a pointer and have no
// body of their own.
OdRxObjectPtr OdDbBaseDatabasePE::setupActiveLayoutViews(OdGsDevice*, OdGiContext*) const
{
    throwOdError(eNotImplementedYet);
}

OdRxObjectPtr OdDbBaseDatabasePE::setupLayoutViews(OdGsDevice*, OdGiContext*, OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseDatabasePE::setupPalette(OdGsDevice*, OdGiContext*, OdDbStub*, OdUInt32) const
{
    throwOdError(eNotImplementedYet);
}

// Occupies a place among the virtual functions; removing it would shift the ones declared after it
// for code already built against the class.
void OdDbBaseDatabasePE::reserved21() const
{
    throwOdError(eNotImplementedYet);
}

// plotRect is an in and out reference and keeps the caller's rectangle when this throws.
void OdDbBaseDatabasePE::applyPlotSettings(OdGsDCRect&, OdGsLayoutHelper*, OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseDatabasePE::zoomToExtents(const OdGsDCRect&, OdGsLayoutHelper*, OdRxObject*, bool, OdUInt32) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseDatabasePE::loadPlotStyleTable(OdGiContext*, OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// No iterator is created, so a loop over the layers needs the exception handled before it starts.
OdSmartPtr<OdRxIterator> OdDbBaseDatabasePE::newLayerIterator(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdRxObjectPtr OdDbBaseDatabasePE::currentLayout(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseDatabasePE::setMaxActiveViewports(OdRxObject*, OdInt32) const
{
    throwOdError(eNotImplementedYet);
}

OdSmartPtr<OdRxIterator> OdDbBaseDatabasePE::newLayoutIterator(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// An unknown key and an unsupported lookup are different outcomes: this body reports the second,
// by exception, whatever the key is.
OdRxObjectPtr OdDbBaseDatabasePE::findLayout(OdRxObject*, const OdString&) const
{
    throwOdError(eNotImplementedYet);
}

OdRxObjectPtr OdDbBaseDatabasePE::layoutOfObject(OdRxObject*, OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbBaseDatabasePE::findLayoutId(OdRxObject*, const OdString&) const
{
    throwOdError(eNotImplementedYet);
}

OdRxObjectPtr OdDbBaseDatabasePE::modelLayout(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// No placeholder date is returned, so a caller cannot mistake a default value for a real time
// stamp.
OdDbDate OdDbBaseDatabasePE::firstTimeStamp(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbDate OdDbBaseDatabasePE::secondTimeStamp(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdString OdDbBaseDatabasePE::currentLayerName(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdString OdDbBaseDatabasePE::currentLinetypeName(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// Throws instead of answering 0, which a caller could otherwise compare as if it were a version.
OdInt32 OdDbBaseDatabasePE::fileVersion(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdInt32 OdDbBaseDatabasePE::otherVersion(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdInt16 OdDbBaseDatabasePE::measurement(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// The exception is distinct from false, which an implementation uses for a linetype that was not
// found. The description is untouched.
bool OdDbBaseDatabasePE::linetypeDescription(OdDbStub*, OdGiLinetype&) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseDatabasePE::textStyleOf(OdDbStub*, OdGiTextStyleData&) const
{
    throwOdError(eNotImplementedYet);
}

OdRxObjectPtr OdDbBaseDatabasePE::openObject(OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbBaseDatabasePE::getObjectId(OdRxObject*, OdUInt64) const
{
    throwOdError(eNotImplementedYet);
}

// Takes only the id, with no database argument, so an implementation must work out the handle from
// the id alone.
OdUInt64 OdDbBaseDatabasePE::handleOf(OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

OdRxObject* OdDbBaseDatabasePE::databaseOf(OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

// Unlike databaseOf, the result is a 64-bit value and not a pointer, so it cannot be used directly
// where an id is expected.
OdUInt64 OdDbBaseDatabasePE::ownerOf(OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

OdCodePageId OdDbBaseDatabasePE::codePage(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbBaseDatabasePE::modelSpaceId(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbBaseDatabasePE::paperSpaceId(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbBaseDatabasePE::currentLayoutId(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdDbBaseDatabasePE::namedObjectsDictionaryId(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// The throw comes before any change, so the undo recording state is the same as before the call.
void OdDbBaseDatabasePE::setUndoRecording(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseDatabasePE::objectFlag(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdRxObjectPtr OdDbBaseDatabasePE::openObjectAgain(OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

// scales keeps its previous ids and current id; the caller should not read it as a result after
// the exception.
bool OdDbBaseDatabasePE::annotationScales(OdRxObject*, AnnotationScales&) const
{
    throwOdError(eNotImplementedYet);
}

OdInt32 OdDbBaseDatabasePE::longTransactionOf(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// Nothing is created or attached before the throw, so there is no reactor for the caller to remove
// later.
OdRxObjectPtr OdDbBaseDatabasePE::addXrefUnloadReactor(OdRxObject*, OdRxObject*,
                                                       OdDbGsXrefUnloadCallback*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseDatabasePE::removeReactor(OdRxObject*, OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// Sets up the descriptor beneath OdRxObject's, so the base class has to be available first.
void OdDbBaseDatabasePE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseDatabasePE", OdRxObject::desc(), nullptr);
}

// Undoes one rxInit; the two are meant to be called in pairs.
void OdDbBaseDatabasePE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

// Answers 0 for any database and object, the value that says layer states do not matter. An
// implementation without layer states can leave this as it is.
OdUInt64 OdDbBaseDatabasePE::layerStateKey(OdRxObject*, OdDbStub*) const
{
    return 0;
}

// Treats no drawable as a layout's own, so an implementation that has such drawables must override
// this to have them recognised.
bool OdDbBaseDatabasePE::isLayoutDrawable(OdRxObject*, OdDbStub*) const
{
    return false;
}
