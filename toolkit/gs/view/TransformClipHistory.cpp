/*
 * Keeps codes and data in step: the nth kPushTransform code belongs to the nth matrix, and the nth
 * kPushClip code to the nth boundary.
 */
#include "gs/view/TransformClipHistory.h"

void TransformClipHistory::pushTransform(const OdGeMatrix3d& xfm)
{
    m_codes.push_back(kPushTransform);
    m_transforms.push_back(xfm);
}

void TransformClipHistory::popTransform()
{
    if (!m_codes.empty() && m_codes.back() == kPushTransform) {
        m_codes.pop_back();
        m_transforms.pop_back();
        return;
    }
    // After any other code the pop must be recorded, since removing an earlier push would change
    // the frame of the steps between.
    m_codes.push_back(kPopTransform);
}

void TransformClipHistory::pushClip(const OdGiClipBoundaryData& boundary)
{
    m_codes.push_back(kPushClip);
    m_clips.push_back(boundary);
}

void TransformClipHistory::popClip()
{
    m_codes.push_back(kPopClip);
}
