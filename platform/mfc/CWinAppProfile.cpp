// The application's profile: registry values under HKCU\Software\<registry key>\<profile
// name>\<section> once SetRegistryKey has been called, an .ini file of the program otherwise.
#include <afxwin.h>

#include "CRecentFileList.h"
#include "CWinApp.h"

#include <cstdio>
#include <string>
#include <vector>

// Reads and writes saved settings as integers, strings and binary blocks, choosing the store on
// each call: a null m_pszRegistryKey means the .ini file named by m_pszProfileName, anything else
// means the registry. Switching to the registry also replaces m_pszProfileName with the
// application name, so the switch belongs before the first read or write. Reads open a section
// without creating it and report the default or FALSE when it is missing, while writes go through
// GetSectionKey, which creates it. Both m_psz pointers set here point into member strings and last
// only until those strings change.
void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey.c_str();
    m_strProfileName = m_pszAppName ? m_pszAppName : "";
    m_pszProfileName = m_strProfileName.c_str();
}

// The loaded CString dies on return; the string overload copies its text into m_strRegistryKey
// first, so no pointer to it is kept.
void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key.GetString());
}

namespace {
// Opens the subkey for reading and writing, creating it when absent. Null is the only sign of
// failure; the Windows error code is dropped.
HKEY CreateSubKey(HKEY hParent, LPCSTR lpszName) {
    HKEY hKey = nullptr;
    DWORD disposition = 0;
    if (::RegCreateKeyExA(hParent, lpszName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                          &hKey, &disposition) != ERROR_SUCCESS) {
        return nullptr;
    }
    return hKey;
}

// Registry key K and profile name P give Software\K\P, the same place GetAppRegistryKey reaches
// one level at a time, so a read finds what a write stored. Neither pointer may be null.
std::string AppKeyPath(LPCSTR registryKey, LPCSTR profileName) {
    return std::string("Software\\") + registryKey + "\\" + profileName;
}

// Opens a section for reading without creating anything.
HKEY OpenSectionForRead(LPCSTR registryKey, LPCSTR profileName, LPCSTR lpszSection) {
    std::string path = AppKeyPath(registryKey, profileName) + "\\" + lpszSection;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return nullptr;
    return hKey;
}
}  // namespace

HKEY CWinApp::GetAppRegistryKey() {
    if (m_pszRegistryKey == nullptr) return nullptr;
    HKEY hSoftKey = CreateSubKey(HKEY_CURRENT_USER, "Software");
    if (hSoftKey == nullptr) return nullptr;
    // Each parent handle is closed before its child is tested, so the failure paths have nothing
    // left to release. An open child key does not depend on its parent's handle.
    HKEY hCompanyKey = CreateSubKey(hSoftKey, m_pszRegistryKey);
    ::RegCloseKey(hSoftKey);
    if (hCompanyKey == nullptr) return nullptr;
    HKEY hAppKey = CreateSubKey(hCompanyKey, m_pszProfileName);
    ::RegCloseKey(hCompanyKey);
    return hAppKey;
}

HKEY CWinApp::GetSectionKey(LPCSTR lpszSection) {
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr) return nullptr;
    HKEY hSectionKey = CreateSubKey(hAppKey, lpszSection);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    if (m_pszRegistryKey == nullptr) {
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    }
    HKEY hKey = OpenSectionForRead(m_pszRegistryKey, m_pszProfileName, lpszSection);
    if (hKey == nullptr) return static_cast<UINT>(nDefault);
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    LONG result = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    ::RegCloseKey(hKey);
    // A value of another type or length counts as absent. The result is unsigned, so a default of
    // -1 comes back as 4294967295 and the caller must cast it to int to recover the sign.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return static_cast<UINT>(nDefault);
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    if (m_pszRegistryKey == nullptr) {
        // The longest text is -2147483648, 11 characters plus the terminator, so 16 bytes are
        // enough.
        char text[16];
        std::snprintf(text, sizeof(text), "%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, text, m_pszProfileName);
    }
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr) return FALSE;
    DWORD value = static_cast<DWORD>(nValue);
    LONG result = ::RegSetValueExA(hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    if (lpszDefault == nullptr) lpszDefault = "";
    if (m_pszRegistryKey == nullptr) {
        // The .ini form returns at most 4095 characters, because the last byte is kept for the
        // terminator.
        std::vector<char> buffer(4096);
        ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault, buffer.data(),
                                   static_cast<DWORD>(buffer.size()), m_pszProfileName);
        return CString(buffer.data());
    }
    HKEY hKey = OpenSectionForRead(m_pszRegistryKey, m_pszProfileName, lpszSection);
    if (hKey == nullptr) return CString(lpszDefault);
    DWORD type = 0;
    DWORD size = 0;
    LONG result = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, nullptr, &size);
    CString value(lpszDefault);
    if (result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        // The first query only fetched the type and size. The extra zero byte ends the text even
        // if the value was stored without a terminator, which the registry permits. REG_EXPAND_SZ
        // text is returned with its variables unexpanded, and if this second query fails the
        // default already in value stands.
        std::vector<char> buffer(size + 1, '\0');
        if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) ==
            ERROR_SUCCESS) {
            value = buffer.data();
        }
    }
    ::RegCloseKey(hKey);
    return value;
}

// Null arguments mean deletion: a null entry removes the section, a null value removes the entry.
// The .ini call gives nulls the same meaning, so they are passed straight through there.
BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    if (m_pszRegistryKey == nullptr) {
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    }
    if (lpszEntry == nullptr) {
        // No entry: the whole section goes.
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == nullptr) return FALSE;
        // RegDeleteKey refuses a key that has subkeys, so a section with keys nested below it
        // stays and the result is FALSE.
        LONG result = ::RegDeleteKeyA(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return result == ERROR_SUCCESS;
    }
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr) return FALSE;
    LONG result;
    if (lpszValue == nullptr) {
        result = ::RegDeleteValueA(hKey, lpszEntry);
    } else {
        // A REG_SZ size counts the terminator, so "abc" is written as 4 bytes.
        result = ::RegSetValueExA(hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                  static_cast<DWORD>(lstrlenA(lpszValue) + 1));
    }
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
    *ppData = nullptr;
    *pBytes = 0;
    if (m_pszRegistryKey == nullptr) {
        // The .ini form is the bytes as pairs of letters 'A' + nibble, low nibble first.
        CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
        int n = text.GetLength();
        if (n == 0 || (n % 2) != 0) return FALSE;
        LPBYTE data = new BYTE[static_cast<size_t>(n / 2)];
        for (int i = 0; i < n / 2; ++i) {
            // For the text KD, 'K' - 'A' is 10 and 'D' - 'A' is 3, so the byte is (3 << 4) | 10,
            // or 0x3A. The letter order must stay in step with WriteProfileBinary.
            data[i] = static_cast<BYTE>(((text[2 * i + 1] - 'A') << 4) | (text[2 * i] - 'A'));
        }
        *ppData = data;
        *pBytes = static_cast<UINT>(n / 2);
        return TRUE;
    }
    HKEY hKey = OpenSectionForRead(m_pszRegistryKey, m_pszProfileName, lpszSection);
    if (hKey == nullptr) return FALSE;
    DWORD type = 0;
    DWORD size = 0;
    LONG result = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, nullptr, &size);
    if (result == ERROR_SUCCESS && type == REG_BINARY) {
        // An empty value still gets a one-byte block, so the result is TRUE with a non-null
        // pointer and a count of 0. In the .ini form empty text gives FALSE.
        LPBYTE data = new BYTE[size ? size : 1];
        result = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, data, &size);
        if (result == ERROR_SUCCESS) {
            *ppData = data;
            *pBytes = size;
        } else {
            // The value can change between the two queries; if it has grown past the block, the
            // second one fails and the caller gets FALSE with null.
            delete[] data;
        }
    }
    ::RegCloseKey(hKey);
    return *ppData != nullptr;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes) {
    if (m_pszRegistryKey == nullptr) {
        std::string text;
        for (UINT i = 0; i < nBytes; ++i) {
            // Letters from A to P keep any byte, zero included, storable as .ini text.
            text += static_cast<char>('A' + (pData[i] & 0x0F));
            text += static_cast<char>('A' + ((pData[i] >> 4) & 0x0F));
        }
        return WriteProfileString(lpszSection, lpszEntry, text.c_str());
    }
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr) return FALSE;
    LONG result = ::RegSetValueExA(hKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}

namespace {
const char kRecentFileSection[] = "Recent File List";
const char kRecentFileEntry[] = "File%d";
const char kSettingsSection[] = "Settings";
const char kPreviewPagesEntry[] = "PreviewPages";
}  // namespace

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    if (nMaxMRU != 0) {
        // Dropping the earlier list lets this be called again without a leak. A limit of 0 skips
        // the block and leaves any existing list as it is.
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, kRecentFileSection, kRecentFileEntry, static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList != nullptr) m_pRecentFileList->WriteList();
    // Zero is what loading yields for a missing entry, so it is not written.
    if (m_nNumPreviewPages != 0) {
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, static_cast<int>(m_nNumPreviewPages));
    }
}
