// The regular polygon and star tools: a drag sets the figure's size and turn, and the release
// builds a closed polygon inside a group of its own. Mode 0 and 2 drag across the figure (from a
// side or from a corner), 1 from the centre to the middle of a side, 3 from the centre to a
// corner; the star's mode 0 drags across it and mode 1 from its centre. A figure that would put a
// vertex outside the drawing coordinates builds nothing. A star, whose points may reach far
// beyond the pointer, grows the drawing to hold it, or is refused in words when it would reach
// left of or above the drawing.
#pragma once

#include "view/tools/Sketcher.h"

#include <vector>

class CRegPolySketcher : public CSketcher {
public:
    CRegPolySketcher(int mode, int sides);

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    // Works out the vertices from start and end; false when one falls outside the coordinates.
    bool ComputeVertices();

    int m_nMode;
    int m_nSides;
    LongPoint m_ptStart{};
    LongPoint m_ptEnd{};
    std::vector<LongPoint> m_pVertices;
};

class CStarSketcher : public CSketcher {
public:
    CStarSketcher(int mode, int points, int thickness);

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    bool ComputeVertices();

    int m_nMode;
    int m_nPoints;
    int m_nThickness;
    LongPoint m_ptStart{};
    LongPoint m_ptEnd{};
    std::vector<LongPoint> m_pVertices;
};
