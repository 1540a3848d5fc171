// CDlgMacroSet: the macro editor. A modal, skinned dialog over the main
// window in which the user records or edits one entry of the macro list:
// its name, its events (presses, releases and the delays between them), how
// they repeat and how delays are taken while recording. It reads and writes
// its entry in MacroSetting itself; the main window reloads its list when
// the editor saved. Keys and mouse buttons are recorded through KBHook.dll.
#pragma once
#include <memory>

#include "ClrEdit.h"
#include "Gdi.h"
#include "ImageList.h"
#include "ListBoxMacro.h"
#include "MacroRecorder.h"
#include "PngListBtn.h"
#include "Rename.h"
#include "SkinDialog.h"
#include "String.h"
#include "settings/Records.h"

// Posted by KBHook.dll for each key and mouse-button change; handled alike.
constexpr UINT WM_HOOKINPUT = 0x40A;
constexpr UINT WM_HOOKINPUT2 = 0x1401;

// What the editor asks of the main window's macro list for a new entry.
class IMacroEntries {
public:
    // The section number a new entry takes: the lowest that no entry uses and
    // no button names; -1 when none is free.
    virtual int FindFreeEntryNumber() const = 0;
    virtual CString GetDefaultEntryName(int type) const = 0;

protected:
    ~IMacroEntries() = default;
};

class CDlgMacroSet : public CSkinDialog {
public:
    static constexpr UINT kTemplateId = 191;
    static constexpr UINT_PTR ID_RECORD_BLINK = 50010;
    static constexpr UINT kBlinkMs = 500;
    static constexpr int kButtons = 14;
    // Delay-mode items as the editor names them.
    static constexpr int kDelayItemMeasured = 0x50, kDelayItemFixed = 0x51, kDelayItemNone = 0x52;

    // `entries`: the main window's list, asked for a new entry's section
    // number and name; it must outlive the dialog.
    CDlgMacroSet(CWnd* parent, const IMacroEntries* entries);
    ~CDlgMacroSet() override;

    // -1: a new entry. Else the list position whose entry is edited.
    void SetMacroIndex(int position);
    BOOL IsSaved() const { return m_bSaved; }

    // ---- State, for the caller and for checks ----
    int GetEntryNumber() const { return m_nEntryNumber; }
    const MacroData& GetEvents() const { return m_events; }
    int GetEventCount() const { return m_nEventCount; }
    int GetDelayMode() const { return m_nDelayMode; }
    int GetRepeatType() const { return m_nReaptType; }
    BOOL IsRecording() const { return m_bRecording; }
    BOOL IsReplacing() const { return m_bReplace; }
    CRename* GetRename() const { return m_pRename.get(); }

    // Public so that a test finds each control; [MACRO_EDIT_POS] keys 1..18.
    CPngListBtn m_btnOK, m_btnCancel, m_btnRecord, m_btnModify, m_btnDelete, m_btnUp, m_btnDown;
    CPngListBtn m_btnDelay[3];   // measured, fixed, none
    CPngListBtn m_btnRepeat[4];  // once, n times, ReaptType 2, ReaptType 3
    CClrEdit m_editName, m_editDelay, m_editRepeat;
    CListBoxMacro m_listEvent;

    void SetRecording(BOOL on);
    void SetDelayMode(int item);
    void SetRepeatType(int choice);
    // The operations on the events and their rows, for the row `row`: its
    // pair (a press and its release, or a lone row of either) or its action
    // (the events from one moment nothing is held to the next). Each lays
    // the rows again; false when nothing changed. Delete also sets OK, since
    // a lone row gone may leave the macro whole.
    bool DeletePair(int row);
    bool MoveActionUp(int row);
    bool MoveActionDown(int row);
    // `code` must have a key or button name; the row is marked again.
    bool ReplacePairCode(int row, uint8_t code);
    void FillEventList();
    // Both hook messages; 1 when the input was recorded.
    LRESULT OnHookInput(WPARAM w, LPARAM l);

    const fw::MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}  // only the OK button saves

protected:
    // Warnings 13 and 14, modal; a test may watch them instead.
    virtual void RunWarning(int type);

    // The background is [MAINSCREEN] Main, cut to the main window's mask.
    void Layout() override;
    void DrawOver(CDC& dc) override;
    int OnCreate(LPCREATESTRUCTW cs);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnDestroy();
    LRESULT OnRenameDone(WPARAM w, LPARAM l);

private:
    void CreateEdit(CClrEdit& edit, const wchar_t* key, DWORD style, const wchar_t* text);
    void LoadHookDll();
    void LoadMacro();
    BOOL SaveMacro();
    void ClearEvents();
    // What the user typed into the name and repeat edits, before they are refilled.
    void TakeTypedValues();
    void AddEventRow(const MacroEvent& e);
    CString DelayRowText(int ms) const;
    void RebuildRows(int select);
    void DestroyRename();
    void StartDelayEdit(int row);
    void OnRecordButton();
    void OnModify();
    void EnableControls(BOOL enable);
    int SelectedRow() const;
    bool IsButton(HWND h) const;
    bool IsDelayRow(int row) const;
    bool IsMatched() const;
    // OK while editing: events, and every press with its release.
    void EnableOK();
    bool ShowMovedAction(int firstRow);
    // The recorder's work for an accepted input (step by step as the list sees it).
    LRESULT RecordInput(uint32_t w, int32_t l);

    const IMacroEntries* m_pEntries;
    int m_nEntryNumber = -1;
    BOOL m_bNew = FALSE;
    BOOL m_bAppend = FALSE;
    BOOL m_bSaved = FALSE;
    CString m_strName;
    BOOL m_bFilled = FALSE;  // the edits show the entry: what they hold was typed
    int m_nReaptTimes = 1;
    int m_nReaptType = 0;
    int m_nDelayMode = macrorec::kMeasured;
    MacroData m_events{};
    int m_nEventCount = 0;
    BOOL m_bRecording = FALSE;
    BOOL m_bReplace = FALSE;
    macrorec::HookFilter m_filter;
    int m_nBlink = 0;
    std::unique_ptr<CRename> m_pRename;
    int m_nDelayEditRow = -1;
    CString m_strDelayPrefix, m_strDelaySuffix;
    CString m_strRecordIdle, m_strRecordOn;
    CFont m_font;
    CImageList m_imageList;
};
