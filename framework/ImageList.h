// CImageList: owns an image list (destroyed with it; move only).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <utility>

// Keeps one HIMAGELIST and passes calls straight to the common controls. Create or Attach supplies
// the list before images are added or drawn; Detach hands it out and leaves null, so the
// destructor no longer destroys it. Moves empty the source in the same way.
class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    CImageList(CImageList&& o) noexcept : m_hImageList(std::exchange(o.m_hImageList, nullptr)) {}
    CImageList& operator=(CImageList&& o) noexcept {
        if (this != &o) { DeleteImageList(); m_hImageList = std::exchange(o.m_hImageList, nullptr); }
        return *this;
    }
    ~CImageList() { DeleteImageList(); }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    HIMAGELIST Detach() noexcept { return std::exchange(m_hImageList, nullptr); }
    BOOL Attach(HIMAGELIST h) { DeleteImageList(); m_hImageList = h; return h != nullptr; }
    // The list copies the images, so the caller still owns both bitmaps. Returns the new index, or
    // -1 on failure.
    int Add(HBITMAP image, HBITMAP mask = nullptr) { return ImageList_Add(m_hImageList, image, mask); }
    int Add(HBITMAP image, COLORREF maskColor) { return ImageList_AddMasked(m_hImageList, image, maskColor); }
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    // Later images move down by one, so stored indexes above i change; -1 removes all.
    BOOL Remove(int i) { return ImageList_Remove(m_hImageList, i); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL Draw(HDC dc, int i, POINT at, UINT style) { return ImageList_Draw(m_hImageList, i, dc, at.x, at.y, style); }
    // Makes a new icon, which the caller must destroy.
    HICON ExtractIcon(int i) const { return ImageList_ExtractIcon(nullptr, m_hImageList, i); }
    operator HIMAGELIST() const noexcept { return m_hImageList; }

    HIMAGELIST m_hImageList = nullptr;
};
