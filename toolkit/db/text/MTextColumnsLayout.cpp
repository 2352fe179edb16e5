// The column layout of an MText: lines are made as in the horizontal layout, then flow
// from one column to the next by column breaks and by each column's height limit, and
// every column is placed beside the previous one.
//
// Column counts, indexes and sizes may come from a file: a static count lays out as 65535
// columns at most, a dynamic text opens no column past index 65535, a gutter or column
// width that is not a non-negative finite number counts as 0, and a manual-heights array
// shorter than the columns it is to limit is refused before anything is laid out.

#include "db/text/MTextLayout.h"

#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

namespace {

// An index, not a count: columns 0 to 65535 make 65536. It also caps the static count, whose last
// index is therefore 65534.
constexpr OdInt32 kHighestColumnIndex = 65535;

// Keeps NaN, infinities and negative lengths out of the sums below, where one of them would spoil
// each later column position.
double usableColumnLength(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

// The space a paragraph sets before or after itself.
double paragraphSpacing(const ParagraphProps& props, bool set, double value)
{
    if (!set)
        return 0.0;
    // A spacing that is set but zero becomes a sixteenth of the default tab: a tab of 4 gives
    // 0.25.
    return isTextZero(value) ? props.m_defaultTab / 16.0 : value;
}

// A finished column's height from its running height and its last line's lowest bottom.
double columnBlockHeight(const MTextLayoutData& data, double running, double lastBottom)
{
    if (data.m_lineSpacingStyle == 2)
        return data.m_textHeight / 3.0 + running;
    // The part of the last line below its baseline is a negative bottom and adds to the height: 3
    // running with a bottom of -0.25 gives 3.25. A positive bottom adds nothing.
    return running - std::min(lastBottom, 0.0);
}

// The y of a column's top for the attachment's row.
double columnTopY(const MTextLayoutData& data, int row, double height)
{
    // Lifts the top so that the column hangs from, is centred on or stands on the location. With y
    // 10 and height 4 the tops are 10, 12 and 14 for rows 0, 1 and 2.
    return data.m_location.y + (row == 1 ? height / 2.0 : row == 2 ? height : 0.0);
}

}  // namespace

// Works in two passes: the first assigns lines to columns and records one origin per column, the
// second places the lines at those origins. The split is needed because a column's top depends on
// its finished height when the attachment is middle or bottom. The cache is assigned last, so an
// error thrown on the way leaves its former contents in place.
void layoutMTextColumns(OdGiContext& context, MTextLayoutData& data, MTextColumnSettings& columns,
    const OdGiTextStyleData& style, std::size_t fragmentLimit, TextFragmentArray& cache, OdDbHostAppServices* pServices)
{
    const bool isStatic = columns.m_columnType == 1;
    const bool isDynamic = columns.m_columnType == 2;
    const bool autoHeight = columns.m_autoHeight != 0;
    const double H = data.m_textHeight;
    // A width that comes out as 0 also makes a dynamic text without auto height take the text
    // height as its defined width, before the contents are parsed.
    const double CW = usableColumnLength(columns.m_columnWidth);
    const double G = usableColumnLength(columns.m_gutter);
    const OdInt32 n = std::clamp<OdInt32>(columns.m_columnCount, 1, kHighestColumnIndex);
    const MTextDoubleArray& manual = columns.m_manualHeights;
    const bool manualLimits = isDynamic && !autoHeight && !manual.isEmpty();
    // Since n is at least 1 after the clamp, the cast can't turn a negative count into a huge one.
    // The check stands before the first write to data or columns, so a refused call leaves both as
    // they were.
    if (manualLimits && manual.size() < OdUInt32(n))
        throw OdError_InvalidIndex();

    // 1. Preparation.
    if (isDynamic && !autoHeight && CW == 0.0)
        data.m_definedWidth = H;
    TextPropsList fragments;
    ParagraphPropsArray paragraphProps;
    parseMTextContents(context, data, style, fragments, paragraphProps);
    if (fragments.size() > fragmentLimit)
        throw OdError(eOutOfMemory);
    MTextLayoutWork work{context, fragments, data, pServices};
    MTextParagraphArray paragraphs = buildMTextParagraphs(paragraphProps, work);

    // A value outside 1 to 9 counts as 1, top left. Attachment 6 gives column 2 and row 1, right
    // and middle.
    const OdUInt8 attachment = data.m_attachment >= 1 && data.m_attachment <= 9 ? data.m_attachment : 1;
    const int column = (attachment - 1) % 3;
    const int row = (attachment - 1) / 3;
    const double T = (n - 1) * G + n * CW;
    // The first column's anchor: its left edge, centre or right edge, depending on the attachment.
    // With three columns 4 wide, a gutter of 1 and a location at x 0, T is 14 and the anchor is 0,
    // -7 + 2 = -5 or -14 + 4 = -10.
    double columnX = data.m_location.x;
    if (column == 1)
        columnX = data.m_location.x - T / 2.0 + CW / 2.0;
    else if (column == 2)
        columnX = data.m_location.x - T + CW;

    // The last column that the height limit may open. For static columns it bounds the column
    // breaks too; in a dynamic text these can go on past it, up to kHighestColumnIndex.
    OdInt32 highest = n - 1;
    // A negative limit stands for none, which is also what a defined height that isn't finite
    // turns into.
    double limit = std::isfinite(data.m_definedHeight) ? data.m_definedHeight : -1.0;
    if (isDynamic) {
        if (autoHeight) {
            highest = kHighestColumnIndex;
        } else if (manualLimits) {
            limit = manual[0];
            // With a text height of 1, a first manual height of 0.1 lies below 0.2 and lifts the
            // limit, while 0.5 is kept.
            if (!std::isfinite(limit) || limit < H / 5.0)
                limit = -1.0;
        } else {
            // Neither auto height nor manual heights: the height limit opens no column here, just
            // column breaks do.
            highest = 0;
        }
    }
    data.m_actualHeight = limit;
    columns.m_columnWidths.clear();
    columns.m_columnHeights.clear();

    // 2. Lines flow into columns.
    OdArray<OdGePoint3d> origins;
    OdInt32 index = 0;
    double running = 0.0;
    double columnWidest = 0.0;
    double widest = 0.0;
    double lastBottom = 0.0;
    bool pendingBreak = false;
    // Points into the paragraphs' own line arrays, so none of these may be resized while the loop
    // runs.
    const MTextLine* pPrevious = nullptr;
    MTextParagraph* pParagraphs = paragraphs.asArrayPtr();
    for (OdUInt32 p = 0; p < paragraphs.size(); ++p) {
        MTextParagraph& paragraph = pParagraphs[p];
        const ParagraphProps& props = paragraph.m_props;
        running += paragraphSpacing(props, props.m_hasSpaceBefore, props.m_spaceBefore);
        MTextLine* pLines = paragraph.m_lines.isEmpty() ? nullptr : paragraph.m_lines.asArrayPtr();
        for (OdUInt32 i = 0; i < paragraph.m_lines.size(); ++i) {
            MTextLine& line = pLines[i];
            const bool veryFirst = pPrevious == nullptr;
            // The spacing is first computed as if the line continued the current column, since the
            // fit test needs that advance. If the line moves on, it is computed again as a
            // column's first line.
            line.computeSpacing(veryFirst, data, pPrevious, props, true);
            if (veryFirst)
                data.m_firstLineTop = line.m_highestTop;
            widest = std::max(widest, line.m_width);
            // A break in the last static column is dropped. As index >= highest also makes fits
            // true, such a line stays where it is instead of opening a column.
            const bool breakHolds =
                pendingBreak && !(isStatic && index >= highest) && index < kHighestColumnIndex;
            // The whole line must fit, its depth included: with a limit of 3, 2 running, an
            // advance of 1 and a bottom of -0.25, 3.25 is too much. The very first line stays
            // whatever its height, so no empty column comes before it.
            const bool fits = limit < -kOdGeDefaultTol || running + line.m_advance - line.m_lowestBottom <= limit ||
                              index >= highest || veryFirst;
            if (!breakHolds && fits) {
                running += line.m_advance;
                columnWidest = std::max(columnWidest, line.m_width);
                // The flag changes its meaning here. Up to now it says that a break follows the
                // line; from now on it says that the line opens a column, which the placement
                // relies on. It must be read before it is overwritten.
                pendingBreak = line.m_columnBreak != 0;
                line.m_columnBreak = 0;
            } else {
                ++index;
                columns.m_columnWidths.append(columnWidest);
                pendingBreak = line.m_columnBreak != 0;
                line.m_columnBreak = 1;
                line.computeSpacing(true, data, pPrevious, props, false);
                // Taken while running and lastBottom still describe the finished column; both are
                // replaced further down.
                const double height = columnBlockHeight(data, running, lastBottom);
                columns.m_columnHeights.append(height);
                origins.append(OdGePoint3d(columnX, columnTopY(data, row, height), data.m_location.z));
                columnX += CW + G;
                running = line.m_advance;
                columnWidest = line.m_width;
                // Column breaks may open more columns than there are manual heights. Those keep
                // the last limit read.
                if (manualLimits && OdUInt32(index) < manual.size()) {
                    limit = manual[OdUInt32(index)];
                    data.m_actualHeight = std::max(data.m_actualHeight, limit);
                }
            }
            lastBottom = line.m_lowestBottom;
            pPrevious = &line;
        }
        running += paragraphSpacing(props, props.m_hasSpaceAfter, props.m_spaceAfter);
    }

    // 3. Finishing.
    const OdInt32 lastIndex = isStatic ? n - 1 : index;
    columns.m_columnWidths.append(columnWidest);
    data.m_lastLineDepth = std::fabs(lastBottom);
    data.m_columnCount = lastIndex;
    const double lastHeight = columnBlockHeight(data, running, lastBottom);
    columns.m_columnHeights.append(lastHeight);
    // Closes the column still open. It runs even for a text without lines, so origins[0] exists
    // below.
    origins.append(OdGePoint3d(columnX, columnTopY(data, row, lastHeight), data.m_location.z));
    if (lastIndex > 0) {
        // For a last index of 2, columns 4 wide and a gutter of 1 this is 3 * 4 + 2 * 1 = 14. A
        // single column reports its widest line and its real height instead.
        data.m_actualWidth = (lastIndex + 1) * CW + lastIndex * G;
    } else {
        data.m_actualWidth = widest;
        data.m_actualHeight = lastHeight;
    }
    columns.m_lastColumnHeight = lastHeight;
    if (!pPrevious)
        data.m_firstLineTop = 0.0;

    // 4. Placement.
    TextFragmentArray placed;
    placed.reserve(OdUInt32(std::min<std::size_t>(fragments.size(), fragmentLimit)));
    OdUInt32 originIndex = 0;
    double runningY = origins[0].y;
    bool first = true;
    for (OdUInt32 p = 0; p < paragraphs.size(); ++p) {
        const MTextParagraph& paragraph = paragraphs[p];
        const ParagraphProps& props = paragraph.m_props;
        const double before = paragraphSpacing(props, props.m_hasSpaceBefore, props.m_spaceBefore);
        OdGePoint3d pen(origins[originIndex].x, runningY - before, data.m_location.z);
        // Set afresh for each paragraph and again for each new column, so that nothing
        // alignColumnLine may have put there carries over.
        bool centre = column == 1;
        bool right = column == 2;
        paragraph.alignColumnLine(pen.x, centre, right, CW);
        for (OdUInt32 i = 0; i < paragraph.m_lines.size(); ++i) {
            const MTextLine& line = paragraph.m_lines[i];
            // Each flagged line takes the next origin, in the order in which the flow stored them.
            if (line.m_columnBreak && !first) {
                ++originIndex;
                pen.x = origins.at(originIndex).x;
                // The space before belongs to the paragraph's first line; a paragraph continued
                // from the previous column starts right at the top.
                pen.y = origins[originIndex].y - (i == 0 ? before : 0.0);
                centre = column == 1;
                right = column == 2;
                paragraph.alignColumnLine(pen.x, centre, right, CW);
            }
            line.place(pen, centre, right, i == 0, props, placed, CW, context);
            first = false;
        }
        // Where the next paragraph goes on, unless its first line opens a column.
        runningY = pen.y - paragraphSpacing(props, props.m_hasSpaceAfter, props.m_spaceAfter);
    }

    // 5.
    if (!placed.isEmpty())
        placed.last().m_lineBreak = false;
    // Everything above is laid out along plain x and y; the fragments are turned into their final
    // position in one go at the end.
    transformMTextCache(data, placed);
    cache = placed;
}
