/*
 * Checks how the clipped-shell record reserves its twenty arrays, what that allocates and what
 * remains when it fails. A helper reduces the arrays to their lengths and whether they still sit
 * on the shared empty buffer, in member order, so the tests can go by position.
 * AllocFailureInjector counts the allocation requests or makes a chosen one fail. The reference
 * count of the empty buffer is global, so tests compare it with a value read at their own start.
 */
#include "gi/record/ClippedShellData.h"

#include "runtime/OdArrayBuffer.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ClippedShellMember {
    unsigned physical;
    unsigned logical;
    bool onEmptyBuffer;
};

template <class T, class A>
ClippedShellMember clippedShellMember(const OdArray<T, A>& a)
{
    // An array without storage points at the shared empty buffer, so the address tells it from an
    // allocated array whose length is 0.
    return {a.physicalLength(), a.size(), a.getPtr() == OdArrayBuffer::emptyBufferData()};
}

// The twenty members in their order.
std::vector<ClippedShellMember> clippedShellMembers(const ClippedShellData& d)
{
    return {clippedShellMember(d.vertexNormals),      clippedShellMember(d.vertexTrueColors),
            clippedShellMember(d.vertexTextureCoords), clippedShellMember(d.edgeColors),
            clippedShellMember(d.edgeTrueColors),     clippedShellMember(d.edgeLayers),
            clippedShellMember(d.edgeLinetypes),      clippedShellMember(d.edgeSelectionMarkers),
            clippedShellMember(d.edgeVisibilities),   clippedShellMember(d.faceColors),
            clippedShellMember(d.faceTrueColors),     clippedShellMember(d.faceLayers),
            clippedShellMember(d.faceSelectionMarkers), clippedShellMember(d.faceNormals),
            clippedShellMember(d.faceVisibilities),   clippedShellMember(d.faceMaterials),
            clippedShellMember(d.faceMappers),        clippedShellMember(d.faceTransparencies),
            clippedShellMember(d.vertices),           clippedShellMember(d.faceList)};
}

TEST(ClippedShellData, ReservesEachMemberByItsCapacity)
{
    const ClippedShellData data(0, 10, 10);
    const auto members = clippedShellMembers(data);
    ASSERT_EQ(members.size(), 20u);
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // i starts at 0, so members 1 to 3 are i below 3, and the vertex list, member 19, is i 18.
        const bool vertexMember = i < 3 || i == 18;
        EXPECT_EQ(members[i].onEmptyBuffer, vertexMember);
        EXPECT_EQ(members[i].physical, vertexMember ? 0u : 10u);
        EXPECT_EQ(members[i].logical, 0u);
    }
}

TEST(ClippedShellData, CapacitiesGoToTheirOwnMembers)
{
    // Three different capacities, so that an array sized by the wrong one is noticed.
    const ClippedShellData data(3, 5, 7);
    const unsigned want[20] = {3, 3, 3, 5, 5, 5, 5, 5, 5, 7, 7, 7, 7, 7, 7, 7, 7, 7, 3, 7};
    const auto members = clippedShellMembers(data);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(members[i].physical, want[i]) << i + 1;
}

TEST(ClippedShellData, NoCapacityAllocatesNothing)
{
    const OdInt32 emptyRefs = OdArrayBuffer::g_empty_array_buffer.refCount();
    {
        // With -1 no request fails and the injector only counts.
        AllocFailureInjector counter(-1);
        const ClippedShellData data(0, 0, 0);
        EXPECT_EQ(counter.requests(), 0);
        for (const auto& m : clippedShellMembers(data))
            EXPECT_TRUE(m.onEmptyBuffer);
        // Each of the twenty empty arrays holds one reference to the shared buffer while the
        // record lives.
        EXPECT_EQ(OdArrayBuffer::g_empty_array_buffer.refCount(), emptyRefs + 20);
    }
    EXPECT_EQ(OdArrayBuffer::g_empty_array_buffer.refCount(), emptyRefs);
}

// Every reservation may fail: the record then does not exist, and every member
// made so far has been released (leaks would show under the sanitizer).
TEST(ClippedShellData, AllocationFailureAtEachReservation)
{
    const OdInt32 emptyRefs = OdArrayBuffer::g_empty_array_buffer.refCount();
    // failing is the index of the refused request: at 0 nothing has been reserved yet, at 19 the
    // other nineteen arrays must be given back.
    for (long failing = 0; failing < 20; ++failing) {
        SCOPED_TRACE(failing);
        AllocFailureInjector injector(failing);
        EXPECT_EQ(odErrorCodeOf([] { ClippedShellData data(10, 10, 10); }), eOutOfMemory);
        EXPECT_TRUE(injector.failed());
        EXPECT_EQ(OdArrayBuffer::g_empty_array_buffer.refCount(), emptyRefs);
    }
    AllocFailureInjector counter(-1);
    { ClippedShellData data(10, 10, 10); }
    // Exactly twenty requests in a full run prove that the loop above reached each reservation.
    EXPECT_EQ(counter.requests(), 20);
}

TEST(ClippedShellData, CollectingWithinTheCapacityDoesNotReallocate)
{
    ClippedShellData data(4, 6, 6);
    const OdInt32* pFaceList = data.faceList.getPtr();
    const OdGePoint3d* pVertices = data.vertices.getPtr();
    // Started after the constructor, so its reservations are not counted.
    AllocFailureInjector counter(-1);
    for (int i = 0; i < 4; ++i)
        data.vertices.push_back(OdGePoint3d(i, 0, 0));
    // One quadrilateral, its count 4 and then four vertex indices: five entries within the
    // capacity of 6.
    for (const OdInt32 v : {4, 0, 1, 2, 3})
        data.faceList.push_back(v);
    EXPECT_EQ(counter.requests(), 0);
    EXPECT_EQ(data.faceList.getPtr(), pFaceList);
    EXPECT_EQ(data.vertices.getPtr(), pVertices);
}

}  // namespace
