/*
 * Turns drawing lengths, areas and angles into display text and reads typed lengths and angles
 * back. SetUnits picks a kind with its factor and denominator, from which the length conversions
 * and the length and area formatters work. ParseLength takes off a sign and tries several
 * notations in an order set by the kind; the LengthReader methods read from the same start through
 * a Cursor and leave their result in the reader. ParseAngle and ReadDegrees share ReadAngleParts
 * but treat large angles and leftover text differently.
 */
#include "annotation/DimUnit.h"

#include "shapes/TextMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Marks tried in order; the marks outside ASCII come in the program's code page.
using Marks = std::vector<std::string>;
std::string Mark(TextMark mark) {
    return MarkText(mark).GetString();
}
Marks FeetMarks() {
    return {"'", Mark(TextMark::kRightSingleQuote), "ft"};
}
Marks InchMarks() {
    return {"\"", Mark(TextMark::kRightDoubleQuote), "in"};
}
Marks DegreeMarks() {
    return {Mark(TextMark::kDegree), "d"};
}
Marks MinuteMarks() {
    return {"'", Mark(TextMark::kRightSingleQuote), "m"};
}
Marks SecondMarks() {
    return {"\"", Mark(TextMark::kRightDoubleQuote), "s"};
}
const Marks kFractionSeparators = {"/"};
const Marks kMinusSigns = {"-", "\xD0", "\xD1"};
const char* const kDisplaySuffixes[9] = {" in", " ft", " m", " dm", " cm", " mm", "'", "\"", ""};
constexpr const char* kFeetMark = "'";
constexpr const char* kInchMark = "\"";
constexpr const char* kMinuteMark = "'";
constexpr int kSixtyFourths = 64;
constexpr double kMaxInteger = 2147483647.0;

std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (n < 0) return {};
    // vsnprintf returns the length the text wanted, so a longer text is cut to the 511 characters
    // the buffer holds.
    return std::string(buffer, static_cast<size_t>(std::min<int>(n, sizeof(buffer) - 1)));
}

// (int) of a double, saturated.
int32_t Truncate(double v) {
    // NaN fails both comparisons below, and casting it or an out-of-range value to int32_t is
    // undefined, so these are settled first.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A reading position in a text; readers advance it and restore it themselves when they fail.
struct Cursor {
    const char* p;

    bool AtEnd() const { return *p == '\0'; }
    void SkipSpace() {
        while (IsSpace(*p)) ++p;
    }

    // White space, then the first candidate that matches (the input lowered, for a mark of ASCII
    // letters only: the second byte of a double-byte mark may fall among the letters), then white
    // space.
    bool MatchMark(const Marks& marks) {
        // The white space stays skipped even when no mark matches. Readers depend on that to
        // accept "5 3/8", and save p themselves where they need the old place.
        SkipSpace();
        for (const std::string& mark : marks) {
            const bool ascii = std::all_of(mark.begin(), mark.end(), [](char c) { return (c & 0x80) == 0; });
            const char* q = p;
            const char* m = mark.c_str();
            while (*m != '\0' && *q != '\0' && (ascii ? Lower(*q) : *q) == *m) ++q, ++m;
            if (*m == '\0') {
                p = q;
                SkipSpace();
                return true;
            }
        }
        return false;
    }

    bool Digits(double& out) {
        if (!IsDigit(*p)) return false;
        // Summed as a double, so a long run of digits cannot overflow an integer; callers that
        // need an integer range compare with kMaxInteger.
        double v = 0.0;
        while (IsDigit(*p)) v = v * 10.0 + (*p++ - '0');
        out = v;
        return true;
    }

    // Takes "5", "5." and ".5" but not a lone point, after which p is put back. The digits after
    // the point are gathered as a whole number and divided once: ".75" is 75 / 100.
    bool Decimal(double& out) {
        double whole = 0.0;
        const bool hasWhole = Digits(whole);
        bool hasFraction = false;
        double fraction = 0.0;
        if (*p == '.') {
            const char* save = p;
            ++p;
            double divisor = 1.0;
            while (IsDigit(*p)) {
                fraction = fraction * 10.0 + (*p++ - '0');
                divisor *= 10.0;
                hasFraction = true;
            }
            fraction /= divisor;
            if (!hasWhole && !hasFraction) p = save;
        }
        if (!hasWhole && !hasFraction) return false;
        out = whole + fraction;
        return true;
    }

    // "3/8" gives 0.375, with white space allowed around the slash. A zero denominator is refused,
    // and p goes back to the start on failure.
    bool Fraction(double& out) {
        const char* save = p;
        double num = 0.0, den = 0.0;
        if (Digits(num) && MatchMark(kFractionSeparators) && Digits(den) && num <= kMaxInteger && den <= kMaxInteger &&
            den != 0.0) {
            out = num / den;
            return true;
        }
        p = save;
        return false;
    }
};

// Readers of lengths. Each starts at the cursor and succeeds only at the end of the text.
class LengthReader {
public:
    LengthReader(const char* start, int32_t scaleIndex) : m_start(start), m_scaleIndex(scaleIndex) {}

    bool DecimalInches(Cursor& c) const {
        double v = 0.0;
        if (!c.Decimal(v)) return false;
        c.MatchMark(InchMarks());
        m_value = v;
        return c.AtEnd();
    }

    // A bare fraction is tried first, then a whole number with an optional fraction: "5-3/8" fails
    // as a fraction at the dash, is read as 5, and the 3/8 brings it to 5.375.
    bool InchFraction(Cursor& c) const {
        double v = 0.0;
        if (!c.Fraction(v)) {
            double whole = 0.0;
            if (!c.Digits(whole) || whole > kMaxInteger) return false;
            v = whole;
            c.MatchMark(kMinusSigns);
            double fraction = 0.0;
            if (c.Fraction(fraction)) v += fraction;
        }
        c.MatchMark(InchMarks());
        m_value = v;
        return c.AtEnd();
    }

    bool FeetFractionInches(Cursor& c) const {
        const char* from = c.p;
        // The scale index decides what a bare number means. Below 10 inches are tried first, so
        // "5" is 5 inches; from 10 on it is 5 feet, or 60.
        if (m_scaleIndex < 10) {
            if (InchFraction(c)) return true;
            c.p = from;
        }
        double feet = 0.0;
        if (!c.Digits(feet) || feet > kMaxInteger) {
            c.p = from;
            return false;
        }
        c.MatchMark(FeetMarks());
        double inches = 0.0;
        const char* save = c.p;
        if (InchFraction(c)) {
            inches = m_value;
        } else {
            c.p = save;
        }
        // Something was left over, so the number was not feet. With a scale index of 12, "5-3/8"
        // stops at the dash after 5 feet and is read again as 5.375 inches.
        if (!c.AtEnd()) {
            c.p = from;
            const bool ok = InchFraction(c);
            m_value = ok ? m_value : 0.0;
            return ok;
        }
        m_value = feet * 12.0 + inches;
        return true;
    }

    bool FeetDecimalInches(Cursor& c) const {
        const char* from = c.p;
        if (m_scaleIndex < 10) {
            double v = 0.0;
            if (c.Decimal(v)) {
                c.MatchMark(InchMarks());
                if (c.AtEnd()) {
                    m_value = v;
                    return true;
                }
            }
            c.p = from;
        }
        double feet = 0.0;
        if (!c.Decimal(feet)) return false;
        double inches = 0.0;
        // Noted before MatchMark skips it, since a space alone may part feet from inches: "5 6.5"
        // gives 5 * 12 + 6.5 = 66.5.
        const bool separated = IsSpace(*c.p);
        if (c.MatchMark(FeetMarks()) || separated) {
            const char* save = c.p;
            double v = 0.0;
            if (c.Decimal(v)) {
                c.MatchMark(InchMarks());
                if (c.AtEnd()) inches = v;
            }
            if (!c.AtEnd()) c.p = save;
        }
        if (!c.AtEnd()) {
            // Not feet after all: the number is read again as decimal inches.
            c.p = from;
            return DecimalInches(c);
        }
        m_value = feet * 12.0 + inches;
        return true;
    }

    bool MetricDecimal(Cursor& c, int32_t kind) const {
        double v = 0.0;
        if (!c.Decimal(v)) return false;
        // A number without a mark is already in the current unit. Otherwise factor is how many of
        // those units make a metre: 250 mm read in centimetres is 250 * 100 / 1000 = 25.
        if (!c.AtEnd()) {
            double factor = 39.37;  // inches per metre
            switch (kind) {
            case CDimUnit::kMetres: factor = 1.0; break;
            case CDimUnit::kDecimetres: factor = 10.0; break;
            case CDimUnit::kCentimetres: factor = 100.0; break;
            case CDimUnit::kMillimetres: factor = 1000.0; break;
            default: break;
            }
            const char* save = c.p;
            // "m" also begins "mm", so it needs the end of the text behind it. Each later test
            // puts the cursor back first.
            if (c.MatchMark({"m"}) && c.AtEnd()) {
                v *= factor;
            } else if ((c.p = save, c.MatchMark({"dm"}))) {
                v *= factor / 10.0;
            } else if ((c.p = save, c.MatchMark({"cm"}))) {
                v *= factor / 100.0;
            } else if ((c.p = save, c.MatchMark({"mm"}))) {
                v *= factor / 1000.0;
            } else {
                return false;
            }
        }
        m_value = v;
        return true;
    }

    enum Reader { kInchFraction, kFeetFraction, kFeetDecimal, kMetric };

    // Tries the readers in turn from the start, each while the previous fails.
    bool Try(std::initializer_list<Reader> readers, int32_t kind) const {
        bool ok = false;
        for (Reader r : readers) {
            Cursor c{m_start};
            switch (r) {
            case kInchFraction: ok = InchFraction(c); break;
            case kFeetFraction: ok = FeetFractionInches(c); break;
            case kFeetDecimal: ok = FeetDecimalInches(c); break;
            case kMetric: ok = MetricDecimal(c, kind); break;
            }
            if (ok) break;
        }
        return ok;
    }

    double Value() const { return m_value; }

private:
    const char* m_start;
    int32_t m_scaleIndex;
    // Set by the reader that ran last, even one that then failed, so it is meaningful only after a
    // success. Mutable because the readers are const.
    mutable double m_value = 0.0;
};

}  // namespace

int32_t CDimUnit::SetUnits(int16_t code, uint8_t hideMetric, int16_t newPrecision, int32_t resolution,
                           int16_t newAngleFormat, int16_t newAnglePrecision) {
    hideMetricUnits = hideMetric;
    precision = newPrecision;
    angleFormat = newAngleFormat;
    anglePrecision = newAnglePrecision;
    // For each kind factor times denominator is the length of one whole unit: fractional inches at
    // resolution 72 store 72 / 64 = 1.125 for a sixty-fourth, and 64 of them make 72.
    auto set = [this](int32_t k, double factor, int16_t denominator) {
        kind = k;
        unitFactor = factor;
        fractionDenominator = denominator;
    };
    switch (code) {
    case 0: set(kMillimetres, 2.8, 1); return 1;
    case 1: set(kCentimetres, 28.0, 1); return 1;
    case 2: set(kDecimetres, 280.0, 1); return 1;
    case 3: set(kMetres, 2800.0, 1); return 1;
    case 0x403: set(kFractionalInches, resolution / 64.0, kSixtyFourths); return kSixtyFourths;
    case 0x404: set(kFeetFractionalInches, resolution / 64.0, kSixtyFourths); return kSixtyFourths;
    case 0x4000: set(kDecimalInches, resolution, 1); return 1;
    case 0x4001: set(kFeetDecimalInches, resolution, 1); return 1;
    case 0x4002: set(kDecimalFeet, resolution == 72 ? resolution * 12.0 : resolution * 10.0, 1); return 1;
    // An unknown code keeps the old kind and factor, though the precisions and angle format above
    // have already changed.
    default: return code;
    }
}

int32_t CDimUnit::ChangeUnits(int16_t code, int32_t resolution) {
    return SetUnits(code, hideMetricUnits, precision, resolution, angleFormat, anglePrecision);
}

// A length of 144 points (144 * 65536) in decimal inches at resolution 72 gives 2 at a ratio of 1
// to 1, and 4 when second is twice first. ratio.first must not be zero.
long double CDimUnit::LengthToUnits(const ScaleRatio& ratio, int32_t length) const {
    return static_cast<long double>(length) / 65536.0L * ratio.second / ratio.first /
           (static_cast<long double>(fractionDenominator) * unitFactor);
}

// The inverse of LengthToUnits: 2 inches at resolution 72 and ratio 1 to 1 become 144 * 65536.
// Truncate holds results beyond 32 bits at the nearest limit.
int32_t* CDimUnit::UnitsToLength(int32_t* out, const ScaleRatio& ratio, double value) const {
    *out = Truncate(value * fractionDenominator * unitFactor * ratio.first / ratio.second * 65536.0 + 0.5);
    return out;
}

void CDimUnit::FormatUnits(CString& out, double value, uint8_t noUnits) const {
    FormatLength(out, value * fractionDenominator * unitFactor, noUnits);
}

void CDimUnit::FormatLength(CString& out, double length, uint8_t noUnits) const {
    // The sign is taken off here and put back before the first digit at the end, so the rounding
    // below deals with magnitudes only.
    const bool negative = length < 0.0;
    const double v = std::fabs(length);
    std::string text;
    switch (kind) {
    case kMetres:
    case kDecimetres:
    case kCentimetres:
    case kMillimetres:
    case kDecimalFeet:
    case kDecimalInches: {
        const bool bare = noUnits != 0 || (hideMetricUnits != 0 && kind <= kMillimetres);
        text = Format("%.*f%s", precision, v / unitFactor, bare ? "" : kDisplaySuffixes[kind]);
        break;
    }
    case kFractionalInches:
    case kFeetFractionalInches: {
        const double d = v / (unitFactor * kSixtyFourths);
        int32_t whole = Truncate(d);
        // Rounded to the nearest sixty-fourth, which can give a full 64: 2.995 yields 64.18, cut
        // to 64, and carries to 3 below.
        int32_t n = Truncate((d - whole) * kSixtyFourths + 0.5);
        if (precision == 0) {
            if (n >= kSixtyFourths / 2) ++whole;
            n = 0;
        } else if (n == kSixtyFourths) {
            ++whole;
            n = 0;
        }
        int32_t denominator = kSixtyFourths;
        // The denominator is a power of two, so halving reduces fully: 24/64 becomes 3/8. The test
        // for zero keeps the loop from running without end.
        while (n != 0 && n % 2 == 0) {
            n /= 2;
            denominator /= 2;
        }
        if (kind == kFractionalInches) {
            if (whole != 0 && n != 0) {
                text = Format("%d-%d/%d%s", whole, n, denominator, kInchMark);
            } else if (n != 0) {
                text = Format("%d/%d%s", n, denominator, kInchMark);
            } else {
                text = Format("%d%s", whole, kInchMark);
            }
            break;
        }
        // 30.5 inches split into 2 feet and 6 inches and show as 2' 6-1/2"; parts that are zero
        // are left out.
        const int32_t feet = whole / 12;
        const int32_t inches = whole % 12;
        if (feet != 0) {
            if (inches != 0 && n != 0) {
                text = Format("%d%s %d-%d/%d%s", feet, kFeetMark, inches, n, denominator, kInchMark);
            } else if (inches != 0) {
                text = Format("%d%s %d%s", feet, kFeetMark, inches, kInchMark);
            } else if (n != 0) {
                text = Format("%d%s %d/%d%s", feet, kFeetMark, n, denominator, kInchMark);
            } else {
                text = Format("%d%s", feet, kFeetMark);
            }
        } else if (inches != 0 && n != 0) {
            text = Format("%d-%d/%d%s", inches, n, denominator, kInchMark);
        } else if (inches != 0) {
            text = Format("%d%s", inches, kInchMark);
        } else if (n != 0) {
            text = Format("%d/%d%s", n, denominator, kInchMark);
        } else {
            text = Format("0%s", kInchMark);
        }
        break;
    }
    case kFeetDecimalInches: {
        const double b = v / unitFactor;
        int32_t feet = Truncate(b / 12.0);
        double inches = std::fmod(b, 12.0);
        // Inches that would show as 12 at this precision carry into the feet.
        if ((12.0 - inches) * std::pow(10.0, precision) <= 0.5) {
            // At precision 1, 23.96 inches leave 11.96 after the first foot; 0.04 * 10 = 0.4 is
            // within 0.5, so the text is 2' 0.0".
            inches = 0.0;
            ++feet;
        }
        if (feet != 0) {
            text = Format("%d%s ", feet, kFeetMark) + Format("%.*f%s", precision, inches, kInchMark);
        } else {
            text = Format("%.*f%s", precision, b, kInchMark);
        }
        break;
    }
    default: break;
    }
    if (negative && !text.empty() && IsDigit(text[0])) text.insert(text.begin(), '-');
    if (noUnits != 0) {
        // Only marks at the end go: 2' 6-1/2" loses its inch mark and keeps the foot mark.
        while (!text.empty()) {
            const char c = text.back();
            if (IsDigit(c) || c == ' ' || c == '-' || c == '.' || c == '/') break;
            text.pop_back();
        }
    }
    out = text.c_str();
}

void CDimUnit::FormatArea(CString& out, double area) const {
    // For the fractional kinds unitFactor is a sixty-fourth of an inch, so the area comes out in
    // squared sixty-fourths and is divided by 4096 in the switch to give square inches.
    double a = area / (unitFactor * unitFactor);
    constexpr double kSquareSixtyFourths = kSixtyFourths * kSixtyFourths;
    std::string text;
    switch (kind) {
    case kMetres:
    case kDecimetres:
    case kCentimetres:
    case kMillimetres: text = Format("%.*f%s", precision, a, kDisplaySuffixes[kind]); break;
    case kFractionalInches: a /= kSquareSixtyFourths; [[fallthrough]];
    case kDecimalInches: text = Format("%.*f%s", precision, a, " in"); break;
    case kDecimalFeet: text = Format("%.*f%s", precision, a, " ft"); break;
    case kFeetFractionalInches: a /= kSquareSixtyFourths; [[fallthrough]];
    case kFeetDecimalInches:
        text = a < 144.0 ? Format("%.*f%s", precision, a, " in") : Format("%.*f%s", precision, a / 144.0, " ft");
        break;
    default: break;
    }
    text += Mark(TextMark::kSuperscriptTwo);
    out = text.c_str();
}

void CDimUnit::FormatAngle(CString& out, int32_t angle, uint8_t wholeDegrees) const {
    const int p = wholeDegrees != 0 ? 0 : anglePrecision;
    const double degrees = angle / 65536.0;
    std::string text;
    if (angleFormat < 0) {
        // A negative format gives the number of divisions in a full turn: with -400, 90 degrees is
        // 100.
        const double x = degrees * -angleFormat / 360.0;
        text = p == 0 ? Format("%d", static_cast<int>(static_cast<int16_t>(Truncate(x + 0.5)))) : Format("%3.*f", p, x);
    } else if (angleFormat == 0) {
        text = Format("%3.*f%s", p, degrees, Mark(TextMark::kDegree).c_str());
    } else if (angleFormat == 1 || angleFormat == 2) {
        int16_t d = 0, m = 0, s = 0;
        AngleToDMS(angle, d, m, s);
        if (angleFormat == 1) {
            // Seconds are rounded into the minutes and may carry twice: 359 degrees 59 minutes 45
            // seconds becomes 360 and then 0 degrees.
            if (s >= 30) ++m;
            if (m == 60) {
                m = 0;
                ++d;
            }
            if (d == 360) d = 0;
            text = Format("%3d%s %2d%s", d, Mark(TextMark::kDegree).c_str(), m, kMinuteMark);
        } else {
            text = Format("%3d%s %2d%s %2d%s", d, Mark(TextMark::kDegree).c_str(), m, kMinuteMark, s, kInchMark);
        }
    }
    out = text.c_str();
}

void CDimUnit::FormatDMS(CString& out, int32_t angle) const {
    std::string text;
    if (angle < 0) {
        text = "-";
        // INT32_MIN has no positive counterpart, so the largest value stands in.
        angle = angle == INT32_MIN ? INT32_MAX : -angle;
    }
    int16_t d = 0, m = 0, s = 0;
    AngleToDMS(angle, d, m, s);
    // Zero parts are left out, but a zero angle still shows its degrees, and minutes of 0 are kept
    // between degrees and seconds.
    if (d != 0 || (m == 0 && s == 0)) text += Format("%d%s", d, Mark(TextMark::kDegree).c_str());
    if (m != 0 || (d != 0 && s != 0)) text += Format(" %d%s", m, kMinuteMark);
    if (s != 0) text += Format(" %d%s", s, kInchMark);
    out = text.c_str();
}

bool CDimUnit::ParseLength(LPCSTR text, double& out) const {
    if (text == nullptr || *text == '\0') return false;
    Cursor c{text};
    // One sign covers the whole text; the readers see only what follows it.
    const bool negative = c.MatchMark(kMinusSigns);
    const LengthReader reader(c.p, scaleIndex);
    using R = LengthReader::Reader;
    double f = 1.0;
    bool ok = false;
    switch (kind) {
    case kDecimalFeet: {
        // A plain number or one with a foot mark is the answer already. The other readers give
        // inches, hence the factor: 30in becomes 2.5.
        Cursor feet{c.p};
        double v = 0.0;
        if (feet.Decimal(v)) {
            feet.MatchMark(FeetMarks());
            if (feet.AtEnd()) {
                out = negative ? -v : v;
                return true;
            }
        }
        f = 1.0 / 12.0;
        ok = reader.Try({R::kFeetDecimal, R::kFeetFraction, R::kMetric}, kind);
        break;
    }
    case kDecimalInches: {
        Cursor inches{c.p};
        ok = reader.DecimalInches(inches) || reader.Try({R::kFeetDecimal, R::kFeetFraction, R::kMetric}, kind);
        break;
    }
    case kFeetDecimalInches: ok = reader.Try({R::kFeetDecimal, R::kFeetFraction, R::kMetric}, kind); break;
    case kFractionalInches: ok = reader.Try({R::kInchFraction, R::kFeetFraction, R::kFeetDecimal, R::kMetric}, kind); break;
    case kFeetFractionalInches: ok = reader.Try({R::kFeetFraction, R::kFeetDecimal, R::kMetric}, kind); break;
    case kMetres:
    case kDecimetres:
    case kCentimetres:
    case kMillimetres: {
        ok = reader.Try({R::kMetric}, kind);
        if (!ok) {
            static const double kPerInch[] = {0.0254, 0.254, 2.54, 25.4};
            // Feet and inches are read only after the metric reading fails, then converted from
            // inches: 2" in millimetres is 2 * 25.4 = 50.8. The table runs from metres to
            // millimetres in the order of the kinds.
            f = kPerInch[kind - kMetres];
            ok = reader.Try({R::kFeetDecimal, R::kFeetFraction}, kind);
        }
        break;
    }
    default: ok = reader.Try({R::kMetric}, kind); break;
    }
    // out is set even when every reader failed, so callers have to go by the return value.
    const double v = reader.Value() * f;
    out = negative ? -v : v;
    return ok;
}

namespace {

// Degrees, minutes and seconds in up to three parts, each with its mark or taking the next place;
// false for a mark out of its place or no number at all. whole tells whether the text was read to
// its end; degrees is the sum in degrees, sign kept.
bool ReadAngleParts(LPCSTR text, double& degrees, bool& whole) {
    if (text == nullptr || *text == '\0') return false;
    Cursor c{text};
    const bool negative = c.MatchMark(kMinusSigns);
    double parts[3] = {0.0, 0.0, 0.0};
    int next = 0;
    while (next < 3) {
        c.SkipSpace();
        // A part after the first starts with its whole number: "1.2.3" is no angle, not 1.2
        // degrees and .3 minutes.
        if (next > 0 && !IsDigit(*c.p)) break;
        double v = 0.0;
        if (!c.Decimal(v)) break;
        // A part without a mark takes the next free place, so "12 30" is 12 degrees 30 minutes,
        // while "30'" goes straight to the minutes.
        int slot = next;
        if (c.MatchMark(DegreeMarks())) {
            if (next != 0) return false;
            slot = 0;
        } else if (c.MatchMark(MinuteMarks())) {
            if (next > 1) return false;
            slot = 1;
        } else if (c.MatchMark(SecondMarks())) {
            slot = 2;
        }
        parts[slot] = v;
        next = slot + 1;
    }
    c.SkipSpace();
    // A sign alone is no angle.
    if (next == 0) return false;
    // 12 degrees 30 minutes 36 seconds is 12 + 30.6 / 60 = 12.51.
    const double angle = parts[0] + (parts[1] + parts[2] / 60.0) / 60.0;
    degrees = negative ? -angle : angle;
    whole = c.AtEnd();
    return true;
}

}  // namespace

bool CDimUnit::ParseAngle(LPCSTR text, int32_t& out) const {
    double angle = 0.0;
    bool whole = false;
    if (!ReadAngleParts(text, angle, whole)) return false;
    const bool negative = angle < 0.0;
    angle = std::fabs(angle);
    const double turns = std::trunc(angle);
    // Whole turns are dropped so the angle fits 16.16 degrees: -725.5 becomes -5.5. out is set
    // even when text is left over, and only the return value tells.
    angle = std::fmod(turns, 360.0) + (angle - turns);
    const int32_t fixed = Truncate(angle * 65536.0);
    out = negative ? -fixed : fixed;
    return whole;
}

bool CDimUnit::ReadDegrees(LPCSTR text, double& out) {
    double degrees = 0.0;
    bool whole = false;
    // Unlike ParseAngle this refuses leftover text without touching out, and keeps whole turns:
    // 725.5 stays 725.5.
    if (!ReadAngleParts(text, degrees, whole) || !whole) return false;
    out = degrees;
    return true;
}
