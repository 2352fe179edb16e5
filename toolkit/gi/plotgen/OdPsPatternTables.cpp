/*
 * Keeps the dash patterns of linetype codes 1 to 30 in three derived forms and builds hatch
 * patterns for fill codes on request. One source array feeds the dash records, the whole-number
 * run lengths and the 16-bit masks, and flags choose which of these are built. Each build takes
 * the shared lock and checks its own ready flag, so a table is built once until uninit resets it.
 * The accessors check only the code, so init must have run for a table before it is read.
 */
#include "gi/plotgen/OdPsPatternTables.h"

#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <cmath>

namespace {

constexpr double kPsPi = 3.14159265358979323846;

// Only the first count elements belong to the pattern. The rest are filled with zeros, which would
// read as dots, so loops must stop at count.
struct PsSourcePattern {
    OdInt32 count;
    double elements[10];
};

// Linetype codes 1 to 30: dashes positive, gaps negative, dots 0; hundredths of an inch.
const PsSourcePattern kPsDashPatterns[30] = {
    {2, {16, -9}},
    {2, {0, -9}},
    {4, {14, -5.5, 0, -5.5}},
    {2, {13, -37}},
    {2, {26, -24}},
    {2, {38, -12}},
    {2, {26, -74}},
    {2, {51, -49}},
    {2, {76, -24}},
    {2, {31, -19}},
    {6, {21, -5, 7, -5, 7, -5}},
    {4, {36, -4, 6, -4}},
    {6, {36, -4.5, 0, -5, 0, -4.5}},
    {4, {41, -4.5, 0, -4.5}},
    {8, {26, -4.5, 0, -4.5, 6, -4.5, 0, -4.5}},
    {2, {0, -50}},
    {2, {24, -6}},
    {2, {24, -35}},
    {4, {48, -5.5, 0, -5.5}},
    {6, {48, -5.5, 0, -6, 0, -5.5}},
    {8, {48, -5.5, 0, -6, 0, -6, 0, -5.5}},
    {2, {0, -39.5}},
    {4, {48, -5, 13, -5}},
    {6, {48, -5, 13, -5, 13, -5}},
    {4, {24, -5.5, 0, -6}},
    {6, {24, -6, 24, -5.5, 0, -5.5}},
    {6, {24, -5.5, 0, -6, 0, -6}},
    {8, {24, -6, 24, -5.5, 0, -6, 0, -5.5}},
    {8, {24, -5.5, 0, -6, 0, -6, 0, -6}},
    {10, {24, -6, 24, -5.5, 0, -6, 0, -6, 0, -5.5}},
};

// Halves round up.
double psRoundHalfUp(double x)
{
    const double f = std::floor(x);
    return x - f >= 0.5 ? f + 1.0 : f;
}

// Length of one repeat, with gaps counted as positive: {14, -5.5, 0, -5.5} gives 25.
double psPatternTotal(const PsSourcePattern& source)
{
    double total = 0.0;
    for (OdInt32 i = 0; i < source.count; ++i)
        total += std::fabs(source.elements[i]);
    return total;
}

// Angles are in radians. The offset to the next line is given in X and Y, not along the line:
// vertical lines use (10s, 0). Without dashes the line is continuous.
OdGeHatchLineDef psHatchLine(double angle, double baseX, double baseY, double offsetX, double offsetY)
{
    OdGeHatchLineDef line;
    line.angle = angle;
    line.basePoint = OdGePoint2d(baseX, baseY);
    line.offset = OdGeVector2d(offsetX, offsetY);
    return line;
}

OdGeHatchLineDef psDashedHatchLine(double angle, double baseX, double baseY, double offsetX, double offsetY,
                                   double dash, double gap)
{
    OdGeHatchLineDef line = psHatchLine(angle, baseX, baseY, offsetX, offsetY);
    line.dashes.append(dash);
    line.dashes.append(gap);
    return line;
}

}  // namespace

OdPsPatternTables::~OdPsPatternTables()
{
    delete m_pLock.load();
}

// With flags 0 nothing is built and the tables come back in whatever state they are in.
OdPsPatternTables& OdPsPatternTables::instance(int flags)
{
    // Made on first use and kept to the end of the program, past the module's shut-down.
    static OdPsPatternTables tables;
    if (flags != 0)
        tables.init(flags);
    return tables;
}

void OdPsPatternTables::createLock()
{
    // Once the lock exists, this test avoids taking the global mutex.
    if (lock())
        return;
    // Two threads may meet here when nothing created the lock at start-up.
    OdMutexAutoLock guard(odrxGlobalMutex());
    // Tested again under the global mutex, as another thread may have made the lock in between.
    // The release store publishes the pointer only after the mutex is constructed.
    if (!lock())
        m_pLock.store(new OdMutex, std::memory_order_release);
}

// Builds the requested tables that are still missing. Calling it again is harmless, since each
// build returns early when its table is ready.
void OdPsPatternTables::init(int flags)
{
    if (isReady(flags))
        return;
    createLock();
    {
        // The guard ends with this block, before the builds below lock the same mutex themselves.
        // m_initialised alone does not make a table ready; each has its own flag.
        OdMutexAutoLock guard(*lock());
        m_initialised = true;
    }
    if (flags & kLinetypes)
        buildLinetypes();
    if (flags & kRunLengths)
        buildRunLengths();
    if (flags & kMasks)
        buildMasks();
}

// True only if all the requested tables are built. With flags 0 it just tells whether init has
// run, and without a lock nothing can be ready.
bool OdPsPatternTables::isReady(int flags) const
{
    OdMutex* pLock = lock();
    if (!pLock)
        return false;
    OdMutexAutoLock guard(*pLock);
    if (!m_initialised)
        return false;
    if ((flags & kLinetypes) && !m_linetypesReady)
        return false;
    if ((flags & kRunLengths) && !m_runLengthsReady)
        return false;
    if ((flags & kMasks) && !m_masksReady)
        return false;
    return true;
}

// Throws instead of building, for callers that rely on an earlier init.
OdPsPatternTables& OdPsPatternTables::requireLinetypes()
{
    if (!isReady(kLinetypes))
        throw OdError(eNotInitializedYet);
    return *this;
}

// Drops the chosen tables so that a later init builds them again. The dash records are released,
// while run lengths and masks lie in fixed arrays and only lose their ready flag.
void OdPsPatternTables::uninit(int flags)
{
    OdMutex* pLock = lock();
    if (!pLock)
        return;
    {
        OdMutexAutoLock guard(*pLock);
        if (flags & kLinetypes) {
            m_linetypes = OdArray<OdGiLinetype>();
            m_linetypesReady = false;
        }
        if (flags & kRunLengths)
            m_runLengthsReady = false;
        if (flags & kMasks)
            m_masksReady = false;
    }
    // Only a full uninit removes the lock. This stands outside the block above because the guard
    // has to release the mutex before it is deleted.
    if (flags == kAllTables) {
        m_pLock.store(nullptr, std::memory_order_release);
        delete pLock;
        m_initialised = false;
    }
}

void OdPsPatternTables::buildLinetypes()
{
    OdMutexAutoLock guard(*lock());
    if (m_linetypesReady)
        return;
    OdArray<OdGiLinetype> records;
    records.reserve(kNumLinetypes);
    // An empty record at index 0 makes the index equal to the code.
    records.append(OdGiLinetype());
    for (const PsSourcePattern& source : kPsDashPatterns) {
        OdGiLinetype record;
        // The length is worked out on demand from the dashes.
        record.flags &= ~OdGiLinetype::kPatternLengthValid;
        record.dashes.reserve(OdUInt32(source.count));
        for (OdInt32 i = 0; i < source.count; ++i) {
            OdGiLinetypeDash dash;
            dash.length = source.elements[i];
            record.dashes.append(dash);
        }
        records.append(record);
    }
    // The records are collected in a local array first, so an exception on the way leaves the
    // member and its flag untouched.
    m_linetypes = records;
    m_linetypesReady = true;
}

// Turns each pattern into whole numbers by truncating running positions rather than single
// lengths, so fractions carry over instead of adding up to an error. Code 22, {0, -39.5}, takes
// two passes and gives 0, 39, 0, 40, which sums to the exact 79.
void OdPsPatternTables::buildRunLengths()
{
    OdMutexAutoLock guard(*lock());
    if (m_runLengthsReady)
        return;
    m_runLengths[0] = RunLengths();
    for (int code = 1; code < kNumLinetypes; ++code) {
        const PsSourcePattern& source = kPsDashPatterns[code - 1];
        RunLengths record;
        const double total = psPatternTotal(source);
        // A half-unit total becomes whole over two passes.
        const int passes = total - std::floor(total) <= kOdGeDefaultTol ? 1 : 2;
        double position = 0.0;
        for (int pass = 0; pass < passes; ++pass) {
            bool afterDot = false;
            for (OdInt32 i = 0; i < source.count && record.count < kMaxRuns; ++i) {
                const double element = source.elements[i];
                const double length = std::fabs(element);
                if (length <= kOdGeDefaultTol) {
                    record.runs[record.count++] = 0;
                    afterDot = true;
                    continue;
                }
                const double next = position + length;
                // A dash gives one unit to the gap after it, which keeps the total: {16, -9}
                // becomes 15, 10. A gap after a dot has no dash to take from and stays as it is,
                // so {0, -9} becomes 0, 9.
                const int adjust = afterDot ? 0 : (element > 0.0 ? -1 : 1);
                record.runs[record.count++] = OdInt32(std::trunc(next) - std::trunc(position)) + adjust;
                afterDot = false;
                position = next;
            }
        }
        m_runLengths[code] = record;
    }
    m_runLengthsReady = true;
}

// Fits each pattern into 16 bits, with bit 0 at the start of the pattern and set bits where
// something is drawn. Code 1, {16, -9}, has 0.64 bits per unit, so its dash ends at 10.24 and sets
// bits 0 to 9.
void OdPsPatternTables::buildMasks()
{
    OdMutexAutoLock guard(*lock());
    if (m_masksReady)
        return;
    m_masks[0] = Mask();
    for (int code = 1; code < kNumLinetypes; ++code) {
        const PsSourcePattern& source = kPsDashPatterns[code - 1];
        const double total = psPatternTotal(source);
        double repetitions = 1.0;
        // True when 16 / total is above 1.5, so the rounding yields at least two repeats. For code
        // 2 the total is 9: 16 / 9 rounds to 2, and its dots land on bits 0 and 8.
        if (16.0 - total > total * 0.5)
            repetitions = psRoundHalfUp(16.0 / total);
        // Despite the name this is the number of bits per pattern unit; unitsPerBit holds the
        // rounded inverse, kept from being zero.
        const double bitLength = 16.0 / (repetitions * total);
        Mask record;
        record.unitsPerBit = OdInt16(psRoundHalfUp(1.0 / bitLength));
        if (record.unitsPerBit == 0)
            record.unitsPerBit = 1;
        OdUInt32 bits = 0;
        double position = 0.0;
        for (int r = 0; r < int(repetitions); ++r) {
            for (OdInt32 i = 0; i < source.count; ++i) {
                const double element = source.elements[i];
                const double length = std::fabs(element);
                if (element >= 0.0 || length <= kOdGeDefaultTol) {
                    const OdUInt16 first = OdUInt16(psRoundHalfUp(position * bitLength));
                    OdUInt16 last = OdUInt16(psRoundHalfUp((position + length) * bitLength));
                    // A dot, or a dash shorter than a bit, can round to an empty range; it still
                    // gets one bit so that it does not vanish.
                    if (first == last)
                        last = OdUInt16(first + 1);
                    // Rounding can carry a range past the last bit, so the upper limit is checked
                    // as well.
                    for (unsigned bit = first; bit < last && bit < 16; ++bit)
                        bits |= 1u << bit;
                }
                position += length;
            }
        }
        record.bits = OdUInt16(bits);
        m_masks[code] = record;
    }
    m_masksReady = true;
}

// Fills one pattern for each code from firstCode on, so the array must hold count entries. The
// code is checked inside the loop: if a later one is out of range, the patterns before it are
// already filled when the exception leaves.
void OdPsPatternTables::buildFillPatterns(OdPsHatchPattern* patterns, double scale, int firstCode, int count)
{
    if (!patterns)
        throw OdError(kOdPsNullPatternArray);
    for (int i = 0; i < count; ++i) {
        const int code = firstCode + i;
        if (code < 64 || code > 72)
            throw OdError_InvalidIndex();
        buildFillPattern(code, patterns[i], scale);
    }
}

// Replaces the contents of pattern, with all distances multiplied by s. Code 64 passes the
// caller's check but has no case here, so its pattern stays empty.
void OdPsPatternTables::buildFillPattern(int code, OdPsHatchPattern& pattern, double s)
{
    pattern.clear();
    switch (code) {
    case 65:
    case 71: {
        // Short crossing dashes: two parallel families each way, the second one dash apart.
        const double dash = code == 65 ? 4.0 * s : s;
        // Gaps are negative. Dash and gap together make 10s, the same as the line spacing, so the
        // cell is square. For code 65 with s = 1, horizontal dashes of 4 lie at y = 0 and y = 4,
        // vertical ones at x = 0 and x = 4.
        const double gap = code == 65 ? -6.0 * s : -9.0 * s;
        OdGeHatchLineDef horizontal = psDashedHatchLine(0.0, 0.0, 0.0, 0.0, 10.0 * s, dash, gap);
        pattern.append(horizontal);
        horizontal.basePoint = OdGePoint2d(0.0, dash);
        pattern.append(horizontal);
        OdGeHatchLineDef vertical = psDashedHatchLine(kPsPi / 2, 0.0, 0.0, 10.0 * s, 0.0, dash, gap);
        pattern.append(vertical);
        vertical.basePoint = OdGePoint2d(dash, 0.0);
        pattern.append(vertical);
        break;
    }
    case 66:
        pattern.append(psHatchLine(0.0, 0.0, 0.0, 0.0, 10.0 * s));
        pattern.append(psHatchLine(kPsPi / 2, 0.0, 0.0, 10.0 * s, 0.0));
        break;
    case 67:
        // An offset of 20s along one axis puts diagonal lines about 14.1s apart, measured square
        // to them. Codes 69 and 70 each draw one of these two directions.
        pattern.append(psHatchLine(3 * kPsPi / 4, 0.0, 0.0, 0.0, 20.0 * s));
        pattern.append(psHatchLine(kPsPi / 4, 0.0, 0.0, 20.0 * s, 0.0));
        break;
    case 68:
        pattern.append(psHatchLine(0.0, 0.0, 0.0, 0.0, 10.0 * s));
        break;
    case 69:
        pattern.append(psHatchLine(3 * kPsPi / 4, 0.0, 0.0, 20.0 * s, 0.0));
        break;
    case 70:
        pattern.append(psHatchLine(kPsPi / 4, 0.0, 0.0, 0.0, 20.0 * s));
        break;
    case 72:
        pattern.append(psHatchLine(kPsPi / 2, 0.0, 0.0, 10.0 * s, 0.0));
        break;
    default:
        break;
    }
}

// The size of the array is the limit, so before the build and after uninit every code throws. The
// reference refers into the table and must not be kept past an uninit of the linetypes.
const OdGiLinetype& OdPsPatternTables::linetype(int code) const
{
    if (code < 0 || OdUInt32(code) >= m_linetypes.size())
        throw OdError_InvalidIndex();
    return m_linetypes[OdUInt32(code)];
}

// The limit is that of the fixed array, so a table not yet built is not noticed here. Code 0
// yields the default record.
const OdPsPatternTables::RunLengths& OdPsPatternTables::runLengths(int code) const
{
    if (code < 0 || code >= kNumLinetypes)
        throw OdError_InvalidIndex();
    return m_runLengths[code];
}

// As with the run lengths, the caller has to make sure the masks were built; only the range of the
// code is checked.
const OdPsPatternTables::Mask& OdPsPatternTables::mask(int code) const
{
    if (code < 0 || code >= kNumLinetypes)
        throw OdError_InvalidIndex();
    return m_masks[code];
}
