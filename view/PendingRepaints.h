// CPendingRepaints: the areas of a window that a command asks to repaint, in client pixels (right
// and bottom exclusive), handed to the window as they come; while a gathering is open they are
// held instead, and when the outermost gathering ends they go to the window: each apart while
// there are at most kSeparate of them, else their union in one. A command that repaints the area
// of every one of many shapes thus reaches the window system a bounded number of times, and the
// repaint that follows is clipped to a few rectangles, not to a region of one per shape.
#pragma once

#include <afxwin.h>

#include <functional>
#include <vector>

class CPendingRepaints {
public:
    // Makes a part of the window to be repainted.
    using Sink = std::function<void(const CRect&)>;

    static constexpr size_t kSeparate = 8;

    explicit CPendingRepaints(Sink sink) : m_sink(std::move(sink)) {}
    CPendingRepaints(const CPendingRepaints&) = delete;
    CPendingRepaints& operator=(const CPendingRepaints&) = delete;

    // An area to repaint; an empty one is dropped.
    void Add(const CRect& area);
    bool IsGathering() const { return m_depth > 0; }

    // While it lives the areas are held; gatherings nest, and the outermost one hands them on.
    class Gathering {
    public:
        explicit Gathering(CPendingRepaints& repaints) : m_repaints(repaints) { ++m_repaints.m_depth; }
        ~Gathering() {
            if (--m_repaints.m_depth == 0) m_repaints.Flush();
        }
        Gathering(const Gathering&) = delete;
        Gathering& operator=(const Gathering&) = delete;

    private:
        CPendingRepaints& m_repaints;
    };

private:
    void Flush();

    Sink m_sink;
    int m_depth = 0;
    // The held areas, or, once there were more than kSeparate, their union alone.
    std::vector<CRect> m_areas;
    bool m_merged = false;
};
