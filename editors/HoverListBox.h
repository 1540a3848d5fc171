// What the editors' owner-drawn lists share. CHoverListBox: a hover row that
// follows the mouse, Up and Down that move the selection when released, and
// the row a click or key chose posted to the parent. CRecordListBox: one
// record per row, in the item data, that the list owns.
#pragma once
#include "ListBox.h"

class CHoverListBox : public CListBox {
public:
    int GetHoverRow() const noexcept { return m_nHoverRow; }

    BOOL PreTranslateMessage(MSG* msg) override;
    const fw::MessageMap* GetMessageMap() const override;

protected:
    // `selectMessage` is posted to the parent: wParam the row, lParam 0.
    explicit CHoverListBox(UINT selectMessage) noexcept : m_selectMessage(selectMessage) {}

    void InvalidateRow(int row);
    void PostSelect(int row);
    // Up or Down released; `to` is a row of the list.
    virtual void MoveSelectionTo(int to) = 0;

    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDblClk(UINT, CPoint) {}
    void OnKillFocus(CWnd*) {}
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    int m_nHoverRow = -1;

private:
    // The row Up or Down moves to; -1 at the end.
    int ArrowTarget(bool down) const;

    UINT m_selectMessage;
};

template <class Info>
class CRecordListBox : public CHoverListBox {
public:
    ~CRecordListBox() override {
        // A window still alive here gets no WM_DESTROY through this object.
        if (m_hWnd) FreeRows();
    }

protected:
    using CHoverListBox::CHoverListBox;

    // Null for a row that does not exist or has no record.
    Info* RowInfo(int row) const {
        if (row < 0 || row >= GetCount()) return nullptr;
        const DWORD_PTR data = GetItemData(row);
        if (data == 0 || data == static_cast<DWORD_PTR>(LB_ERR)) return nullptr;
        return reinterpret_cast<Info*>(data);
    }
    // The list owns `info` now, or it is gone.
    bool AttachInfo(int row, Info* info) {
        if (SetItemData(row, reinterpret_cast<DWORD_PTR>(info)) != LB_ERR) return true;
        delete info;
        return false;
    }
    // Item data is cleared before it is freed, so the WM_DELETEITEM that
    // follows finds nothing to free a second time.
    void FreeRow(int row) {
        Info* info = RowInfo(row);
        SetItemData(row, 0);
        delete info;
    }
    void FreeRows() {
        for (int row = GetCount() - 1; row >= 0; --row) FreeRow(row);
    }
    // For WM_DELETEITEM: a row removed some other way frees its own record.
    static void FreeItemData(ULONG_PTR data) {
        if (data != static_cast<ULONG_PTR>(LB_ERR)) delete reinterpret_cast<Info*>(data);
    }
};
