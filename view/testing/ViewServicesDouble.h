// A stand-in for the application's view services and the view's transform dialogs: each dialog
// answers with the values a test prepared (or as cancelled), and keys are held as the test says.
// Installed, with its dialogs, for its lifetime.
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
    // The dialogs answer from the double's fields.
    class Dialogs : public CViewDialogs {
    public:
        explicit Dialogs(CViewServicesDouble& owner) : m_owner(owner) {}
        bool RunLinearDuplication(LinearDuplication& d, CKestraneDoc&, CWnd*) override {
            return m_owner.Answer(d, m_owner.linear);
        }
        bool RunCircularDuplication(CircularDuplication& d, CKestraneDoc&, CWnd*) override {
            return m_owner.Answer(d, m_owner.circular);
        }
        bool RunRotateOptions(RotateOptions& d, CKestraneDoc&, CWnd*) override {
            m_owner.shownRotation = d.angle;
            return m_owner.Answer(d, m_owner.rotate);
        }
        bool RunExpandContract(bool, double& x, double& y, bool&, CWnd*) override {
            if (!m_owner.confirm) return false;
            x = m_owner.factorX;
            y = m_owner.factorY;
            return true;
        }
        int RunMoveObject(CKestraneView&, MoveObject&) override { return kMoveDone; }
        bool RunAttributeOptions(CAttributeSet& set, int, CKestraneDoc*, CWnd*) override {
            ++m_owner.optionsShown;
            if (m_owner.confirm) set = m_owner.options;
            return m_owner.confirm;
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
