// The vectorizing view: validity, invalidation, update, selection and measuring.
#include "gs/view/OdGsViewImpl.h"

#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "runtime/OdSaveState.h"

#include <algorithm>
#include <cmath>

namespace {

// Device coordinates beyond this are clamped before a rectangle is made of them.
constexpr double kDeviceCoordinateLimit = 65533.0;

// Edges are included: 0 to 10 and 10 to 20 overlap. The inside-out rectangle that invalidate makes
// for an empty result overlaps nothing at ordinary coordinates.
bool overlaps(const OdGsDCRect& a, const OdGsDCRect& b)
{
    return a.m_min.x <= b.m_max.x && b.m_min.x <= a.m_max.x && a.m_min.y <= b.m_max.y && b.m_min.y <= a.m_max.y;
}

// Projects all eight corners and boxes the results, dividing by w so that perspective matrices
// work too. The bits of i pick the corner: 5 takes the high x, the low y and the high z.
OdGeExtents3d projectedCorners(const OdGeExtents3d& box, const OdGeMatrix3d& xfm)
{
    OdGeExtents3d out;
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    for (int i = 0; i < 8; ++i) {
        const double x = (i & 1) ? hi.x : lo.x;
        const double y = (i & 2) ? hi.y : lo.y;
        const double z = (i & 4) ? hi.z : lo.z;
        const double px = xfm[0][0] * x + xfm[0][1] * y + xfm[0][2] * z + xfm[0][3];
        const double py = xfm[1][0] * x + xfm[1][1] * y + xfm[1][2] * z + xfm[1][3];
        const double pz = xfm[2][0] * x + xfm[2][1] * y + xfm[2][2] * z + xfm[2][3];
        const double w = xfm[3][0] * x + xfm[3][1] * y + xfm[3][2] * z + xfm[3][3];
        // A corner with w of exactly 0 is added undivided, which keeps infinities and NaNs out of
        // the box.
        if (w != 0.0)
            out.addPoint(OdGePoint3d(px / w, py / w, pz / w));
        else
            out.addPoint(OdGePoint3d(px, py, pz));
    }
    return out;
}

}  // namespace

// Hands the view's whole rectangle to the device and marks the view. Once it is marked, further
// calls return at once and do not burden the device with the same rectangle again.
void OdGsViewImpl::invalidate()
{
    if (hasFlag(kInvalid))
        return;
    if (OdGsBaseVectorizeDevice* pDevice = baseDevice()) {
        OdGsDCRect rect;
        viewDeviceRect(rect);
        pDevice->invalidate(rect);
    }
    setFlag(kInvalid, true);
}

// Accepts corners in either order and clips to the view. With a device only the device learns of
// the area, and isValid finds it again among the device's invalid rectangles. Without one there is
// nowhere to keep a part, so the whole view is marked.
void OdGsViewImpl::invalidate(const OdGsDCRect& rect)
{
    if (hasFlag(kInvalid))
        return;
    OdGsDCRect r = rect;
    if (r.m_min.x > r.m_max.x)
        std::swap(r.m_min.x, r.m_max.x);
    if (r.m_min.y > r.m_max.y)
        std::swap(r.m_min.y, r.m_max.y);
    OdGsDCRect view;
    viewDeviceRect(view);
    OdGsDCRect clipped;
    clipped.m_min.x = std::max(r.m_min.x, view.m_min.x);
    clipped.m_min.y = std::max(r.m_min.y, view.m_min.y);
    clipped.m_max.x = std::min(r.m_max.x, view.m_max.x);
    clipped.m_max.y = std::min(r.m_max.y, view.m_max.y);
    // No common area: a rectangle from x 300 to 400 in a view from 0 to 200 gives a minimum of 300
    // and a maximum of 200. It is replaced by the extreme inside-out rectangle, which is still
    // passed on.
    if (clipped.m_min.x > clipped.m_max.x || clipped.m_min.y > clipped.m_max.y) {
        clipped.m_min.x = clipped.m_min.y = 2147483647;
        // Written as a subtraction because 2147483648 does not fit in an int.
        clipped.m_max.x = clipped.m_max.y = -2147483647 - 1;
    }
    if (OdGsBaseVectorizeDevice* pDevice = baseDevice())
        pDevice->invalidate(clipped);
    else
        setFlag(kInvalid, true);
}

// Turns a world box into a device rectangle wide enough for lines of the given weight. Nothing
// happens when the view is already invalid or the box is empty.
void OdGsViewImpl::invalidate(const OdGeExtents3d& worldExtents, OdInt32 lineweight)
{
    if (hasFlag(kInvalid) || !worldExtents.isValidExtents())
        return;
    OdGeExtents3d box;
    if (isPerspective()) {
        OdGeExtents3d eye = worldExtents;
        eye.transformBy(worldToEyeMatrix());
        // Perspective divides by a value that reaches zero in the plane of the eye and changes
        // sign behind it, so the box must stay just short of that plane. With a focal length of
        // 30, a box from z 10 to 50 is cut to end just under 30, and one from 40 to 50 is dropped.
        const double zLimit = focalLength() - kOdGeDefaultTol;
        if (eye.minPoint().z > zLimit)
            return;
        if (eye.maxPoint().z > zLimit) {
            OdGePoint3d top = eye.maxPoint();
            top.z = zLimit;
            eye.set(eye.minPoint(), top);
            // The cut box is in eye coordinates, so it takes the eye matrix; the uncut one below
            // goes directly from world coordinates.
            box = projectedCorners(eye, eyeToScreenMatrix());
        } else {
            box = projectedCorners(worldExtents, worldToDeviceMatrix());
        }
    } else {
        box = worldExtents;
        box.transformBy(worldToDeviceMatrix());
    }
    // Converting a double that is out of range to an integer is undefined, and points near the eye
    // can project very far away.
    auto clamp = [](double v) { return std::clamp(v, -kDeviceCoordinateLimit, kDeviceCoordinateLimit); };
    const double halfWidth = lineweightToPixels(lineweight) / 2.0;
    OdGsDCRect rect;
    rect.m_min.x = OdInt32(std::floor(clamp(box.minPoint().x) - halfWidth)) - 1;
    rect.m_min.y = OdInt32(std::floor(clamp(box.minPoint().y) - halfWidth)) - 1;
    rect.m_max.x = OdInt32(std::ceil(clamp(box.maxPoint().x) + halfWidth)) + 1;
    rect.m_max.y = OdInt32(std::ceil(clamp(box.maxPoint().y) + halfWidth)) + 1;
    if (OdGsBaseVectorizeDevice* pDevice = baseDevice())
        pDevice->invalidate(rect);
    else
        setFlag(kInvalid, true);
}

// Goes from the cheap tests to the dear ones: the view's flags, the device's flag, the models, and
// last the device's invalid rectangles. A view without a device has no rectangles to test.
bool OdGsViewImpl::isValid() const
{
    OdGsBaseVectorizeDevice* pDevice = baseDevice();
    if (hasFlag(kInvalid | kRegenerationNeeded))
        return false;
    if (pDevice && (pDevice->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid))
        return false;
    if (m_nModelDrawables != 0) {
        // Fewer model drawables than entries means that some entry has no model to ask, so with 2
        // of 3 the view counts as not valid. When no entry has a model, this whole block is passed
        // over.
        if (std::size_t(m_nModelDrawables) < m_rootDrawables.size())
            return false;
        for (const RootDrawable& entry : m_rootDrawables) {
            if (!entry.model)
                continue;
            if (entry.model->isViewRegenerationNeeded(localViewId(entry.model.get())) ||
                (entry.rootNode && entry.rootNode->isInvalid())) {
                // Remembers the answer, so that later calls return at the first test without going
                // through the models again.
                setFlag(kRegenerationNeeded, true);
                return false;
            }
        }
    }
    if (!pDevice)
        return true;
    OdGsDCRect view;
    viewDeviceRect(view);
    for (const OdGsDCRect& rect : pDevice->invalidRects())
        if (overlaps(rect, view))
            return false;
    return true;
}

// Clears this view's regeneration mark in each model's record, and the invalid flag of the root
// nodes. Children lose theirs only below nodes with kHasViewRefs, and only one level down.
// update() calls this before vectorizing, so marks set during the vectorizing are kept.
void OdGsViewImpl::resetModelFlags()
{
    for (RootDrawable& entry : m_rootDrawables) {
        if (!entry.model)
            continue;
        if (OdGsModelViewRecord* pRecord = entry.model->viewRecord(localViewId(entry.model.get())))
            pRecord->changes &= ~OdGsModelViewRecord::kRegenerate;
        if (OdGsNode* pNode = entry.rootNode) {
            pNode->setFlag(OdGsNode::kInvalid, false);
            if (pNode->hasFlag(OdGsNode::kHasViewRefs))
                for (OdGsNode* pChild = pNode->firstChild(); pChild; pChild = pChild->nextNode())
                    pChild->setFlag(OdGsNode::kInvalid, false);
        }
    }
}

// Prepares each model once, in the order of first appearance, however many drawables share it:
// entries with models A, B, A prepare A and then B.
void OdGsViewImpl::updateModels()
{
    std::vector<OdGsModel*> done;
    for (const RootDrawable& entry : m_rootDrawables) {
        OdGsModel* pModel = entry.model.get();
        if (pModel && std::find(done.begin(), done.end(), pModel) == done.end()) {
            done.push_back(pModel);
            pModel->prepareForView(this);
        }
    }
}

void OdGsViewImpl::updateDevice()
{
    if (OdGsBaseVectorizeDevice* pDevice = baseDevice())
        pDevice->updateGeometry();
}

void OdGsViewImpl::update()
{
    // Comes before the test of kInvalid, so that a view invalidated by a layer change is
    // regenerated in this same call.
    applyFrozenLayers();
    if (!hasFlag(kInvalid)) {
        setFlag(kRegenerationNeeded, false);
        return;
    }
    resetModelFlags();
    OdGsVectorizerGuard vectorizer(*this, true);
    // kInvalid is still set at this point, so the next update tries again.
    if (!vectorizer.get())
        return;
    if (OdGsBaseVectorizeDevice* pDevice = baseDevice())
        vectorizer->setThreadIndex(pDevice->vectorizerCounter().fetch_add(1));
    vectorizer->beginView();
    // endView runs on the error path too; the guard then gives the vectorizer back.
    struct EndView {
        OdGsViewVectorizer* p;
        ~EndView() { p->endView(); }
    } endView{vectorizer.get()};
    // The models are prepared before updateView goes through them, and both calls lie between
    // beginView and endView.
    updateModels();
    vectorizer->updateView();
    // An aborted update leaves both flags set, so the next one starts over. If an error is thrown,
    // these lines are not reached and kInvalid stays set as well.
    setFlag(kInvalid, vectorizer->abortRequested());
    setFlag(kRegenerationNeeded, vectorizer->abortRequested());
}

// Returns false only when the mode is already set; a mode 1 that is turned down still returns
// true. The calls to forceMode1 and forceMode2 pass false, which only clears a flag, so they do
// not come back here.
bool OdGsViewImpl::setMode(OdInt32 mode)
{
    if (mode == m_renderMode)
        return false;
    if (mode != 2)
        forceMode2(false);
    bool bTaken = true;
    if (mode == 1) {
        OdGiContext* pContext = userGiContext();
        // While the context is generating a plot, mode 1 is turned into 0 unless forceMode1 asked
        // for it. Mode 0 is then stored, with a regeneration kind of 2.
        if (pContext && pContext->isPlotGeneration() && !hasFlag(kMode1Forced)) {
            mode = 0;
            bTaken = false;
        }
    }
    if (!(mode == 1 && bTaken))
        forceMode1(false);
    m_renderMode = mode;
    // Mode 0 and an accepted mode 1 take the default kind, 2.
    switch (mode) {
    case -1: m_regenKind = 7; break;
    case 2: m_regenKind = 3; break;
    case 3: case 4: case 5: case 6: m_regenKind = 4; break;
    default: m_regenKind = 2; break;
    }
    invalidate();
    return true;
}

// The flag is set before setMode runs, because setMode looks at it to let mode 1 through during
// plotting. Passing false drops the flag and leaves the current mode as it is.
void OdGsViewImpl::forceMode1(bool bForce)
{
    setFlag(kMode1Forced, bForce);
    if (bForce)
        setMode(1);
}

// setMode clears this flag for every mode but 2, so the flag survives the call made here.
void OdGsViewImpl::forceMode2(bool bForce)
{
    setFlag(kMode2Forced, bForce);
    if (bForce)
        setMode(2);
}

// Converts the points to doubles and calls the other overload with kSelecting set. A null pointer
// is accepted with a count of 0; a negative count, or a null pointer with points announced,
// throws.
void OdGsViewImpl::select(const OdGsDCPoint* pPoints, int numPoints, OdGsSelectionReactor* pReactor, OdInt32 mode)
{
    if (numPoints < 0 || (numPoints > 0 && !pPoints))
        throw OdError(eInvalidInput);
    std::vector<OdGePoint2d> points;
    points.reserve(std::size_t(numPoints));
    for (int i = 0; i < numPoints; ++i)
        points.emplace_back(double(pPoints[i].x), double(pPoints[i].y));
    const OdUInt32 saved = m_viewFlags;
    setFlag(kSelecting, true);
    // Puts back only the selecting bit, even after an error, so other flags changed during the
    // selection keep their new values. Within an outer selection the bit was already set and stays
    // set.
    struct Restore {
        OdGsViewImpl& view;
        bool bWasSet;
        ~Restore() { view.setFlag(kSelecting, bWasSet); }
    } restore{*this, (saved & kSelecting) != 0};
    select(points.data(), numPoints, pReactor, mode);
}

// Brings the device up to date first if the view is not valid and the device asks for that.
// Without a vectorizer the reactor hears nothing.
void OdGsViewImpl::select(const OdGePoint2d* pPoints, int numPoints, OdGsSelectionReactor* pReactor, OdInt32 mode)
{
    OdGsBaseVectorizeDevice* pDevice = baseDevice();
    if (!isValid() && pDevice && pDevice->needsUpdateBeforeQueries())
        updateDevice();
    OdGsVectorizerGuard vectorizer(*this, false);
    if (vectorizer.get())
        vectorizer->select(pPoints, numPoints, pReactor, mode);
}

bool OdGsViewImpl::viewExtents(OdGeBoundBlock3d& extents)
{
    OdGsBaseVectorizeDevice* pDevice = baseDevice();
    if (pDevice && !pDevice->isValid() && pDevice->needsUpdateBeforeQueries())
        updateDevice();
    // Drawables of another layout do not count; they are put back afterwards, even
    // when measuring fails.
    std::vector<std::pair<std::size_t, RootDrawable>> setAside;
    // Goes from the back so that an erase does not shift the indices still to be visited. With
    // entries 1 and 3 to go, 3 is set aside first and then 1.
    for (std::size_t i = m_rootDrawables.size(); i-- > 0;) {
        if (!layoutDrawableIdDiffers(m_rootDrawables[i]))
            continue;
        // The model count has to follow the entries, and it must be read from the entry before the
        // move empties it.
        if (m_rootDrawables[i].model)
            --m_nModelDrawables;
        setAside.emplace_back(i, std::move(m_rootDrawables[i]));
        m_rootDrawables.erase(m_rootDrawables.begin() + std::ptrdiff_t(i));
    }
    // Read after the possible update above, so it holds the state in which the measuring starts.
    const bool bDeviceWasValid = pDevice && !(pDevice->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid);
    struct PutBack {
        OdGsViewImpl& view;
        std::vector<std::pair<std::size_t, RootDrawable>>& entries;
        OdGsBaseVectorizeDevice* pDevice;
        bool bDeviceWasValid;
        // Runs through the list backwards, which means ascending indices: 1 goes in before 3, so
        // each entry lands where it was. A device that was valid before is made valid again,
        // whatever the measuring did to it.
        ~PutBack()
        {
            for (std::size_t k = entries.size(); k-- > 0;) {
                auto& [index, entry] = entries[k];
                if (entry.model)
                    ++view.m_nModelDrawables;
                view.m_rootDrawables.insert(view.m_rootDrawables.begin() + std::ptrdiff_t(index), std::move(entry));
            }
            if (pDevice && bDeviceWasValid)
                pDevice->setValid(true);
        }
    } putBack{*this, setAside, pDevice, bDeviceWasValid};
    // Declared after putBack and so destroyed before it: the vectorizer is given back first, then
    // the entries return.
    OdGsVectorizerGuard vectorizer(*this, false);
    return vectorizer.get() ? vectorizer->eyeExtents(extents) : false;
}

// Gives the nearest and farthest z of the scene in eye coordinates: a box from z -5 to 12 has a
// front of 12 and a back of -5. On a false return both arguments are left as they were.
bool OdGsViewImpl::sceneDepth(double& front, double& back) const
{
    OdGeExtents3d extents;
    sceneExtentsCopy(extents);
    if (!extents.isValidExtents())
        return false;
    OdGeMatrix3d eyeToWorld;
    {
        // The vectorizer is held only for as long as it takes to copy its matrix. The cast is
        // needed because taking and returning a vectorizer works on a non-const view.
        OdGsVectorizerGuard vectorizer(const_cast<OdGsViewImpl&>(*this), false);
        if (!vectorizer.get())
            return false;
        eyeToWorld = vectorizer->eyeToWorldMatrix();
    }
    extents.transformBy(eyeToWorld.inverse());
    front = extents.maxPoint().z;
    back = extents.minPoint().z;
    return true;
}

// getVectorizer may yield null, so each user tests get() before going on. The view must outlive
// the guard, which keeps a reference to it.
OdGsVectorizerGuard::OdGsVectorizerGuard(OdGsViewImpl& view, bool bForUpdate)
    : m_view(view), m_pVectorizer(view.getVectorizer(bForUpdate))
{
}

OdGsVectorizerGuard::~OdGsVectorizerGuard()
{
    if (!m_pVectorizer)
        return;
    // Done before the vectorizer goes back to the view, so that the next user does not inherit the
    // index.
    m_pVectorizer->setThreadIndex(0);
    OdGsBaseVectorizeDevice* pDevice = m_view.baseDevice();
    // Numbering starts from 0 again after each guard, except on devices that keep their counter
    // running.
    if (pDevice && !(pDevice->deviceFlags() & OdGsBaseVectorizeDevice::kKeepsVectorizerCounter))
        pDevice->vectorizerCounter().store(0);
    m_view.releaseVectorizer(m_pVectorizer);
}
