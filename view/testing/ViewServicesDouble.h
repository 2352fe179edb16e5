// A stand-in for the application's view services and the view's Rotate Options dialog, which
// answers with the values a test prepared (or as cancelled), and keys are held as the test says.
// Installed, with its dialog, for its lifetime.
#pragma once

#include "platform/input/KeyState.h"
#include "view/KestraneView.h"
#include "view/ViewDialogs.h"
#include "view/ViewServices.h"

#include <optional>
#include <set>

class CViewServicesDouble : public CViewServices {
public:
    CViewServicesDouble() : m_dialogs(*this) {
        Install(this);
        CViewDialogs::Install(&m_dialogs);
        s_held.clear();
        m_keys.emplace([](int key) { return s_held.count(key) != 0; });
    }
    ~CViewServicesDouble() override {
        if (Installed() == this) Install(nullptr);
        if (CViewDialogs::Installed() == &m_dialogs) CViewDialogs::Install(nullptr);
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

    bool confirm = true;
    RotateOptions rotate;
    int32_t shownRotation = -1;
    CAttributeSet attributes;
    CVxShape* pickedUp = nullptr;

private:
    // The dialogs answer from the double's fields.
    class Dialogs : public CViewDialogs {
    public:
        explicit Dialogs(CViewServicesDouble& owner) : m_owner(owner) {}
        bool RunRotateOptions(RotateOptions& d, CKestraneDoc&, CWnd*) override {
            m_owner.shownRotation = d.angle;
            return m_owner.Answer(d, m_owner.rotate);
        }

    private:
        CViewServicesDouble& m_owner;
    };

    template <typename T>
    bool Answer(T& out, const T& prepared) {
        if (!confirm) return false;
        out = prepared;
        return true;
    }
    Dialogs m_dialogs;
    static inline std::set<int> s_held;
    std::optional<CKeyStateOverride> m_keys;
};
