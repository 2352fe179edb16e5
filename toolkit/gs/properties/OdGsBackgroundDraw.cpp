// The drawing of the backgrounds. Every kind that draws starts from the view's
// field rectangle in eye coordinates and its corners in world coordinates (through
// the vectorizer's eye-to-world transform). Points given to the callback are world
// points; the vectorizer's own polygon takes the eye points, its shells and raster
// images the world points.

#include "gs/properties/OdGsBackground.h"
#include "gs/properties/OdGsBackgroundGeometry.h"

#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/traits/OdGiBackgroundTraitsData.h"
#include "gi/vectorizer/OdGiRasterImageLoader.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "gs/view/TGsViewImpl.h"
#include "runtime/OdError.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// A resolution not above the default tolerance in magnitude counts as this many pixels per unit.
constexpr double kDefaultResolution = 100.0;
// The most tiles one image background draws in each direction and in all.
constexpr double kMostTiles = 2147483648.0;
// Raster images drawn through the vectorizer: brightness, contrast, fade.
constexpr double kBrightness = 50.0;
constexpr double kContrast = 50.0;
constexpr double kFade = 0.0;

// A null callback counts as supporting nothing, so the draw methods can pass theirs on unchecked
// and fall through to the vectorizer.
bool isSupported(const OdGsBackgroundCallback* pCallback, OdUInt32 feature)
{
    return pCallback && (pCallback->supportedFeatures() & feature) != 0;
}

// Used before the callback's drawImage: one NaN or infinite coordinate, for instance from an
// extreme scale or offset in the record, rejects the whole set of corners.
bool allFinite(const OdGePoint3d* points, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z))
            return false;
    }
    return true;
}

// A quadrilateral drawn with one colour per vertex: through the callback's
// operation when supported, else as a shell of the world geometry.
void drawQuad(OdGsBaseVectorizer& view, OdGsBackgroundCallback* pCallback, OdUInt32 feature,
              const OdGePoint3d quad[4], const OdCmEntityColor colors[4])
{
    // The feature both gates the callback and selects its operation; any value other than
    // kFillPolygon is drawn as a gradient polygon.
    if (isSupported(pCallback, feature)) {
        if (feature == OdGsBackgroundCallback::kFillPolygon)
            pCallback->fillPolygon(4, quad, colors);
        else
            pCallback->fillGradientPolygon(4, quad, colors);
        return;
    }
    // A shell face list gives the vertex count first and then the indices: one face of 4 vertices,
    // 0 to 3, which makes 5 entries.
    static const OdInt32 kFaceList[5] = {4, 0, 1, 2, 3};
    OdGiVertexData vertexData;
    vertexData.trueColors = colors;
    view.geometry().shell(4, quad, 5, kFaceList, nullptr, nullptr, &vertexData);
}

// The draw methods call this after their test for a null record, so a null record returns quietly
// even when there is no view.
OdGsBaseVectorizer& checkedView(OdGsBaseVectorizer* pView)
{
    if (!pView || !pView->view())
        throw OdError(eNullPtr);
    return *pView;
}

}  // namespace

// A vector of zero or nearly zero length comes back unchanged instead of being divided by its
// length, so callers can't assume that the result has length 1.
OdGeVector3d odgsUnit(const OdGeVector3d& v)
{
    const double length = v.length();
    return length > kOdGeZeroLength ? v * (1.0 / length) : v;
}

// Fills the corners counter-clockwise in eye coordinates: 0 lower left, 1 lower right, 2 upper
// right, 3 upper left. The draw methods depend on this order, taking 0 to 1 as the view's width
// and 0 to 3 as its height. A field from (-2, -1) to (2, 1) gives corner 0 at (-2, -1, 0) and
// corner 2 at (2, 1, 0).
void OdGsBackgroundFrame::start(OdGsBaseVectorizer& view)
{
    OdGePoint2d lowerLeft, upperRight;
    view.view()->fieldRectangle(lowerLeft, upperRight);
    eye[0].set(lowerLeft.x, lowerLeft.y, 0.0);
    eye[1].set(upperRight.x, lowerLeft.y, 0.0);
    eye[2].set(upperRight.x, upperRight.y, 0.0);
    eye[3].set(lowerLeft.x, upperRight.y, 0.0);
    // Repeats the first corner so that the five points form a closed outline.
    eye[4] = eye[0];
    eyeToWorld = view.modelToView().eyeToWorldTransform();
    // Each point is copied before the transform because the eye points are still needed: the solid
    // background's polygon is drawn from them.
    for (int i = 0; i < 5; ++i)
        world[i] = OdGePoint3d(eye[i]).transformBy(eyeToWorld);
    view.setTraitsChanged(kOdGsTraitsModifiedMark, true);
}

// The corners are rounded separately and are not sorted, so their difference can be zero for a
// very small view or negative for a flipped axis. The image background handles both.
void odgsDeviceCorners(const OdGsView& view, OdGsDCPoint& lowerLeft, OdGsDCPoint& upperRight)
{
    OdGePoint2d ll, ur;
    view.deviceRectangle(ll, ur);
    lowerLeft.x = TGsViewImpl::roundToInt32(ll.x);
    lowerLeft.y = TGsViewImpl::roundToInt32(ll.y);
    upperRight.x = TGsViewImpl::roundToInt32(ur.x);
    upperRight.y = TGsViewImpl::roundToInt32(ur.y);
}

// The right-hand factor acts first on a point, so the order of the product matters.
OdGeMatrix3d odgsEyeToDeviceTransform(const OdGsView& view)
{
    return view.eyeToDeviceSecond() * view.eyeToDeviceFirst();
}

// Moves a world point onto whole device coordinates and back, leaving the device depth as it is.
// If either matrix can't be inverted, the point is returned unchanged.
OdGePoint3d odgsSnapToDevicePixel(const OdGsView& view, const OdGeMatrix3d& eyeToWorld, const OdGePoint3d& point)
{
    OdGeMatrix3d deviceToEye;
    if (!odgsEyeToDeviceTransform(view).inverse(deviceToEye, 0.0))
        return point;
    const OdGeMatrix3d deviceToWorld = eyeToWorld * deviceToEye;
    OdGeMatrix3d worldToDevice;
    if (!deviceToWorld.inverse(worldToDevice, 0.0))
        return point;
    OdGePoint3d device = OdGePoint3d(point).transformBy(worldToDevice);
    // The result is always a whole number at least 0.1 beyond the input: 10.3 becomes 11, 10.95
    // becomes 12, and an exact 10 also becomes 11.
    device.x = std::ceil(device.x + 0.1);
    device.y = std::ceil(device.y + 0.1);
    return device.transformBy(deviceToWorld);
}

void OdGsSolidBackgroundImpl::draw(OdGsBaseVectorizer* pView, const OdGiDrawable*, const void* pData,
                                   OdGsBackgroundCallback* pCallback)
{
    if (!pData)
        return;
    OdGsBaseVectorizer& view = checkedView(pView);
    const auto& data = *static_cast<const OdGiSolidBackgroundTraitsData*>(pData);
    OdGsBackgroundFrame frame;
    frame.start(view);
    if (isSupported(pCallback, OdGsBackgroundCallback::kFillPolygon)) {
        pCallback->fillPolygon(4, frame.world, &data.color);
        return;
    }
    // Only this path needs the colour in the traits; the callback above received it as an
    // argument.
    view.subEntityTraits().setTrueColor(data.color);
    view.viewportGeometry()->polygon(4, frame.eye);
}

// Builds a band around a centre line and blends bottom to middle to top colour across it, then
// fills what the band leaves uncovered above and below with the plain end colours. Rotation is
// settled first, because the horizon shift and both overhangs are measured along the turned up
// direction.
void OdGsGradientBackgroundImpl::draw(OdGsBaseVectorizer* pView, const OdGiDrawable*, const void* pData,
                                      OdGsBackgroundCallback* pCallback)
{
    if (!pData)
        return;
    OdGsBaseVectorizer& view = checkedView(pView);
    const auto& data = *static_cast<const OdGiGradientBackgroundTraitsData*>(pData);
    OdGsBackgroundFrame frame;
    frame.start(view);
    view.subEntityTraits().setTrueColor(data.colorMiddle);
    const OdGePoint3d* w = frame.world;

    const double viewHeight = (w[0] - w[3]).length();
    const double diagonal = (w[0] - w[2]).length();
    OdGeVector3d up = odgsUnit(w[3] - w[0]);
    OdGeVector3d right = odgsUnit(w[1] - w[0]);
    const OdGePoint3d centreBase = w[0] + odgsUnit(w[3] - w[0]) * ((w[3] - w[0]).length() / 2.0) +
                                   odgsUnit(w[1] - w[0]) * ((w[1] - w[0]).length() / 2.0);
    if (data.rotation != 0.0) {
        // The band turns counter-clockwise as seen on the screen.
        const OdGeVector3d normal = odgsUnit((w[1] - w[0]).crossProduct(w[3] - w[0]));
        OdGeMatrix3d axes;
        axes.setCoordSystem(OdGePoint3d::kOrigin, right, up, normal);
        // The rotation is multiplied on the right, so it turns within the band's own axes: at 90
        // degrees right becomes the old up, and up becomes the old right reversed.
        axes *= OdGeMatrix3d::rotation(data.rotation * std::numbers::pi / 180.0, OdGeVector3d::kZAxis);
        right = axes.getCsXAxis();
        up = axes.getCsYAxis();
    }
    OdGePoint3d centre = centreBase;
    if (data.horizon != 0.5) {
        // The reach is the distance from the view's centre to its farthest corner along up. With a
        // reach of 10, a horizon of 0.75 moves the centre line up by 10 * 2 * 0.25 = 5, a horizon
        // of 1 puts it at the farthest corner, and 0 at the opposite one.
        double reach = 0.0;
        for (int k = 0; k < 4; ++k)
            reach = std::fmax(reach, (w[k] - centre).dotProduct(up));
        centre += up * (reach * 2.0 * (data.horizon - 0.5));
    }
    // This is half of the band's extent, as the band runs from centre - h to centre + h: a view
    // height of 10 and a height of 0.5 give h = 5 and a band 10 high.
    const double h = data.height != 0.0 ? data.height * viewHeight : viewHeight;
    // Measures how far the corners stick out beyond the band on each side. Starting from 0 means
    // that a band covering the view leaves 0 and no strip is drawn. With a view height of 10, no
    // rotation, a centred horizon and h = 2.5, the upper corners lie 5 above the centre, so top is
    // 2.5.
    double top = 0.0, bottom = 0.0;
    for (int k = 0; k < 4; ++k) {
        top = std::fmax(top, (w[k] - (centre + up * h)).dotProduct(up));
        bottom = std::fmax(bottom, (w[k] - (centre - up * h)).dotProduct(-up));
    }
    // Half the diagonal on each side covers the view's width at any rotation, since the centre has
    // moved only along up.
    const OdGeVector3d halfWidth = right * (diagonal / 2.0);
    const OdGePoint3d bandBL = centre - halfWidth - up * h;
    const OdGePoint3d bandBR = centre + halfWidth - up * h;
    const OdGePoint3d bandTR = centre + halfWidth + up * h;
    const OdGePoint3d bandTL = centre - halfWidth + up * h;
    const OdCmEntityColor T = data.colorTop, Mi = data.colorMiddle, B = data.colorBottom;
    constexpr OdUInt32 kGradient = OdGsBackgroundCallback::kFillGradientPolygon;
    // The two halves share the centre edge and its middle colour, so the blend has no break there.
    // With a height of practically zero, a single quad blends bottom to top and the middle colour
    // is not used.
    if (std::fabs(data.height) > kOdGeDefaultTol) {
        const OdGePoint3d lower[4] = {bandBL, bandBR, centre + halfWidth, centre - halfWidth};
        const OdCmEntityColor lowerColors[4] = {B, B, Mi, Mi};
        drawQuad(view, pCallback, kGradient, lower, lowerColors);
        const OdGePoint3d upper[4] = {centre - halfWidth, centre + halfWidth, bandTR, bandTL};
        const OdCmEntityColor upperColors[4] = {Mi, Mi, T, T};
        drawQuad(view, pCallback, kGradient, upper, upperColors);
    } else {
        const OdGePoint3d band[4] = {bandBL, bandBR, bandTR, bandTL};
        const OdCmEntityColor colors[4] = {B, B, T, T};
        drawQuad(view, pCallback, kGradient, band, colors);
    }
    // The strips ask for kFillPolygon, not the gradient feature, so a callback may take the band
    // and leave the strips to the shell, or the reverse.
    if (top > 0.0) {
        const OdGePoint3d quad[4] = {bandTL, bandTR, bandTR + up * top, bandTL + up * top};
        const OdCmEntityColor colors[4] = {T, T, T, T};
        drawQuad(view, pCallback, OdGsBackgroundCallback::kFillPolygon, quad, colors);
    }
    if (bottom > 0.0) {
        const OdGePoint3d quad[4] = {bandBL - up * bottom, bandBR - up * bottom, bandBR, bandBL};
        const OdCmEntityColor colors[4] = {B, B, B, B};
        drawQuad(view, pCallback, OdGsBackgroundCallback::kFillPolygon, quad, colors);
    }
}

// Works in one of three modes: stretched to the view, one centred image, or tiles. Each mode ends
// either in one callback drawImage or in the vectorizer's raster images, which take a lower-left
// origin and the world step of one image pixel along each side.
void OdGsImageBackgroundImpl::draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
                                   OdGsBackgroundCallback* pCallback)
{
    if (!pData)
        return;
    OdGsBaseVectorizer& view = checkedView(pView);
    const auto& data = *static_cast<const OdGiImageBackgroundTraitsData*>(pData);
    if (m_pImage.isNull()) {
        OdGiRasterImageLoaderPtr pLoader = OdGiRasterImageLoader::createObject();
        pLoader->loadRasterImage(m_pImage, data.imageFileName, view.giContext(), 4);
        if (m_pImage.isNull())
            return;
    }
    const OdGiRasterImage& image = *m_pImage;
    const OdUInt32 pw = image.imageWidth(), ph = image.imageHeight();
    // An image without pixels has no pixel size to scale by.
    if (pw == 0 || ph == 0)
        return;
    OdGsBackgroundFrame frame;
    frame.start(view);
    OdGePoint3d w[4] = {frame.world[0], frame.world[1], frame.world[2], frame.world[3]};

    double rx = 0.0, ry = 0.0;
    image.resolution(rx, ry);
    if (std::fabs(rx) <= kOdGeDefaultTol)
        rx = kDefaultResolution;
    if (std::fabs(ry) <= kOdGeDefaultTol)
        ry = kDefaultResolution;
    // X times rx is the full width of the view, so the resolution cancels out later. A width of
    // 200 at resolution 100 gives an X of length 2, and with 400 image pixels X * (rx / pw) has
    // length 0.5 per pixel.
    OdGeVector3d X = (w[1] - w[0]) * (1.0 / rx);
    OdGeVector3d Y = (w[3] - w[0]) * (1.0 / ry);
    const OdGsBackgroundCallback::ImageContext onceOver{nullptr, pDrawable};

    if (data.fitToScreen) {
        if (data.maintainAspectRatio) {
            const OdGeVector3d ex = odgsUnit(w[1] - w[0]), ey = odgsUnit(w[3] - w[0]);
            const double lx = (w[1] - w[0]).length(), ly = (w[3] - w[0]).length();
            // World units per image pixel in each direction. The smaller one is raised to the
            // larger, so the image fills the view and overflows evenly on two sides. A 200 by 100
            // image in a 100 by 100 view has sx 0.5 and sy 1, so k is 2 and e is 50, making the
            // picture 200 wide.
            const double sx = lx / pw, sy = ly / ph;
            if (sx < sy) {
                const double k = sy / sx, e = (lx * k - lx) / 2.0;
                w[0] -= ex * e, w[3] -= ex * e, w[1] += ex * e, w[2] += ex * e;
                // The corners serve the callback and X serves the vectorizer, so both must be
                // widened by the same factor.
                X *= k;
            } else if (sx > sy) {
                const double k = sx / sy, e = (ly * k - ly) / 2.0;
                w[0] -= ey * e, w[1] -= ey * e, w[2] += ey * e, w[3] += ey * e;
                Y *= k;
            }
        }
        // Once the callback supports images it is the only route: corners that are not finite drop
        // the image and do not fall back to the vectorizer.
        if (isSupported(pCallback, OdGsBackgroundCallback::kDrawImage)) {
            if (allFinite(w, 4))
                pCallback->drawImage(w, m_pImage.get(), onceOver);
            return;
        }
        view.viewportGeometry()->viewportRasterImage(w[0], X * (rx / pw), Y * (ry / ph), m_pImage.get(), nullptr, 0,
                                                     false, kBrightness, kContrast, kFade);
        return;
    }

    OdGsDCPoint deviceLL, deviceUR;
    odgsDeviceCorners(*view.view(), deviceLL, deviceUR);
    // Converting before subtracting keeps the difference of two 32-bit values from overflowing.
    const double dx = double(deviceUR.x) - double(deviceLL.x), dy = double(deviceUR.y) - double(deviceLL.y);
    // A device rectangle without area has no pixel size.
    if (dx == 0.0 || dy == 0.0)
        return;
    // World length of one device pixel: a view 200 units wide on 800 pixels gives 0.25. Offsets
    // and scales in the record count in these pixels, so an xOffset of 10 moves the centre by 2.5
    // units.
    const double px = X.length() * rx / std::fabs(dx), py = Y.length() * ry / std::fabs(dy);
    OdGePoint3d centre = w[0] + X * (rx / 2.0) + Y * (ry / 2.0);
    if (data.xOffset != 0.0)
        centre += odgsUnit(X) * (data.xOffset * px);
    if (data.yOffset != 0.0)
        centre += odgsUnit(Y) * (data.yOffset * py);
    // World step of one image pixel: with px at 0.25 and an xScale of 2 it is 0.5, so an image
    // pixel covers two device pixels.
    const OdGeVector3d u = odgsUnit(X) * (data.xScale * px), v = odgsUnit(Y) * (data.yScale * py);
    const OdGeMatrix3d& eyeToWorld = frame.eyeToWorld;

    if (!data.useTiling) {
        const OdGeVector3d halfU = u * (pw / 2.0), halfV = v * (ph / 2.0);
        if (isSupported(pCallback, OdGsBackgroundCallback::kDrawImage)) {
            const OdGePoint3d corners[4] = {centre - halfU - halfV, centre + halfU - halfV, centre + halfU + halfV,
                                            centre - halfU + halfV};
            if (allFinite(corners, 4))
                pCallback->drawImage(corners, m_pImage.get(), onceOver);
            return;
        }
        // Only the vectorizer's origin is snapped to a device pixel; the callback gets the exact
        // corners.
        const OdGePoint3d origin = odgsSnapToDevicePixel(*view.view(), eyeToWorld, centre - halfU - halfV);
        view.viewportGeometry()->viewportRasterImage(origin, u, v, m_pImage.get(), nullptr, 0, false, kBrightness,
                                                     kContrast, kFade);
        return;
    }

    const OdGeVector3d TU = u * double(pw), TV = v * double(ph);
    const double tileU = TU.length(), tileV = TV.length();
    // Lower-left corner of the tile centred on the offset centre. The whole grid is aligned to
    // this tile.
    const OdGePoint3d base = centre - TU / 2.0 - TV / 2.0;
    const OdGeVector3d d = w[0] - base;
    // Counts whole tiles from the base to the view's lower-left corner, rounding down so that the
    // grid starts at or before that corner. A corner 7 units before the base with tiles of 3 gives
    // floor(-2.33) = -3, a start 9 units before the base.
    const double fu = std::floor(d.dotProduct(odgsUnit(TU)) / tileU);
    const double fv = std::floor(d.dotProduct(odgsUnit(TV)) / tileV);
    // The extra tile makes up for a start that lies before the corner. For a width of 10 and tiles
    // of 3 this gives 4 + 1 = 5 tiles, which reach from -9 to 6 and cover the view from -7 to 3.
    const double nx = std::ceil((w[1] - w[0]).length() / tileU) + 1.0;
    const double ny = std::ceil((w[3] - w[0]).length() / tileV) + 1.0;
    // A tile without size gives no finite count; so many tiles are no picture.
    if (!(tileU > 0.0) || !(tileV > 0.0) || !std::isfinite(fu) || !std::isfinite(fv) || !(nx <= kMostTiles) ||
        !(ny <= kMostTiles) || !(nx * ny <= kMostTiles))
        return;
    const OdGePoint3d start = base + odgsUnit(TU) * (fu * tileU) + odgsUnit(TV) * (fv * tileV);
    if (isSupported(pCallback, OdGsBackgroundCallback::kDrawImage)) {
        const OdGePoint3d corners[4] = {start, start + TU * nx, start + TU * nx + TV * ny, start + TV * ny};
        // One quad stands for the whole grid, with texture coordinates counted in tiles: 5 by 4
        // tiles run from (0, 0) to (5, 4).
        const OdGePoint2d uv[4] = {OdGePoint2d(0.0, 0.0), OdGePoint2d(nx, 0.0), OdGePoint2d(nx, ny),
                                   OdGePoint2d(0.0, ny)};
        if (allFinite(corners, 4))
            pCallback->drawImage(corners, m_pImage.get(), OdGsBackgroundCallback::ImageContext{uv, pDrawable});
        return;
    }
    // The limit on the counts must be tested before these casts, as converting a NaN or a double
    // outside the integer's range is undefined.
    const auto columns = static_cast<std::int64_t>(nx), rows = static_cast<std::int64_t>(ny);
    for (std::int64_t i = 0; i < columns; ++i) {
        for (std::int64_t j = 0; j < rows; ++j) {
            // Each origin is computed from the start and not from the tile before it, so the shift
            // made by snapping does not add up across the grid.
            const OdGePoint3d origin =
                odgsSnapToDevicePixel(*view.view(), eyeToWorld, start + TU * double(i) + TV * double(j));
            view.viewportGeometry()->viewportRasterImage(origin, u, v, m_pImage.get(), nullptr, 0, false,
                                                         kBrightness, kContrast, kFade);
        }
    }
}

void OdGsIBLBackgroundImpl::draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
                                 OdGsBackgroundCallback* pCallback)
{
    if (!pData)
        return;
    const auto& data = *static_cast<const OdGiIBLBackgroundTraitsData*>(pData);
    // The nested drawer receives this same image-based-lighting record, so it has to be one that
    // accepts it. The pointer is not counted; whoever set it must keep the object alive or reset
    // it before the next draw.
    if (!data.displayImage && data.secondaryBackground && m_pNested)
        m_pNested->draw(pView, pDrawable, pData, pCallback);
}
