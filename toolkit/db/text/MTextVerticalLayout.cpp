// The vertical MText layout: the fragments run down columns, one fragment per character
// (or stacked fraction); a column ends at a line or paragraph break, or, with a defined
// width, where the next character would pass it. Columns follow each other to the right.
//
// The walk over the fragments makes progress at every step: a fragment that overflows a
// column holding characters closes it and is taken again on the empty one that follows,
// where it either fits or makes a column of its own.

#include "db/text/MTextLayout.h"

#include "gi/context/OdGiContext.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

OdString fragmentText(const TextProps& fragment)
{
    const OdInt32 n = fragment.textLength();
    return n > 0 ? OdString(fragment.text(), n) : OdString();
}

bool isBreakWithoutText(const TextProps& f)
{
    return (f.m_lineBreak || f.m_paragraphBreak) && !f.hasText();
}

double glyphBox(const TextProps& f)
{
    return f.style().textSize() * f.style().xScale();
}

// The space a character leaves after its ink at the end of a column.
double trailingGap(const TextProps& f)
{
    const TextPropsMetrics& m = f.metrics();
    if (f.style().isFlagSet(OdGiTextStyleData::kFileFont))
        return m.m_advance - m.m_inkWidth;
    return m.m_trailingBlankWidth;
}

// Where a column's fragments start, beside its record.
struct VerticalColumnSpan {
    VerticalColumn m_column;
    std::size_t m_first = 0;
};

// Measures the columns: which fragments each holds, its length and width.
class VerticalColumnBuilder {
public:
    VerticalColumnBuilder(const MTextLayoutData& data, double spacingFactor) : m_data(data), m_factor(spacingFactor)
    {
        const double H = data.m_textHeight;
        const double D = data.m_definedWidth;
        m_wraps = H < 10.0 * D && D > H / 10.0;
    }

    std::vector<VerticalColumnSpan> run(const std::vector<TextProps*>& fragments, OdGiContext& context)
    {
        const double D = m_data.m_definedWidth;
        std::size_t i = 0;
        std::size_t first = 0;
        std::size_t measured = fragments.size();
        while (i < fragments.size()) {
            TextProps& f = *fragments[i];
            const bool isBreak = isBreakWithoutText(f);
            if (measured != i) {
                f.measure(context, false);
                measured = i;
            }
            const TextPropsMetrics& m = f.metrics();
            const bool overflows = m_wraps && D <= m_length + m.m_inkWidth;
            if (!isBreak && !overflows) {
                m_inkHeight = std::max(m_inkHeight, m.m_inkHeight);
                m_glyphBox = std::max(m_glyphBox, glyphBox(f));
                if (f.hasText()) {
                    ++m_count;
                    m_length += m.m_advance;
                    m_gap = trailingGap(f);
                    m_pLast = &f;
                }
                ++i;
                continue;
            }
            if (m_count > 0) {
                if (overflows)
                    m_pLast->setLineBreak();
                close(first, m_length - m_gap);
                if (overflows) {
                    // A full column: its last character ends it, and the fragment that
                    // did not fit opens the next one.
                    m_endedFull = true;
                    first = i;
                } else {
                    m_endedFull = false;
                    first = ++i;
                }
                continue;
            }
            if (m_endedFull && isBreak) {
                // The full column already ended the line: the break is not doubled.
                if (m_pLastClosed)
                    m_pLastClosed->m_lineBreak = false;
                m_endedFull = false;
                first = ++i;
                continue;
            }
            // A break, or a character longer than the column, makes a column of its own.
            if (isTextZero(m.m_inkHeight)) {
                m_inkHeight = m_data.m_textHeight;
                m_glyphBox = m_data.m_textHeight / 2.0 + glyphBox(f);
            } else {
                m_inkHeight = m.m_inkHeight;
                m_glyphBox = glyphBox(f);
            }
            f.setLineBreak();
            m_pLast = &f;
            close(i, m.m_inkWidth);
            m_endedFull = overflows;
            first = ++i;
        }
        if (m_count > 0)
            close(first, m_length - m_gap);
        return std::move(m_columns);
    }

private:
    void close(std::size_t first, double length)
    {
        VerticalColumnSpan span;
        span.m_first = first;
        span.m_column.m_length = length;
        span.m_column.m_largestInkHeight = m_inkHeight;
        span.m_column.m_width = width(length);
        m_columns.push_back(span);
        m_pLastClosed = m_pLast;
        m_length = m_gap = m_inkHeight = m_glyphBox = 0.0;
        m_count = 0;
        m_pLast = nullptr;
    }

    double width(double length) const
    {
        const double H = m_data.m_textHeight;
        const double E = m_inkHeight;
        const double B = m_glyphBox;
        if (m_data.m_lineSpacingStyle == 2)
            return 2.0 * H * m_factor;
        if (!isTextZero(length) && E > length)
            return ((B - H) / 3.0 + (H + E)) * m_factor;
        return (B / 3.0 + E / 2.0 + 2.0 * H / 3.0) * m_factor;
    }

    const MTextLayoutData& m_data;
    const double m_factor;
    bool m_wraps = false;
    double m_length = 0.0;
    double m_gap = 0.0;
    double m_inkHeight = 0.0;
    double m_glyphBox = 0.0;
    OdInt32 m_count = 0;
    bool m_endedFull = false;
    TextProps* m_pLast = nullptr;        // the current column's last character
    TextProps* m_pLastClosed = nullptr;  // the last character of the column closed last
    std::vector<VerticalColumnSpan> m_columns;
};

// Joins consecutive characters of a column into drawable fragments.
class VerticalRun {
public:
    explicit VerticalRun(OdGiContext& context) : m_context(context) {}

    bool isOpen() const { return m_open; }
    void start(const TextProps& f, const OdGePoint3d& position)
    {
        m_fragment = static_cast<const TextFragment&>(f);
        m_fragment.m_text = fragmentText(f);
        m_fragment.editGeometry().m_position = position;
        m_open = true;
    }
    void add(const TextProps& f, double x)
    {
        m_fragment.m_text += fragmentText(f);
        m_fragment.editGeometry().m_position.x = x;
        m_fragment.m_lineBreak = f.m_lineBreak;
    }
    void finish(TextFragmentArray& cache)
    {
        if (!m_open)
            return;
        m_open = false;
        if (m_fragment.m_text.isEmpty())
            return;
        m_fragment.measureExtents(m_context);
        cache.append(m_fragment);
    }

private:
    OdGiContext& m_context;
    TextFragment m_fragment;
    bool m_open = false;
};

void appendStacked(TextProps& f, const OdGePoint3d& position, TextFragmentArray& cache, OdGiContext& context)
{
    f.editGeometry().m_position = position;
    TextFragment upper;
    TextFragment lower;
    f.splitStacked(upper, lower);
    for (TextFragment* pPart : {&upper, &lower}) {
        if (pPart->m_text.isEmpty())
            continue;
        pPart->measureExtents(context);
        cache.append(*pPart);
    }
}

// Places one column's fragments from its top down.
void placeVerticalColumn(const std::vector<TextProps*>& fragments, std::size_t first, double columnX, double top,
    double z, TextFragmentArray& cache, OdGiContext& context)
{
    VerticalRun run(context);
    double y = top;
    double runX = columnX;
    double previousInkTop = 0.0;
    for (std::size_t j = first; j < fragments.size(); ++j) {
        TextProps& f = *fragments[j];
        if (f.m_paragraphBreak && !f.hasText())
            break;
        // Markers without text hold no character: they only end the column.
        if (!f.hasText()) {
            if (f.m_lineBreak)
                break;
            continue;
        }
        const TextPropsMetrics& m = f.metrics();
        const double x = columnX - m.m_bearing;
        if (f.m_stacked) {
            run.finish(cache);
            y -= m.m_advance;
            appendStacked(f, OdGePoint3d(x, y, z), cache, context);
            y += m.m_penEnd;
            previousInkTop = 0.0;
        } else {
            if (!run.isOpen() || f.m_unmergeable) {
                run.finish(cache);
                y -= previousInkTop;
                runX = x;
                run.start(f, OdGePoint3d(runX, y, z));
            } else {
                runX = std::max(runX, x);
                run.add(f, runX);
            }
            y += m.m_penEnd;
            previousInkTop = m.m_inkMax.y;
        }
        if (f.m_lineBreak)
            break;
    }
    run.finish(cache);
}

}  // namespace

void layoutVerticalMText(OdGiContext& context, MTextLayoutData& data, const OdGiTextStyleData& style,
    std::size_t fragmentLimit, TextFragmentArray& cache)
{
    data.m_columnCount = 1;
    const double H = data.m_textHeight;
    const bool wraps = H < 10.0 * data.m_definedWidth;
    TextPropsList list;
    ParagraphPropsArray paragraphs;
    parseMTextContents(context, data, style, list, paragraphs, wraps);
    if (list.size() > fragmentLimit)
        throw OdError(eOutOfMemory);
    std::vector<TextProps*> fragments;
    fragments.reserve(list.size());
    for (TextProps& f : list)
        fragments.push_back(&f);

    // A spacing factor read from a file that is no number spaces the columns as 1 does.
    const double factor = std::isfinite(data.m_lineSpacingFactor) ? data.m_lineSpacingFactor : 1.0;
    const std::vector<VerticalColumnSpan> columns = VerticalColumnBuilder(data, factor).run(fragments, context);
    if (columns.empty())
        return;

    double widths = 0.0;
    double longest = 0.0;
    for (const VerticalColumnSpan& c : columns) {
        widths += c.m_column.m_width;
        longest = std::max(longest, c.m_column.m_length);
    }
    const VerticalColumn& last = columns.back().m_column;
    data.m_actualWidth = widths - last.m_width + last.m_largestInkHeight;
    data.m_actualHeight = longest;

    const OdUInt8 attachment = data.m_attachment >= 1 && data.m_attachment <= 9 ? data.m_attachment : 1;
    const int column = (attachment - 1) % 3;
    const int row = (attachment - 1) / 3;
    double x = data.m_location.x - data.m_actualWidth * (column == 0 ? 0.0 : column == 1 ? 0.5 : 1.0);
    TextFragmentArray placed;
    placed.reserve(OdUInt32(fragments.size()));
    for (const VerticalColumnSpan& c : columns) {
        const double length = c.m_column.m_length;
        const double top = data.m_location.y + (row == 1 ? length / 2.0 : row == 2 ? length : 0.0);
        placeVerticalColumn(fragments, c.m_first, x, top, data.m_location.z, placed, context);
        x += c.m_column.m_width;
    }
    transformMTextCache(data, placed);
    cache = placed;
}
