/*
 * Draws a symbol once and keeps two results: its geometry with trait changes in the target's
 * stream, and its extents. The constructor wires the conveyor's exit to a branch and the branch's
 * second output to the extents node; record connects the first output to the stream and runs the
 * drawing. Each trait setter writes its record before passing the value to the base vectorizer, so
 * records stand in the stream in drawing order.
 */
#include "gi/linetype/OdGiDgSymRecorder.h"

#include "ge/OdGeExtents3d.h"
#include "gi/linetype/OdGiDgSymDrawable.h"
#include "runtime/OdCmEntityColor.h"

OdGiDgSymRecorder::OdGiDgSymRecorder()
    : m_pExtentsNode(OdGiExtAccum::createObject()), m_pBranchNode(OdGiConveyorEmbranchment::createObject())
{
    setVectorizeFlags(vectorizeFlags() | kDrawingBlockContents);
    setFlagBits(0x4 | 0x8, true);
    m_pExtentsNode->setDrawContext(this);
    m_pBranchNode->setDrawContext(this);
    m_pBranchNode->input().addSourceNode(exitOutput());
    m_pExtentsNode->input().addSourceNode(m_pBranchNode->secondOutput());
}

OdGiDgSymRecorder::~OdGiDgSymRecorder()
{
    // Undoes the constructor's links in reverse order while both nodes still exist.
    m_pExtentsNode->input().removeSourceNode(m_pBranchNode->secondOutput());
    m_pBranchNode->input().removeSourceNode(exitOutput());
}

bool OdGiDgSymRecorder::record(OdGiDgSymDrawable& target, const OdGiDrawable* pSymbol, OdGiContext* pContext)
{
    OdGiDgSymRecorder recorder;
    recorder.setContext(pContext);
    // Set after setContext, so trait changes made before this point are not written: the setters
    // skip a null container.
    recorder.m_pContainer = &target.container;
    recorder.m_pBranchNode->output().setDestGeometry(target.container);
    try {
        recorder.beginVectorization();
        recorder.draw(pSymbol);
        recorder.endVectorization();
    }
    catch (...) {
        // The target keeps whatever was written before the throw, and its extents stay as they
        // were.
        return false;
    }
    OdGeExtents3d extents;
    if (!recorder.m_pExtentsNode->getExtents(extents))
        return false;
    target.extentsMin = extents.minPoint();
    target.extentsMax = extents.maxPoint();
    return true;
}

void OdGiDgSymRecorder::setColor(OdUInt16 color)
{
    if (m_pContainer)
        m_pContainer->writeColorIndex(color);
    OdGiBaseVectorizer::setColor(color);
}

void OdGiDgSymRecorder::setTrueColor(const OdCmEntityColor& color)
{
    if (m_pContainer)
        m_pContainer->writeTrueColor(color.color());
    OdGiBaseVectorizer::setTrueColor(color);
}

void OdGiDgSymRecorder::setFillType(OdInt32 fillType)
{
    if (m_pContainer)
        m_pContainer->writeTrait(OdGiDgSymContainer::kTraitFillType, OdUInt32(fillType));
    OdGiBaseVectorizer::setFillType(fillType);
}

void OdGiDgSymRecorder::setLineWeight(OdInt32 lineWeight)
{
    if (m_pContainer)
        m_pContainer->writeTrait(OdGiDgSymContainer::kTraitLineWeight, OdUInt32(lineWeight));
    // The base class gets the signed value; in the stream a weight of -1 stands as 0xFFFFFFFF.
    OdGiBaseVectorizer::setLineWeight(lineWeight);
}

void OdGiDgSymRecorder::setDrawFlags(OdUInt32 drawFlags)
{
    if (m_pContainer)
        m_pContainer->writeTrait(OdGiDgSymContainer::kTraitDrawFlags, drawFlags);
    OdGiBaseVectorizer::setDrawFlags(drawFlags);
}

void OdGiDgSymRecorder::setSecondaryTrueColor(const OdCmEntityColor& color)
{
    if (m_pContainer)
        m_pContainer->writeTrait(OdGiDgSymContainer::kTraitSecondaryColor, color.color());
    OdGiBaseVectorizer::setSecondaryTrueColor(color);
}
