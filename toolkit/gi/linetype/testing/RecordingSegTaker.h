/*
 * Collects the dots, segments and shapes an applier sends into one list, so a test can check their
 * order across kinds or pull out the start parameters of one kind. The abort answer is a flag the
 * test sets beforehand, and the first abort question also notes how many reports had arrived by
 * then.
 */
#pragma once
// Test support: a segment taker that records what an applier reports, in order,
// and answers the abort question as told (counting the questions).

#include "gi/linetype/OdGiLinetypeApplier.h"

#include <vector>

class RecordingSegTaker : public OdGiLinetypeApplier::SegTaker {
public:
    enum Kind { kDot, kSegment, kShape };
    struct Report {
        Kind kind;
        double from;
        double to;
        OdGiLinetypeDash element;
    };

    void addDot(double param) override { reports.push_back({kDot, param, param, {}}); }
    void addSegment(double from, double to) override { reports.push_back({kSegment, from, to, {}}); }
    void addShape(double param, const OdGiLinetypeDash& element) override
    {
        reports.push_back({kShape, param, param, element});
    }
    bool isAborted() override
    {
        ++abortQuestions;
        if (reportsAtFirstQuestion < 0)
            reportsAtFirstQuestion = int(reports.size());
        return bAbort;
    }

    std::vector<double> params(Kind kind) const
    {
        std::vector<double> out;
        for (const Report& r : reports) {
            if (r.kind == kind)
                out.push_back(r.from);
        }
        return out;
    }

    std::vector<Report> reports;
    bool bAbort = false;
    int abortQuestions = 0;
    // Stays -1 until the first question, so 0 means the question came before any report.
    int reportsAtFirstQuestion = -1;
};
