// A picture of every picture button kind in every state, drawn from the
// product's own pictures in the program folder, for a person to look at:
// skin_buttons_sheet.png beside the test programs. Skipped when the
// pictures are not built yet (target data_files).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BitmapBtn.h"
#include "BitmapListBtn.h"
#include "PngListBtn.h"
#include "SkinButtonFactory.h"
#include "SkinFixtures.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

using namespace skintest;

namespace {

// Builds a contact sheet by painting buttons one at a time and pasting the captures into one
// 32-bit image that is saved as a PNG. The factory-made rows take two passes: the first writes a
// skin entry for each cell, the second creates the buttons from those entries, so both must walk x
// and y alike. The assertions guard loading, creation and saving, while the look itself is left to
// the viewer.
std::wstring ExeDir() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path);
    return s.substr(0, s.rfind(L'\\') + 1);
}

// One column of the sheet: hover and checked are set on the button itself, while itemState is
// handed over with the paint request.
struct State {
    const wchar_t* name;
    BOOL hover, checked;
    UINT itemState;
};
// The loops below and kSheetW count these entries as a literal 5, so a new state means changing
// those too.
const State kStates[] = {
    {L"normal", FALSE, FALSE, 0},
    {L"hover", TRUE, FALSE, 0},
    {L"pressed", TRUE, FALSE, ODS_SELECTED},
    {L"checked", FALSE, TRUE, 0},
    {L"disabled", FALSE, FALSE, ODS_DISABLED},
};

constexpr int kMargin = 12;
constexpr int kCellGap = 14;
// Five cells of 300 plus a gap of 14, and a margin of 12 on both sides: 5 * 314 + 24 = 1594. No
// row may be wider than 300, or it runs into the next cell.
constexpr int kSheetW = 5 * (300 + kCellGap) + 2 * kMargin;

// Copies a button's painting into the sheet at (x, y), inside its shape.
void Place(guitest::Capture& sheet, CButton& button, UINT itemState, int x, int y) {
    guitest::Capture cap = PaintButton(button, itemState);
    CRgn shape;
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR for a window without a region, and then the whole rectangle is copied.
    shape.CreateRectRgn(0, 0, 0, 0);
    const bool shaped = GetWindowRgn(button, shape) != ERROR;
    for (int j = 0; j < cap.height; ++j)
        for (int i = 0; i < cap.width; ++i) {
            // Skipped pixels keep what the sheet already holds, so the window background shows
            // around a shaped button.
            if (shaped && !shape.PtInRegion(i, j)) continue;
            // Clips at the right and bottom edges only; x and y must not be negative.
            if (x + i >= sheet.width || y + j >= sheet.height) continue;
            sheet.bgra[static_cast<size_t>(y + j) * static_cast<size_t>(sheet.width) + static_cast<size_t>(x + i)] =
                cap.bgra[static_cast<size_t>(j) * static_cast<size_t>(cap.width) + static_cast<size_t>(i)];
        }
}

TEST(ButtonSheet, EveryKindInEveryState) {
    const std::wstring bin = ExeDir() + L"..\\bin\\";
    // One file stands for the whole picture set. The skip leaves the test before any global is
    // changed.
    if (GetFileAttributesW((bin + L"skins\\btnPng_normal.png").c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no product pictures: build data_files";

    AppFolder temp;  // the test's own language file; the pictures are the product's
    wcscpy_s(g_szAppDir, MAX_PATH, bin.c_str());
    g_strFontFace = CIniFile(bin + L"Lan\\skin_En.ini").GetString(L"GLOBAL", L"FONT", L"Microsoft JhengHei").c_str();

    // Rows of the sheet: entries as the windows write them (x, y are set per cell).
    struct Row {
        const char* set;
        int w, h;
        bool light;
        const wchar_t* caption;
        int align, fontHeight, textDx, rowIndex;
        bool iconFromSet;
    };
    const Row rows[] = {
        {"btnPng_ok", 112, 32, true, L"OK", 1, 16, 0, -1, true},
        {"btnPng_cancel", 112, 32, true, L"Cancel", 1, 16, 0, -1, true},
        {"btnPng_import", 112, 32, true, L"Import…", 1, 16, 0, -1, true},
        {"row", 300, 36, true, L"Left button", 0, 19, 18, -1, false},
        {"row", 300, 36, true, L"Macro 1", 0, 16, 6, 3, false},
        {"tab", 180, 44, true, L"Buttons", 1, 21, 0, -1, false},
        {"tag", 44, 44, false, L"3", 1, 32, 0, -1, false},
        {"option", 130, 28, true, L"On", 1, 16, 0, -1, false},
        {"combo", 220, 28, true, L"Colour cycle", 0, 12, 6, -1, false},
        {"btnClose", 30, 30, false, L"", 1, 16, 0, -1, false},
        {"btnMin", 30, 30, false, L"", 1, 16, 0, -1, false},
    };
    const int rowCount = static_cast<int>(std::size(rows));
    // Room for three more rows than the table has: 24 + 14 * 58 = 836. The table's rows end at y =
    // 578, the profile buttons take it to 682, and the last row of 28 ends at 710.
    const int sheetH = kMargin * 2 + (rowCount + 3) * (44 + kCellGap);

    // The window's background: the default background picture, tiled.
    CBitmap bgPicture;
    // This has to stop the test on failure: a picture of size zero would keep the tiling loops
    // below from ever advancing.
    ASSERT_TRUE(LoadPictureFile((bin + L"skins\\DefaultPic\\BGDef.jpg").c_str(), &bgPicture, nullptr));
    CBitmap skin;
    void* skinBits = nullptr;
    // A negative height means a top-down bitmap in the Windows DIB convention, with the first row
    // at the top.
    ASSERT_TRUE(skin.CreateDIB32(kSheetW, -sheetH, &skinBits));
    {
        // The block ends these selections before skin goes into another DC, since GDI allows a
        // bitmap in only one DC at a time. The guards are declared after the DCs and so are
        // destroyed before them.
        CDC to, from;
        to.CreateCompatibleDC(static_cast<HDC>(nullptr));
        from.CreateCompatibleDC(static_cast<HDC>(nullptr));
        CSelectGuard t(to, skin), f(from, bgPicture);
        CSize s = bgPicture.GetSize();
        for (int y = 0; y < sheetH; y += s.cy)
            for (int x = 0; x < kSheetW; x += s.cx) to.BitBlt(x, y, s.cx, s.cy, from, 0, 0, SRCCOPY);
    }
    guitest::Capture sheet;
    {
        CDC dc;
        dc.CreateCompatibleDC(static_cast<HDC>(nullptr));
        CSelectGuard sel(dc, skin);
        sheet = guitest::CaptureDC(dc, CRect(0, 0, kSheetW, sheetH));
    }

    CParentWnd parent;
    ASSERT_TRUE(parent.Create(kSheetW, sheetH));
    // Declared after parent, so the buttons are destroyed before their parent window.
    std::vector<std::unique_ptr<CButton>> keep;
    std::string ini = "[SHEET]\r\n";
    int y = kMargin;
    for (int r = 0; r < rowCount; ++r) {
        const Row& row = rows[r];
        for (int s = 0; s < 5; ++s) {
            const int x = kMargin + s * (300 + kCellGap);
            std::string key = "r" + std::to_string(r) + "s" + std::to_string(s);
            // For r = 0 and s = 1 this writes r0s1=r0s1,326,12,112,32,btnPng_ok,FALSE, where 326
            // is 12 + 314.
            ini += key + "=" + key + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(row.w) +
                   "," + std::to_string(row.h) + "," + row.set + ",FALSE\r\n";
        }
        // Low rows still take 36, so a height of 32 steps by 50 and one of 44 by 58. The second
        // pass must step the same way.
        y += std::max(row.h, 36) + kCellGap;
    }
    temp.WriteSkin(ini);

    y = kMargin;
    for (int r = 0; r < rowCount; ++r) {
        const Row& row = rows[r];
        for (int s = 0; s < 5; ++s) {
            const int x = kMargin + s * (300 + kCellGap);
            auto button = std::make_unique<CPngListBtn>();
            std::wstring key = L"r" + std::to_wstring(r) + L"s" + std::to_wstring(s);
            // skin is the picture the sheet was copied from, and the entry holds the cell's own
            // position in it.
            CreateSkinPngButton(button.get(), &parent, L"SHEET", key.c_str(), row.light, &skin);
            button->SetTextAlign(row.align);
            button->SetFontSize(row.fontHeight);
            button->SetTextOffset(row.textDx);
            button->SetText(row.caption, 0, row.rowIndex);
            button->SetHover(kStates[s].hover);
            button->SetCheck(kStates[s].checked);
            // SetCheck clears hover, even when it unchecks, so hover has to be set after it.
            button->SetHover(kStates[s].hover);
            // Painting comes before the move below, which leaves button null.
            Place(sheet, *button, kStates[s].itemState, x, y);
            keep.push_back(std::move(button));
        }
        y += std::max(row.h, 36) + kCellGap;
    }

    // Profile picture buttons: the user's picture for pressed, hovered and checked.
    for (int s = 0; s < 5; ++s) {
        const int x = kMargin + s * (300 + kCellGap);
        auto button = std::make_unique<CPngListBtn>();
        ASSERT_TRUE(button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 120, 90), &parent, 0));
        BtnImageSet set;
        LoadButtonImages(L"tab", FALSE, &set, nullptr);
        // The crop is the cell's own place on the sheet, so see-through parts of the button match
        // their surroundings once pasted.
        button->SetBackground(&skin, CRect(x, y, x + 120, y + 90));
        button->LoadStateBitmaps(&set.normal, &set.over, &set.down, &set.disabled, CRect(0, 0, 120, 90));
        button->SetPngBackground((bin + L"skins\\DefaultPic\\ProfileDef.jpg").c_str(), 1);
        button->SetText(L"Profile 1", 0, -1);
        button->SetTextAlign(CPngListBtn::kAlignBottom);
        button->SetTextColors(RGB(255, 255, 255), RGB(0, 113, 185));
        button->SetHover(kStates[s].hover);
        button->SetCheck(kStates[s].checked);
        button->SetHover(kStates[s].hover);
        Place(sheet, *button, kStates[s].itemState, x, y);
        keep.push_back(std::move(button));
    }
    y += 90 + kCellGap;

    // Menu rows and a plain CBitmapBtn cut out of the DPI menu pictures.
    CBitmap menuNormal, menuOver;
    ASSERT_TRUE(LoadPictureFile((bin + L"skins\\Menu\\DPI_menu_normal.jpg").c_str(), &menuNormal, nullptr));
    ASSERT_TRUE(LoadPictureFile((bin + L"skins\\Menu\\DPI_menu_over.jpg").c_str(), &menuOver, nullptr));
    for (int s = 0; s < 5; ++s) {
        const int x = kMargin + s * (300 + kCellGap);
        auto rowBtn = std::make_unique<CBitmapListBtn>();
        ASSERT_TRUE(rowBtn->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 100, 24), &parent, 0));
        // The second strip of 24 pixels in the menu picture, the same size as the button.
        CRect slice(0, 24, 100, 48);
        // The order is normal, over, down, disabled: the over picture also serves as pressed, and
        // the normal one as disabled.
        rowBtn->LoadStateBitmaps(&menuNormal, &menuOver, &menuOver, &menuNormal, slice);
        rowBtn->SetTextAlign(0);
        rowBtn->SetText(L"1000", 5, -1);
        rowBtn->SetFontSize(16);
        rowBtn->SetTextColors(RGB(255, 255, 255), RGB(0, 113, 185));
        rowBtn->SetHover(kStates[s].hover);
        rowBtn->SetCheck(kStates[s].checked);
        rowBtn->SetHover(kStates[s].hover);
        Place(sheet, *rowBtn, kStates[s].itemState, x, y);

        auto plain = std::make_unique<CBitmapBtn>();
        ASSERT_TRUE(plain->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 130, 28), &parent, 0));
        BtnImageSet set;
        LoadButtonImages(L"option", FALSE, &set, nullptr);
        plain->LoadStateBitmaps(&set.normal, &set.over, &set.down, &set.disabled, CRect(0, 0, 130, 28));
        plain->SetText(L"Enhance", 0, FALSE);
        plain->SetHover(kStates[s].hover);
        plain->SetCheck(kStates[s].checked);
        plain->SetHover(kStates[s].hover);
        // The row button ends at 100, so this one starts 30 pixels after it and ends at 260,
        // inside the 300 of the cell.
        Place(sheet, *plain, kStates[s].itemState, x + 130, y);
        keep.push_back(std::move(rowBtn));
        keep.push_back(std::move(plain));
    }

    EXPECT_TRUE(guitest::SavePng(sheet, ExeDir() + L"skin_buttons_sheet.png"));
}

}  // namespace
