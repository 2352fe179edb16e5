/*
 * Records transform and clip steps as a list of codes, with the matrices and clip records kept in
 * separate lists in push order. apply walks the codes forwards and takes the next entry of the
 * matching list at each push; undo walks a copy of the codes backwards and needs neither list. A
 * pop erases its push only when that push is the last step, which keeps codes and lists aligned.
 */
#include "gs/cache/TransformClipHistory.h"

#include "runtime/OdError.h"

#include <algorithm>

TransformClipHistory::TransformClipHistory(const TransformClipHistory& other)
    : m_codes(other.m_codes), m_transforms(other.m_transforms)
{
    OdMutexAutoLock lock(other.m_lock);
    m_clips.reserve(other.m_clips.size());
    for (const std::unique_ptr<ClipRecord>& pSource : other.m_clips) {
        // Each record owns its outline through a unique_ptr, so the copy needs a new record and
        // outline.
        auto pCopy = std::make_unique<ClipRecord>();
        pCopy->boundary = pSource->boundary;
        if (pSource->pOutline)
            pCopy->pOutline = std::make_unique<OdGiClipBoundaryOutline>(*pSource->pOutline);
        m_clips.push_back(std::move(pCopy));
    }
}

void TransformClipHistory::pushTransform(const OdGeMatrix3d& xfm)
{
    m_codes.push_back(kPushTransform);
    m_transforms.push_back(xfm);
}

void TransformClipHistory::popTransform()
{
    // After push transform, push clip, pop transform, the last code is a clip push, so the pop is
    // recorded (codes 0, 2, 1) and the matrix stays for apply to use.
    if (!m_codes.empty() && m_codes.back() == kPushTransform) {
        m_codes.pop_back();
        m_transforms.pop_back();
        return;
    }
    m_codes.push_back(kPopTransform);
}

void TransformClipHistory::pushClip(const OdGiClipBoundaryData& boundary, const OdGiClipBoundaryOutline* pOutline)
{
    auto pRecord = std::make_unique<ClipRecord>();
    pRecord->boundary = boundary;
    // A replay must not draw the outline a second time.
    pRecord->boundary.extraFlag = false;
    if (pOutline)
        pRecord->pOutline = std::make_unique<OdGiClipBoundaryOutline>(*pOutline);
    OdMutexAutoLock lock(m_lock);
    m_clips.push_back(std::move(pRecord));
    m_codes.push_back(kPushClip);
}

void TransformClipHistory::popClip()
{
    if (!m_codes.empty() && m_codes.back() == kPushClip) {
        OdMutexAutoLock lock(m_lock);
        m_codes.pop_back();
        if (!m_clips.empty())
            m_clips.pop_back();
        return;
    }
    m_codes.push_back(kPopClip);
}

void TransformClipHistory::apply(Output& output)
{
    // The cursors move only on pushes. For codes 0, 2, 1, 0 the first transform push takes matrix
    // 0 and the last takes matrix 1; the pop between them does not move the cursor back.
    std::size_t nextMatrix = 0;
    std::size_t nextClip = 0;
    for (OdUInt32 code : m_codes) {
        switch (code) {
        case kPushTransform:
            if (nextMatrix >= m_transforms.size())
                throw OdError_InvalidIndex();
            output.pushModelTransform(m_transforms[nextMatrix++]);
            break;
        case kPopTransform:
            output.popModelTransform();
            break;
        case kPushClip: {
            // Held through the output call, so popClip cannot delete the record while its outline
            // is in use.
            OdMutexAutoLock lock(m_lock);
            if (nextClip >= m_clips.size())
                throw OdError_InvalidIndex();
            ClipRecord& record = *m_clips[nextClip++];
            // The output may adjust the boundary it is handed; the record stays as
            // it was recorded.
            OdGiClipBoundaryData boundary = record.boundary;
            output.pushClipBoundary(&boundary, record.pOutline.get());
            break;
        }
        case kPopClip:
            output.popClipBoundary();
            break;
        default:
            break;
        }
    }
}

void TransformClipHistory::undo(Output& output)
{
    // Balanced pushes are erased from this copy, so the history itself can still be applied or
    // undone again.
    std::vector<OdUInt32> codes = m_codes;
    {
        // Lets a worker that is still copying or applying the clip records finish.
        OdMutexAutoLock lock(m_lock);
    }
    // Walking backwards, a pop removes the push it balanced, so only the pushes left
    // open are taken back.
    for (std::size_t i = codes.size(); i-- > 0;) {
        const OdUInt32 code = codes[i];
        if (code == kPushTransform) {
            output.popModelTransform();
        } else if (code == kPushClip) {
            output.popClipBoundary();
        } else {
            const OdUInt32 balanced = code == kPopTransform ? kPushTransform : kPushClip;
            for (std::size_t j = i; j-- > 0;) {
                if (codes[j] == balanced) {
                    codes.erase(codes.begin() + std::ptrdiff_t(j));
                    // The erase shifted the later codes down by one, so without this step the same
                    // pop would be met twice. Codes 0, 2, 1: the pop at index 2 erases index 0,
                    // leaving 2, 1, and the walk goes on at index 0 with the open clip push. A pop
                    // with no earlier push erases nothing and sends nothing to the output.
                    --i;
                    break;
                }
            }
        }
    }
}
