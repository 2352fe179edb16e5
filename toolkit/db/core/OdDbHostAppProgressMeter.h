#pragma once
// OdDbHostAppProgressMeter: how long operations report their progress to the
// host. DefProgressMeter is the meter used when the host supplies none: it
// accepts every call and shows nothing.

#include "runtime/OdString.h"

class OdDbHostAppProgressMeter {
public:
    virtual ~OdDbHostAppProgressMeter() = default;
    virtual void start(const OdString& displayString = OdString()) = 0;
    virtual void stop() = 0;
    virtual void meterProgress() = 0;
    virtual void setLimit(int max) = 0;
};

class DefProgressMeter : public OdDbHostAppProgressMeter {
public:
    void start(const OdString&) override {}
    void stop() override {}
    void meterProgress() override {}
    void setLimit(int) override {}
};
