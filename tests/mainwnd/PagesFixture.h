// The main window opened for the routing and page tests: shortcuts to the
// profile being edited, to the page shown, to presses and keys as the user
// makes them, and a stand-in for the device service's window.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "BtnMenu.h"
#include "GuiTest.h"
#include "MainFixture.h"
#include "service/ServiceMessages.h"

namespace maintest {

inline CPoint Centre(const RECT& rc) { return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); }

inline bool Visible(const CWnd& w) { return w.m_hWnd && ::IsWindowVisible(w.m_hWnd); }

// The window is a timer's owner while KillTimer finds it (and stops it).
inline bool TimerRuns(HWND wnd, UINT_PTR id) { return ::KillTimer(wnd, id) != FALSE; }

class PagesTest : public MainDlgTest {
protected:
    void SetUp() override {
        MainDlgTest::SetUp();
        ASSERT_TRUE(Open());
    }
    void TearDown() override {
        MainDlgTest::TearDown();
        service.reset();
    }

    // Opens the window again on this settings file.
    void Reopen(const MouseSetting& s) {
        Close();
        WriteSettings(s);
        ASSERT_TRUE(Open());
    }

    ProfileInfo& Cur() { return dlg->CurrentProfile(); }

    // Through the page buttons, as the user switches.
    void ShowPage(int page) {
        const int index = page == CZucfgDlg::PAGE_BUTTONS ? 0 : page == CZucfgDlg::PAGE_SENSITIVITY ? 1 : 2;
        Click(dlg->m_btnPage[index]);
        ASSERT_EQ(page, dlg->m_nPage);
    }

    // The lighting of the current profile, and every control brought in line.
    void SetLighting(int type, int enable, int cycle) {
        Cur().light_type = type;
        Cur().Enable_light = enable;
        Cur().light_bright = enable ? 3 : 0;
        Cur().Cycle_enable = cycle;
        dlg->UpdateControls();
    }

    // A left press in the client area.
    void Press(CPoint client) { Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y)); }

    // A key message on its way from the loop to `target`, as the loop offers it.
    BOOL Key(HWND target, UINT message, WPARAM vk) {
        MSG m{target, message, vk, 0, 0, {}};
        return dlg->PreTranslateMessage(&m);
    }

    // The choice of a top-level menu item as the menu posts it.
    void ChooseMenuValue(int value) { Send(WM_BTNMENU_SELECT, MAKEWPARAM(0xFFFF, 0), MAKELPARAM(0, value)); }

    int MenuItems() const { return g_pBtnMenu ? g_pBtnMenu->GetItemCount() : -1; }

    // A window titled as the device service's, recording what it is sent.
    guitest::TestWindow& Service() {
        if (!service) service = std::make_unique<guitest::TestWindow>(40, 40, kServiceTitle, WS_POPUP);
        return *service;
    }

    std::unique_ptr<guitest::TestWindow> service;
};

}  // namespace maintest
