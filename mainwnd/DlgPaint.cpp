// Painting the main window and composing the skin bitmaps the controls crop
// their backgrounds from; the captions of the button page's function cells.
//
// Everything is drawn into one buffer and copied out; the window never
// erases. Pictures are decoded and stretched once per file (its path, size
// and write time) and drawing size, and blended from memory on every paint:
// a paint shows what drawing the file would, without reading it again.
#include "ZucfgDlg.h"

#include <list>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "Marks.h"
#include "MainUtil.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr wchar_t kPictureFolder[] = L"skins\\DefaultPic\\";  // relative to the program folder, the current one

using FileStamp = fileio::Stamp;

FileStamp StampOf(const std::wstring& path) { return mainwnd::StampOf(path.c_str()); }

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 2];
    const DWORD n = ::GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
    return n && n < MAX_PATH * 2 ? std::wstring(full, n) : path;
}

// Stretched pictures by file and size. The background and the frame and mouse
// pictures of a language are few; the oldest goes when a new one comes.
class PictureCache {
public:
    // Blends the picture `path` stretched into `rc`; FALSE when the file does not decode.
    BOOL Draw(HDC dc, const std::wstring& path, const RECT& rc) {
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        const Entry& e = Find(FullPath(path), w, h);
        if (!e.picture.GetSafeHandle()) return FALSE;
        CDC mem;
        mem.CreateCompatibleDC(dc);
        CSelectGuard sel(mem, e.picture);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return ::AlphaBlend(dc, rc.left, rc.top, w, h, mem, 0, 0, w, h, blend);
    }

private:
    static constexpr size_t kMaxEntries = 8;
    struct Entry {
        std::wstring path;
        int w = 0, h = 0;
        FileStamp stamp;
        CBitmap picture;  // empty when the file did not decode
    };

    const Entry& Find(const std::wstring& path, int w, int h) {
        const FileStamp stamp = StampOf(path);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->path != path || it->w != w || it->h != h) continue;
            if (!(it->stamp == stamp)) {  // the file changed under the same name
                it->stamp = stamp;
                it->picture.DeleteObject();
                RenderPictureFile(path.c_str(), w, h, &it->picture);
            }
            m_entries.splice(m_entries.begin(), m_entries, it);
            return m_entries.front();
        }
        if (m_entries.size() >= kMaxEntries) m_entries.pop_back();
        m_entries.push_front(Entry{path, w, h, stamp, CBitmap()});
        RenderPictureFile(path.c_str(), w, h, &m_entries.front().picture);
        return m_entries.front();
    }

    std::list<Entry> m_entries;  // most recently used first
};

PictureCache& Pictures() {
    static PictureCache cache;
    return cache;
}

// DrawSkinPicture's picture, from the cache.
void DrawSkinPictureKept(CDC& dc, const wchar_t* section, const wchar_t* key) {
    SkinTextItem item;
    ParseSkinTextItem(g_skinIni.GetString(section, key, L""), &item);
    Pictures().Draw(dc, std::wstring(kPictureFolder) + item.text, ToRect(item.rect));
}

// The user's background picture and the two frame pictures over it.
void DrawBackdrop(CDC& dc, const CRect& client) {
    const CRect at(client.left + kBackgroundX, client.top + kBackgroundY, client.left + kBackgroundX + kBackgroundW,
                   client.top + kBackgroundY + kBackgroundH);
    Pictures().Draw(dc, g_strBackground.str(), at);
    DrawSkinPictureKept(dc, L"MAIN_PIC", L"FRRAME");
    DrawSkinPictureKept(dc, L"MAIN_PIC", L"FRRAME2");
}

// `to` becomes a copy of the buffer; the controls crop from copies, never
// from a bitmap selected into a DC. A DIB section, like every crop.
void KeepCopy(CMemDC& buffer, HDC compatible, CBitmap& to) {
    const CSize s = buffer.GetSize();
    CBitmap copy;
    if (!copy.CreateDIB32(s.cx, -s.cy)) return;
    CDC mem;
    mem.CreateCompatibleDC(compatible);
    CSelectGuard sel(mem, copy);
    mem.BitBlt(0, 0, s.cx, s.cy, buffer, 0, 0, SRCCOPY);
    to = std::move(copy);
}

// The shape every frame and hover mark has: a one-pixel white line, no fill,
// around `rc` grown by `grow`, corners rounded by `corner`.
void WhiteFrame(CDC& dc, CRect rc, int grow, int corner) {
    CPen pen(PS_SOLID, 1, kWhite);
    CSelectGuard penSel(dc, pen);
    CSelectGuard brushSel(dc, ::GetStockObject(NULL_BRUSH));
    rc.InflateRect(grow, grow);
    dc.RoundRect(rc.left, rc.top, rc.right, rc.bottom, corner, corner);
}

using mainwnd::Decimal;

// Where a child window is now, in its parent's client coordinates.
CRect PlaceOf(const CWnd& child) {
    CRect rc = child.GetWindowRect();
    if (CWnd* parent = child.GetParent()) parent->ScreenToClient(rc);
    return rc;
}

// The rectangle of skin entry [section] key.
CRect EntryRect(const wchar_t* section, const wchar_t* key) {
    SkinTextItem item;
    ParseSkinTextItem(g_skinIni.GetString(section, key, L""), &item);
    return ToRect(item.rect);
}

// A button's background, cut again where it is.
void Rebase(CPngListBtn& button, CBitmap* skin) {
    button.SetBackground(skin, PlaceOf(button));
    button.Invalidate(FALSE);
}

// What a re-placed button keeps of its caption: nothing (the entry's text
// again), the caption, or the caption with its tooltip (the labels).
enum class Keep { None, Caption, Label };

// Re-placing a button that is still at its entry's place (the layout just
// put it there) only gives it its background; one whose entry moved since is
// built again, keeping the caption (and the label's tooltip) it had.
void PlaceButton(CZucfgDlg& dlg, CPngListBtn& button, const wchar_t* section, const CString& key, BOOL overMouse,
                 Keep keep) {
    CBitmap* skin = overMouse ? &g_bmSkinMouse : &g_bmSkin;
    if (PlaceOf(button) == EntryRect(section, key)) {
        Rebase(button, skin);
        return;
    }
    const CString caption = button.GetText();
    dlg.CreateSkinButton(button, section, key, FALSE, overMouse);
    if (keep == Keep::None) return;
    button.SetText(caption, 0, -1);
    if (keep == Keep::Label) button.SetTooltipText(&caption, TRUE);
}

void PlaceSlider(CZucfgDlg& dlg, CPngHSliderBar& slider, UINT id, const wchar_t* section, const wchar_t* key, int min,
                 int max) {
    const CRect rc = EntryRect(section, key);
    if (PlaceOf(slider) != rc) {
        dlg.CreateSkinSlider(slider, id, &dlg, section, key, min, max);
        return;
    }
    slider.SetBackground(rc);
    slider.Invalidate(FALSE);
}

}  // namespace

// ---- Painting ----

void CZucfgDlg::OnPaint() {
    if (IsIconic()) {
        PaintIcon();
        return;
    }
    fw::Mark("paint");
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    CMemDC buffer(dc, client.Width(), client.Height());
    if (m_bmBackground.GetSafeHandle()) {
        CDC source;
        source.CreateCompatibleDC(dc);
        CSelectGuard sel(source, m_bmBackground);
        buffer.BitBlt(0, 0, client.Width(), client.Height(), source, 0, 0, SRCCOPY);
    }
    DrawBackdrop(buffer, client);
    buffer.CopyTo(dc);
    fw::Mark("backdrop");
    if (m_bFirstPaint) ComposeSkin(&dc, client);
    fw::Mark("composed");
    DrawPages(&buffer);
    DrawPageExtras(&buffer);
    buffer.CopyTo(dc);
    fw::Mark("painted");
}

void CZucfgDlg::PaintIcon() {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const CRect rc = GetClientRect();
    const int x = (rc.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rc.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

// The first paint after a layout: the skin bitmaps from the current
// background and language, and every control that crops from them re-placed.
void CZucfgDlg::ComposeSkin(CDC* windowDC, const CRect& client) {
    CMemDC buffer(*windowDC, client.Width(), client.Height());
    DrawBackdrop(buffer, client);
    KeepCopy(buffer, *windowDC, g_bmSkin);
    DrawSkinPictureKept(buffer, L"MOUSE_PIC", L"Mouse");
    KeepCopy(buffer, *windowDC, g_bmSkinMouse);
    fw::Mark("skin bitmaps");
    m_bFirstPaint = FALSE;  // first: what is built again now crops from the new bitmaps
    PlaceOnSkin();
}

void CZucfgDlg::PlaceOnSkin() {
    CPngListBtn* frame[] = {&m_btnOptions, &m_btnMinimize, &m_btnClose, &m_btnOK, &m_btnApply, &m_btnCancel,
                            &m_btnPage[0], &m_btnPage[1], &m_btnPage[2]};
    for (int i = 0; i < 9; ++i) PlaceButton(*this, *frame[i], L"MAIN", Decimal(1 + i), FALSE, Keep::None);
    CPngListBtn* list[] = {&m_btnListNew, &m_btnListEdit, &m_btnListDelete, &m_btnListImport, &m_btnListExport};
    for (int i = 0; i < 5; ++i) PlaceButton(*this, *list[i], L"MAIN", Decimal(31 + i), FALSE, Keep::None);
    PlaceButton(*this, m_btnImportProfile, L"MAIN", L"41", FALSE, Keep::None);
    PlaceButton(*this, m_btnExportProfile, L"MAIN", L"42", FALSE, Keep::None);

    const int named = m_Setting.Totle < kMaxProfiles ? m_Setting.Totle : kMaxProfiles;
    for (int i = 0; i < kMaxProfiles; ++i) {
        PlaceButton(*this, m_btnProfilePic[i], L"MAIN", Decimal(12 + i), FALSE, Keep::None);
        PlaceButton(*this, m_btnProfileName[i], L"MAIN", Decimal(51 + i), FALSE, i < named ? Keep::Label : Keep::Caption);
    }
    for (int n = 1; n <= kRows; ++n) {
        PlaceButton(*this, m_btnFunction[n - 1], L"MOUSE", g_skinIni.GetString(L"MOUSE", L"F" + Decimal(n), L""), FALSE,
                    Keep::Label);
        PlaceButton(*this, m_btnFunctionTag[n - 1], L"MOUSE", g_skinIni.GetString(L"MOUSE", L"F" + Decimal(20 + n), L""),
                    FALSE, Keep::Caption);
        PlaceButton(*this, m_btnMouseTag[n - 1], L"MOUSE", Decimal(30 + n), TRUE, Keep::Caption);
    }

    PlaceSlider(*this, m_sliderDpi, 10005, L"SENSITIVITY", L"1", 0, 6);
    PlaceSlider(*this, m_sliderPointer, 10000, L"SENSITIVITY", L"2", 1, 10);
    PlaceSlider(*this, m_sliderScroll, 10001, L"SENSITIVITY", L"3", 1, 10);
    PlaceSlider(*this, m_sliderDblClick, 10002, L"SENSITIVITY", L"4", 1, 10);
    PlaceSlider(*this, m_sliderPolling, 10006, L"SENSITIVITY", L"5", 0, 3);
    CPngListBtn* toggles[] = {&m_btnEnhanceOn, &m_btnEnhanceOff, &m_btnPageScrollOn, &m_btnPageScrollOff};
    const wchar_t* toggleKeys[] = {L"61", L"62", L"63", L"64 "};
    for (int i = 0; i < 4; ++i) PlaceButton(*this, *toggles[i], L"SENSITIVITY", toggleKeys[i], FALSE, Keep::None);

    PlaceSlider(*this, m_sliderBright, 10003, L"LIGHT", L"1", 0, 5);
    PlaceSlider(*this, m_sliderSpeed, 10004, L"LIGHT", L"2", 1, 5);
    PlaceButton(*this, m_btnCycleOn, L"LIGHT", L"7", FALSE, Keep::None);
    PlaceButton(*this, m_btnCycleOff, L"LIGHT", L"8", FALSE, Keep::None);
    PlaceButton(*this, m_btnResetProfile, L"LIGHT", L"9", FALSE, Keep::None);

    // The controls that stay where they are still take their backgrounds
    // from the new bitmaps: no layout cropped them from composed ones.
    for (CPngListBtn& b : m_btnDpiValue) Rebase(b, &g_bmSkin);
    Rebase(m_btnLightType, &g_bmSkin);
    for (CColorBtn2& s : m_swatch) {
        s.SetBackground(PlaceOf(s));
        s.Invalidate(FALSE);
    }
}

// The colour swatches of the sensitivity and lighting pages, which are no controls.
void CZucfgDlg::DrawPageExtras(CDC* dc) {
    const ProfileInfo& p = CurrentProfile();
    if (m_nPage == PAGE_SENSITIVITY) {
        for (int i = 0; i < kDpiStages; ++i) dc->FillSolidRect(m_rcDpiColor[i], p.DPI_Color[i]);
        const int hover = m_nHoverDpi;
        if (hover >= 0 && hover < kDpiStages && p.DPI_Value[hover] != 0) WhiteFrame(*dc, m_rcDpiColor[hover], 1, 2);
    } else if (m_nPage == PAGE_LIGHT) {
        const int index = m_nLightColorIndex;
        const bool cycle = m_nLightMode == 2 && index >= 0 && index < kColours;
        const COLORREF shown = cycle ? p.light_Cycle[index] : p.light_Color[0];
        SetColorEdits(GetRValue(shown), GetGValue(shown), GetBValue(shown));
        {
            CBrush fill(shown);
            CPen edge(PS_SOLID, 1, shown);
            CSelectGuard brushSel(*dc, fill);
            CSelectGuard penSel(*dc, edge);
            dc->RoundRect(m_rcLightColor.left, m_rcLightColor.top, m_rcLightColor.right, m_rcLightColor.bottom, 4, 4);
        }
        WhiteFrame(*dc, m_rcLightColor, 0, 4);
        if (m_nLightMode != 2) return;
        for (int i = 0; i < kColours; ++i) dc->FillSolidRect(m_rcColorIndex[i], p.light_Cycle[i]);
        const int chosen = p.light_bright_colorID;
        if (index >= 0 && chosen >= 0 && chosen < kColours) WhiteFrame(*dc, m_rcColorIndex[chosen], 1, 2);
    }
}

// ---- Button labels ----

// Rows are marked by the section number a button names, not by its label:
// an entry without a name is labelled "Macro n+1" on its button. Marks are
// worked out whole each time, so a button that is no longer a macro leaves
// no mark behind.
void CZucfgDlg::UpdateButtonLabels() {
    const ProfileInfo& p = CurrentProfile();
    std::vector<int> marks(static_cast<size_t>(m_listMacro.m_hWnd ? m_listMacro.GetCount() : 0), 0);
    for (int i = 0; i < kRows; ++i) {
        const ButtonAssign& b = p.Button[i];
        const bool macro = b.FuncCode == kFuncMacro;
        const CString label = macro ? GetMacroName(b.EntryNo) : GetFuncString(b.FuncCode);
        m_btnFunction[i].SetText(label, 0, -1);
        m_btnFunction[i].SetTooltipText(&label, TRUE);
        const int row = macro ? m_MacroList.PositionOf(b.EntryNo) : -1;
        if (row >= 0 && row < static_cast<int>(marks.size())) marks[static_cast<size_t>(row)] = i + 1;
    }
    bool changed = false;
    for (int row = 0; row < static_cast<int>(marks.size()); ++row) {
        if (m_listMacro.GetItemValue(row) == marks[static_cast<size_t>(row)]) continue;
        m_listMacro.SetItemValue(row, marks[static_cast<size_t>(row)]);
        changed = true;
    }
    if (changed) m_listMacro.Invalidate(FALSE);
}
