#pragma once
// A class whose six operations are called by number: the text layer's objects
// and a second class of the same shape implement it, and callers that only hold
// a code reach the operation through odDbDispatchSixWay.

class OdDbSixWayTarget {
public:
    virtual ~OdDbSixWayTarget() = default;
    virtual void operation1() = 0;
    virtual void operation2() = 0;
    virtual void operation3() = 0;
    virtual void operation4() = 0;
    virtual void operation5() = 0;
    virtual void operation6() = 0;
};

// Codes 1 and 2 call the first and second operation, 3 and 4 the fifth and
// sixth, 5 and 6 the third and fourth; any other code throws OdError code 5.
void odDbDispatchSixWay(OdDbSixWayTarget* pTarget, int code);
