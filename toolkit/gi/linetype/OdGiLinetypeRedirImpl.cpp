/*
 * Forwards linetype settings to a plain node and, once one exists, a compound node, and keeps the
 * sources pointed at whichever is active. setLinetype drives the switching: the plain node's
 * answer tells whether the linetype is compound, and setMode then builds the compound node if
 * needed and rewires. Because that node may come late, the draw context and deviations are saved
 * here and the other settings are read back from the plain node.
 */
#include "gi/linetype/OdGiLinetypeRedirImpl.h"

#include "runtime/OdError.h"

OdGiLinetypeRedirImpl::OdGiLinetypeRedirImpl() : m_pPlain(OdGiLinetyper::createObject())
{
    // A plain pointer into a node that m_pPlain or m_pCompound holds, so switching it takes or
    // releases nothing.
    m_pActive = m_pPlain.get();
}

// Releases the compound node before the plain one; the sources are the owner's to
// unlink.
OdGiLinetypeRedirImpl::~OdGiLinetypeRedirImpl()
{
    m_pCompound.release();
    m_pPlain.release();
}

// Without a source geometry the sources are sent straight to the destination, past both nodes.
OdGiConveyorGeometry& OdGiLinetypeRedirImpl::sourcesTarget()
{
    OdGiConveyorGeometry* pGeometry = sourceGeometry();
    return pGeometry ? *pGeometry : destGeometry();
}

void OdGiLinetypeRedirImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    // Kept for createCompound, which may run long after this call.
    m_pSavedDrawContext = pDrawContext;
    m_pPlain->setDrawContext(pDrawContext);
    if (m_pCompound)
        m_pCompound->setDrawContext(pDrawContext);
}

void OdGiLinetypeRedirImpl::setDeviation(const OdGiDeviation* pDeviation)
{
    m_pSavedDeviationObject = pDeviation;
    // Both forms stay saved; this flag alone tells createCompound which one is in force.
    m_deviationObjectLast = true;
    m_pPlain->setDeviation(pDeviation);
    if (m_pCompound)
        m_pCompound->setDeviation(pDeviation);
}

void OdGiLinetypeRedirImpl::setDeviation(const OdArray<double>& deviations)
{
    m_savedDeviations = deviations;
    m_deviationObjectLast = false;
    m_pPlain->setDeviation(deviations);
    if (m_pCompound)
        m_pCompound->setDeviation(deviations);
}

OdUInt32 OdGiLinetypeRedirImpl::setLinetype(OdDbStub* linetypeId, double scale, double minPatternLength)
{
    // The plain node is asked first even while the compound one is active, since its flags decide
    // the mode. For a compound linetype the caller gets the compound node's flags instead; for a
    // plain one the compound node is not told and keeps its last linetype.
    const OdUInt32 flags = m_pPlain->setLinetype(linetypeId, scale, minPatternLength);
    if (flags & kCompound) {
        if (m_mode != 1)
            setMode(1);
        return m_pActive->setLinetype(linetypeId, scale, minPatternLength);
    }
    if (m_mode != 0)
        setMode(0);
    return flags;
}

// A node that is told to enable or disable points its own sources at itself or
// past itself; the redirector's sources are the inactive node's too, so they are
// pointed back at the active node afterwards.
void OdGiLinetypeRedirImpl::enable()
{
    m_pPlain->enable();
    if (m_pCompound) {
        m_pCompound->enable();
        rewire();
    }
}

void OdGiLinetypeRedirImpl::disable()
{
    m_pPlain->disable();
    if (m_pCompound) {
        m_pCompound->disable();
        rewire();
    }
}

void OdGiLinetypeRedirImpl::setAnalyticArcs(bool on)
{
    m_pPlain->setAnalyticArcs(on);
    if (m_pCompound)
        m_pCompound->setAnalyticArcs(on);
}

void OdGiLinetypeRedirImpl::setAnalyticCurves(bool on)
{
    m_pPlain->setAnalyticCurves(on);
    if (m_pCompound)
        m_pCompound->setAnalyticCurves(on);
}

void OdGiLinetypeRedirImpl::enableCache()
{
    m_pPlain->enableCache();
    if (m_pCompound)
        m_pCompound->enableCache();
}

void OdGiLinetypeRedirImpl::disableCache()
{
    m_pPlain->disableCache();
    if (m_pCompound)
        m_pCompound->disableCache();
}

void OdGiLinetypeRedirImpl::clearCache()
{
    m_pPlain->clearCache();
    if (m_pCompound)
        m_pCompound->clearCache();
}

// Throws until the compound node has been made. Afterwards the traits stay reachable even in mode
// 0, because going back does not drop that node.
OdGiDgLinetypeTraits& OdGiLinetypeRedirImpl::dgLinetypeTraits()
{
    if (!m_pCompound)
        throw OdError(eNullPtr);
    return m_pCompound->dgLinetypeTraits();
}

void OdGiLinetypeRedirImpl::createCompound()
{
    OdGiDgLinetyperPtr pCompound = OdGiDgLinetyper::createObject();
    pCompound->setDrawContext(m_pSavedDrawContext);
    // The form given last goes last, so that it is the one in force; a null
    // object after the values would drop them.
    if (m_deviationObjectLast) {
        pCompound->setDeviation(m_savedDeviations);
        if (m_pSavedDeviationObject)
            pCompound->setDeviation(m_pSavedDeviationObject);
    }
    else {
        if (m_pSavedDeviationObject)
            pCompound->setDeviation(m_pSavedDeviationObject);
        pCompound->setDeviation(m_savedDeviations);
    }
    // Each switch is set explicitly both ways, so the new node matches the plain one whatever its
    // own defaults are.
    if (m_pPlain->isEnabled())
        pCompound->enable();
    else
        pCompound->disable();
    pCompound->setAnalyticArcs(m_pPlain->analyticArcs());
    pCompound->setAnalyticCurves(m_pPlain->analyticCurves());
    if (m_pPlain->isCacheEnabled())
        pCompound->enableCache();
    else
        pCompound->disableCache();
    pCompound->output().setDestGeometry(destGeometry());
    for (OdGiConveyorOutput* pSource : m_sources)
        pCompound->input().addSourceNode(*pSource);
    // Stored only when fully set up: if a step above throws, the member stays null and the next
    // switch to mode 1 builds a new node.
    m_pCompound = pCompound;
}

void OdGiLinetypeRedirImpl::setMode(int mode)
{
    if (mode == m_mode)
        return;
    if (mode == 0) {
        m_pActive = m_pPlain.get();
    }
    else if (mode == 1) {
        // The node outlives a return to mode 0, so later switches only change the pointer and
        // rewire.
        if (!m_pCompound)
            createCompound();
        m_pActive = m_pCompound.get();
    }
    // Another value, say 7, is stored too while the active node stays as it was; the next
    // setLinetype then sets 0 or 1 again.
    m_mode = mode;
    rewire();
}

void OdGiLinetypeRedirImpl::addSourceNode(OdGiConveyorOutput& sourceNode)
{
    m_pPlain->input().addSourceNode(sourceNode);
    if (m_pCompound)
        m_pCompound->input().addSourceNode(sourceNode);
    m_sources.append(&sourceNode);
    // Comes last because linking to a node's input may point the source at that node; this call
    // settles it on the active one.
    sourceNode.setDestGeometry(sourcesTarget());
}

void OdGiLinetypeRedirImpl::removeSourceNode(OdGiConveyorOutput& sourceNode)
{
    m_pPlain->input().removeSourceNode(sourceNode);
    // The inactive node has to let go as well, or a later enable or disable on it could still
    // redirect the removed source.
    if (m_pCompound)
        m_pCompound->input().removeSourceNode(sourceNode);
    OdGiConveyorNodeImpl::removeSourceNode(sourceNode);
}

void OdGiLinetypeRedirImpl::setDestGeometry(OdGiConveyorGeometry& destGeometry)
{
    m_pPlain->output().setDestGeometry(destGeometry);
    // Both outputs are kept current, so a mode switch has only the sources to rewire.
    if (m_pCompound)
        m_pCompound->output().setDestGeometry(destGeometry);
    OdGiConveyorNodeImpl::setDestGeometry(destGeometry);
}
