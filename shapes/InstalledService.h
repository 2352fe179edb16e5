// One service of the shell that lower layers reach through an interface: the application
// installs the implementation at start-up and removes it at exit; tests install doubles.
// Each interface derives from CInstalledService<itself>, so each has its own slot.
#pragma once

#include <afx.h>

template <class T>
class CInstalledService {
public:
    // The installed service (not owned), or null; Install(nullptr) removes it.
    static T* Installed() { return s_installed; }
    static void Install(T* service) { s_installed = service; }
    // The installed service, raising CNotSupportedException when there is none.
    static T& Required() {
        if (s_installed == nullptr) AfxThrowNotSupportedException();
        return *s_installed;
    }

private:
    static inline T* s_installed = nullptr;
};
