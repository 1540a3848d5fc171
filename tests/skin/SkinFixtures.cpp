/*
 * Sets up what the skin tests run against: GDI+ for the whole run, picture and text files on disk,
 * a temporary program folder, a recording parent window, a settable clock and off-screen painting.
 * An AppFolder has to exist before WriteSkin or Picture can put files where the skin code looks,
 * because its constructor creates the folders and redirects g_szAppDir and g_skinIni. AppFolder
 * and FakeClock change state shared by the whole process and undo it in their destructors, so
 * nested ones must end in reverse order.
 */
#include "SkinFixtures.h"

#include "GuiTest.h"

#include <cstdio>

#include "SkinGlobals.h"
#include "SkinPicture.h"

namespace skintest {

namespace {

// GDI+ for the whole run, as the program has it.
class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_session = new CGdiplusSession; ASSERT_TRUE(m_session->Started()); }
    void TearDown() override { delete m_session; }

private:
    CGdiplusSession* m_session = nullptr;
};
// The initialiser runs before main and registers the environment; GoogleTest then owns it, so
// nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const g_gdiplus = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

bool WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    // The file is closed even after a short write, and a failed close counts too, as buffered
    // bytes may reach the disk only then.
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

}  // namespace

bool WritePng(const std::wstring& path, const Pixels& px, bool alpha) {
    return guitest::WritePngPixels(path, px.width, px.height, px.argb.data(), alpha);
}

bool WriteBmp(const std::wstring& path, const Pixels& px) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 has 15 bytes of pixels and a
    // stride of (15 + 3) & ~3 = 16.
    const uint32_t stride = (static_cast<uint32_t>(px.width) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * static_cast<uint32_t>(px.height);
    // 14 bytes of file header and 40 of info header come before the rows. The zero fill covers the
    // row padding and the fields not set below, such as the compression (0 is BI_RGB).
    std::vector<uint8_t> out(54 + dataSize, 0);
    auto put16 = [&](size_t at, uint32_t v) { out[at] = uint8_t(v); out[at + 1] = uint8_t(v >> 8); };
    auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(px.width));
    put32(22, static_cast<uint32_t>(px.height));
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    for (int y = 0; y < px.height; ++y) {
        // A positive height in the header means rows stored bottom-up, so the top row of px goes
        // last.
        uint8_t* row = out.data() + 54 + static_cast<size_t>(px.height - 1 - y) * stride;
        for (int x = 0; x < px.width; ++x) {
            uint32_t v = px.argb[static_cast<size_t>(y) * static_cast<size_t>(px.width) + static_cast<size_t>(x)];
            row[x * 3] = uint8_t(v);
            row[x * 3 + 1] = uint8_t(v >> 8);
            row[x * 3 + 2] = uint8_t(v >> 16);
        }
    }
    return WriteBytes(path, out);
}

bool WriteText(const std::wstring& path, const std::string& utf8) {
    return WriteBytes(path, std::vector<uint8_t>(utf8.begin(), utf8.end()));
}

void SolidBitmap(CBitmap& bmp, int w, int h, COLORREF color) {
    void* bits = nullptr;
    bmp.CreateDIB32(w, -h, &bits);
    auto* p = static_cast<uint32_t*>(bits);
    for (int i = 0; i < w * h; ++i) p[i] = Argb(255, color);
}

std::vector<uint32_t> ReadDib(HBITMAP bmp, int* w, int* h) {
    BITMAP bm{};
    if (!bmp || !GetObjectW(bmp, sizeof bm, &bm)) return {};
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    if (w) *w = bm.bmWidth;
    if (h) *h = height;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bm.bmWidth;
    // The negative height makes GetDIBits deliver the top row first, whichever way the bitmap
    // itself is stored.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> px(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(height));
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bmp, 0, static_cast<UINT>(height), px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return px;
}

// ---- AppFolder ----

AppFolder::AppFolder() : m_oldAppDir(g_szAppDir) {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    static int serial = 0;
    wchar_t name[64];
    // The process id keeps parallel runs apart, the counter successive objects within one run.
    swprintf(name, 64, L"skin1test_%lu_%d\\", GetCurrentProcessId(), ++serial);
    m_dir = std::wstring(tmp) + name;
    CreateDirectoryW(m_dir.c_str(), nullptr);
    CreateDirectoryW(Skins().c_str(), nullptr);
    wcscpy_s(g_szAppDir, MAX_PATH, m_dir.c_str());
    g_skinIni.SetPath(m_dir + L"skin_test.ini");
}

AppFolder::~AppFolder() {
    wcscpy_s(g_szAppDir, MAX_PATH, m_oldAppDir.c_str());
    g_skinIni.SetPath(L"");
    // Files first, then the two folders.
    for (const std::wstring& dir : {Skins(), m_dir}) {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((dir + fd.cFileName).c_str());
            } while (FindNextFileW(h, &fd));
            FindClose(h);
        }
    }
    RemoveDirectoryW(Skins().c_str());
    RemoveDirectoryW(m_dir.c_str());
}

void AppFolder::WriteSkin(const std::string& iniText) { WriteText(m_dir + L"skin_test.ini", iniText); }

void AppFolder::Picture(const std::wstring& name, int w, int h, COLORREF color, int alpha) {
    Pixels px(w, h, Argb(alpha, color));
    // The length test keeps size() - 4 from wrapping on short names. A .bmp loses the alpha value,
    // because WriteBmp stores 24 bits.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, L".bmp") == 0) WriteBmp(Skins() + name, px);
    else WritePng(Skins() + name, px, alpha != 255);
}

// ---- CParentWnd ----

BOOL CParentWnd::Create(int w, int h, bool visible) {
    return CreateEx(0, nullptr, L"skin test", WS_POPUP | (visible ? WS_VISIBLE : 0), 20, 20, w, h, nullptr, nullptr);
}

int CParentWnd::Count(UINT code) const {
    int n = 0;
    for (const Command& c : commands) n += c.code == code;
    return n;
}

const fw::MessageMap* CParentWnd::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnControl<BN_DOUBLECLICKED, 0, &CParentWnd::OnRoutedDoubleClick>(),
    };
    static const fw::MessageMap map(CWnd::GetMessageMap(), entries);
    return &map;
}

LRESULT CParentWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // Recorded before the base class sees the message, so a command is counted whether or not a
    // handler takes it.
    if (msg == WM_COMMAND) commands.push_back({HIWORD(wp), LOWORD(wp), reinterpret_cast<HWND>(lp)});
    if (msg == WM_VSCROLL) scrolls.push_back(LOWORD(wp));
    return CWnd::WindowProc(msg, wp, lp);
}

// ---- FakeClock ----

DWORD FakeClock::s_now = 0;

FakeClock::FakeClock(DWORD start) {
    s_now = start;
    m_prev = fw::SetTickSource(&FakeClock::Now);
}

FakeClock::~FakeClock() { fw::SetTickSource(m_prev); }

// ---- Painting ----

guitest::Capture PaintButton(CButton& button, UINT itemState) {
    CRect rc = button.GetClientRect();
    CDC mem;
    mem.CreateCompatibleDC(static_cast<HDC>(nullptr));
    CBitmap dib;
    dib.CreateDIB32(rc.Width(), -rc.Height());
    CSelectGuard sel(mem, dib);
    // Pixels the button leaves unpainted keep this colour in the capture.
    mem.FillSolidRect(&rc, RGB(1, 2, 3));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = mem;
    dis.rcItem = rc;
    button.DrawItem(&dis);
    return guitest::CaptureDC(mem, rc);
}

RECT InkBox(const guitest::Capture& cap, COLORREF color) {
    // Starts inside out, so the first hit sets all four sides. Right and bottom are exclusive: a
    // single hit at (3, 2) gives {3, 2, 4, 3}.
    RECT box{cap.width, cap.height, -1, -1};
    for (int y = 0; y < cap.height; ++y)
        for (int x = 0; x < cap.width; ++x)
            if (cap.Pixel(x, y) == color) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    if (box.right < 0) SetRectEmpty(&box);
    return box;
}

}  // namespace skintest
