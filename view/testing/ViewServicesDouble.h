// A stand-in for the application's view services: each dialog answers with the values a test
// prepared (or as cancelled), and keys are held as the test says. Installed for its lifetime.
#pragma once

#include "shapes/KeyState.h"
#include "view/KestraneView.h"
#include "view/ViewServices.h"

#include <optional>
#include <set>

class CViewServicesDouble : public CViewServices {
public:
    CViewServicesDouble() {
        Install(this);
        s_held.clear();
        m_keys.emplace([](int key) { return s_held.count(key) != 0; });
    }
    ~CViewServicesDouble() override {
        if (Installed() == this) Install(nullptr);
        m_keys.reset();
        s_held.clear();
    }
    CViewServicesDouble(const CViewServicesDouble&) = delete;
    CViewServicesDouble& operator=(const CViewServicesDouble&) = delete;

    static void Hold(int key, bool held = true) {
        if (held)
            s_held.insert(key);
        else
            s_held.erase(key);
    }

    bool RunLinearDuplication(LinearDuplication& d) override { return Answer(d, linear); }
    bool RunCircularDuplication(CircularDuplication& d) override { return Answer(d, circular); }
    bool RunRotateOptions(RotateOptions& d) override {
        shownRotation = d.angle;
        return Answer(d, rotate);
    }
    bool RunExpandContract(bool, double& x, double& y, bool&) override {
        if (!confirm) return false;
        x = factorX;
        y = factorY;
        return true;
    }
    bool RunAttributeOptions(CAttributeSet& set, int) override {
        ++optionsShown;
        if (confirm) set = options;
        return confirm;
    }
    CAttributeSet& GetAttributeSet() override { return attributes; }
    void OnAttributeToolClick(CVxShape* shape) override { pickedUp = shape; }

    bool confirm = true;
    LinearDuplication linear;
    CircularDuplication circular;
    RotateOptions rotate;
    int32_t shownRotation = -1;
    double factorX = 1.0;
    double factorY = 1.0;
    CAttributeSet attributes;
    CAttributeSet options;
    int optionsShown = 0;
    CVxShape* pickedUp = nullptr;

private:
    template <typename T>
    bool Answer(T& out, const T& prepared) {
        if (!confirm) return false;
        out = prepared;
        return true;
    }
    static inline std::set<int> s_held;
    std::optional<CKeyStateOverride> m_keys;
};
