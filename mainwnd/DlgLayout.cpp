// Building and re-placing the main window's controls from the language skin
// file. The first LoadSkin creates every child window; every later call (a
// language switch, the first paint) only moves them and sets their pictures
// and captions again.
#include "ZucfgDlg.h"

#include <future>
#include <list>
#include <string>
#include <unordered_map>

#include "BtnMenu.h"
#include "AppGlobals.h"
#include "Marks.h"
#include "MainUtil.h"
#include "RadioGroups.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightHover = RGB(0, 113, 185);
constexpr UINT kColorEditId = 0x5001;

CString SkinValue(const wchar_t* section, const wchar_t* key, const wchar_t* def = L"") {
    return CString(g_skinIni.GetString(section, key, def));
}

SkinItem ReadItem(const wchar_t* section, const wchar_t* key) {
    SkinItem item;
    ParseSkinItem(SkinValue(section, key).view(), &item);
    return item;
}

CRect ItemRect(const wchar_t* section, const wchar_t* key) { return ToRect(ReadItem(section, key).rect); }

using mainwnd::Readable;
using mainwnd::Decimal;

// Caption colours both white, and a font height: the after-step of the page
// buttons and the tag cells.
void WhiteText(CPngListBtn& b, int font) {
    b.SetTextColors(kWhite, kWhite);
    if (font) b.SetFontSize(font);
}

void LeftText(CPngListBtn& b, int offset, int font) {
    b.SetTextAlign(0);
    b.SetTextOffset(offset);
    b.SetFontSize(font);
}

using FileStamp = fileio::Stamp;
using mainwnd::StampOf;

// Decoding the pictures is most of a layout's time, and a language switch
// lays out twice. The controls only crop from a set, so one decoded set
// serves every control and layout until one of its files changes; its files
// are looked at once per layout.
class PictureSets {
public:
    struct Kept {
        Kept(const CString& k, BOOL same) : key(k), sameForAll(same) {}
        CString key;  // the set's path without suffix, or a single picture's path
        BOOL sameForAll;
        FileStamp stamps[5];
        unsigned serial = 0;   // tells decodings apart
        unsigned checked = 0;  // the layout that last looked at the files
        BtnImageSet set;
        CBitmap mask;  // the set's mask; a single picture's bitmap
    };

    void NewLayout() { ++m_layout; }

    // The set `name` as LoadButtonImages gives it; its mask is null when it has none.
    Kept& Set(const CString& name, BOOL sameForAll) {
        Kept& k = Find(CString(g_szAppDir) + L"skins\\" + name, sameForAll, kSetFiles);
        if (!k.serial) {
            k.serial = ++m_serial;
            k.set.mask = &k.mask;
            LoadButtonImages(name, sameForAll, &k.set, nullptr);
        }
        return k;
    }

    // A single PNG picture; its bitmap is empty when it does not decode.
    Kept& Png(const CString& path) {
        Kept& k = Find(path, FALSE, 1);
        if (!k.serial) {
            k.serial = ++m_serial;
            LoadPngBitmap(path, &k.mask, nullptr);
        }
        return k;
    }

private:
    static constexpr int kSetFiles = 5;
    static constexpr const wchar_t* kSuffixes[kSetFiles] = {L"_normal.png", L"_over.png", L"_down.png",
                                                            L"_disable.png", L"_mask.bmp"};

    // The entry for `key`, without pictures (serial 0) when new or when its files changed.
    Kept& Find(const CString& key, BOOL sameForAll, int files) {
        auto it = m_kept.begin();
        while (it != m_kept.end() && (it->key != key || it->sameForAll != sameForAll)) ++it;
        if (it != m_kept.end() && it->checked == m_layout) return *it;
        FileStamp now[kSetFiles];
        for (int i = 0; i < files; ++i) now[i] = StampOf(files == 1 ? key : key + kSuffixes[i]);
        if (it != m_kept.end()) {
            bool same = true;
            for (int i = 0; i < files; ++i) same = same && it->stamps[i] == now[i];
            if (same) {
                it->checked = m_layout;
                return *it;
            }
            m_kept.erase(it);
        }
        m_kept.emplace_front(key, sameForAll);
        Kept& k = m_kept.front();
        for (int i = 0; i < files; ++i) k.stamps[i] = now[i];
        k.checked = m_layout;
        return k;
    }

    std::list<Kept> m_kept;  // nodes stay put: a set points at its own mask
    unsigned m_layout = 1;
    unsigned m_serial = 0;
};

PictureSets& Pictures() {
    static PictureSets sets;
    return sets;
}

// The pictures a control last cropped its states from, and the size: a
// re-placing crops again only when either changed.
struct Given {
    unsigned set = 0, tint = 0;
    CSize size;
    bool cropped = false;  // at the last layout
};

Given& GivenTo(const CWnd& control) {
    static std::unordered_map<const CWnd*, Given> given;
    return given[&control];
}

// Whether `control` must crop its states from `now`; remembered either way.
bool MustCrop(const CWnd& control, Given now, bool always) {
    Given& was = GivenTo(control);
    now.cropped = always || was.set != now.set || was.tint != now.tint || was.size != now.size;
    was = now;
    return now.cropped;
}

// A picture file a window or control shows, and at what size: shown again
// only when one of them changed.
struct Shown {
    CString path;
    FileStamp stamp;
    CSize size;
    bool operator==(const Shown& o) const { return path == o.path && stamp == o.stamp && size == o.size; }
};

// Whether `owner` must show `path` at `size` again; remembered either way.
bool MustShow(const void* owner, const CString& path, CSize size) {
    static std::unordered_map<const void*, Shown> shown;
    const Shown now{path, StampOf(path), size};
    const bool must = !(shown[owner] == now);
    shown[owner] = now;
    return must;
}

// Where a child window is now, in its parent's client coordinates.
CRect PlaceOf(const CWnd& child) {
    CRect rc = child.GetWindowRect();
    ::MapWindowPoints(nullptr, ::GetParent(child.m_hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Moves a control to `rc`, or repaints it where it is when its pictures changed.
void PlaceAt(CWnd& control, const CRect& rc, bool repaint) {
    if (PlaceOf(control) != rc) control.MoveWindow(rc, TRUE);
    else if (repaint) control.Invalidate(FALSE);
}

}  // namespace

CRect CZucfgDlg::SkinRect(const wchar_t* section, const wchar_t* key) const { return ItemRect(section, key); }

// ---- Builders ----

void CZucfgDlg::CreateSkinButton(CPngListBtn& button, const CString& section, const CString& key, BOOL light,
                                 BOOL overMouse) {
    const SkinItem item = ReadItem(section, key);
    const CRect rc = ToRect(item.rect);
    const CRect size(0, 0, rc.Width(), rc.Height());

    CString picture(item.file), icon;
    const bool generic = picture.Find(L"btnPng") >= 0;
    if (generic) {
        const int underscore = picture.Find(L'_');
        icon = underscore >= 0 ? picture.Mid(underscore + 1) : picture;
        picture = L"btnPng";
    }
    PictureSets::Kept& kept = Pictures().Set(picture, item.flag);
    BtnImageSet& set = kept.set;

    if (!m_bControlsCreated) {
        button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, size, this, 0);
        if (set.mask) button.SetMaskRegion(set.mask);
    }
    if (light) {
        button.SetTextColors(kWhite, kLightHover);
        button.SetTextAlign(1);
    }
    // A layout before the skin bitmaps are composed: the first paint gives the backgrounds.
    if (!m_bFirstPaint) button.SetBackground(overMouse ? &g_bmSkinMouse : &g_bmSkin, rc);
    const bool crop = MustCrop(button, {kept.serial, 0, size.Size()}, !m_bControlsCreated);
    if (crop) button.LoadStateBitmaps(&set.normal, &set.over, &set.down, &set.disabled, size);
    PlaceAt(button, rc, crop);
    const CString caption(item.file);
    button.SetText(caption, 0, -1);
    button.SetTooltipText(&caption, FALSE);

    if (generic) {
        BtnImageSet& icons = Pictures().Set(icon, FALSE).set;
        const CSize iconSize = icons.normal.GetSize();
        button.SetIconBitmaps(&icons.normal, &icons.over, &icons.down, CRect(0, 0, iconSize.cx, iconSize.cy));
    }
}

void CZucfgDlg::CreateSkinButton2(CColorBtn2& swatch, const CString& section, const CString& key) {
    const SkinItem item = ReadItem(section, key);
    const CRect rc = ToRect(item.rect);
    const CRect size(0, 0, rc.Width(), rc.Height());
    const CString name(item.file);
    PictureSets::Kept& kept = Pictures().Set(name, item.flag);
    BtnImageSet& set = kept.set;
    // A grey picture of its own may say how the swatch is covered; else the normal picture does.
    const CString tintPath = CString(g_szAppDir) + L"skins\\" + name + L"_normal2.png";
    PictureSets::Kept* tint = Readable(tintPath) ? &Pictures().Png(tintPath) : nullptr;

    if (!m_bControlsCreated) swatch.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, 0);
    const bool crop = MustCrop(swatch, {kept.serial, tint ? tint->serial : 0, size.Size()}, !m_bControlsCreated);
    if (crop) {
        swatch.LoadStateBitmaps(&set.normal, &set.over, &set.down, &set.disabled, size);
        CBitmap* mask = tint ? &tint->mask : &set.normal;
        swatch.SetMaskImages(mask, mask, size, 0, 0);
    }
    swatch.SetText(name, 0);
    if (!m_bFirstPaint) swatch.SetBackground(rc);
    PlaceAt(swatch, rc, crop);
}

void CZucfgDlg::CreateSkinSlider(CPngHSliderBar& slider, UINT id, CWnd* parent, const CString& section,
                                 const CString& key, int min, int max) {
    const SkinItem item = ReadItem(section, key);
    const CRect rc = ToRect(item.rect);
    // Pictures and range are the first build's: a language switch only moves a slider.
    if (!m_bControlsCreated) {
        BtnImageSet& track = Pictures().Set(CString(item.file), item.flag).set;
        BtnImageSet& thumb = Pictures().Set(CString(item.name) + L"_bar", item.flag).set;
        slider.Create(id, parent, rc);
        slider.SetTrackBitmaps(&track.normal, &track.down, CRect(0, 0, rc.Width(), rc.Height()));
        slider.SetThumbBitmaps(&thumb.normal, &thumb.over, TRUE);
        slider.SetRange(min, max);
    }
    if (!m_bFirstPaint) slider.SetBackground(rc);
    PlaceAt(slider, rc, false);
}

// ---- The whole layout ----

BOOL CZucfgDlg::LoadSkin() {
    Pictures().NewLayout();
    if (!m_bControlsCreated) {
        const wchar_t* file = m_Setting.lan_id == 1 ? L"Lan\\skin_En.ini" : L"Lan\\skin_SP.ini";
        g_skinIni.SetPath(std::wstring(g_szAppDir) + file);
    }
    DecodePicturesAhead();
    g_strFontFace = SkinValue(L"GLOBAL", L"FONT", L"Microsoft JhengHei");
    fw::Mark("skin file read");

    const CString main = CString(g_szAppDir) + L"skins\\" + SkinValue(L"MAINSCREEN", L"Main");
    const bool decode = MustShow(&m_bmBackground, main, CSize()) || !m_bmBackground.GetSafeHandle();
    // The controls need neither the window picture nor the window's size:
    // it is decoded beside them, and the window sized after them.
    std::future<PictureFile> picture;
    if (decode) picture = LoadPictureFileAhead(main);
    const BOOL first = !m_bControlsCreated;

    LayoutFrame();
    fw::Mark("frame");
    LayoutProfiles();
    fw::Mark("profiles");
    LayoutButtonPage();
    fw::Mark("button page");
    LayoutSensitivity();
    fw::Mark("sensitivity");
    LayoutLighting();
    fw::Mark("lighting");
    LayoutMacroList();
    fw::Mark("controls laid out");
    if (picture.valid()) {
        PictureFile got = picture.get();
        if (got.decoded) {
            m_bmBackground = std::move(got.bitmap);
            if (first) MoveWindow(0, 0, got.size.cx, got.size.cy, TRUE);
        }
    }
    fw::Mark("window picture");
    m_bControlsCreated = TRUE;
    return TRUE;
}

// What the layout and the first paint draw, in about the order they draw
// it: decoded on worker threads while the windows are made.
void CZucfgDlg::DecodePicturesAhead() {
    const std::wstring skins = std::wstring(g_szAppDir) + L"skins\\", pictures = skins + L"DefaultPic\\";
    std::vector<std::wstring> own = {pictures + L"BGDef.jpg", pictures + L"ProfileDef.jpg"};
    auto text = [](const wchar_t* chars) { return std::wstring(chars, wcsnlen(chars, kPathChars)); };
    if (m_Setting.BGFilesPath[0]) own.push_back(text(m_Setting.BGFilesPath));
    for (const ProfileInfo& p : m_Setting.Profile)
        if (p.SYNCFilesPath[0]) own.push_back(text(p.SYNCFilesPath));
    m_decodeAhead.StartSkin(g_skinIni.GetPath(),
                            {L"MAIN", L"MOUSE", L"SENSITIVITY", L"LIGHT", L"MAIN_PIC", L"MOUSE_PIC", L"LIGHT_PIC"}, skins,
                            pictures, std::move(own), "~pictures decoded ahead");
}

void CZucfgDlg::LayoutFrame() {
    CPngListBtn* frame[] = {&m_btnOptions, &m_btnMinimize, &m_btnClose, &m_btnOK, &m_btnApply, &m_btnCancel};
    for (int i = 0; i < 6; ++i) CreateSkinButton(*frame[i], L"MAIN", Decimal(1 + i), TRUE, FALSE);
    for (int i = 0; i < 3; ++i) {
        CreateSkinButton(m_btnPage[i], L"MAIN", Decimal(7 + i), TRUE, FALSE);
        WhiteText(m_btnPage[i], 21);
    }
    CreateSkinButton(m_btnImportProfile, L"MAIN", L"41", TRUE, FALSE);
    CreateSkinButton(m_btnExportProfile, L"MAIN", L"42", TRUE, FALSE);
}

void CZucfgDlg::LayoutProfiles() {
    for (int i = 0; i < kMaxProfiles; ++i) {
        CreateSkinButton(m_btnProfilePic[i], L"MAIN", Decimal(12 + i), FALSE, FALSE);
        m_rcProfileName[i] = ItemRect(L"MAIN", Decimal(51 + i));
        CreateSkinButton(m_btnProfileName[i], L"MAIN", Decimal(51 + i), TRUE, FALSE);
    }
    CheckPngListBtnGroup(m_btnProfilePic[CurrentIndex()].m_hWnd, m_btnProfilePic, nullptr);

    // The shared small font exists only once initialisation made it; it reaches the edit then.
    if (!m_bControlsCreated)
        m_editRename.Create(WS_CHILD | WS_BORDER | ES_CENTER | ES_AUTOHSCROLL | ES_WANTRETURN, CRect(), this, 0);
    m_editRename.ShowWindow(SW_HIDE);
    m_editRename.m_clrBack = RGB(0, 0, 0);
    if (g_fontSmall.GetSafeHandle()) m_editRename.SetFont(g_fontSmall);

    CPngListBtn* list[] = {&m_btnListNew, &m_btnListEdit, &m_btnListDelete, &m_btnListImport, &m_btnListExport};
    for (int i = 0; i < 5; ++i) CreateSkinButton(*list[i], L"MAIN", Decimal(31 + i), TRUE, FALSE);
}

void CZucfgDlg::LayoutButtonPage() {
    for (int n = 1; n <= kRows; ++n) {
        // F<n> and F<20+n> name the keys of the cells' own entries.
        CreateSkinButton(m_btnFunction[n - 1], L"MOUSE", SkinValue(L"MOUSE", L"F" + Decimal(n)), TRUE, FALSE);
        LeftText(m_btnFunction[n - 1], 18, 19);
        CreateSkinButton(m_btnFunctionTag[n - 1], L"MOUSE", SkinValue(L"MOUSE", L"F" + Decimal(20 + n)), TRUE, FALSE);
        WhiteText(m_btnFunctionTag[n - 1], 32);
        CreateSkinButton(m_btnMouseTag[n - 1], L"MOUSE", Decimal(30 + n), TRUE, TRUE);
        WhiteText(m_btnMouseTag[n - 1], 32);
    }
}

void CZucfgDlg::LayoutSensitivity() {
    CreateSkinSlider(m_sliderDpi, 10005, this, L"SENSITIVITY", L"1", 0, 6);
    CreateSkinSlider(m_sliderPointer, 10000, this, L"SENSITIVITY", L"2", 1, 10);
    CreateSkinSlider(m_sliderScroll, 10001, this, L"SENSITIVITY", L"3", 1, 10);
    CreateSkinSlider(m_sliderDblClick, 10002, this, L"SENSITIVITY", L"4", 1, 10);
    CreateSkinSlider(m_sliderPolling, 10006, this, L"SENSITIVITY", L"5", 0, 3);
    m_sliderDpi.m_bShowTip = FALSE;
    m_sliderPolling.m_bShowTip = FALSE;
    CreateSkinButton(m_btnEnhanceOn, L"SENSITIVITY", L"61", TRUE, FALSE);
    CreateSkinButton(m_btnEnhanceOff, L"SENSITIVITY", L"62", TRUE, FALSE);
    CreateSkinButton(m_btnPageScrollOn, L"SENSITIVITY", L"63", TRUE, FALSE);
    CreateSkinButton(m_btnPageScrollOff, L"SENSITIVITY", L"64 ", TRUE, FALSE);

    if (m_bControlsCreated) return;  // the DPI rows keep the first build's places
    for (int i = 0; i < kDpiStages; ++i) {
        m_rcDpiValue[i] = ItemRect(L"SENSITIVITY", Decimal(11 + i));
        CreateSkinButton(m_btnDpiValue[i], L"SENSITIVITY", Decimal(11 + i), TRUE, FALSE);
        m_rcDpiColor[i] = ItemRect(L"SENSITIVITY", Decimal(21 + i));
        m_rcDpiText[i] = ItemRect(L"SENSITIVITY", Decimal(41 + i));
    }
    m_rcDpiArea = ItemRect(L"SENSITIVITY", L"18");
    for (int i = 0; i < 4; ++i) m_rcPolling[i] = ItemRect(L"SENSITIVITY", Decimal(50 + i));
    m_rcPollingArea = ItemRect(L"SENSITIVITY", L"54");
}

void CZucfgDlg::LayoutLighting() {
    CreateSkinSlider(m_sliderBright, 10003, this, L"LIGHT", L"1", 0, 5);
    CreateSkinSlider(m_sliderSpeed, 10004, this, L"LIGHT", L"2", 1, 5);
    for (int i = 0; i < kPaletteSize; ++i) {
        CreateSkinButton2(m_swatch[i], L"LIGHT", Decimal(21 + i));
        const COLORREF c = k_Palette[i];
        // Cropping made the tinted pictures anew; else they keep the colour.
        if (GivenTo(m_swatch[i]).cropped || m_swatch[i].GetColor() != c)
            m_swatch[i].SetColor(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    CreateSkinButton(m_btnCycleOn, L"LIGHT", L"7", FALSE, FALSE);
    WhiteText(m_btnCycleOn, 0);
    m_btnCycleOn.SetTextOffset(-20);
    CreateSkinButton(m_btnCycleOff, L"LIGHT", L"8", FALSE, FALSE);
    WhiteText(m_btnCycleOff, 0);
    m_btnCycleOff.SetTextOffset(15);
    CreateSkinButton(m_btnResetProfile, L"LIGHT", L"9", TRUE, FALSE);
    m_rcLightColor = ItemRect(L"LIGHT", L"11");
    m_rcColorWheel = ItemRect(L"LIGHT_PIC", L"1");

    if (!m_bControlsCreated) {
        CClrEdit* edits[] = {&m_editRed, &m_editGreen, &m_editBlue};
        for (int i = 0; i < 3; ++i) {
            CClrEdit& e = *edits[i];
            e.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER | ES_AUTOHSCROLL | ES_CENTER, ItemRect(L"LIGHT", Decimal(3 + i)),
                     this, kColorEditId);
            e.SetLimitText(3);
            e.m_clrBack = RGB(100, 100, 100);
            e.SetTextFont(g_strFontFace);
        }
    }
    CreateSkinButton(m_btnLightType, L"LIGHT", L"6 ", TRUE, FALSE);
    LeftText(m_btnLightType, 6, 12);
    for (int i = 0; i < kColours; ++i) m_rcColorIndex[i] = ItemRect(L"LIGHT", Decimal(51 + i));
    m_rcColorIndexArea = ItemRect(L"LIGHT", L"50");
}

void CZucfgDlg::LayoutMacroList() {
    const CRect rc = ItemRect(L"MAIN", L"24");
    if (!m_bControlsCreated) {
        m_listMacro.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY,
                           rc, this, 0);
        m_listMacro.SetCurSel(0);
    } else {
        m_listMacro.MoveWindow(rc, TRUE);
    }
    m_listMacro.SetBackgroundRect(rc);
}

// ---- Language ----

void CZucfgDlg::ApplyLanguage() {
    m_bFirstPaint = TRUE;  // first: the layout then leaves the backgrounds to the next paint
    LoadSkin();
    fw::Mark("re-placed");

    ProfileInfo& cur = CurrentProfile();
    if (!cur.Profil_Name[0]) {
        CString name;
        name.Format(L"%s %d", static_cast<const wchar_t*>(GetFuncString(0x10)), CurrentIndex() + 1);
        wcsncpy_s(cur.Profil_Name, kNameChars, name, _TRUNCATE);
    }
    UpdateButtonLabels();
    m_btnLightType.SetText(GetFuncString(0x40 + cur.light_type), 0, -1);
    fw::Mark("labels");

    const int count = m_Setting.Totle < kMaxProfiles ? m_Setting.Totle : kMaxProfiles;
    for (int i = 0; i < count; ++i) {
        const ProfileInfo& p = m_Setting.Profile[i];
        CString picture(p.SYNCFilesPath);
        if (!Readable(picture)) picture = CString(g_szAppDir) + L"skins\\DefaultPic\\ProfileDef.jpg";
        CPngListBtn& pic = m_btnProfilePic[i];
        if (MustShow(&pic, picture, pic.GetClientRect().Size())) pic.SetPngBackground(picture, 1);
        const CString name(p.Profil_Name);
        m_btnProfileName[i].SetText(name, 0, -1);
        m_btnProfileName[i].SetTooltipText(&name, TRUE);
    }
    // The rows beyond Totle keep their names too, not their picture set's text.
    for (int i = count; i < kMaxProfiles; ++i) ShowProfileName(i);
    if (m_hWnd) Invalidate(FALSE);
}

// ---- The level menus ----

void CZucfgDlg::ShowLevelMenu(CWnd* sender) {
    const bool light = sender == &m_btnLightType;
    bool dpi = false;
    for (CPngListBtn& b : m_btnDpiValue) dpi = dpi || sender == &b;
    if (!light && !dpi) return;

    CloseBtnMenu();
    CRect rc = sender->GetClientRect();
    sender->ClientToScreen(rc);
    const CString folder = CString(g_szAppDir) + L"Skins\\Menu\\";
    const CString stem = light ? L"Light" : L"DPI";
    CString normal, over;
    normal.Format(L"%s%s_menu_normal.jpg", static_cast<const wchar_t*>(folder), static_cast<const wchar_t*>(stem));
    over.Format(L"%s%s_menu_over.jpg", static_cast<const wchar_t*>(folder), static_cast<const wchar_t*>(stem));

    g_pBtnMenu = new CBtnMenu(this);
    g_pBtnMenu->SetMenuBitmaps(normal, over, over, normal, L"", FALSE);
    g_pBtnMenu->SetPosition(rc.left, rc.bottom);
    g_pBtnMenu->SetButtonTextFormat(0, 5);
    g_pBtnMenu->SetRowHeight(light ? 21 : 24);
    g_pBtnMenu->SetFontHeight(light ? 12 : 16);
    if (light) {
        for (int code = 0x40; code <= 0x46; ++code) g_pBtnMenu->AddItem(GetFuncString(code), code, 0, TRUE);
    } else {
        for (int k = 0; k < 10; ++k) g_pBtnMenu->AddItem(DpiTable[k] ? Decimal(DpiTable[k]) : CString(L"X"), k, 0, TRUE);
    }
    g_pBtnMenu->CreateMenu(this);
    g_pBtnMenu->ShowMenu(SW_SHOW);
}
