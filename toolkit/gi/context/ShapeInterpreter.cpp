/*
 * Executes the byte program of one stroke-font character, turning pen commands into polylines,
 * arcs and circles for the target glyph and keeping a bounding box. run enters runProgram, which
 * hands each byte to command until a zero byte; a subshape command comes back into runProgram
 * through runSubshape, possibly in a second font. Nested programs share the pen, scales, position
 * stack and box, so what a subshape changes carries over to its caller unless it is explicitly put
 * back. Straight moves gather in m_polyline until finishPolyline hands them over, while arcs go
 * through recordArc.
 */
#include "gi/context/ShapeInterpreter.h"

#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <cmath>
#include <mutex>

namespace {

constexpr double kShapePi = 3.14159265358979323846;
constexpr double kShapeTwoPi = 2.0 * kShapePi;
constexpr double kOctant = kShapePi / 4.0;

// The sixteen vector directions, counter-clockwise from east, as steps per unit of length.
const double kVectorSteps[16][2] = {
    {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {-0.5, 1}, {-1, 1}, {-1, 0.5},
    {-1, 0}, {-1, -0.5}, {-1, -1}, {-0.5, -1}, {0, -1}, {0.5, -1}, {1, -1}, {1, -0.5}};

// The values are the bytes stored in the font, so they cannot be renumbered. A byte not listed
// here is a vector, with its length in the high four bits and its direction in the low four.
enum ShapeCommand : OdUInt8 {
    kCmdEnd = 0,
    kCmdPenDown = 1,
    kCmdPenUp = 2,
    kCmdDivideScale = 3,
    kCmdMultiplyScale = 4,
    kCmdPushPosition = 5,
    kCmdPopPosition = 6,
    kCmdSubshape = 7,
    kCmdDisplacement = 8,
    kCmdDisplacements = 9,
    kCmdOctantArc = 10,
    kCmdFractionalArc = 11,
    kCmdBulgeArc = 12,
    kCmdBulgeArcs = 13,
    kCmdVerticalOnly = 14
};

// The depth counter of one running program, restored also when the program throws.
class ShapeDepthGuard {
public:
    explicit ShapeDepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~ShapeDepthGuard() { --m_depth; }
    ShapeDepthGuard(const ShapeDepthGuard&) = delete;
    ShapeDepthGuard& operator=(const ShapeDepthGuard&) = delete;

private:
    int& m_depth;
};

}  // namespace

// The byte pointer, size and kind flags are copies of what the font reports, and runSubshape swaps
// them together with m_pFont. The font and target are held by address and must outlive the
// interpreter.
ShapeInterpreter::ShapeInterpreter(const ShapeFont& font, double scaleX, double scaleY,
                                   const OdGiTextRenderState& state, ShapeGlyph& target, bool collectStrokes,
                                   bool boxWithPenUp)
    : m_pFont(&font)
    , m_pBytes(font.programBytes().data())
    , m_nBytes(font.programBytes().size())
    , m_kindFlags(font.kindFlags())
    , m_scaleX(scaleX)
    , m_scaleY(scaleY)
    , m_collectStrokes(collectStrokes)
    , m_boxWithPenUp(boxWithPenUp)
    , m_state(state)
    , m_target(target)
    , m_polyline(10, -100)
{
}

// The main shape is not placed, so its vertical-only commands can take effect. Nothing is reset
// here: position, scales and box continue from their current values.
OdInt32 ShapeInterpreter::run(OdUInt16 code)
{
    return runProgram(code, false);
}

OdUInt8 ShapeInterpreter::readByte()
{
    if (m_readPos >= m_nBytes)
        throw OdError_InvalidIndex();
    return m_pBytes[m_readPos++];
}

// Nesting that is too deep reports the same result as a missing shape. The main program enters at
// depth 0 and the check refuses depth 4, so at most four programs are active at once, which also
// stops a shape that calls itself.
OdInt32 ShapeInterpreter::runProgram(OdUInt16 code, bool placed)
{
    const ShapeFont::ShapeTable::const_iterator it = m_pFont->findShape(code);
    if (it == m_pFont->shapeEnd() || m_depth > 3)
        return kShapeNotFound;
    ShapeDepthGuard depth(m_depth);
    // Each program starts with the pen down, subshapes included. The caller's pen state is not
    // restored afterwards.
    m_penDown = true;
    m_readPos = it->second.offset;
    while (readByte() != 0) {
        // the shape's name
    }
    OdInt32 result = kShapeOk;
    bool afterPenDown = false;
    // Only a zero in command position ends the program; zeros among operands are consumed inside
    // command.
    for (OdUInt8 byte = readByte(); byte != kCmdEnd; byte = readByte()) {
        result = command(byte, placed, afterPenDown);
        if (result != kShapeOk)
            break;
    }
    // Also reached when a subshape failed, so the points gathered before the failure still count.
    finishPolyline();
    return result;
}

OdInt32 ShapeInterpreter::command(OdUInt8 byte, bool placed, bool& afterPenDown)
{
    // The flag lives for one command only: it is cleared here and set again just by pen down.
    const bool penWasJustDown = afterPenDown;
    afterPenDown = false;
    switch (byte) {
    case kCmdPenDown:
        m_penDown = true;
        afterPenDown = true;
        break;
    case kCmdPenUp:
        m_penDown = false;
        // Pen down followed directly by pen up is a dot: no polyline results, but its position
        // still widens the box.
        if (penWasJustDown)
            addToBox(m_pos);
        break;
    case kCmdDivideScale: {
        // A divisor of 0 would make the scales infinite: it leaves them as they are.
        const int n = readByte();
        if (n != 0) {
            m_scaleX /= n;
            m_scaleY /= n;
        }
        break;
    }
    case kCmdMultiplyScale: {
        const int n = readByte();
        m_scaleX *= n;
        m_scaleY *= n;
        break;
    }
    case kCmdPushPosition:
        // Nested programs share this stack. No polyline has to be closed on a pop, because the
        // next move or arc does that before using the new position.
        m_positionStack.push_back(m_pos);
        break;
    case kCmdPopPosition:
        if (!m_positionStack.empty()) {
            m_pos = m_positionStack.back();
            m_positionStack.pop_back();
        }
        break;
    case kCmdSubshape: {
        if (m_kindFlags & ShapeFont::kExtendedSubshapes) {
            // A nonzero byte is the code of a plain subshape. Zero introduces the long form: a
            // two-byte code, high byte first, then an offset, a width and a height.
            const OdUInt16 n = readByte();
            if (n != 0)
                return runSubshape(n, false);
            const int high = readByte();
            const OdUInt16 code = OdUInt16(high << 8 | readByte());
            const int dx = readSigned();
            const int dy = readSigned();
            const int width = readByte();
            const int height = readByte();
            // The long form places its subshape without advancing the pen, so position and scales
            // are put back after the call.
            const OdGePoint2d savedPos = m_pos;
            const double savedX = m_scaleX, savedY = m_scaleY;
            m_pos += OdGeVector2d(dx, dy);
            // The scale is replaced, not multiplied: a width of 20 on a base of 40 gives 0.5
            // whatever the scale was. A base of 0 keeps the current scale and avoids the division.
            if (m_pFont->xScaleBase() != 0)
                m_scaleX = double(width) / m_pFont->xScaleBase();
            if (m_pFont->yScaleBase() != 0)
                m_scaleY = double(height) / m_pFont->yScaleBase();
            const OdInt32 result = runSubshape(code, true);
            m_pos = savedPos;
            m_scaleX = savedX;
            m_scaleY = savedY;
            return result;
        }
        OdUInt16 code = readByte();
        if (m_kindFlags & ShapeFont::kTwoByteSubshapes)
            code = OdUInt16(code << 8 | readByte());
        return runSubshape(code, true);
    }
    case kCmdDisplacement: {
        const int dx = readSigned();
        const int dy = readSigned();
        startSegment();
        moveTo(m_pos + OdGeVector2d(dx * m_scaleX, dy * m_scaleY));
        break;
    }
    case kCmdDisplacements:
        // One segment serves the whole list, so its moves form a single polyline. The pair 0, 0
        // ends the list.
        startSegment();
        for (;;) {
            const int dx = readSigned();
            const int dy = readSigned();
            if (dx == 0 && dy == 0)
                break;
            moveTo(m_pos + OdGeVector2d(dx * m_scaleX, dy * m_scaleY));
        }
        break;
    case kCmdOctantArc: {
        // Operands are read in separate statements because C++ does not fix the order in which
        // function arguments are evaluated; only the last one may be read inside the call.
        const int radius = readByte();
        octantArc(0, 0, radius, readSigned());
        break;
    }
    case kCmdFractionalArc: {
        const int startOffset = readByte();
        const int endOffset = readByte();
        const int high = readByte();
        const int radius = high * 256 + readByte();
        octantArc(startOffset, endOffset, radius, readSigned());
        break;
    }
    case kCmdBulgeArc: {
        const int dx = readSigned();
        const int dy = readSigned();
        bulgeArc(dx, dy, readSigned());
        break;
    }
    case kCmdBulgeArcs:
        for (;;) {
            const int dx = readSigned();
            const int dy = readSigned();
            if (dx == 0 && dy == 0)
                break;
            bulgeArc(dx, dy, readSigned());
        }
        break;
    case kCmdVerticalOnly:
        // Outside vertical text, or in a placed subshape, the following command is dropped.
        // Otherwise nothing happens here and runProgram runs that command next as usual.
        if (!(m_state.flags & OdGiTextRenderState::kVertical) || placed)
            skipCommand();
        break;
    default: {
        // Byte 0x23 has length 2 and direction 3, so it moves by (1, 2) before scaling. Diagonals
        // are not normalised: length 2 in direction 2 moves by (2, 2).
        const int length = byte >> 4;
        const double* step = kVectorSteps[byte & 0x0F];
        startSegment();
        moveTo(m_pos + OdGeVector2d(length * step[0] * m_scaleX, length * step[1] * m_scaleY));
        break;
    }
    }
    return kShapeOk;
}

// Reads past a command's operands without drawing or moving. An operand left unread would be run
// by runProgram as the next command.
void ShapeInterpreter::skipCommand()
{
    OdUInt8 byte = readByte();
    // A skipped 14 takes the command after it along: a loop, so a long run of them needs
    // no stack.
    while (byte == kCmdVerticalOnly)
        byte = readByte();
    switch (byte) {
    case kCmdDivideScale:
    case kCmdMultiplyScale:
        readByte();
        break;
    case kCmdSubshape:
        readByte();
        if (m_kindFlags & ShapeFont::kTwoByteSubshapes)
            readByte();
        break;
    case kCmdDisplacement:
    case kCmdOctantArc:
        readByte();
        readByte();
        break;
    case kCmdDisplacements:
        for (;;) {
            const OdUInt8 dx = readByte();
            const OdUInt8 dy = readByte();
            if (dx == 0 && dy == 0)
                break;
        }
        break;
    case kCmdFractionalArc:
        for (int i = 0; i < 5; ++i)
            readByte();
        break;
    case kCmdBulgeArc:
        readByte();
        readByte();
        readByte();
        break;
    case kCmdBulgeArcs:
        for (;;) {
            const OdUInt8 dx = readByte();
            const OdUInt8 dy = readByte();
            // The closing 0, 0 pair has no bulge byte, so the test must come before the third
            // read.
            if (dx == 0 && dy == 0)
                break;
            readByte();
        }
        break;
    default:
        break;
    }
}

// Looks in the current font first and turns to its second font only if the code is missing there.
// The caller's read position is kept on m_programStack, since runProgram overwrites m_readPos.
OdInt32 ShapeInterpreter::runSubshape(OdUInt16 code, bool placed)
{
    m_programStack.push_back(m_readPos);
    OdInt32 result = kShapeNotFound;
    if (m_pFont->findShape(code) != m_pFont->shapeEnd()) {
        result = runProgram(code, placed);
    } else if (const ShapeFont* pSecond = m_pFont->secondFont()) {
        // The second font's shapes are drawn at this font's size.
        double ownHeight = m_pFont->height();
        double secondHeight = pSecond->height();
        // A height of almost zero counts as 1, which keeps the ratio finite. With heights 10 and
        // 20 the ratio is 0.5, so a scale of 2 becomes 1 during the call.
        if (std::fabs(ownHeight) <= kOdGeDefaultTol)
            ownHeight = 1.0;
        if (std::fabs(secondHeight) <= kOdGeDefaultTol)
            secondHeight = 1.0;
        const double ratio = ownHeight / secondHeight;
        const ShapeFont* pOwn = m_pFont;
        const OdUInt32 ownKinds = m_kindFlags;
        const double savedX = m_scaleX, savedY = m_scaleY;
        std::lock_guard<OdMutex> secondLock(pSecond->lock());
        // These four fields describe one font and must change together: shape offsets index that
        // font's bytes, and readByte checks against its size.
        m_pFont = pSecond;
        m_pBytes = pSecond->programBytes().data();
        m_nBytes = pSecond->programBytes().size();
        m_kindFlags = pSecond->kindFlags();
        m_scaleX *= ratio;
        m_scaleY *= ratio;
        try {
            result = runProgram(code, placed);
        } catch (...) {
            m_pFont = pOwn;
            throw;
        }
        m_pFont = pOwn;
        m_pBytes = pOwn->programBytes().data();
        m_nBytes = pOwn->programBytes().size();
        m_kindFlags = ownKinds;
        // Scale changes made by a second-font program end here, while the position it reached is
        // kept.
        m_scaleX = savedX;
        m_scaleY = savedY;
    }
    m_readPos = m_programStack.back();
    m_programStack.pop_back();
    return result;
}

// The box starts inverted, at 1e50 and -1e50, so the first point sets both corners. If no point is
// added, the minimum stays above the maximum.
void ShapeInterpreter::addToBox(const OdGePoint2d& p)
{
    m_boxMin.x = std::min(m_boxMin.x, p.x);
    m_boxMin.y = std::min(m_boxMin.y, p.y);
    m_boxMax.x = std::max(m_boxMax.x, p.x);
    m_boxMax.y = std::max(m_boxMax.y, p.y);
}

void ShapeInterpreter::finishPolyline()
{
    // A lone starting point is not a stroke and is dropped, though startSegment has already put it
    // in the box. m_drewSomething is set even when strokes are not collected.
    if (m_polyline.size() > 1) {
        m_drewSomething = true;
        if (m_collectStrokes)
            m_target.strokes.appendJoined(m_polyline.getPtr(), m_polyline.size());
    }
    m_polyline.clear();
}

void ShapeInterpreter::startSegment()
{
    // Consecutive line commands end up as one polyline in the glyph, because each new segment
    // starts where the last ended and appendJoined merges the two.
    finishPolyline();
    if (penCounts()) {
        addToBox(m_pos);
        m_polyline.append(OdGePoint3d(m_pos.x, m_pos.y, 0.0));
    }
}

void ShapeInterpreter::moveTo(const OdGePoint2d& p)
{
    m_pos = p;
    if (penCounts()) {
        addToBox(p);
        m_polyline.append(OdGePoint3d(p.x, p.y, 0.0));
    }
}

// The low four bits of octantByte count octants of 45 degrees, the next three give the starting
// octant, and a negative value means clockwise. For example, 0x12 sweeps from 45 to 135 degrees.
// The centre follows from the pen being on the curve at the start angle.
void ShapeInterpreter::octantArc(int startOffset, int endOffset, int radius, int octantByte)
{
    int count = octantByte & 0x0F;
    if (count == 0)
        count = 8;
    // The count includes the partly covered last octant. With start octant 0, count 2 and offsets
    // 64 and 128, the arc runs from 0.25 to 1.5 octants, or 11.25 to 67.5 degrees.
    if (endOffset != 0)
        --count;
    const bool clockwise = octantByte < 0;
    const int startOctant = (octantByte >> 4) & 7;
    double start, end;
    if (!clockwise) {
        start = (startOctant + startOffset / 256.0) * kOctant;
        end = ((startOctant + count) % 8 + endOffset / 256.0) * kOctant;
    } else {
        start = (startOctant - startOffset / 256.0) * kOctant;
        // The remainder of a negative number is negative in C++, hence the added 8: start octant 1
        // less 2 gives -1, which becomes 7.
        end = (((startOctant - count) % 8 + 8) % 8 - endOffset / 256.0) * kOctant;
    }
    const double rx = radius * m_scaleX;
    const double ry = radius * m_scaleY;
    const OdGePoint2d center = m_pos - OdGeVector2d(std::cos(start) * rx, std::sin(start) * ry);
    const OdGePoint2d newPos = center + OdGeVector2d(std::cos(end) * rx, std::sin(end) * ry);
    double a0 = start, a1 = end;
    if (clockwise)
        std::swap(a0, a1);
    // recordArc needs a1 above a0. A full circle has equal angles at this point and becomes a
    // whole turn; an arc from 315 to 45 degrees becomes 315 to 405.
    if (a0 >= a1)
        a1 += kShapeTwoPi;
    // With the pen up the arc is only the font's way of moving the pen.
    if (m_penDown)
        recordArc(center, rx, ry, a0, a1);
    finishPolyline();
    m_pos = newPos;
    if (penCounts())
        addToBox(m_pos);
}

void ShapeInterpreter::bulgeArc(int dx, int dy, int bulge)
{
    const OdGeVector2d chord(dx * m_scaleX, dy * m_scaleY);
    if (dx == 0 && dy == 0)
        return;
    const OdGePoint2d end = m_pos + chord;
    const double length = std::hypot(chord.x, chord.y);
    // A straight line replaces the arc here, since a zero bulge or length would be a divisor
    // below.
    if (bulge == 0 || length == 0.0 || !std::isfinite(length)) {
        startSegment();
        moveTo(end);
        return;
    }
    if (m_penDown) {
        // The sagitta h is signed (positive: counter-clockwise from the current position);
        // the centre lies on the chord's bisector at d from the chord's middle.
        const double h = length * bulge / 254.0;
        const OdGeVector2d normal(-chord.y / length, chord.x / length);
        const OdGePoint2d middle = m_pos + chord * 0.5;
        // For a chord of 8 and h of 2, d is (16 - 4) / 4 = 3 and the radius is 5.
        const double d = (length * length / 4.0 - h * h) / (2.0 * h);
        const OdGePoint2d center = middle + normal * d;
        const double radius = std::hypot(length / 2.0, d);
        double a0 = std::atan2(m_pos.y - center.y, m_pos.x - center.x);
        double a1 = std::atan2(end.y - center.y, end.x - center.x);
        // recordArc takes counter-clockwise sweeps only, so a clockwise arc is passed with its
        // ends exchanged.
        if (h < 0)
            std::swap(a0, a1);
        if (a0 >= a1)
            a1 += kShapeTwoPi;
        recordArc(center, radius, radius, a0, a1);
    }
    finishPolyline();
    m_pos = end;
    // With the pen down recordArc has already boxed this point. A pen-up arc that counts adds just
    // its end, not its extremes.
    if (penCounts())
        addToBox(m_pos);
}

void ShapeInterpreter::recordArc(const OdGePoint2d& center, double rx, double ry, double a0, double a1)
{
    auto at = [&](double a) { return center + OdGeVector2d(std::cos(a) * rx, std::sin(a) * ry); };
    addToBox(at(a0));
    addToBox(at(a1));
    // The extreme points of the quarter turns the sweep passes.
    const double firstQuarter = std::ceil(a0 / (kShapePi / 2.0)) * (kShapePi / 2.0);
    // A sweep from 45 to 200 degrees adds the points at 90 and 180, where the curve reaches beyond
    // its end points.
    for (double q = firstQuarter; q < a1; q += kShapePi / 2.0)
        addToBox(at(q));
    // An arc is something drawn, even in a character made of arcs alone.
    m_drewSomething = true;
    // The box and m_drewSomething are updated before this return, so a run that only measures gets
    // them as well.
    if (!m_collectStrokes)
        return;
    finishPolyline();
    // After a full turn start and end coincide, and three such points no longer determine an arc,
    // so it is stored as a circle.
    if (std::fabs(a1 - a0 - kShapeTwoPi) > kOdGeDefaultTol) {
        m_target.arcs.append(ShapeArc{at(a0), at((a0 + a1) / 2.0), at(a1)});
    } else {
        m_target.circles.append(ShapeCircle{center, rx});
    }
}
