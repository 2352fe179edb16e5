// Scales, units, grid steps and angle snap of the drawing.
#include "document/KestraneDoc.h"
#include "document/Prompts.h"

#include "document/GridStepTables.h"
#include "document/ScaleTables.h"
#include "resources/shell_resource.h"

#include <numeric>

namespace {

// The scale the drawing is measured at now: the active layer's, else the document's.
int ActiveScaleIndex(const CKestraneDoc& doc) {
    const CLayer* layer = doc.GetActiveLayer();
    return layer != nullptr ? layer->GetScaleIndex() : doc.GetUnitsSettings().m_scaleIndex;
}

}  // namespace

void CKestraneDoc::FormatArea(CString& out, double area) const { m_dims.m_dimUnit.FormatArea(out, area); }

void CKestraneDoc::FormatDimLength(CString& out, int32_t length, const ScaleRatio& ratio, uint8_t noUnits) const {
    m_dims.m_dimUnit.FormatUnits(out, static_cast<double>(m_dims.m_dimUnit.LengthToUnits(ratio, length)), noUnits);
}

void CKestraneDoc::FormatDimAngle(CString& out, int32_t angle) const { m_dims.m_dimUnit.FormatAngle(out, angle, 0); }

void CKestraneDoc::GetActiveLayerScale(ScaleRatio& out) const { m_units.GetScaleRatio(ActiveScaleIndex(*this), out); }

// Converts the layers first and stores the new settings afterwards, because the old ratios, units
// code and resolution are read from m_units along the way. A FALSE result means at least one layer
// could not follow; nothing is rolled back, and the settings are stored and the drawing marked
// modified all the same.
BOOL CKestraneDoc::SetScaleAndUnits(const ScaleUnitsSettings& r) {
    const bool newEnglish = ::IsEnglishUnits(r.unitsCode);
    const int32_t newResolution = ResolutionForUnits(r.unitsCode);
    ScaleRatio oldRatio;
    m_units.GetScaleRatio(m_units.m_scaleIndex, oldRatio);
    ScaleRatio newRatio{1, 1};
    // Index -1 stands for the custom ratio. oldRatio must be read before this, since m_customRatio
    // is overwritten here: going from 1 : 3 to 1 : 4 would otherwise compare equal and leave the
    // layers alone.
    if (r.scaleIndex == -1) {
        if (r.customRatio != nullptr) m_units.m_customRatio = *r.customRatio;
        newRatio = m_units.m_customRatio;
    } else {
        m_units.GetScaleRatioFor(newEnglish, r.scaleIndex, newRatio);
    }
    BOOL result = TRUE;
    bool sizeMessageShown = false;
    // However many layers refuse, the size message appears once per call.
    auto refused = [&] {
        if (!sizeMessageShown) {
            sizeMessageShown = true;
            CPrompts::Current().ShowMessage(IDS_MAX_DRAWING_SIZE, MB_OK | MB_ICONEXCLAMATION, nullptr);
        }
        result = FALSE;
    };

    if (newResolution == m_units.m_resolution) {
        if (r.scaleIndex >= -1 && !(oldRatio == newRatio)) {
            // With a custom scale on either side both ratios are handed over, as m_customRatio may
            // already hold the new one and the index -1 is the same before and after.
            const bool custom = m_units.m_scaleIndex == -1 || r.scaleIndex == -1;
            for (INT_PTR i = 0; i < m_layers.GetSize(); ++i) {
                CLayer* layer = m_layers[i];
                if (layer->GetScaleIndex() != m_units.m_scaleIndex) continue;  // a scale of its own
                const BOOL done = custom ? layer->Rescale(r.scaleIndex, *this, oldRatio, newRatio, 0.0)
                                         : layer->SetScale(r.scaleIndex, *this);
                if (!done) refused();
            }
        }
    } else {
        // Only the new resolution is passed, so this has to be asked while m_units still holds the
        // old one; m_resolution is replaced after the loop.
        const double factor = m_units.GetResolutionFactor(newResolution);
        bool conversionMessageShown = false;
        for (INT_PTR i = 0; i < m_layers.GetSize(); ++i) {
            CLayer* layer = m_layers[i];
            // Compared before the index is converted: a layer sharing the document's index takes
            // the requested scale, one with its own scale takes the converted index.
            const bool followsDocument = r.scaleIndex >= 0 && layer->GetScaleIndex() == m_units.m_scaleIndex;
            int index = layer->GetScaleIndex();
            if (!ConvertScaleIndex(index, r.unitsCode, m_units.m_unitsCode)) {
                // The layer keeps its scale; the user is told once when the caller gave a message.
                if (!conversionMessageShown && r.messageId != 0) {
                    conversionMessageShown = true;
                    CPrompts::Current().ShowMessage(r.messageId, MB_OK | MB_ICONEXCLAMATION, layer->GetName());
                }
                result = FALSE;
                continue;
            }
            const int newIndex = followsDocument ? r.scaleIndex : index;
            ScaleRatio layerOld, layerNew;
            m_units.GetScaleRatio(layer->GetScaleIndex(), layerOld);
            // The old ratio comes from the unit system still stored in m_units, the new one from
            // the system asked for, so the same index can give two different ratios here.
            m_units.GetScaleRatioFor(newEnglish, newIndex, layerNew);
            if (!layer->Rescale(newIndex, *this, layerOld, layerNew, factor)) refused();
        }
        m_units.m_resolution = newResolution;
    }

    m_units.m_english = newEnglish ? 1 : 0;
    m_units.m_unitsCode = r.unitsCode;
    m_units.m_hideMetricUnits = r.hideMetricUnits;
    m_units.m_linearPlaces = r.linearPlaces;
    // A change of angle unit drops the selected snap angle and rebuilds the settings; with the
    // unit unchanged the user's selection survives.
    if (m_units.m_angleSnap.m_angleUnits != r.angleUnits) {
        m_units.m_angleSnap.m_angleUnits = r.angleUnits;
        m_units.m_angleSnap.m_selected = -1;
        m_units.m_angleSnap.Rebuild();
    }
    m_units.m_angularPlaces = r.angularPlaces;
    m_units.m_scaleIndex = r.scaleIndex;
    // Comes after m_scaleIndex and m_resolution are stored: without an active layer
    // ActiveScaleIndex falls back to the document's index, which must be the new one by now.
    m_dims.FollowUnits(r, ActiveScaleIndex(*this), m_units.m_resolution);
    SetModifiedFlag(TRUE);
    return result;
}

CString CKestraneDoc::GetTitleWithScale() const {
    const int index = ActiveScaleIndex(*this);
    CString scale;
    if (index == -1) {
        scale.Format("%d : %d", m_units.m_customRatio.first, m_units.m_customRatio.second);
    } else if (const char* name = ScaleName(m_units.m_english, index)) {
        scale = name;
    }
    CString title;
    title.Format("%s - %s", GetTitle().GetString(), scale.GetString());
    return title;
}

// Names are appended, so entries already in the array stay. FALSE means there is no step table for
// the scale and nothing was added.
BOOL CKestraneDoc::GetGridStepNames(CStringArray& names) const {
    int firstId = 0;
    const GridStepRow* row = m_units.GetGridStepTable(ActiveScaleIndex(*this), firstId);
    if (row == nullptr) return FALSE;
    for (const GridStep& step : row->steps) names.Add(CString(step.name));
    return TRUE;
}

// Gives the step as a reduced fraction, the table's value times the resolution. Steps count from
// 1; a number outside the table, or no table, leaves the numerator 0.
void CKestraneDoc::GetGridStep(int step, ScaleRatio& out) const {
    const int layerScale = ActiveScaleIndex(*this);
    int firstId = 0;
    const GridStepRow* row = m_units.GetGridStepTable(layerScale, firstId);
    int64_t num = 0;
    int64_t den = 1;
    if (row != nullptr && step >= 1 && step <= static_cast<int>(row->steps.size())) {
        num = row->steps[static_cast<size_t>(step - 1)].numerator;
        den = row->steps[static_cast<size_t>(step - 1)].denominator;
    }
    num *= m_units.m_resolution;
    // The borrowed row belongs to a standard scale, so its step is corrected by the quotient of
    // the two ratios. With resolution 72, a step of 1/2, a row for 1 : 4 and a custom 1 : 5, 72/2
    // becomes 288/10, reduced below to 144/5.
    if (layerScale == -1 && row != nullptr) {
        ScaleRatio k;
        m_units.GetScaleRatio(row->scaleIndex, k);
        num *= int64_t{k.second} * m_units.m_customRatio.first;
        den *= int64_t{k.first} * m_units.m_customRatio.second;
    }
    // The products are kept in 64 bits and reduced before they are narrowed to the 32-bit result.
    if (num != 0 || den != 0) {
        const int64_t g = std::gcd(num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
    }
    out = {static_cast<int32_t>(num), static_cast<int32_t>(den)};
}
