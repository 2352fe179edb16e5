// A stand-in for the application's view services; keys are held as the test says. Installed for
// its lifetime.
#pragma once

#include "platform/input/KeyState.h"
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

    CAttributeSet& GetAttributeSet() override { return attributes; }
    void OnAttributeToolClick(CVxShape* shape) override { pickedUp = shape; }

    bool confirm = true;  // the answer of questions a derived double asks
    CAttributeSet attributes;
    CVxShape* pickedUp = nullptr;

private:
    static inline std::set<int> s_held;
    std::optional<CKeyStateOverride> m_keys;
};
