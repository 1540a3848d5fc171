/*
 * Prepares what the tray icon needs: the notification data, the program's folder, the language
 * file below it and a popup menu with texts from that file. The icon is not added here;
 * FillTrayData only fills the structure.
 */
#include "service/Tray.h"

#include "service/ServiceMessages.h"
#include "settings/IniFile.h"

#include <cwchar>

BOOL g_bTrayIconShown = FALSE;

void FillTrayData(NOTIFYICONDATAW& data, HWND wnd, HICON icon) {
    ZeroMemory(&data, sizeof data);
    data.cbSize = kTrayDataSize;
    data.hWnd = wnd;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAY_NOTIFY;
    data.hIcon = icon;
    // One character less than the array is copied, so the zero left by ZeroMemory ends even a cut
    // title.
    wcsncpy(data.szTip, kConfigTitle, ARRAYSIZE(data.szTip) - 1);
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(nullptr, path, ARRAYSIZE(path));
    // A return of the full buffer size means the path was cut, so it counts as a failure like 0.
    // Both give an empty folder.
    if (n == 0 || n >= ARRAYSIZE(path))
        return std::wstring();
    std::wstring s(path, n);
    // C:\App\hid.exe becomes C:\App.
    size_t slash = s.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : s.substr(0, slash);
}

std::wstring LanguageFile(const std::wstring& folder, int lanId) {
    return folder + (lanId == 1 ? L"\\Lan\\skin_En.ini" : L"\\Lan\\skin_Sp.ini");
}

BOOL BuildTrayMenu(CMenu& menu, const std::wstring& languageFile) {
    if (!menu.CreatePopupMenu())
        return FALSE;
    CIniFile lang(languageFile);
    std::wstring open = lang.GetString(L"TRAY_STRING", L"1", L"");
    std::wstring hide = lang.GetString(L"TRAY_STRING", L"2", L"");
    // The second item is tried only after the first succeeded; either failure makes the result
    // FALSE.
    return menu.AppendMenu(MF_STRING, ID_TRAY_OPEN, open.c_str()) &&
           menu.AppendMenu(MF_STRING, ID_TRAY_HIDE, hide.c_str());
}
