// Shared by the skinned-control tests: a framework parent window that logs
// what its children send and post, a pump that runs the translation chain as
// the program's loops do, and small picture fixtures.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Framework.h"
#include "GuiTest.h"

namespace ctltest {

constexpr COLORREF kParentBack = RGB(40, 40, 40);

struct LoggedMsg {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// A visible top-level window of the framework's class: children reflect into
// it, and it keeps every message it receives above WM_USER plus the scroll ones.
class CParentWnd : public CWnd {
public:
    // Painted in kParentBack.
    explicit CParentWnd(int w = 320, int h = 240);
    std::vector<LoggedMsg> Messages(UINT msg) const;
    void ClearLog() { m_log.clear(); }
    // Runs for every logged message once it is logged (an owner's reaction).
    std::function<void(UINT msg, WPARAM wp, LPARAM lp)> onMessage;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    std::vector<LoggedMsg> m_log;
};

// A timed control whose timers are recorded, not started: the test sends
// WM_TIMER itself.
template <class Control> class RecordedTimers : public Control {
public:
    std::vector<std::pair<UINT_PTR, UINT>> started;
    std::vector<UINT_PTR> stopped;

protected:
    void StartTimer(UINT_PTR id, UINT ms) override { started.emplace_back(id, ms); }
    void StopTimer(UINT_PTR id) override { stopped.push_back(id); }
};

// Dispatches what is queued, each message through fw::PreTranslate first.
void PumpTranslated();

// A 32-bit top-down bitmap of one colour (alpha 255), or of a filler per pixel.
HBITMAP MakeBitmap(int w, int h, COLORREF color);

// The folder of the test program, with a trailing backslash.
CString ExeDir();

// A 24-bit BMP file; `pixel(x, y)` gives each colour.
bool WriteBmp(const CString& path, int w, int h, const std::function<COLORREF(int x, int y)>& pixel);

// A fresh program folder with an empty skins\ folder: g_szAppDir points at it
// while the object lives.
class CAppFolder {
public:
    CAppFolder();
    ~CAppFolder();
    CString Skins() const { return m_dir + L"skins\\"; }

private:
    CString m_dir;
    CString m_oldAppDir;
};

}  // namespace ctltest
