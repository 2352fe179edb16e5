/*
 * Turns a typed value and its format string into display text. OdFieldValueImpl::formatValue takes
 * the text prefix off the format, then picks a helper by m_dataType and by the codes present, with
 * the drawing supplying unit defaults. The plain flag replaces the format's precision and
 * separators with fixed ones for numbers and points. The setters keep the stored variant type and
 * m_dataType in step, which the typed reads in formatValue rely on. OdFieldValue owns the
 * implementation object and stores the latest result of format or formattedText in it.
 */
#include "db/fields/OdFieldValue.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHandle.h"
#include "db/core/OdDbObjectId.h"
#include "db/core/OdDbVariantTypes.h"
#include "db/fields/OdDatePicture.h"
#include "db/fields/OdFieldFormat.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbScale.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdDbDate.h"
#include "runtime/OdError.h"
#include "runtime/OdOs.h"
#include "runtime/OdUnitsFormatter.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A magnitude at most this is written with an exponent: a format switch, not a tolerance.
constexpr double kSmallestPlainValue = 1e-5;

bool formatHas(const OdString& format, const OdChar* code)
{
    return format.find(code) >= 0;
}

OdString printInteger(const OdString& format, OdInt32 value)
{
    OdString checked;
    // A format that checkedFormat refuses is dropped whole, including its literal text, and the
    // number is written with "%d".
    if (!checkedFormat(format, OdFieldFormatArgs::kInteger, checked))
        checked = u"%d";
    OdString text;
    text.format(checked.c_str(), int(value));
    return text;
}

OdString printReal(const OdString& format, double value)
{
    OdString checked;
    // As for integers, a refused format is replaced as a whole, here by six decimals.
    if (!checkedFormat(format, OdFieldFormatArgs::kReal, checked))
        checked = u"%.6f";
    OdString text;
    text.format(checked.c_str(), value);
    return text;
}

// The drawing's unit settings, or the defaults without a drawing.
struct UnitSettings {
    explicit UnitSettings(const OdDbDatabase* pDb)
    {
        if (!pDb)
            return;
        linearUnits = pDb->linearUnits();
        linearPrecision = pDb->linearPrecision();
        angularUnits = pDb->angularUnits();
        angularPrecision = pDb->angularPrecision();
        angleBase = pDb->angleBase();
        clockwise = pDb->angleDirection();
        // Tells a drawing whose angle base is zero from no drawing at all; formatAngularValue
        // adjusts the angle when this is set.
        present = true;
    }
    bool present = false;
    int linearUnits = 2;
    int linearPrecision = 4;
    int angularUnits = 0;
    int angularPrecision = 2;
    double angleBase = 0.0;
    bool clockwise = false;
};

// The text prefix of "%tf[...]", taken out of the format.
OdString extractTextPrefix(OdString& format)
{
    // For "%tf[abc]%lu2" the code is at 0 and "]" at 7, so "abc" is returned and "%lu2" remains.
    // The caller runs this first, so that "%" codes inside the prefix are not taken for format
    // codes.
    const int at = format.find(u"%tf");
    if (at < 0)
        return OdString();
    const int close = format.find(u']', at);
    if (close < 0) {
        // Without a closing bracket there is no prefix. The code, the character after it and one
        // more are cut, and the minimum keeps the cut within the text.
        format = format.left(at) + format.mid(std::min(at + 5, format.getLength()));
        return OdString();
    }
    const int start = at + 4;
    const OdString prefix = close > start ? format.mid(start, close - start) : OdString();
    format = format.left(at) + format.mid(close + 1);
    return prefix;
}

bool isLetterChar(OdChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// Writes the prefix into result and gives the suffix.
void splitPrefixSuffix(const OdString& format, OdString& result, OdString& suffix)
{
    const int first = format.find(u'%');
    // A format without any code has neither prefix nor suffix, and result stays as it was.
    if (first < 0)
        return;
    OdString prefix = unescapeFormatText(format.left(first));
    int j = findLastUnescaped(format, u'%');
    const int length = format.getLength();
    if (j > 0) {
        int k = j + 1;
        // Steps over the last code: its letters, its digits, then a bracketed parameter. What
        // remains is the suffix. In "L=%lu2%pr1 mm" the last code starts at 6, the prefix is "L="
        // and the suffix " mm".
        while (k < length && isLetterChar(format.getAt(k)))
            ++k;
        while (k < length && format.getAt(k) >= u'0' && format.getAt(k) <= u'9')
            ++k;
        if (k < length && format.getAt(k) == u'[') {
            const int close = findUnescaped(format, u']', k + 1);
            // An unclosed bracket swallows the rest of the format, which leaves no suffix.
            k = close < 0 ? length : close + 1;
        }
        if (k < length)
            suffix = unescapeFormatText(format.mid(k));
    }
    const int ps = format.find(u"%ps[");
    if (ps >= 0) {
        const int open = ps + 4;
        const int close = findUnescaped(format, u']', open);
        if (close >= 0) {
            const OdString inner = format.mid(open, close - open);
            const int comma = findUnescaped(inner, u',', 0);
            if (comma >= 0) {
                // The "%ps" texts go outside the literal ones: its prefix in front, its suffix
                // behind. "%ps[(,)]" gives "(" and ")". Without an unescaped comma the code adds
                // nothing.
                prefix = unescapeFormatText(inner.left(comma)) + prefix;
                suffix += unescapeFormatText(inner.mid(comma + 1));
            }
        }
    }
    // The prefix is appended before the caller writes the number, while the suffix is handed back
    // because it has to follow the number.
    result += prefix;
}

double applyConversion(double value, const OdString& format)
{
    const int at = format.find(u"%ct");
    if (at < 0)
        return value;
    const int n = getFormatInt(format, u"%ct", 0);
    switch (n) {
    case 1:
    case 5:
    case 7:
        // The inverse forms return a value within the tolerance of zero unchanged, which avoids a
        // division by zero.
        return std::fabs(value) <= kOdGeDefaultTol ? value : 1.0 / value;
    case 2:
        return value * 12.0;
    case 3:
        return std::fabs(value) <= kOdGeDefaultTol ? value : 1.0 / (value * 12.0);
    case 4:
        return value / 144.0;
    case 8:
    case 9: {
        // The bracket is expected right after the one-digit parameter, four characters from the
        // code. With 2.54 in the brackets, a value of 2 becomes 5.08 under 8 and 1.27 under 9; a
        // missing bracket leaves the value alone.
        const int open = at + 4;
        if (open >= format.getLength() || format.getAt(open) != u'[')
            return value;
        const int close = format.find(u']', open);
        if (close < 0)
            return value;
        const double factor = format.mid(open + 1, close - open - 1).toDouble();
        if (n == 8)
            return value * factor;
        return std::fabs(value) <= kOdGeDefaultTol ? value : factor / value;
    }
    default:
        return value;
    }
}

OdString formatFullPrecision(double value)
{
    // Zero is answered first, since it would otherwise fall under the small-magnitude limit and be
    // written with an exponent. Negative zero compares equal and loses its sign here.
    if (value == 0.0)
        return OdString(u"0.000000000000000");
    // The limit counts characters: the point and sixteen digits, plus one for a minus sign. The
    // sign is taken off so that the tests below work on the magnitude.
    int limit = 17;
    OdString sign;
    if (value < 0) {
        value = -value;
        sign = u"-";
        limit = 18;
    }
    OdString text;
    if (!std::isfinite(value) || value > 999998.0 || value <= kSmallestPlainValue) {
        text.format(u"%.15E", value);
        return sign + text;
    }
    text.format(u"%.19f", value);
    // Zeros right after the point must not use up digits. For 0.05 the logarithm is about -1.3,
    // its ceiling -1, so the limit grows from 17 to 18.
    if (value < 1.0)
        limit += int(-std::ceil(std::log10(value)));
    text = sign + text;
    // The text is cut, not rounded: 19 decimals were printed, and those past the limit are
    // dropped.
    if (text.getLength() > limit)
        text = text.left(limit);
    return text;
}

// Plain mode writes numbers whole: feet forms to 15 places without zero feet and
// inches, everything else to 16 places, with "." and no thousands separator.
void usePlainNumbers(int mode, int& zeroSuppression, int& precision, OdString& decimalSeparator,
                     OdString& thousandsSeparator)
{
    const bool bFeet = mode == 3 || mode == 4;
    zeroSuppression = bFeet ? 11 : 0;
    precision = bFeet ? 15 : 16;
    decimalSeparator = u".";
    thousandsSeparator = OdString();
}

// The units formatter's linear text; nothing when it refuses the number.
OdString linearText(double value, int mode, int precision, int zeroSuppression, const OdString& decimalSeparator,
                    const OdString& thousandsSeparator)
{
    try {
        return OdUnitsFormatter::formatLinear(value, mode, precision, zeroSuppression, 0, decimalSeparator.c_str(),
                                              thousandsSeparator.c_str());
    } catch (const OdError&) {
        return OdString();
    }
}

// Appends prefix, number and suffix to result. It returns false, before writing anything, when the
// "%lu" mode is outside 1 to 6. If the units formatter refuses the number, the prefix and suffix
// are still written and the call succeeds.
bool formatLinearValue(OdString& result, const OdString& format, double value, OdUInt32 flags, const OdDbDatabase* pDb)
{
    const UnitSettings units(pDb);
    int mode = getFormatInt(format, u"%lu", 2);
    if (mode < 1 || mode > 6)
        return false;
    // Mode 6 stands for whatever linear units the drawing has set, or mode 2 without a drawing.
    if (mode == 6)
        mode = units.linearUnits;
    int zeroSuppression = getFormatInt(format, u"%zs", 0);
    OdString decimalSeparator = getFormatString(format, u"%ds", u".");
    OdString thousandsSeparator = getFormatString(format, u"%th", OdString());
    int precision = getFormatInt(format, u"%pr", units.linearPrecision);
    if (flags & OdFieldValueImpl::kFullPrecision)
        precision = 16;
    const bool bPlain = (flags & OdFieldValueImpl::kPlain) != 0;
    OdString suffix;
    if (!bPlain) {
        value = applyConversion(value, format);
        // The "%qf2816" code supplies a zero suppression of 10 when the format's own "%zs" is
        // absent or 0; any other "%zs" value wins.
        if (formatHas(format, u"%qf2816") && zeroSuppression == 0)
            zeroSuppression = 10;
        splitPrefixSuffix(format, result, suffix);
    } else {
        // Plain mode folds 5 into 2, so both end in formatFullPrecision below. Value conversion,
        // prefix and suffix are skipped on this path.
        if (mode == 5)
            mode = 2;
        usePlainNumbers(mode, zeroSuppression, precision, decimalSeparator, thousandsSeparator);
    }
    if (mode == 2 && bPlain)
        result += formatFullPrecision(value);
    else
        result += linearText(value, mode, precision, zeroSuppression, decimalSeparator, thousandsSeparator);
    if (!bPlain)
        result += suffix;
    return true;
}

bool formatAngularValue(OdString& result, const OdString& format, double value, OdUInt32 flags, const OdDbDatabase* pDb)
{
    const UnitSettings units(pDb);
    // Without "%au" the mode is 2. Values 0 to 4 are passed on, 5 selects the drawing's angular
    // units, and others are refused before result is touched.
    int mode = getFormatInt(format, u"%au", 2);
    if (mode < 0 || mode > 5)
        return false;
    const bool bPlain = (flags & OdFieldValueImpl::kPlain) != 0;
    // Plain mode also takes the drawing's units, whatever mode the format names.
    if (mode == 5 || bPlain)
        mode = units.angularUnits;
    int zeroSuppression = getFormatInt(format, u"%zs", 0);
    OdString decimalSeparator = getFormatString(format, u"%ds", u".");
    int precision = getFormatInt(format, u"%pr", units.angularPrecision);
    if (flags & (OdFieldValueImpl::kPlain | OdFieldValueImpl::kFullPrecision))
        precision = 16;
    OdString suffix;
    if (bPlain) {
        decimalSeparator = u".";
        zeroSuppression = 8;
    } else {
        splitPrefixSuffix(format, result, suffix);
    }
    double angle = value;
    if (units.present) {
        // The stored angle is made relative to the drawing's base direction and negated for
        // clockwise drawings. A value of 2.0 with base 1.5 becomes 0.5, or -0.5 when clockwise.
        angle = value - units.angleBase;
        if (units.clockwise)
            angle = -angle;
    }
    try {
        result += OdUnitsFormatter::formatAngle(angle, mode, precision, zeroSuppression, 0, decimalSeparator.c_str());
    } catch (const OdError&) {
        // The number is left out; prefix and suffix stay.
    }
    if (!bPlain)
        result += suffix;
    return true;
}

bool formatPointValue(OdString& result, const OdString& format, const OdGePoint3d& point, OdUInt32 flags,
                      const OdDbDatabase* pDb)
{
    const UnitSettings units(pDb);
    const int mode = getFormatInt(format, u"%lu", 2);
    int zeroSuppression = getFormatInt(format, u"%zs", 0);
    OdString decimalSeparator = getFormatString(format, u"%ds", u".");
    OdString thousandsSeparator = getFormatString(format, u"%th", OdString());
    // An empty format means six decimals even with a drawing. A format that lacks "%pr" takes the
    // drawing's precision, or 6 without one.
    int precision = format.isEmpty() ? 6 : getFormatInt(format, u"%pr", pDb ? units.linearPrecision : 6);
    if (flags & OdFieldValueImpl::kFullPrecision)
        precision = 16;
    // The components are bits: 1 for x, 2 for y, 4 for z, so 7 writes all three and 3 leaves out
    // z.
    int components = getFormatInt(format, u"%pt", 7);
    OdString listSeparator = getFormatString(format, u"%ls", u",");
    const bool bPlain = (flags & OdFieldValueImpl::kPlain) != 0;
    OdString suffix;
    if (bPlain) {
        // The overrides come after the format has been read, so they replace its separators,
        // precision and component choice.
        usePlainNumbers(mode, zeroSuppression, precision, decimalSeparator, thousandsSeparator);
        listSeparator = u",";
        components = 7;
        result += u"[";
    } else {
        splitPrefixSuffix(format, result, suffix);
    }
    const double coordinates[3] = {point.x, point.y, point.z};
    for (int i = 0; i < 3; ++i) {
        if (!(components & (1 << i)))
            continue;
        if (mode == 2 && bPlain)
            result += formatFullPrecision(coordinates[i]);
        else
            result += linearText(coordinates[i], mode, precision, zeroSuppression, decimalSeparator,
                                 thousandsSeparator);
        // A separator follows when a higher component is still to come. With components 5, x sees
        // bits 2 & 3 and gets one, y is skipped, and z ends the list with a mask of 0.
        if ((components >> (i + 1)) & ((1 << (2 - i)) - 1))
            result += listSeparator + u" ";
    }
    result += bPlain ? OdString(u"]") : suffix;
    return true;
}

// Looks for a scale in the drawing's list whose ratio equals the value within the tolerance, and
// the first match in iteration order gives the name. On false the result is untouched, and the
// caller prints the number instead.
bool findScaleName(OdString& result, double value, OdDbDatabase* pDb)
{
    if (!pDb)
        return false;
    const OdDbObjectId listId = pDb->getScaleListDictionaryId(false);
    if (listId.isNull() || listId.isErased())
        return false;
    const OdDbDictionaryPtr pList = OdDbDictionary::query(listId.openObject().get());
    if (!pList)
        return false;
    for (OdDbDictionaryIteratorPtr pIter = pList->newIterator(1); !pIter->done(); pIter->next()) {
        const OdDbScalePtr pScale = OdDbScale::query(pIter->getObject().get());
        // The query can give null for an entry that is not a scale, and such an entry is passed
        // over.
        if (pScale && std::fabs(pScale->scale() - value) <= kOdGeDefaultTol) {
            result = pScale->scaleName();
            return true;
        }
    }
    return false;
}

// Removes a trailing code of four characters, such as "%by2". Callers depend on that code standing
// last: "%.2f%by2" leaves "%.2f" to print with.
OdString withoutLastFour(const OdString& format)
{
    return format.getLength() > 4 ? format.left(format.getLength() - 4) : OdString();
}

void applyTextCase(OdString& text, const OdString& format)
{
    // This return also protects the access to s[0] below.
    if (text.isEmpty())
        return;
    const int n = getFormatInt(format, u"%tc", -1);
    std::u16string s(text.c_str(), std::size_t(text.getLength()));
    switch (n) {
    case 1:
        text.makeUpper();
        return;
    case 2:
        text.makeLower();
        return;
    case 3:
        // The first character is raised if it is ASCII; the rest of the text keeps its case.
        if (s[0] < 0x80)
            s[0] = odOsToUpper(s[0]);
        break;
    case 4:
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A word starts at the beginning or after a space, and its other letters are kept:
            // "red LINE" becomes "Red LINE".
            if (i == 0 || s[i - 1] == u' ')
                s[i] = odOsToUpper(s[i]);
        }
        break;
    default:
        return;
    }
    text = OdString(s.c_str(), int(s.size()));
}

// Prints the value as bytes, or divided by 1024 or 1048576. 1536 with "%.2f%by2" gives "1.50".
// Another parameter leaves result as the caller passed it.
void formatByteSize(OdString& result, const OdString& format, OdInt32 value)
{
    const int n = getFormatInt(format, u"%by", -1);
    const OdString printFormat = withoutLastFour(format);
    if (n == 1)
        result = printInteger(printFormat, value);
    else if (n == 2)
        result = printReal(printFormat, value / 1024.0);
    else if (n == 3)
        result = printReal(printFormat, value / 1048576.0);
}

void formatBooleanValue(OdString& result, const OdString& format, bool value)
{
    // INT_MIN serves as the mark for a code without a number, in which case result is left as it
    // was.
    if (getFormatInt(format, u"%bl", INT_MIN) == INT_MIN)
        return;
    static const OdChar* const kWords[4][2] = {
        {u"True", u"False"}, {u"Yes", u"No"}, {u"On", u"Off"}, {u"Enabled", u"Disabled"}};
    const int n = getFormatInt(format, u"%bl", 0);
    if (n >= 1 && n <= 4)
        result = kWords[n - 1][value ? 0 : 1];
    else
        result = value ? u"1" : u"0";
    // A case code may stand before the trailing "%bl" code: "%tc1%bl2" turns true into "Yes" and
    // then "YES".
    applyTextCase(result, withoutLastFour(format));
}

void formatLineWeightValue(OdString& result, const OdString& format, OdInt32 value)
{
    // Negative values are names rather than widths. One other than these three leaves result
    // untouched.
    if (value < 0) {
        if (value == -3)
            result = u"Default";
        else if (value == -2)
            result = u"ByBlock";
        else if (value == -1)
            result = u"ByLayer";
        return;
    }
    std::u16string rest;
    const OdChar* p = format.c_str();
    const int length = format.getLength();
    int count = 0;
    OdChar unit = 0;
    for (int i = 0; i < length;) {
        // Each "%lw" code is lifted out together with the character after it, and backslashes are
        // dropped, so that rest is a pure print format. With several codes the last one decides
        // the unit.
        if (i + 2 < length && p[i] == u'%' && p[i + 1] == u'l' && p[i + 2] == u'w') {
            ++count;
            unit = i + 3 < length ? p[i + 3] : 0;
            i += 4;
            continue;
        }
        if (p[i] != u'\\')
            rest += p[i];
        ++i;
    }
    // Parameter 1 divides by 100, so 25 becomes 0.25. Parameter 2 divides by 25.4 as well, so 254
    // becomes 0.1. Others print the stored number.
    double converted = double(value);
    if (unit == u'1')
        converted = value / 100.0;
    else if (unit == u'2')
        converted = value / 25.4 / 100.0;
    OdString checked;
    if (count < 1 || count > 6 ||
        !checkedFormat(OdString(rest.c_str(), int(rest.size())), OdFieldFormatArgs::kReals6, checked)) {
        result = u"0.00";
        return;
    }
    // Six doubles are passed because the check admits up to six conversions. The first receives
    // the value, further ones print zero, and surplus arguments are ignored.
    result.format(checked.c_str(), converted, 0.0, 0.0, 0.0, 0.0, 0.0);
}

void formatFileName(OdString& text, const OdString& format)
{
    const int n = getFormatInt(format, u"%fn", INT_MIN);
    if (n == INT_MIN)
        return;
    // The parameter is a set of bits: 4 keeps the last four characters, 2 the name and 1 the
    // folder. For "a/b.dwg", 6 gives "b.dwg", 3 gives "a/b" and 1 gives "a".
    if (!(n & 4))
        text = text.getLength() > 4 ? text.left(text.getLength() - 4) : OdString();
    const int back = text.reverseFind(u'\\');
    const int forward = text.reverseFind(u'/');
    // Both kinds of slash count, and the rightmost one divides folder from name. A text without
    // either is returned here whole.
    const int separator = back > forward ? back : forward;
    if (separator < 0)
        return;
    if (!(n & 2))
        text = text.left(separator);
    else if (!(n & 1))
        text = text.mid(separator + 1);
}

OdString formatDateValue(const OdString& format, OdInt64 seconds)
{
    OdDbDate date;
    date.setFromUnixSeconds(seconds);
    // Stored seconds are universal time, so the conversion to local time has to come before any
    // text is made.
    date.universalToLocal();
    const OdString picture = format.isEmpty() ? OdString(u"%#c") : format;
    // With a "%" in the format, the text from the last "%" onwards is used and what stands before
    // it is ignored.
    const int lastPercent = picture.reverseFind(u'%');
    if (lastPercent >= 0) {
        OdString text;
        date.format(picture.mid(lastPercent), text);
        return text;
    }
    // The first time letter and the first date letter are located, and the format is split at
    // whichever comes later. An absent group leaves the whole picture to the other.
    const int a = picture.findOneOf(u"hHmst");
    const int b = picture.findOneOf(u"dMyg");
    OdString datePart;
    OdString timePart;
    if (a < 0) {
        datePart = picture;
    } else if (b < 0) {
        timePart = picture;
    } else {
        const int later = a > b ? a : b;
        const OdString tail = picture.mid(later);
        // The character before the split is dropped as the separator. "M/d/yyyy h:mm" splits at 9
        // into "M/d/yyyy" and "h:mm".
        const OdString head = later > 0 ? picture.left(later - 1) : OdString();
        if (later == a) {
            timePart = tail;
            datePart = head;
        } else {
            datePart = tail;
            timePart = head;
        }
    }
    OdString result;
    if (!datePart.isEmpty())
        result = odFormatDatePicture(date, datePart);
    if (!timePart.isEmpty()) {
        const OdString time = odFormatTimePicture(date, timePart);
        // The date goes first, joined by one space, even when the picture names the time first.
        result = result.isEmpty() ? time : result + u" " + time;
    }
    return result;
}

}  // namespace

// Returns false for a data type without a case here or a refused unit mode. Some helpers append to
// result and others may leave it alone, so callers pass an empty string.
bool OdFieldValueImpl::formatValue(const OdString& format, OdString& result, OdUInt32 flags, OdDbDatabase* pDb) const
{
    // A value marked as empty succeeds with no text, and neither format nor type is looked at.
    if (m_flags & kEmptyText) {
        result = OdString();
        return true;
    }
    OdString fmt = format;
    const OdString textPrefix = extractTextPrefix(fmt);
    bool bDone = true;
    switch (m_dataType) {
    case kLong: {
        const OdInt32 v = getInt32();
        // The order of these tests sets the priority when several codes are present: "%by" beats
        // "%bl", and "%ds" prints a bare integer before "%lu" is considered.
        if (formatHas(fmt, u"%by"))
            formatByteSize(result, fmt, v);
        else if (formatHas(fmt, u"%bl"))
            formatBooleanValue(result, fmt, v != 0);
        else if (formatHas(fmt, u"%lw"))
            formatLineWeightValue(result, fmt, v);
        else if (formatHas(fmt, u"%ds"))
            result = printInteger(u"%d", v);
        else if (formatHas(fmt, u"%x"))
            result = printInteger(u"%x", v);
        else if (formatHas(fmt, u"%X"))
            result = printInteger(u"%X", v);
        else if (formatHas(fmt, u"%lu"))
            bDone = formatLinearValue(result, fmt, double(v), flags, pDb);
        else if (formatHas(fmt, u"%au"))
            bDone = formatAngularValue(result, fmt, double(v), flags, pDb);
        else
            result = printInteger(formatHas(fmt, u"%") ? fmt : OdString(u"%d"), v);
        break;
    }
    case kDouble: {
        const double v = getDouble();
        if (formatHas(fmt, u"%lu")) {
            bDone = formatLinearValue(result, fmt, v, flags, pDb);
        } else if (formatHas(fmt, u"%au")) {
            bDone = formatAngularValue(result, fmt, v, flags, pDb);
        } else if (fmt.isEmpty() || formatHas(fmt, u"%ct") || formatHas(fmt, u"%ps") || formatHas(fmt, u"%ds") || formatHas(fmt, u"%th") ||
                   formatHas(fmt, u"%zs") || formatHas(fmt, u"%pr")) {
            // The defaults are appended, and getFormatInt takes the first occurrence, so the
            // format's own "%pr1" wins over the added "%pr6". An empty format ends up with six
            // decimals.
            bDone = formatLinearValue(result, fmt + u"%lu2%pr6", v, flags, pDb);
        } else if (formatHas(fmt, u"%sn")) {
            if (!findScaleName(result, v, pDb))
                result = printReal(u"%.6f", v);
        } else if (formatHas(fmt, u"%q") || formatHas(fmt, u"%en")) {
            result = printReal(u"%g", v);
        } else {
            result = printReal(fmt, v);
        }
        break;
    }
    case kString:
        result = getString();
        // The file name is cut down first, so the case change applies to the part that is shown.
        if (formatHas(fmt, u"%fn"))
            formatFileName(result, fmt);
        applyTextCase(result, fmt);
        break;
    case kDate:
        result = formatDateValue(fmt, getInt64());
        break;
    case kPoint: {
        const OdGePoint2d& p = getPoint2d();
        // The third coordinate is 0 and is written like the others unless "%pt" leaves it out.
        bDone = formatPointValue(result, fmt, OdGePoint3d(p.x, p.y, 0.0), flags, pDb);
        break;
    }
    case kPoint3d:
        bDone = formatPointValue(result, fmt, getPoint3d(), flags, pDb);
        break;
    case kObjectId:
        result = getObjectId().getHandle().ascii();
        break;
    default:
        bDone = false;
        break;
    }
    if (!bDone)
        return false;
    // The "%tf" text stands in front of everything, including a prefix the helper has already
    // written.
    if (!textPrefix.isEmpty())
        result = textPrefix + result;
    return true;
}

// Stores the integer and marks the type together. formatValue chooses its typed getter by
// m_dataType, so a setter that changed one without the other would make it read the wrong kind of
// value.
void OdFieldValueImpl::setLong(OdInt32 value)
{
    setInt32(value);
    m_dataType = kLong;
}

void OdFieldValueImpl::setReal(double value)
{
    setDouble(value);
    m_dataType = kDouble;
}

void OdFieldValueImpl::setText(const OdString& value)
{
    setString(value);
    m_dataType = kString;
}

void OdFieldValueImpl::setDateSeconds(OdInt64 seconds)
{
    // The variant type is set before the storage is written through value<>, because the typed
    // reference is meaningful when the variant already holds that type. The point and object id
    // setters follow the same order.
    setVarType(kInt64);
    this->value<OdInt64>() = seconds;
    m_dataType = kDate;
}

void OdFieldValueImpl::setPoint2d(const OdGePoint2d& point)
{
    setVarType(OdDbVariantType::kPoint2d);
    value<OdGePoint2d>() = point;
    m_dataType = kPoint;
}

void OdFieldValueImpl::setPoint3d(const OdGePoint3d& point)
{
    setVarType(OdDbVariantType::kPoint3d);
    value<OdGePoint3d>() = point;
    m_dataType = kPoint3d;
}

void OdFieldValueImpl::setObjectId(const OdDbObjectId& id)
{
    setVarType(OdDbVariantType::kObjectId);
    value<OdDbObjectId>() = id;
    m_dataType = kObjectId;
}

// ---- OdFieldValue ----

OdFieldValue::OdFieldValue() : m_pImpl(new OdFieldValueImpl) {}

OdFieldValue::~OdFieldValue()
{
    // The implementation object is allocated in the constructor and belongs to this value alone.
    delete m_pImpl;
}

void OdFieldValue::setFormat(const OdString& format)
{
    m_pImpl->m_format = format;
    // Records that a format was given. The stored formatted text is not renewed here; it changes
    // at the next call of format or formattedText.
    m_pImpl->m_flags |= OdFieldValueImpl::kFormatSet;
}

// Formats with a caller's format and leaves the stored format and text as they are. Failure comes
// back as an empty string, which cannot be told from an empty value.
OdString OdFieldValue::formatWith(const OdString& format, OdUInt32 flags, OdDbDatabase* pDb) const
{
    OdString result;
    if (!m_pImpl->formatValue(format, result, flags, pDb))
        return OdString();
    return result;
}

OdString OdFieldValue::format(OdUInt32 flags, OdDbDatabase* pDb)
{
    OdFieldValueImpl* pImpl = m_pImpl;
    // Cleared first because formatLinearValue appends to the string it is given.
    pImpl->m_formattedText = OdString();
    // A real without a format goes straight to linear mode 2 in plain form, so 2.5 gives
    // "2.500000000000000" whatever precision the drawing has.
    if ((flags & OdFieldValueImpl::kPlain) && pImpl->m_format.isEmpty() && pImpl->m_dataType == OdFieldValueImpl::kDouble)
        formatLinearValue(pImpl->m_formattedText, OdString(), pImpl->getDouble(), flags | OdFieldValueImpl::kPlain, pDb);
    else
        pImpl->m_formattedText = formatWith(pImpl->m_format, flags, pDb);
    return pImpl->m_formattedText;
}

OdString OdFieldValue::formattedText(OdDbDatabase* pDb)
{
    OdFieldValueImpl* pImpl = m_pImpl;
    pImpl->m_formattedText = OdString();
    // Formats without flags, directly into the stored text. The return value is dropped: a refused
    // format leaves the text empty, as it was set above.
    pImpl->formatValue(pImpl->m_format, pImpl->m_formattedText, 0, pDb);
    return pImpl->m_formattedText;
}
