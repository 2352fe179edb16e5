/*
 * Sizes the arrays of the clipped-shell record before any data arrives. The constructor takes each
 * array through one helper with the capacity of its kind, and no length changes, so elements are
 * still added by appending.
 */
#include "gi/record/ClippedShellData.h"

namespace {

// Only ever grows an array. A capacity of 0 is never above the physical length, so the array is
// left untouched and nothing is allocated.
template <class T, class A>
void reserveClippedShellArray(OdArray<T, A>& a, OdUInt32 capacity)
{
    if (a.physicalLength() < capacity)
        a.setPhysicalLength(capacity);
}

}  // namespace

// The members are released in reverse order, 20 down to 1, when a reservation
// fails, as when the record ends.
ClippedShellData::ClippedShellData(OdUInt32 vertexCapacity, OdUInt32 edgeCapacity, OdUInt32 faceCapacity)
{
    reserveClippedShellArray(vertexNormals, vertexCapacity);
    reserveClippedShellArray(vertexTrueColors, vertexCapacity);
    reserveClippedShellArray(vertexTextureCoords, vertexCapacity);
    reserveClippedShellArray(edgeColors, edgeCapacity);
    reserveClippedShellArray(edgeTrueColors, edgeCapacity);
    reserveClippedShellArray(edgeLayers, edgeCapacity);
    reserveClippedShellArray(edgeLinetypes, edgeCapacity);
    reserveClippedShellArray(edgeSelectionMarkers, edgeCapacity);
    reserveClippedShellArray(edgeVisibilities, edgeCapacity);
    reserveClippedShellArray(faceColors, faceCapacity);
    reserveClippedShellArray(faceTrueColors, faceCapacity);
    reserveClippedShellArray(faceLayers, faceCapacity);
    reserveClippedShellArray(faceSelectionMarkers, faceCapacity);
    reserveClippedShellArray(faceNormals, faceCapacity);
    reserveClippedShellArray(faceVisibilities, faceCapacity);
    reserveClippedShellArray(faceMaterials, faceCapacity);
    reserveClippedShellArray(faceMappers, faceCapacity);
    reserveClippedShellArray(faceTransparencies, faceCapacity);
    reserveClippedShellArray(vertices, vertexCapacity);
    // A face takes several entries here, a quadrilateral five (its count and four indices), so the
    // capacity has to be counted in list entries for the list to fit.
    reserveClippedShellArray(faceList, faceCapacity);
}
