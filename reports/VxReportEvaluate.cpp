// Report evaluation: the function rows' results from the drawing's shapes.
#include "reports/VxReport.h"

#include "reports/CloneUnitsQuestion.h"
#include "reports/ReportDrawing.h"
#include "shapes/VxShape.h"

#include <cinttypes>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr int16_t kDecimalInchesCode = 0x4000;
constexpr int16_t kDecimalFeetCode = 0x4002;
constexpr int32_t kDecimalResolution = 72;

struct MatchedShape {
    const CVxShape* shape;
    ScaleRatio ratio;  // of the layer that holds it
};

// Every top-level shape of every layer, in layer order and head first, whose information
// matches the row's texts in the criteria row's field columns.
std::vector<MatchedShape> CollectMatches(const CReportDrawing& drawing, const CVxReportRow& criteria,
                                         const CVxReportRow& row) {
    std::vector<MatchedShape> matches;
    const int layers = drawing.GetReportLayerCount();
    for (int layer = 0; layer < layers; ++layer) {
        ScaleRatio ratio{1, 1};
        drawing.GetReportLayerRatio(layer, ratio);
        const CObList& shapes = drawing.GetReportLayerShapes(layer);
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
            const auto* shape = static_cast<const CVxShape*>(shapes.GetNext(pos));
            if (shape->MatchInfo(criteria.m_criteria, row.m_cells)) matches.push_back({shape, ratio});
        }
    }
    return matches;
}

CString WholeNumberText(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%" PRId64, value);
    return text;
}

// Counts and totals are summed in 64 bits; a sum past the largest stays there rather than wrap.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

double Measure(const CVxShape& shape, int function, const ScaleRatio& ratio) {
    switch (function) {
    case CVxReportRow::kArea: return static_cast<double>(shape.GetTotalArea(ratio));
    case CVxReportRow::kHeight: return shape.GetUnrotatedHeight(ratio);
    case CVxReportRow::kLength: return shape.GetLength(ratio);
    case CVxReportRow::kPerimeter: return shape.GetPerimeter(ratio);
    case CVxReportRow::kWidth: return shape.GetUnrotatedWidth(ratio);
    case CVxReportRow::kXDim: return shape.GetWidth(ratio);
    case CVxReportRow::kYDim: return shape.GetHeight(ratio);
    default: return 0.0;
    }
}

CString ResultText(const CReportDrawing& drawing, const CDimUnit& units, BOOL exportMode,
                   const CVxReportRow& criteria, const CVxReportRow& row) {
    const int function = row.m_nFunction;
    const bool counted = function == CVxReportRow::kCount ||
                         (function >= CVxReportRow::kFirstTotal && function <= CVxReportRow::kLastTotal);
    const bool measured = function >= CVxReportRow::kArea && function <= CVxReportRow::kYDim && !counted;
    if (!counted && !measured) return CString();

    const std::vector<MatchedShape> matches = CollectMatches(drawing, criteria, row);
    if (counted) {
        int64_t sum = 0;
        for (const MatchedShape& m : matches) {
            sum = SaturatingAdd(sum, function == CVxReportRow::kCount
                                         ? 1
                                         : m.shape->GetInfoValue(static_cast<int16_t>(function)));
        }
        return WholeNumberText(sum);
    }

    double sum = 0.0;
    for (const MatchedShape& m : matches) sum += Measure(*m.shape, function, m.ratio);
    CString text;
    if (function == CVxReportRow::kArea) {
        units.FormatArea(text, sum);
        // The unit follows the last blank; a text without one has no unit to drop.
        const int blank = text.ReverseFind(' ');
        if (exportMode && blank >= 0) text = text.Left(blank);
    } else {
        units.FormatLength(text, sum, exportMode ? 1 : 0);
    }
    return text;
}

// The copy's units after the export question; false when it was cancelled.
bool AskExportUnits(CDimUnit& units) {
    CCloneUnitsQuestion::Units asked;
    if (units.kind == CDimUnit::kFractionalInches) {
        asked = CCloneUnitsQuestion::kFractionalInches;
    } else if (units.kind == CDimUnit::kFeetFractionalInches) {
        asked = CCloneUnitsQuestion::kFractionalFeetAndInches;
    } else {
        return true;
    }
    CCloneUnitsQuestion* question = CCloneUnitsQuestion::Installed();
    const int choice = question != nullptr ? question->AskCloneUnits(asked) : CCloneUnitsQuestion::kKeepFractional;
    switch (choice) {
    case CCloneUnitsQuestion::kCancelled: return false;
    case CCloneUnitsQuestion::kDecimalInches: units.ChangeUnits(kDecimalInchesCode, kDecimalResolution); break;
    case CCloneUnitsQuestion::kDecimalFeet:
        if (asked == CCloneUnitsQuestion::kFractionalFeetAndInches) {
            units.ChangeUnits(kDecimalFeetCode, kDecimalResolution);
        }
        break;
    default: break;
    }
    return true;
}

}  // namespace

bool CVxReport::Evaluate(const CReportDrawing& drawing, BOOL exportMode) {
    // Results carry metric unit names even where the drawing hides them; the drawing's own
    // formatter is never touched, so a decimal export leaves it fractional.
    CDimUnit units = drawing.GetReportUnits();
    units.hideMetricUnits = 0;
    if (exportMode && !AskExportUnits(units)) return false;

    const CVxReportRow* criteria = nullptr;
    for (int i = 0; i < GetRowCount(); ++i) {
        CVxReportRow* row = GetRow(i);
        if (row->m_nKind == CVxReportRow::kCriteriaRow) {
            criteria = row;
            continue;
        }
        if (row->m_nKind != CVxReportRow::kFunctionRow || criteria == nullptr) continue;
        const CString text = ResultText(drawing, units, exportMode, *criteria, *row);
        for (int c = 0; c < kColumns; ++c) {
            if (criteria->m_criteria[c] == CVxReportRow::kResults) row->m_cells[c] = text;
        }
    }
    return true;
}
