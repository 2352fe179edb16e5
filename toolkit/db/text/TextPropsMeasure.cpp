// Measuring text fragments: advance, ink box and blank widths of a run of text, the two parts
// of a stacked fraction, and the decoration lines, all through the graphics context's text
// extents in the style's own coordinates (x along the text, y up, the baseline at y = 0).

#include "db/text/TextFragment.h"

#include "db/text/MeasuringNodeClasses.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/vectorizer/OdGiForObliqueExtCalc.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// How high an overline reaches, in text heights.
constexpr double kOverlineHeadRoom = 1.2;
// The slant of a diagonal fraction bar (radians, about 55 degrees).
constexpr double kDiagonalBarAngle = 0.959931;

// Both comparisons are negated, so a NaN also counts as zero and a NaN angle takes the upright
// path.
bool isZeroValue(double v)
{
    return !(v > kOdGeDefaultTol) && !(v < -kOdGeDefaultTol);
}

constexpr OdUInt32 kRawFlag = 4;
// Set for the first pass over a text. Vertical text and file fonts get another pass without it,
// which supplies the ink box.
constexpr OdUInt32 kFirstMeasureFlag = 8;
constexpr OdUInt32 kBigFontEscapeFlag = 0x20;

struct MeasuredBox {
    OdGePoint3d min;
    OdGePoint3d max;
    // Where the pen stops: horizontal text takes its x, vertical text its y for the pen end.
    OdGePoint3d end;
};

// A failing measurement counts as an empty box; running out of memory does not.
MeasuredBox measureBox(OdGiContext& context, const OdGiTextStyleData& style, const OdChar* text, OdInt32 length,
    OdUInt32 flags)
{
    MeasuredBox box;
    try {
        context.textExtentsBox(&style, text, length, flags, box.min, box.max, &box.end);
    } catch (const OdError& e) {
        if (e.code() == eOutOfMemory)
            throw;
        // The call may have written some of the points before it threw, so all three go back to
        // their defaults.
        box = MeasuredBox();
    }
    return box;
}

double underlineAt(const OdGiTextStyleData& style, double h)
{
    // Without a font the line falls on the baseline.
    return style.font() ? style.font()->underlinePosition(h) : 0.0;
}

double overlineAt(const OdGiTextStyleData& style, double h)
{
    return style.font() ? style.font()->overlinePosition(h) : 0.0;
}

bool containsBigFontEscape(const OdChar* text, OdInt32 length)
{
    static const OdChar kEscape[] = u"\\M+0";
    // The bound keeps the four-character comparison inside the run, which need not end in a
    // terminator; a run of three characters is not searched at all.
    for (OdInt32 i = 0; i + 4 <= length; ++i) {
        if (std::equal(kEscape, kEscape + 4, text + i))
            return true;
    }
    return false;
}

bool containsChar(const OdChar* text, OdInt32 length, OdChar c)
{
    return std::find(text, text + length, c) != text + length;
}

OdInt32 indexOf(const OdChar* text, OdInt32 length, OdChar c)
{
    const OdChar* p = std::find(text, text + length, c);
    // An empty run gives -1, also for a null text with length 0, which measureStacked passes for
    // an absent part.
    return p == text + length ? -1 : OdInt32(p - text);
}

// The slanted outlines' box of a text drawn at the origin; nullopt when nothing reached it.
std::optional<OdGeExtents3d> obliqueBox(OdGiContext& context, const OdGiTextStyleData& style, const OdChar* text,
    OdInt32 length, bool raw)
{
    const MeasuringNodeClasses classes;
    OdStaticRxObject<OdGiForObliqueExtCalc> calc;
    calc.setContext(&context);
    calc.text(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, text, length, raw, &style);
    // The box starts inside out, so the first point reached sets both corners. If it is still
    // inverted on some axis afterwards, nothing was drawn; a flat box with equal z values passes.
    OdGeExtents3d box(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    if (!calc.getExtents(box))
        return std::nullopt;
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z)
        return std::nullopt;
    return box;
}

}  // namespace

// Plain text is measured along x, or along y when vertical; a stacked fraction goes to
// measureStacked, which calls back here for each part. The metrics are not cleared first, so
// fields that a path does not write keep their earlier values. That is why measureStacked assigns
// fresh metrics before each part.
void TextProps::measure(OdGiContext& context, bool raw)
{
    if (m_stacked) {
        const bool vertical = style().isFlagSet(OdGiTextStyleData::kStyleFlag0x04);
        // The parts of a fraction are always measured horizontally. The flag goes back on
        // afterwards, and the results are then turned to fit a vertical column.
        if (vertical)
            editStyle().setStyleFlag0x04(false);
        measureStacked(context);
        if (!vertical)
            return;
        editStyle().setStyleFlag0x04(true);
        TextPropsMetrics& m = editMetrics();
        const double h = style().textSize();
        const double widest = std::max(m.m_upperAdvance, m.m_lowerAdvance);
        m.m_inkHeight = m.m_inkWidth;
        m.m_boxHeight = widest;
        m.m_inkMax.x = widest;
        // Half the total height less the lower text and a sixth of the text size. For text size 3,
        // upper height 3, lower height 1 and a total of 5, d is 2.5 - 1.5 = 1, giving an advance
        // of 6 and a pen end of -0.5.
        const double d = m.m_totalHeight * 0.5 - (h / 6.0 + m.m_lowerHeight);
        m.m_trailingBlankWidth = 0.0;
        m.m_advance = m.m_totalHeight + d;
        m.m_penEnd = d - h * 0.5;
        m.m_inkWidth = m.m_totalHeight + d;
        return;
    }
    const OdInt32 length = textLength();
    // Nothing is written here, not even zeros. An absent text start also ends up here, because
    // textLength then answers 0.
    if (length <= 0)
        return;
    const OdChar* text = m_textStart;
    OdUInt32 flags = raw ? kRawFlag : 0;
    TextPropsMetrics& m = editMetrics();
    const bool vertical = style().isFlagSet(OdGiTextStyleData::kStyleFlag0x04);
    const bool fileFont = style().isFlagSet(OdGiTextStyleData::kFileFont);
    const bool overline = style().isFlagSet(OdGiTextStyleData::kStyleFlag0x10);
    const bool underline = style().isFlagSet(OdGiTextStyleData::kStyleFlag0x08);
    const double h = style().textSize();
    const double angle = style().obliquingAngle();

    // Decorations are measured apart: the text's own box comes without them.
    std::optional<OdGiTextStyleData> plainStyle;
    if (overline || underline) {
        // Vertical text loses both flags in the fragment's own style. Horizontal text keeps them
        // and measures with a stripped copy, because measureDecorations reads them at the end.
        if (vertical) {
            editStyle().setStyleFlag0x10(false);
            editStyle().setStyleFlag0x08(false);
        } else {
            plainStyle.emplace(style());
            plainStyle->setStyleFlag0x10(false);
            plainStyle->setStyleFlag0x08(false);
        }
    }
    // Bound only after the flag changes: editStyle may give the fragment another style object, and
    // an earlier reference would stay with the old one.
    const OdGiTextStyleData& measured = plainStyle ? *plainStyle : style();

    if (!vertical) {
        if (measured.bigFont() && containsBigFontEscape(text, length))
            flags |= kBigFontEscapeFlag;
        const MeasuredBox first = measureBox(context, measured, text, length, flags | kFirstMeasureFlag);
        m.m_inkMin = first.min;
        m.m_inkMax = first.max;
        m.m_penEnd = first.end.x;
        // Ink that reaches past the pen counts towards the advance: pen end 4.0 and ink end 4.3
        // give 4.3.
        m.m_advance = std::max(first.end.x, first.max.x);
        // The decorations left out of the measuring are added back to the box as heights: text
        // size 2 with an overline reaches at least 2.4.
        if (overline)
            m.m_inkMax.y = std::max(m.m_inkMax.y, kOverlineHeadRoom * h);
        if (underline)
            m.m_inkMin.y = std::min(m.m_inkMin.y, underlineAt(measured, h));
        m.m_boxHeight = m.m_inkHeight = m.m_inkMax.y - m.m_inkMin.y;
        if (!fileFont) {
            // Ink that starts above a third of the text size and rises past the full size is cut
            // at the text size. With h = 3 and ink from 1.5 to 3.5, the top and the ink height
            // become 3, while the box height stays 2.
            if (h < m.m_inkMax.y && h / 3.0 < m.m_inkMin.y) {
                m.m_inkMax.y = h;
                m.m_inkHeight = h;
            }
            // A run beginning with an ideographic space ends its ink at 0; the pen end and advance
            // are already taken and do not change.
            if (text[0] == 0x3000)
                m.m_inkMax.x = 0.0;
        } else {
            MeasuredBox second = measureBox(context, measured, text, length, flags);
            // For slanted text whose ink starts right of the origin, the box of the slanted
            // outlines replaces the extents. If no outline was reached, the extents stand.
            if (!isZeroValue(angle) && second.min.x > kOdGeDefaultTol) {
                if (const auto box = obliqueBox(context, measured, text, length, raw)) {
                    second.min = box->minPoint();
                    second.max = box->maxPoint();
                }
            }
            // A leading blank keeps the ink start of the first pass, and a trailing ideographic
            // space keeps its ink end, so these blanks are not trimmed by the second pass.
            if (text[0] != u' ')
                m.m_inkMin.x = std::max(second.min.x, 0.0);
            if (text[length - 1] != 0x3000)
                m.m_inkMax.x = second.max.x;
            // Has to follow the ink end above: the pen end never falls short of it, and the
            // advance is replaced by the result.
            m.m_penEnd = std::max(m.m_penEnd, m.m_inkMax.x);
            m.m_advance = m.m_penEnd;
        }
        // A leading no-break space counts as part of the ink, so the width starts from the origin.
        if (text[0] == 0x00A0)
            m.m_inkMin.x = 0.0;
        m.m_inkWidth = m.m_inkMax.x - m.m_inkMin.x;
    } else {
        // In a column the roles of the axes swap: advance and ink width run along y, box height
        // and ink height across it along x.
        const MeasuredBox first = measureBox(context, measured, text, length, flags | kFirstMeasureFlag);
        m.m_penEnd = first.end.y;
        m.m_advance = first.max.y - first.min.y;
        m.m_boxHeight = first.max.x - first.min.x;
        const MeasuredBox second = measureBox(context, measured, text, length, flags);
        m.m_bearing = second.min.x;
        m.m_inkHeight = second.max.x - second.min.x;
        if (!fileFont) {
            m.m_inkWidth = second.max.y - second.min.y;
            m.m_inkHeight = first.end.x;
        } else {
            // Taken from y = 0 down to the lowest ink, so a gap above the first glyph is included:
            // ink from -0.2 to -3 gives 3, not 2.8.
            m.m_inkWidth = -second.min.y;
            if (containsChar(text, length, 0x00A0))
                m.m_inkHeight = m.m_boxHeight;
        }
    }

    m.m_trailingBlankWidth = 0.0;
    // Only ordinary spaces count as trailing blanks; no-break and ideographic spaces do not.
    if (text[length - 1] == u' ') {
        OdInt32 n = length;
        while (n > 0 && text[n - 1] == u' ')
            --n;
        // A run of spaces alone is all trailing blank, and there is no inked part left to measure.
        if (n == 0) {
            m.m_trailingBlankWidth = m.m_advance;
        } else if (!vertical) {
            // Measures the run again without its trailing spaces. With an advance of 5 and ink
            // from 0.2 to 3.2 the blanks take 5 - 3 = 2. The ink end moves back to 3.2, but
            // m_inkWidth, computed earlier, keeps its value.
            const MeasuredBox inked = measureBox(context, measured, text, n, flags);
            m.m_inkMax.x = inked.max.x;
            m.m_trailingBlankWidth = m.m_advance - (inked.max.x - inked.min.x);
        } else {
            // Uses the first-pass flag because the vertical advance it is subtracted from came
            // from that pass.
            const MeasuredBox inked = measureBox(context, measured, text, n, flags | kFirstMeasureFlag);
            m.m_trailingBlankWidth = m.m_advance - (inked.max.y - inked.min.y);
        }
    }
    if (!vertical && !fileFont && !isZeroValue(angle))
        m.m_inkMin.x = 0.0;
    measureDecorations();
}

// Needs the metrics that measure has just written. It adds to m_advance, so running it twice on
// the same metrics would widen the text twice. Vertical or undecorated text returns early, and its
// oblique shifts stay as they were.
void TextProps::measureDecorations()
{
    const OdGiTextStyleData& st = style();
    if (st.isFlagSet(OdGiTextStyleData::kStyleFlag0x04))
        return;
    const bool underline = st.isFlagSet(OdGiTextStyleData::kStyleFlag0x08);
    const bool overline = st.isFlagSet(OdGiTextStyleData::kStyleFlag0x10);
    const bool strike = st.isFlagSet(OdGiTextStyleData::kStyleFlag0x200);
    if (!underline && !overline && !strike)
        return;
    TextPropsMetrics& m = editMetrics();
    const bool fileFont = st.isFlagSet(OdGiTextStyleData::kFileFont);
    const double h = st.textSize();
    const double angle = st.obliquingAngle();
    if (!isZeroValue(angle)) {
        // How far the slant moves a point at the full text height: size 2 at 45 degrees gives 2,
        // negative when leaning left.
        const double t = std::tan(angle) * h;
        if (fileFont) {
            if (t >= 0.0)
                m.m_obliqueShiftAfter = std::max(m.m_inkMax.x - m.m_penEnd, 0.0);
            else
                m.m_obliqueShiftBefore = t;
        } else {
            if (t >= 0.0)
                m.m_obliqueShiftAfter = t;
            else
                m.m_obliqueShiftBefore = t;
            // Outside file fonts the slant is not yet in the advance, so its full size is added
            // whichever way the text leans.
            m.m_advance += std::fabs(t);
        }
    }
    // A line at height at is moved by the slant at that height: at 45 degrees an underline at -0.5
    // starts at -0.5 and ends half a unit before the text does. File fonts instead run from any
    // negative ink start to the pen end.
    auto lineEnds = [&](double at, double& start, double& end) {
        if (!fileFont) {
            start = std::tan(angle) * at;
            end = std::tan(angle) * at + std::max(m.m_penEnd, m.m_inkMax.x);
        } else {
            start = std::min(m.m_inkMin.x, 0.0);
            end = m.m_penEnd;
        }
    };
    // Strike-through has no ends of its own; takeStrikeThrough reads the underline's, so either
    // flag fills them.
    if (underline || strike)
        lineEnds(underlineAt(st, h), m.m_underlineStartX, m.m_underlineEndX);
    if (overline)
        lineEnds(overlineAt(st, h), m.m_overlineStartX, m.m_overlineEndX);
}

// The fragment poses as each of its parts in turn: the text start points to the upper, then the
// lower text, and measure fills the metrics. The stacked flag must be off meanwhile, or measure
// would come straight back here. It goes on again at the end, and the text start and length are
// restored.
void TextProps::measureStacked(OdGiContext& context)
{
    m_stacked = false;
    const OdChar* const savedText = m_textStart;
    const OdInt32 savedLength = m_textLength;
    const double h = style().textSize();
    const double angle = style().obliquingAngle();
    const bool fileFont = style().isFlagSet(OdGiTextStyleData::kFileFont);

    // The advance of the first n characters of a part, measured alone.
    auto advanceOf = [&](const OdChar* text, OdInt32 n) {
        // Works on a copy so that the metrics being assembled stay untouched; the copied metrics
        // are cleared because measure would not do it.
        TextProps part(*this);
        part.m_textStart = text;
        part.m_textLength = n;
        part.editMetrics() = TextPropsMetrics();
        part.measure(context, true);
        return part.metrics().m_advance;
    };
    // The ink maximum x of a part measured upright.
    auto uprightInkEnd = [&](const OdChar* text, OdInt32 n) {
        TextProps part(*this);
        part.m_textStart = text;
        part.m_textLength = n;
        part.editMetrics() = TextPropsMetrics();
        // The copy shares its style until this change, so the fragment keeps its slant.
        part.editStyle().setObliquingAngle(0.0);
        part.measure(context, true);
        return part.metrics().m_inkMax.x;
    };

    editMetrics() = TextPropsMetrics();
    m_textStart = m_upperText;
    m_textLength = m_upperText ? m_upperLength : 0;
    measure(context, true);
    double A = metrics().m_inkWidth;
    const double C = metrics().m_advance;
    const double H = metrics().m_boxHeight;
    double I = metrics().m_inkMin.x;
    double K = metrics().m_inkMax.x;
    const double upperBefore = metrics().m_obliqueShiftBefore;
    const double upperAfter = metrics().m_obliqueShiftAfter;

    // Clears the same metrics object, so every value needed from the upper text must have been
    // read by now.
    editMetrics() = TextPropsMetrics();
    m_textStart = m_lowerText;
    m_textLength = m_lowerText ? m_lowerLength : 0;
    measure(context, true);
    m_textStart = savedText;
    m_textLength = savedLength;
    // These are still the lower text's metrics, turned into the fraction's field by field. What is
    // not assigned below, such as m_penEnd and m_boxHeight, remains the lower text's.
    TextPropsMetrics& m = editMetrics();
    double B = m.m_inkWidth;
    const double D = m.m_advance;
    const double G = m.m_boxHeight;
    double F = H + G;
    double J = m.m_inkMin.x;
    const double Kl = m.m_inkMax.x;
    const double lowerBefore = m.m_obliqueShiftBefore;
    const double lowerAfter = m.m_obliqueShiftAfter;
    double E = 0.0;
    double L = 0.0;

    const OdInt32 upperLength = m_upperText ? m_upperLength : 0;
    const OdInt32 lowerLength = m_lowerText ? m_lowerLength : 0;
    if (m_separator == u'#') {
        E = B + C;
        m.m_inkWidth = E;
        // Upper ink, a gap of a third of the text size, then the lower advance without its ink
        // start. With h = 3, I = 0.1, K = 2.1, D = 2 and J = 0.2 this is 2 + 2 + 1 - 0.2 = 4.8.
        m.m_advance = (K - I) + D + h / 3.0 - J;
        if (!isZeroValue(angle)) {
            const double t = std::tan(angle) * h;
            double s = 0.0;
            // For a left lean, s is how much further the lower ink reaches upright than slanted.
            if (t < 0.0)
                s = uprightInkEnd(m_lowerText, lowerLength) - Kl;
            if (!fileFont) {
                I += upperBefore;
                J += lowerBefore;
                if (t >= 0.0) {
                    K += t;
                    m.m_advance = (K - I) + h / 3.0 + (t + Kl - J) + h * 1.4 / 12.0;
                } else {
                    m.m_advance = (K - I) + h / 3.0 + (Kl - J) + h * 1.4 / 3.0;
                }
            } else {
                // From here s is the width of the lower text. A left lean has a negative t, so
                // subtracting it widens the text.
                s = t >= 0.0 ? Kl - J : (m.m_penEnd - J) - t - s;
                m.m_advance = (K - I) + h / 3.0 + s;
            }
        }
    } else {
        double W = 0.0;
        double X = 0.0;
        if (m_alignChar != 0) {
            const OdInt32 iu = indexOf(m_upperText, upperLength, m_alignChar);
            const OdInt32 il = indexOf(m_lowerText, lowerLength, m_alignChar);
            // The parts are shifted only if both contain the character; otherwise L, W and X stay
            // 0.
            if (iu >= 0 && il >= 0) {
                const double wu = advanceOf(m_upperText, iu + 1);
                const double wl = advanceOf(m_lowerText, il + 1);
                L = wu - wl;
                if (std::fabs(L) > kOdGeDefaultTol) {
                    // Left and right of the character the wider side of each part counts. For
                    // "12.5" over "3.25" aligned at the dot, each character 1 wide, wu = 3, wl = 2
                    // and L = 1; W = 3 + 2 = 5, one more than either text, so X = 1.
                    W = std::max(wu, wl) + std::max(C - wu, D - wl);
                    X = std::max(W - std::max(C, D), 0.0);
                }
            }
        }
        E = std::max(A, B);
        m.m_inkWidth = E;
        m.m_inkMax.x = std::max(K, Kl);
        m.m_advance = std::max(C, D) - (C > D ? I : J);
        if (!isZeroValue(angle)) {
            const double t = std::tan(angle) * h;
            if (!fileFont) {
                I += upperBefore;
                J += lowerBefore;
                // Each part's width takes in its own slant before the wider one is chosen.
                B += lowerAfter - lowerBefore;
                A += upperAfter - upperBefore;
                m.m_advance = std::fabs(t) + std::max(A, B);
                E = std::max(A, B);
                m.m_inkWidth = E;
            } else {
                // For file fonts the wider part is measured again upright, and the slant is
                // accounted for from that ink end.
                const bool upperWider = C > D;
                const double inkEnd = upperWider ? uprightInkEnd(m_upperText, upperLength)
                                                 : uprightInkEnd(m_lowerText, lowerLength);
                if (t >= 0.0)
                    m.m_advance = inkEnd - m.m_inkMin.x;
                else
                    m.m_advance = std::fabs(t) - std::min(I, J) - (m.m_inkMax.x - inkEnd) + std::max(C, D);
            }
        }
        // W is 0 unless the parts are shifted against each other, so other fractions keep their
        // advance.
        m.m_advance = std::max(m.m_advance, W);
        m.m_inkWidth += X;
        m.m_inkMax.x += X;
        // The room between the texts, a sixth of the text size on each side of the bar. A diagonal
        // fraction has none, so its height is just H + G.
        F += h / 3.0;
    }
    // Assigned only now because the advance above may still read the lower text's ink start.
    m.m_inkMin.x = std::min(I, J);
    m.m_obliqueShiftBefore = 0.0;
    m.m_obliqueShiftAfter = 0.0;
    // splitStacked subtracts the ink start from the position; for a text with a leading blank, 0
    // keeps that blank in place.
    if (upperLength > 0 && m_upperText[0] == u' ')
        I = 0.0;
    if (lowerLength > 0 && m_lowerText[0] == u' ')
        J = 0.0;
    m.m_upperInkWidth = A;
    m.m_lowerInkWidth = B;
    m.m_upperAdvance = C;
    m.m_lowerAdvance = D;
    m.m_fractionWidth = E;
    m.m_totalHeight = F;
    m.m_lowerHeight = G;
    m.m_upperHeight = H;
    m.m_upperInkStart = I;
    m.m_lowerInkStart = J;
    m.m_upperInkEnd = K;
    m.m_alignOffset = L;
    m_stacked = true;
}

// Works only from the metrics that measureStacked stored, so the fragment must be measured and
// positioned first. The outputs are overwritten with copies of the fragment, then each gets its
// own text, position and size.
void TextProps::splitStacked(TextFragment& upper, TextFragment& lower) const
{
    const TextPropsMetrics& m = metrics();
    const double h = style().textSize();
    const OdGePoint3d origin = geometry().m_position;
    const double x0 = origin.x;
    const double y0 = origin.y;
    const double z0 = origin.z;
    const double A = m.m_upperInkWidth;
    const double B = m.m_lowerInkWidth;
    const double E = m.m_fractionWidth;
    const double F = m.m_totalHeight;
    const double G = m.m_lowerHeight;
    const double I = m.m_upperInkStart;
    const double J = m.m_lowerInkStart;
    const double K = m.m_upperInkEnd;
    const double L = m.m_alignOffset;
    const double mid = F * 0.5 + y0;
    const OdInt32 upperLength = m_upperText ? m_upperLength : 0;
    const OdInt32 lowerLength = m_lowerText ? m_lowerLength : 0;

    upper = static_cast<const TextFragment&>(*this);
    lower = static_cast<const TextFragment&>(*this);
    upper.m_upperPart = true;
    lower.m_lowerPart = true;
    upper.editStyle().setStyleFlag0x04(false);
    lower.editStyle().setStyleFlag0x04(false);
    // The copied m_text holds the text of the whole fraction, so each part gets a string cut to
    // its own length; an absent part becomes empty.
    upper.m_text = OdString(m_upperText ? m_upperText : u"", upperLength);
    lower.m_text = OdString(m_lowerText ? m_lowerText : u"", lowerLength);

    OdGePoint3d barStart;
    OdGePoint3d barEnd;
    bool bar = false;
    if (m_separator == u'#') {
        double yu = y0 + F * 0.5;
        if (lowerLength == 0)
            yu += h / 6.0;
        // Subtracting the ink start puts the first ink, rather than the pen, at the fraction's
        // left edge.
        upper.editGeometry().m_position = OdGePoint3d(x0 - I, yu, z0);
        double yl = y0;
        if (upperLength == 0)
            yl -= h / 6.0;
        lower.editGeometry().m_position = OdGePoint3d((K - I) + h / 3.0 + x0 - J, yl, z0);
        // The bar is centred in the gap. With h = 3 and upper ink 2 wide, the upper ink ends at x0
        // + 2, the bar's centre is at x0 + 2.5 and the lower ink starts at x0 + 3.
        const double cx = (K - I) + x0 + h / 6.0;
        double cy = F * 0.5 + y0;
        if (upperLength == 0 || lowerLength == 0)
            cy += h / 6.0;
        // Half the bar on either side of its centre: for text size 1 it runs 0.57 across and 0.82
        // up or down, for a full length of 2.
        const double dx = std::cos(kDiagonalBarAngle) * h;
        const double dy = std::sin(kDiagonalBarAngle) * h;
        barStart = OdGePoint3d(cx - dx, cy - dy, z0);
        barEnd = OdGePoint3d(cx + dx, cy + dy, z0);
        bar = true;
    } else {
        // The height of the bar, normally the middle of the fraction. An empty part, judged by its
        // ink width, moves it according to the alignment.
        double base = mid;
        const bool upperEmpty = std::fabs(A) <= kOdGeDefaultTol;
        const bool lowerEmpty = std::fabs(B) <= kOdGeDefaultTol;
        if (m_alignment == 2) {
            if (upperEmpty || lowerEmpty)
                base = h / 6.0 + y0;
        } else if (m_alignment == 0) {
            if (lowerEmpty)
                base = h / 6.0 + y0;
            else if (upperEmpty)
                base = h / 6.0 + y0 + G;
        }
        const bool slash = m_separator == u'/';
        // With a slash each text is centred in the fraction's width; otherwise both start at the
        // left edge.
        const double xl = slash ? x0 + E * 0.5 - B * 0.5 : x0;
        lower.editGeometry().m_position = OdGePoint3d(xl - J, base - h / 6.0 - G, z0);
        // A sixth of the text size above the middle; without a lower text, h / 3 is the same
        // distance above a bar at h / 6. Alignment 1 always takes the middle.
        const double yu = y0 + ((G != 0.0 || m_alignment == 1) ? h / 6.0 + F * 0.5 : h / 3.0);
        const double xu = slash ? x0 + E * 0.5 - A * 0.5 : x0;
        upper.editGeometry().m_position = OdGePoint3d(xu - I, yu, z0);
        if (slash) {
            barStart = OdGePoint3d(x0, base, z0);
            barEnd = OdGePoint3d(x0 + E, base, z0);
            bar = true;
        }
        // Moves the part whose alignment character comes earlier: "12.5" over "3.25" has L = 1, so
        // the lower text goes 1 to the right.
        if (m_alignChar != 0 && std::fabs(L) > kOdGeDefaultTol) {
            if (L >= 0.0)
                lower.editGeometry().m_position.x += L;
            else
                upper.editGeometry().m_position.x += -L;
        }
    }
    TextFragmentGeometry& ug = upper.editGeometry();
    TextFragmentGeometry& lg = lower.editGeometry();
    ug.m_width = m.m_upperAdvance;
    ug.m_height = m.m_upperHeight;
    lg.m_width = m.m_lowerAdvance;
    lg.m_height = G;
    // Makes measureExtents return at once, so these sizes are kept.
    ug.m_measured = true;
    lg.m_measured = true;
    if (bar) {
        // One part only carries the bar, as the underline of the upper text or, without one, the
        // overline of the lower.
        if (upperLength > 0) {
            ug.m_underlineLine = true;
            ug.m_underlineStart = barStart;
            ug.m_underlineEnd = barEnd;
        } else {
            lg.m_overlineLine = true;
            lg.m_overlineStart = barStart;
            lg.m_overlineEnd = barEnd;
        }
    }
}

void TextFragment::takeUnderline(const TextProps& p)
{
    if (!p.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x08))
        return;
    // The measured ends are relative to the fragment's own origin, so its position is added: a
    // start of -0.1 at x = 10 becomes 9.9.
    const OdGePoint3d at = p.geometry().m_position;
    const double y = underlineAt(p.style(), p.style().textSize()) + at.y;
    TextFragmentGeometry& g = editGeometry();
    g.m_underlineStart = OdGePoint3d(p.metrics().m_underlineStartX + at.x, y, at.z);
    g.m_underlineEnd = OdGePoint3d(p.metrics().m_underlineEndX + at.x, y, at.z);
    g.m_underlineLine = true;
    editStyle().setStyleFlag0x08(false);
}

void TextFragment::takeOverline(const TextProps& p)
{
    if (!p.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x10))
        return;
    const OdGePoint3d at = p.geometry().m_position;
    // The height comes from the font of p, not from the ink top that measure raised for the
    // overline.
    const double y = overlineAt(p.style(), p.style().textSize()) + at.y;
    TextFragmentGeometry& g = editGeometry();
    g.m_overlineStart = OdGePoint3d(p.metrics().m_overlineStartX + at.x, y, at.z);
    g.m_overlineEnd = OdGePoint3d(p.metrics().m_overlineEndX + at.x, y, at.z);
    g.m_overlineLine = true;
    editStyle().setStyleFlag0x10(false);
}

void TextFragment::takeStrikeThrough(const TextProps& p)
{
    if (!p.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x200))
        return;
    const OdGePoint3d at = p.geometry().m_position;
    // Half the text size above the baseline, whatever the font: size 2 puts the line at 1.
    const double y = p.style().textSize() * 0.5 + at.y;
    TextFragmentGeometry& g = editGeometry();
    g.m_strikeStart = OdGePoint3d(p.metrics().m_underlineStartX + at.x, y, at.z);
    g.m_strikeEnd = OdGePoint3d(p.metrics().m_underlineEndX + at.x, y, at.z);
    g.m_strikeLine = true;
    editStyle().setStyleFlag0x200(false);
}

// The measured sizes and the field box stay as they are.
void TextFragment::transformBy(const OdGeMatrix3d& matrix)
{
    TextFragmentGeometry& g = editGeometry();
    g.m_position.transformBy(matrix);
    if (g.m_underlineLine) {
        g.m_underlineStart.transformBy(matrix);
        g.m_underlineEnd.transformBy(matrix);
    }
    if (g.m_overlineLine) {
        g.m_overlineStart.transformBy(matrix);
        g.m_overlineEnd.transformBy(matrix);
    }
    if (g.m_strikeLine) {
        g.m_strikeStart.transformBy(matrix);
        g.m_strikeEnd.transformBy(matrix);
    }
}

void TextFragment::measureExtents(OdGiContext& context)
{
    if (geometry().m_measured)
        return;
    TextFragmentGeometry& g = editGeometry();
    // Set before the measuring, so a failed call, which leaves zero sizes, is not repeated later.
    g.m_measured = true;
    OdGiTextStyleData& st = editStyle();
    // The flags follow the explicit lines, so the box takes in the decorations that the style asks
    // for, and they stay set in the style afterwards.
    st.setStyleFlag0x10(g.m_overlineLine);
    st.setStyleFlag0x200(g.m_strikeLine);
    st.setStyleFlag0x08(g.m_underlineLine);
    const MeasuredBox box = measureBox(context, st, m_text.c_str(), m_text.getLength(), kRawFlag);
    g.m_width = box.max.x - box.min.x;
    g.m_height = box.max.y - box.min.y;
    // Counted from the text's origin, unlike the width: a box from 0.1 to 2.1 is 2 wide even if
    // the pen ends at 2.4.
    g.m_endOffset = box.end.x;
}
