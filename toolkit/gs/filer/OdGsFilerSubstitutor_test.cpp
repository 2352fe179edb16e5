/*
 * Checks the substitutor on its own and then through a filer that writes and reads linked nodes.
 * Most tests register values and request locations in some order, trigger the writing, and compare
 * the locations with the expected values. A fixture with access to the private maps also shows
 * what is still kept afterwards, which the public interface does not tell. The last test covers
 * the whole path, from pointers written as numbers to pointers aimed at the loaded objects.
 */
#include "gs/filer/OdGsFilerSubstitutorImpl.h"

#include "gs/filer/testing/FilerTestSupport.h"

#include <cstdint>
#include <vector>

// Reads what a substitutor keeps (it lets this fixture read its maps).
class FilerSubstitutorTest : public ::testing::Test {
public:
    // Friendship is not inherited by the classes TEST_F derives from this fixture, so access to
    // private members has to go through the static helpers here.
    typedef OdGsFiler_SubstitutorImpl Substitutor;

    // Whether a substitution or a request list is kept for key.
    static bool hasSubstitution(const Substitutor& substitutor, const void* pKey, OdUInt32 size)
    {
        // Without this test a size such as 3 would go on to the map lookup; an unsupported size or
        // a null key simply counts as nothing kept.
        if (!Substitutor::isSupported(size) || !pKey)
            return false;
        const Substitutor::ValueMap* pValues = substitutor.values(size);
        return pValues && pValues->count(Substitutor::bytesOf(pKey, size)) != 0;
    }
    static OdUInt32 requestCount(const Substitutor& substitutor, const void* pKey, OdUInt32 size)
    {
        if (!Substitutor::isSupported(size) || !pKey)
            return 0;
        // Three cases give 0: no map for the size, no list for the key, and an unsupported size or
        // null key above.
        const Substitutor::RequestMap* pRequests = substitutor.requests(size);
        if (!pRequests)
            return 0;
        const auto it = pRequests->find(Substitutor::bytesOf(pKey, size));
        return it == pRequests->end() ? 0 : it->second->size();
    }
    // Whether the size has a live substitution map / request map.
    static bool hasSubstitutionMap(const Substitutor& substitutor, OdUInt32 size)
    {
        // True for a map that exists but is empty, for instance after its last key was erased;
        // false only when the map itself is absent.
        return substitutor.values(size) != nullptr;
    }
    static bool hasRequestMap(const Substitutor& substitutor, OdUInt32 size)
    {
        return substitutor.requests(size) != nullptr;
    }
};

namespace {

// Repeated at namespace scope for plain() and for the test that runs on FilerTest, which do not
// see the typedef inside the fixture.
typedef OdGsFiler_SubstitutorImpl Substitutor;

const OdGsFiler::SubstitutionActuator& plain() { return Substitutor::valueActuator(); }

TEST_F(FilerSubstitutorTest, TheLastRegistrationOfAKeyWins)
{
    Substitutor substitutor;
    const OdUInt32 key = 7;
    const OdUInt32 first = 100;
    const OdUInt32 second = 200;
    substitutor.registerSubstitution(&key, &first, 4, true, false);
    // The second registration overwrites 100 in the map. Neither call writes at once, so the
    // location sees only what the map holds when the substitutions are made.
    substitutor.registerSubstitution(&key, &second, 4, true, false);
    OdUInt32 location = 0;
    substitutor.requestSubstitution(&location, &plain(), &key, 4, true, false);
    substitutor.makeSubstitutions(&key, 4, false);
    EXPECT_EQ(location, second);
}

TEST_F(FilerSubstitutorTest, ALocationIsRecordedOnceAndEveryLocationIsWritten)
{
    Substitutor substitutor;
    const OdUInt32 key = 7;
    OdUInt32 first = 0;
    OdUInt32 second = 0;
    substitutor.requestValueSubstitution(&first, &key, 4, true, false);
    // Same location and key again: the list finds it and stays at one entry, so the count below is
    // 2, not 3. The third request also moves the list from its inline pair to a block.
    substitutor.requestValueSubstitution(&first, &key, 4, true, false);
    substitutor.requestValueSubstitution(&second, &key, 4, true, false);
    EXPECT_EQ(requestCount(substitutor, &key, 4), 2u);
    const OdUInt32 value = 42;
    substitutor.registerSubstitution(&key, &value, 4, true, false);
    // Null key and size 0 cover all keys of all sizes, here the single key 7 of size 4 with its
    // two locations.
    substitutor.makeSubstitutions(nullptr, 0, false);
    EXPECT_EQ(first, 42u);
    EXPECT_EQ(second, 42u);
}

TEST_F(FilerSubstitutorTest, ARequestForAKnownKeyIsWrittenAtOnceAndNotRecorded)
{
    Substitutor substitutor;
    const OdUInt64 key = 0x1122334455667788ull;
    const OdUInt64 value = 99;
    substitutor.registerSubstitution(&key, &value, 8, true, false);
    OdUInt64 location = 0;
    // Both flags are set, yet the value 99 is already known, so the location is written and the
    // call returns before recording it.
    substitutor.requestValueSubstitution(&location, &key, 8, true, true);
    EXPECT_EQ(location, value);
    EXPECT_EQ(requestCount(substitutor, &key, 8), 0u);

    // Immediate only, for a key not known: nothing written, nothing recorded.
    const OdUInt64 unknown = 5;
    OdUInt64 other = 1;
    substitutor.requestValueSubstitution(&other, &unknown, 8, false, true);
    EXPECT_EQ(other, 1u);
    EXPECT_EQ(requestCount(substitutor, &unknown, 8), 0u);
    // A registration with immediate set writes the requests waiting and keeps them.
    substitutor.requestValueSubstitution(&other, &unknown, 8, true, false);
    const OdUInt64 now = 6;
    // With bRegister false the value 6 is passed to the waiting request but not stored, so the
    // request list still has one entry while no substitution exists for the key.
    substitutor.registerSubstitution(&unknown, &now, 8, false, true);
    EXPECT_EQ(other, 6u);
    EXPECT_EQ(requestCount(substitutor, &unknown, 8), 1u);
    EXPECT_FALSE(hasSubstitution(substitutor, &unknown, 8));
}

TEST_F(FilerSubstitutorTest, MakingWithoutClearingCanBeRepeated)
{
    Substitutor substitutor;
    const OdUInt32 key = 3;
    OdUInt32 value = 30;
    OdUInt32 location = 0;
    substitutor.requestValueSubstitution(&location, &key, 4, true, false);
    substitutor.registerSubstitution(&key, &value, 4, true, false);
    substitutor.makeSubstitutions(nullptr, 4, false);
    EXPECT_EQ(location, 30u);
    // Resetting the location shows that the second pass really writes 31, and that the request
    // survived the first pass.
    location = 0;
    value = 31;
    substitutor.registerSubstitution(&key, &value, 4, true, false);
    substitutor.makeSubstitutions(nullptr, 4, false);
    EXPECT_EQ(location, 31u);
    // This writes 31 once more and then drops the value and the request of key 3, so the pass over
    // all sizes below finds nothing and the location keeps its 0.
    substitutor.makeSubstitutions(&key, 4, true);
    EXPECT_FALSE(hasSubstitution(substitutor, &key, 4));
    EXPECT_EQ(requestCount(substitutor, &key, 4), 0u);
    location = 0;
    substitutor.makeSubstitutions(nullptr, 0, false);
    EXPECT_EQ(location, 0u);
}

TEST_F(FilerSubstitutorTest, ASubstitutionWithoutRequestsWritesNothingAndClearingDropsIt)
{
    Substitutor substitutor;
    const OdUInt32 key = 3;
    const OdUInt32 value = 30;
    OdUInt32 elsewhere = 1;
    const OdUInt32 otherKey = 4;
    // The waiting request belongs to key 4 and the value to key 3, so the two tables have no key
    // in common and a pass has nothing to write.
    substitutor.requestValueSubstitution(&elsewhere, &otherKey, 4, true, false);
    substitutor.registerSubstitution(&key, &value, 4, true, false);
    substitutor.makeSubstitutions(&key, 4, false);
    EXPECT_EQ(elsewhere, 1u);
    EXPECT_TRUE(hasSubstitution(substitutor, &key, 4));
    // Clearing by key removes the value of key 3 although it was never applied, and leaves the
    // request for key 4 alone.
    substitutor.makeSubstitutions(&key, 4, true);
    EXPECT_FALSE(hasSubstitution(substitutor, &key, 4));
    EXPECT_EQ(requestCount(substitutor, &otherKey, 4), 1u);
    // Clearing everything frees the request maps of sizes without substitutions too.
    substitutor.makeSubstitutions(nullptr, 0, true);
    // The table entry for size 4 is still there but holds no map, which the lookups report as
    // null.
    EXPECT_FALSE(hasRequestMap(substitutor, 4));
    EXPECT_FALSE(hasSubstitutionMap(substitutor, 4));
}

// Records the order in which locations are written.
class RecordingActuator : public OdGsFiler::SubstitutionActuator {
public:
    // Reads the new value as 4 bytes, so this actuator is meant for size 4 only. It logs the value
    // and not the address, which makes the expected order easy to state.
    void substitute(void* pLocation, const void* pValue, CopyFn copy) const override
    {
        copy(pLocation, pValue);
        order.push_back(*static_cast<const OdUInt32*>(pValue));
    }
    // Mutable because substitute is const in the interface.
    mutable std::vector<OdUInt32> order;
};

TEST_F(FilerSubstitutorTest, AllKeysAreSubstitutedInByteStringOrder)
{
    Substitutor substitutor;
    RecordingActuator recorder;
    const OdUInt32 keys[] = {0x00000001, 0x00000100, 0x00010000};
    const OdUInt32 values[] = {1, 2, 3};
    OdUInt32 locations[3] = {};
    for (int i = 0; i < 3; ++i) {
        substitutor.requestSubstitution(&locations[i], &recorder, &keys[i], 4, true, false);
        // Nothing is written inside this loop, since bImmediate is false in both calls; otherwise
        // the log would show the order of the calls instead of the order of the keys.
        substitutor.registerSubstitution(&keys[i], &values[i], 4, true, false);
    }
    substitutor.makeSubstitutions(nullptr, 0, true);
    // Little-endian bytes: 00 00 01 00 < 00 01 00 00 < 01 00 00 00.
    EXPECT_EQ(recorder.order, (std::vector<OdUInt32>{3, 2, 1}));
    EXPECT_EQ(locations[0], 1u);
    EXPECT_EQ(locations[2], 3u);
}

TEST_F(FilerSubstitutorTest, SizesAreIndependentAndOthersIgnored)
{
    Substitutor substitutor;
    // On a little-endian machine both sizes turn this key into the same 8 padded bytes, 01
    // followed by zeros; only the separate tables per size keep 44 and 88 apart.
    const OdUInt64 key = 1;  // the same leading bytes at both sizes
    const OdUInt32 value4 = 44;
    const OdUInt64 value8 = 88;
    substitutor.registerSubstitution(&key, &value4, 4, true, false);
    substitutor.registerSubstitution(&key, &value8, 8, true, false);
    // Size 3 is dropped on entry, here and in the request below, so location3 keeps its 0.
    substitutor.registerSubstitution(&key, &value8, 3, true, false);
    OdUInt32 location4 = 0;
    OdUInt64 location8 = 0;
    OdUInt64 location3 = 0;
    substitutor.requestValueSubstitution(&location4, &key, 4, true, true);
    substitutor.requestValueSubstitution(&location8, &key, 8, true, true);
    substitutor.requestValueSubstitution(&location3, &key, 3, true, true);
    EXPECT_EQ(location4, 44u);
    EXPECT_EQ(location8, 88u);
    EXPECT_EQ(location3, 0u);
    EXPECT_FALSE(hasSubstitution(substitutor, &key, 3));
    substitutor.clearSubstitutions(&key, 4);
    EXPECT_FALSE(hasSubstitution(substitutor, &key, 4));
    EXPECT_TRUE(hasSubstitution(substitutor, &key, 8));
}

// A counted object whose count can be watched.
class Counted {
public:
    void addRef() { ++refs; }
    void release() { --refs; }
    // Starts at 1 for the test's own hold. Reaching 0 destroys nothing, so objects on the stack
    // can be used and their counts read afterwards.
    int refs = 1;
};

TEST_F(FilerSubstitutorTest, CountedPointerActuatorsMoveReferences)
{
    const TPtrSubstitutionActuator<Counted> actuator;
    Counted oldObject;
    Counted newObject;
    Counted* pLocation = &oldObject;
    Counted* pNull = nullptr;
    Substitutor substitutor;
    const OdUInt64 nullKey = 1;
    const OdUInt64 objectKey = 2;
    // The value registered is the null pointer itself, passed by its address; passing a null
    // pValue would make the call do nothing. Size 8 assumes 64-bit pointers.
    substitutor.registerSubstitution(&nullKey, &pNull, 8, true, false);
    substitutor.requestSubstitution(&pLocation, &actuator, &nullKey, 8, true, true);
    // A null new pointer makes the actuator return early, so the old object keeps both its place
    // and its count.
    EXPECT_EQ(pLocation, &oldObject);
    EXPECT_EQ(oldObject.refs, 1);

    Counted* pNew = &newObject;
    substitutor.registerSubstitution(&objectKey, &pNew, 8, true, false);
    substitutor.requestSubstitution(&pLocation, &actuator, &objectKey, 8, true, true);
    EXPECT_EQ(pLocation, &newObject);
    // The old object loses the reference of the location, 1 - 1 = 0, and the new one gains it, 1 +
    // 1 = 2.
    EXPECT_EQ(oldObject.refs, 0);
    EXPECT_EQ(newObject.refs, 2);
}

TEST_F(FilerSubstitutorTest, ObjectLocationsGainAReference)
{
    OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
    OdRxObject* pLocation = nullptr;
    Substitutor substitutor;
    const std::uintptr_t key = 12;
    OdRxObject* pValue = pStream.get();
    substitutor.registerSubstitution(&key, &pValue, sizeof(void*), true, false);
    substitutor.requestObjectSubstitution(&pLocation, &key, true, true);
    EXPECT_EQ(pLocation, pStream.get());
    // One reference is held by pStream and one by the location.
    EXPECT_EQ(pStream->refCount(), 2);
    // A raw pointer gives nothing back by itself, so the reference taken for the location is
    // released by hand.
    pLocation->release();
}

// Three nodes pointing at each other, as a view record's nodes do.
struct Node {
    Node* pNext = nullptr;
    int value = 0;
};

TEST_F(FilerTest, PointersReadBackAreRewiredToTheLoadedObjects)
{
    Node written[3];
    for (int i = 0; i < 3; ++i) {
        // The nodes form a ring, 0 to 1 to 2 to 0, so the reader meets pointers to nodes not
        // loaded yet as well as one to a node loaded before.
        written[i].pNext = &written[(i + 1) % 3];
        written[i].value = 10 * (i + 1);
    }
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = filerOn(pStream, true);
    pWriter->writeSectionBegin(6);
    for (const Node& node : written) {
        // The filer numbers addresses in order of first appearance, so the three nodes are written
        // as the pairs 1 2, 2 3 and 3 1.
        pWriter->writePointer(&node);
        pWriter->writePointer(node.pNext);
        pWriter->writeInt32C(node.value);
    }
    pWriter->writeSectionEnd();
    pWriter->writeEOF();

    pStream->rewind();
    OdGsFilerPtr pReader = filerOn(pStream, false);
    ASSERT_EQ(pReader->readSection(), 6);
    Node loaded[3];
    for (Node& node : loaded) {
        void* pOld = pReader->readPointer();
        Node* pNew = &node;
        // What is registered is the pair of the number read and the address of the new node; both
        // are passed by address because the substitutor copies their bytes.
        pReader->getSubstitutor()->registerSubstitution(&pOld, &pNew, sizeof(void*), true, false);
        void* pOldNext = pReader->readPointer();
        // For the first node this asks for number 2, which is registered only on the next turn, so
        // the request has to wait. The location lies in a fixed array and does not move before it
        // is written.
        pReader->getSubstitutor()->requestValueSubstitution(&node.pNext, &pOldNext, sizeof(void*), true, false);
        node.value = pReader->readInt32C();
    }
    // This consumes the end marker of section 6; the readSection after it meets the marker left by
    // writeEOF.
    EXPECT_TRUE(pReader->checkEOF());
    EXPECT_EQ(pReader->readSection(), -1);
    // Only now do the pNext members get their values; passing true also frees the tables, as
    // checked at the end.
    pReader->makeSubstitutions(true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i].pNext, &loaded[(i + 1) % 3]);
        EXPECT_EQ(loaded[i].pNext->value, written[(i + 1) % 3].value);
    }
    auto* pSubstitutor = static_cast<Substitutor*>(pReader->getSubstitutor());
    EXPECT_FALSE(FilerSubstitutorTest::hasSubstitutionMap(*pSubstitutor, sizeof(void*)));
    EXPECT_FALSE(FilerSubstitutorTest::hasRequestMap(*pSubstitutor, sizeof(void*)));
}

}  // namespace
