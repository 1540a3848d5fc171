#include "controls_fixture.h"

namespace ctltest {

CParentWnd::CParentWnd(int w, int h) {
    static const CBrush back(kParentBack);  // the class keeps it for the whole run
    const wchar_t* cls = fw::RegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW), back);
    CreateEx(0, cls, L"controls", WS_POPUP | WS_CLIPCHILDREN, 20, 20, w, h, nullptr, nullptr);
    // Shown without activation: Wine leaves such a window to itself, where hiding
    // an activated one waits two seconds for a window manager that is not there.
    ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow();
}

std::vector<LoggedMsg> CParentWnd::Messages(UINT msg) const {
    std::vector<LoggedMsg> out;
    for (const LoggedMsg& m : m_log)
        if (m.msg == msg) out.push_back(m);
    return out;
}

LRESULT CParentWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= WM_USER || msg == WM_VSCROLL || msg == WM_HSCROLL) {
        m_log.push_back({msg, wp, lp});
        if (onMessage) onMessage(msg, wp, lp);
    }
    return CWnd::WindowProc(msg, wp, lp);
}

void PumpTranslated() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (fw::PreTranslate(&m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

HBITMAP MakeBitmap(int w, int h, COLORREF color) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* p = static_cast<DWORD*>(bits);
    const DWORD px = 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int i = 0; i < w * h; ++i) p[i] = px;
    return bmp;
}

CString ExeDir() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (wchar_t* slash = wcsrchr(path, L'\\')) slash[1] = 0;
    return CString(path);
}

}  // namespace ctltest
