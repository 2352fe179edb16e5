// CRotateSketcher: free rotation of the selection by dragging round a dial. The angle is edited
// one field at a time: degrees (in steps of 5, of 1 while Ctrl is held), then, after Shift,
// minutes and, after Shift again, seconds, each minute or second being 6 degrees of the
// pointer's direction; Ctrl goes back a field. The selection turns about each shape's own
// centre (the dial's pivot then sits 20 pixels left of the press), about a fixed centre, or
// about the press point.
#pragma once

#include "view/tools/Sketcher.h"

#include <cstdint>

class CSelectionEditCommands;
class CSelectionMover;

class CRotateSketcher : public CSketcher {
public:
    // initialAngle: 16.16 degrees; fixedCentre: not owned, may be null. The mover draws the turning
    // selection and the selection's edits turn it.
    CRotateSketcher(int32_t initialAngle, uint8_t aboutOwnCentres, const LongPoint* fixedCentre, CSelectionMover& mover,
                    CSelectionEditCommands& edits);

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void AddPoint(const LongPoint* point) override;
    void Update(const LongPoint* point) override;

    // The rotation that Finish applies: angle, centre kind and centre.
    void GetRotation(int32_t& angle, int16_t& mode, LongPoint& centre) const;

    int16_t m_nField = 0;
    uint8_t m_bAboutOwnCentres;
    LongPoint m_ptPivot{};
    LongPoint m_ptCurrent{};
    int16_t m_nDegrees = 0;
    int16_t m_nMinutes = 0;
    int16_t m_nSeconds = 0;
    int32_t m_nAngle = 0;
    int32_t m_nInitialAngle;
    const LongPoint* m_pFixedCentre;

private:
    CSelectionMover& m_mover;
    CSelectionEditCommands& m_edits;
};
