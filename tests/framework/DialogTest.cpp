/*
 * Tests how dialogs and their child controls pass messages around, and how modal dialogs start,
 * nest and end. CProbeDlg is the instrument: a test sets its fields before Create or DoModal, its
 * handlers record what arrives, and the test checks the records afterwards. Modeless tests send
 * messages straight to the probe and look at what its bound children did with them. Modal tests
 * block in DoModal, so messages posted beforehand or by thread timers drive them from inside the
 * loop. Those posts rely on queue order, and the timer callbacks run on the test's own thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Framework.h"
#include "SystemDialogs.h"
#include "GuiTest.h"
#include "resource.h"

namespace {

constexpr UINT WM_END_WITH = WM_APP + 10;   // wParam: the value to end with
constexpr UINT WM_OPEN_INNER = WM_APP + 11;
constexpr UINT WM_CHECK_OWNER = WM_APP + 12;
constexpr COLORREF kDrawn = RGB(200, 30, 40);

// An owner-drawn button that paints itself in one colour.
class CSolidButton : public CButton {
public:
    int draws = 0;
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        ++draws;
        CDCHandle dc(dis->hDC);
        dc.FillSolidRect(&dis->rcItem, kDrawn);
    }
};

// How a child button treats a reflected BN_CLICKED.
class CHandlingButton : public CButton {  // takes it
public:
    int clicks = 0;
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MsgEntry entries[] = {fw::OnReflectCommand<BN_CLICKED, &CHandlingButton::OnClicked>()};
        static const fw::MessageMap map(CButton::GetMessageMap(), entries);
        return &map;
    }
    // Returns nothing, so the click counts as taken and the parent's own entry for the button does
    // not run.
    void OnClicked() { ++clicks; }
};
class CDecliningButton : public CButton {  // sees it, lets the parent have it too
public:
    int clicks = 0;
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MsgEntry entries[] = {fw::OnReflectCommand<BN_CLICKED, &CDecliningButton::OnClicked>()};
        static const fw::MessageMap map(CButton::GetMessageMap(), entries);
        return &map;
    }
    // FALSE passes the click on: one click raises both this count and the parent's pushClicks.
    BOOL OnClicked() { ++clicks; return FALSE; }
};

class CTallList : public CListBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 33; }
};

class CColorEdit : public CEdit {
public:
    // A member, because the system paints with the returned handle after CtlColor is done; a local
    // brush would be gone by then.
    CBrush brush{RGB(1, 2, 3)};
    // 99 is none of the CTLCOLOR_ values, so a handler that never ran can be told from one that
    // got type 0.
    UINT lastType = 99;
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MsgEntry entries[] = {fw::OnReflect<fw::kCtlColor, &CColorEdit::CtlColor>()};
        static const fw::MessageMap map(CEdit::GetMessageMap(), entries);
        return &map;
    }
    // The text colour is set on the DC that came with the message, while the background goes back
    // as the return value, so the test has to check both.
    HBRUSH CtlColor(CDC* dc, UINT type) {
        lastType = type;
        dc->SetTextColor(RGB(255, 0, 0));
        return brush;
    }
};

class CProbeDlg : public CDialog {
public:
    explicit CProbeDlg(CWnd* parent = nullptr, UINT id = IDD_PROBE) : CDialog(id, parent) {}

    std::vector<UINT> order;  // WM_CREATE and WM_INITDIALOG as they came
    int pushClicks = 0;
    int helpCommands = 0;
    int keysSeen = 0;
    BOOL ownerDisabledAtInit = FALSE;
    BOOL ownerDisabledLater = FALSE;
    INT_PTR innerResult = 0;
    BOOL outerDisabledDuringInner = FALSE;
    // Any negative value leaves the dialog open until something else ends it; 0 would count as a
    // result to end with.
    int endAfterInit = -1;        // post WM_END_WITH from OnInitDialog
    bool postKeyAtInit = false;
    // With false, OnInitDialog binds no child at all, handling and declining included.
    bool subclassChildren = true;
    int endWhileInner = -1;  // the outer ends itself with this while its inner dialog runs
    bool innerIsFileDialog = false;  // the system's open-file dialog in place of the inner one
    bool fileDialogSaves = false;    // ... its save-file dialog, with the overwrite prompt
    std::wstring fileName;           // the name the file dialog starts with
    CString innerPath;               // what the file dialog handed back
    CSolidButton drawn;
    // The test owns this button and the declining one. The pointer must be set before the window
    // is created, since OnInitDialog binds it, and the button must outlive that window. Both go to
    // IDC_PUSH, so a test sets at most one of them.
    CHandlingButton* handling = nullptr;
    CDecliningButton* declining = nullptr;
    CTallList list;
    CColorEdit edit;

    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MsgEntry entries[] = {
            fw::OnMessage<WM_CREATE, &CProbeDlg::OnCreate>(),
            fw::OnMessage<WM_END_WITH, &CProbeDlg::OnEndWith>(),
            fw::OnMessage<WM_OPEN_INNER, &CProbeDlg::OnOpenInner>(),
            fw::OnMessage<WM_CHECK_OWNER, &CProbeDlg::OnCheckOwner>(),
            fw::OnCommand<IDC_PUSH, &CProbeDlg::OnPush>(),
            fw::OnCommand<ID_HELP, &CProbeDlg::OnHelp>(),
        };
        static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
        return &map;
    }
    int OnCreate(LPCREATESTRUCTW cs) {
        order.push_back(WM_CREATE);
        // The base's result is the answer to WM_CREATE, where -1 would stop the creation.
        return CDialog::OnCreate(cs);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        order.push_back(WM_INITDIALOG);
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        // Stays FALSE when there is no owner, so a TRUE proves both that an owner exists and that
        // it was already disabled during initialisation.
        ownerDisabledAtInit = owner && !::IsWindowEnabled(owner);
        if (subclassChildren) {
            drawn.SubclassDlgItem(IDC_OWNERDRAW, this);
            list.SubclassDlgItem(IDC_LIST, this);
            edit.SubclassDlgItem(IDC_EDIT, this);
            if (handling) handling->SubclassDlgItem(IDC_PUSH, this);
            if (declining) declining->SubclassDlgItem(IDC_PUSH, this);
        }
        // The posts below are handled in the order they are made: the key, then the owner check,
        // then the end. With WM_END_WITH first, the loop could finish before the other two had
        // been recorded.
        if (postKeyAtInit) PostMessage(WM_KEYDOWN, VK_F7, 0);
        // Posted rather than called, so that the owner is looked at again once the message loop is
        // running and not while the dialog is still being set up.
        PostMessage(WM_CHECK_OWNER);
        if (endAfterInit >= 0) PostMessage(WM_END_WITH, static_cast<WPARAM>(endAfterInit));
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        // Counts just the key addressed to the dialog itself; keys for its children go on to the
        // base uncounted.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F7 && msg->hwnd == m_hWnd) ++keysSeen;
        return CDialog::PreTranslateMessage(msg);
    }
    LRESULT OnEndWith(WPARAM wp, LPARAM) {
        EndDialog(static_cast<int>(wp));
        return 0;
    }
    LRESULT OnCheckOwner(WPARAM, LPARAM) {
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        ownerDisabledLater = owner && !::IsWindowEnabled(owner);
        return 0;
    }
    // Runs a second modal loop inside this handler, so the outer dialog stays in this call until
    // the inner one returns. With endWhileInner at -1 the inner ends itself with 5 and the outer
    // then ends with 9. With endWhileInner at 4 the inner gets no end of its own, and the outer's
    // end has to bring it down.
    LRESULT OnOpenInner(WPARAM, LPARAM) {
        CProbeDlg inner(this, IDD_INNER);
        inner.subclassChildren = false;
        inner.endAfterInit = endWhileInner >= 0 ? -1 : 5;
        // Must be posted before DoModal, which blocks; the inner dialog's loop then delivers it to
        // the outer one. For a file dialog the test posts it instead, once that dialog is on the
        // screen.
        if (endWhileInner >= 0 && !innerIsFileDialog) PostMessage(WM_END_WITH, static_cast<WPARAM>(endWhileInner));
        if (innerIsFileDialog) {
            // These flags bring up the boxes the tests wait for: saving over an existing file asks
            // first, and opening a name that does not exist reports it.
            const DWORD flags = OFN_HIDEREADONLY | (fileDialogSaves ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
            CFileDialog files(!fileDialogSaves, nullptr, fileName.empty() ? nullptr : fileName.c_str(), flags,
                              nullptr, this);
            innerResult = files.DoModal();
            // Read whatever DoModal returned, so a test can see that a cancelled dialog gives no
            // path.
            innerPath = files.GetPathName();
            return 0;
        }
        innerResult = inner.DoModal();
        // The inner dialog's owner is this one, so its owner check tells whether this dialog was
        // disabled meanwhile.
        outerDisabledDuringInner = inner.ownerDisabledLater;
        // Skipped when the outer was ended during the inner's run, so that the earlier result,
        // such as 4, is not followed by a 9.
        if (endWhileInner < 0) EndDialog(9);
        return 0;
    }
    void OnPush() { ++pushClicks; }
    void OnHelp() { ++helpCommands; }
};

// A modeless probe, destroyed with the fixture.
struct ModelessProbe : ::testing::Test {
    CProbeDlg dlg;
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so the tests may take
        // the window as given.
        ASSERT_TRUE(dlg.Create(IDD_PROBE, nullptr));
        dlg.ShowWindow(SW_SHOW);
        dlg.UpdateWindow();
    }
    // Sends the parent what a clicked button sends: the id in the low word, the notification in
    // the high word and the button's handle in lParam. BN_CLICKED is 0, so the handle is what sets
    // this apart from a menu command.
    LRESULT ClickFromChild(UINT id) {
        HWND child = ::GetDlgItem(dlg.m_hWnd, static_cast<int>(id));
        return dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(child));
    }
};

TEST_F(ModelessProbe, TemplateDialogGetsCreateBeforeInitThroughItsMap) {
    ASSERT_EQ(2u, dlg.order.size());
    EXPECT_EQ(static_cast<UINT>(WM_CREATE), dlg.order[0]);
    EXPECT_EQ(static_cast<UINT>(WM_INITDIALOG), dlg.order[1]);
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.m_hWnd));
}

TEST_F(ModelessProbe, UnmappedMessagesGetTheDialogManagersDefault) {
    // Only the dialog manager knows the default push button.
    LRESULT def = dlg.SendMessage(DM_GETDEFID);
    EXPECT_EQ(DC_HASDEFID, HIWORD(def));
    EXPECT_EQ(IDOK, LOWORD(def));
    EXPECT_STREQ(L"Probe", dlg.GetWindowText());
}

TEST_F(ModelessProbe, F1AnywhereInTheDialogSendsItTheHelpCommand) {
    HWND child = ::GetDlgItem(dlg.m_hWnd, IDC_EDIT);
    // The message is handed to PreTranslateMessage directly, without a queue, once for the dialog
    // and once for a child. Each pass must add one help command, hence the 2 below.
    for (HWND target : {dlg.m_hWnd, child}) {
        MSG key{target, WM_KEYDOWN, VK_F1, 0, 0, {}};
        EXPECT_TRUE(dlg.PreTranslateMessage(&key));
    }
    EXPECT_EQ(2, dlg.helpCommands);
    // F2 must leave the count at 2, which shows that the key itself is checked and not just any
    // key press.
    MSG other{child, WM_KEYDOWN, VK_F2, 0, 0, {}};
    dlg.PreTranslateMessage(&other);
    EXPECT_EQ(2, dlg.helpCommands);
}

TEST_F(ModelessProbe, OwnerDrawButtonDrawsThroughReflection) {
    // Invalidate marks the button for painting and UpdateWindow paints it at once, so the count
    // and the pixels can be checked without pumping messages.
    dlg.drawn.Invalidate();
    dlg.drawn.UpdateWindow();
    EXPECT_GT(dlg.drawn.draws, 0);
    guitest::Capture cap = guitest::CaptureClient(dlg.drawn.m_hWnd);
    ASSERT_FALSE(cap.Empty());
    EXPECT_PIXEL(cap, cap.width / 2, cap.height / 2, kDrawn);
}

TEST_F(ModelessProbe, MeasureItemIsReflectedToTheList) {
    // Added after OnInitDialog has bound the list: a list with variable row heights asks its
    // parent for the height when a row is inserted.
    dlg.list.AddString(L"row");
    EXPECT_EQ(33, dlg.list.GetItemHeight(0));
}

TEST_F(ModelessProbe, CtlColorIsReflectedToTheEdit) {
    // The test keeps this DC, so the text colour the handler sets on it can still be read after
    // the message returns.
    CClientDC dc(&dlg.edit);
    LRESULT brush = dlg.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC),
                                    reinterpret_cast<LPARAM>(dlg.edit.m_hWnd));
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(dlg.edit.brush)), brush);
    EXPECT_EQ(static_cast<UINT>(CTLCOLOR_EDIT), dlg.edit.lastType);
    EXPECT_EQ(RGB(255, 0, 0), GetTextColor(dc));
}

// The fixture sets neither handling nor declining, so IDC_PUSH has no object of its own and the
// parent alone handles the click.
TEST_F(ModelessProbe, UnboundChildsClickReachesTheParentsCommandEntry) {
    ClickFromChild(IDC_PUSH);
    EXPECT_EQ(1, dlg.pushClicks);
}

TEST(ReflectedClick, ChildHandlerFirstThenParentUnlessTaken) {
    struct Case { const char* name; bool childTakes; int childClicks; int parentClicks; };
    const Case cases[] = {
        {"child handles", true, 1, 0},
        {"child declines", false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHandlingButton taking;
        CDecliningButton declining;
        CProbeDlg dlg;
        // Set before Create, because the binding takes place in OnInitDialog during that call.
        if (c.childTakes) dlg.handling = &taking;
        else dlg.declining = &declining;
        ASSERT_TRUE(dlg.Create(IDD_PROBE, nullptr));
        HWND child = ::GetDlgItem(dlg.m_hWnd, IDC_PUSH);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PUSH, BN_CLICKED), reinterpret_cast<LPARAM>(child));
        EXPECT_EQ(c.childClicks, c.childTakes ? taking.clicks : declining.clicks);
        EXPECT_EQ(c.parentClicks, dlg.pushClicks);
        dlg.DestroyWindow();
    }
}

TEST(ReflectedClick, RealClickOnAButtonTakenByTheChild) {
    CHandlingButton taking;
    CProbeDlg dlg;
    dlg.handling = &taking;
    ASSERT_TRUE(dlg.Create(IDD_PROBE, nullptr));
    dlg.ShowWindow(SW_SHOW);
    // Here the button itself produces the BN_CLICKED, whereas the test above builds the WM_COMMAND
    // by hand.
    taking.SendMessage(BM_CLICK);
    EXPECT_TRUE(guitest::PumpUntil([&] { return taking.clicks > 0; }, 2000));
    EXPECT_EQ(0, dlg.pushClicks);
    dlg.DestroyWindow();
}

TEST(CreatedChild, ButtonCreatedThroughItsObjectDrawsByReflection) {
    CProbeDlg dlg;
    dlg.subclassChildren = false;
    ASSERT_TRUE(dlg.Create(IDD_PROBE, nullptr));
    dlg.ShowWindow(SW_SHOW);
    CSolidButton b;
    // BS_OWNERDRAW makes the button ask its parent to draw it, so a draw is counted only if the
    // dialog reflects the request back to this object.
    ASSERT_TRUE(b.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(150, 100, 190, 130), &dlg, 0));
    EXPECT_EQ(&b, CWnd::FromHandlePermanent(b.m_hWnd));
    b.UpdateWindow();
    EXPECT_TRUE(guitest::PumpUntil([&] { return b.draws > 0; }, 2000));
    b.DestroyWindow();
    dlg.DestroyWindow();
}

// ---- Modal ----

struct ModalProbe : ::testing::Test {
    guitest::TestWindow ownerWnd{300, 200, L"owner"};
    CWnd owner;
    // The window belongs to ownerWnd and the CWnd merely borrows its handle, which is why TearDown
    // detaches it before the members are destroyed.
    void SetUp() override { ASSERT_TRUE(owner.Attach(ownerWnd.hwnd())); }
    void TearDown() override { owner.Detach(); }
};

TEST_F(ModalProbe, ReturnsTheValueItEndedWithAndDisablesTheOwnerMeanwhile) {
    CProbeDlg dlg(&owner);
    dlg.endAfterInit = 77;
    // 77 travels as the wParam of WM_END_WITH to OnEndWith, then through EndDialog to the return
    // value.
    EXPECT_EQ(77, dlg.DoModal());
    EXPECT_TRUE(dlg.ownerDisabledAtInit);
    EXPECT_TRUE(dlg.ownerDisabledLater);
    EXPECT_TRUE(IsWindowEnabled(ownerWnd.hwnd()));
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST_F(ModalProbe, PreTranslateMessageRunsInsideTheModalLoop) {
    CProbeDlg dlg(&owner);
    dlg.postKeyAtInit = true;
    dlg.endAfterInit = IDOK;
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Exactly 1: the key was posted ahead of the end message, so the modal loop must have passed
    // it through PreTranslateMessage once.
    EXPECT_EQ(1, dlg.keysSeen);
}

// Fires once from the test's own thread once a modal loop is pumping: posts
// `msg` to the dialog titled "Probe".
template <UINT Msg, WPARAM Wp = 0>
void CALLBACK PostToProbe(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (HWND d = FindWindowW(nullptr, L"Probe")) PostMessageW(d, Msg, Wp, 0);
}

TEST_F(ModalProbe, NestedModalDialogEndsFirstAndLeavesTheOuterRunning) {
    CProbeDlg outer(&owner);
    outer.subclassChildren = false;
    // The timer belongs to no window, so its callback runs when the loop inside DoModal dispatches
    // it.
    UINT_PTR t = SetTimer(nullptr, 0, 1, &PostToProbe<WM_OPEN_INNER>);
    INT_PTR result = outer.DoModal();
    // The callback normally has killed the timer already; this covers a DoModal that returned
    // before it fired.
    KillTimer(nullptr, t);
    EXPECT_EQ(9, result);
    EXPECT_EQ(5, outer.innerResult);
    EXPECT_TRUE(outer.outerDisabledDuringInner);
    EXPECT_TRUE(IsWindowEnabled(ownerWnd.hwnd()));
}

// The owner going (the mouse unplugged under an open dialog) cannot wait
// for the user to dismiss what it opened.
TEST_F(ModalProbe, EndingTheOuterDialogEndsTheInnerOneAtOnce) {
    CProbeDlg outer(&owner);
    outer.subclassChildren = false;
    outer.endWhileInner = 4;
    UINT_PTR t = SetTimer(nullptr, 0, 1, &PostToProbe<WM_OPEN_INNER>);
    // Without that the inner dialog ends only here, with 99.
    UINT_PTR bound = SetTimer(nullptr, 0, 5000, +[](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (HWND d = FindWindowW(nullptr, L"Inner")) PostMessageW(d, WM_END_WITH, 99, 0);
    });
    INT_PTR result = outer.DoModal();
    KillTimer(nullptr, t);
    KillTimer(nullptr, bound);
    EXPECT_EQ(4, result);
    // Nobody dismissed the inner dialog: its IDCANCEL comes from the outer one ending with 4.
    EXPECT_EQ(IDCANCEL, outer.innerResult);
    EXPECT_EQ(nullptr, FindWindowW(nullptr, L"Inner"));
    EXPECT_TRUE(IsWindowEnabled(ownerWnd.hwnd()));
}

// Left open, the file dialog is cancelled by the bound, and the test fails;
// the bound runs from the moment the dialog is up, as its first start may be slow.

TEST_F(ModalProbe, EndingTheOuterDialogCancelsAnOpenFileDialog) {
    CProbeDlg outer(&owner);
    outer.subclassChildren = false;
    outer.endWhileInner = 4;
    outer.innerIsFileDialog = true;
    // A timer callback is a plain function pointer, so its lambda can capture nothing and reaches
    // the test's state through statics. They keep their values between runs and are therefore set
    // again below.
    static HWND outerWnd;
    static guitest::LeftOpenBound* bound;
    guitest::LeftOpenBound leftOpen;
    outerWnd = nullptr;
    bound = &leftOpen;
    UINT_PTR t = SetTimer(nullptr, 0, 1, +[](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if ((outerWnd = FindWindowW(nullptr, L"Probe"))) PostMessageW(outerWnd, WM_OPEN_INNER, 0, 0);
    });
    // Once the file dialog is up, the outer dialog ends itself.
    UINT_PTR up = SetTimer(nullptr, 0, 100, +[](HWND, UINT, UINT_PTR id, DWORD) {
        HWND top = outerWnd ? GetLastActivePopup(outerWnd) : nullptr;
        // With no popup open, GetLastActivePopup gives back the window it was asked about. The
        // timer then stays alive and looks again 100 ms later.
        if (!top || top == outerWnd) return;
        KillTimer(nullptr, id);
        bound->Start(outerWnd);
        PostMessageW(outerWnd, WM_END_WITH, 4, 0);
    });
    INT_PTR result = outer.DoModal();
    KillTimer(nullptr, t);
    KillTimer(nullptr, up);
    leftOpen.Stop();
    EXPECT_FALSE(leftOpen.LeftOpen());
    EXPECT_EQ(4, result);
    EXPECT_EQ(IDCANCEL, outer.innerResult);
    EXPECT_TRUE(IsWindowEnabled(ownerWnd.hwnd()));
}

// What the test does, step by step, while the probe's file dialog runs.
std::function<void()> g_step;

// Gives a path in the temporary folder whose file is certain to be fresh or, with create false, to
// have been deleted if an earlier run left one. The not-found case depends on that.
std::wstring TempFile(const wchar_t* name, bool create) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring path = std::wstring(dir) + name;
    DeleteFileW(path.c_str());
    if (create) {
        HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, f);
        DWORD written = 0;
        WriteFile(f, "kept", 4, &written, nullptr);
        CloseHandle(f);
    }
    return path;
}

// The owner going while the file dialog shows a box of its own (the
// overwrite prompt of a save, the not-found box of an open), or in the very
// moment a file is chosen: the file dialog ends at once and hands nothing back.
TEST_F(ModalProbe, EndingTheOuterDialogEndsAFileDialogWithItsBoxAndDropsItsChoice) {
    enum Moment { kBoxOpen, kFileChosen };
    const struct {
        const char* name;
        bool saves;
        bool fileExists;
        Moment when;
    } cases[] = {
        {"overwrite prompt open", true, true, kBoxOpen},
        {"not-found box open", false, false, kBoxOpen},
        {"file chosen as the owner ends", false, true, kFileChosen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring file = TempFile(L"framework dialog probe.txt", c.fileExists);
        CProbeDlg outer(&owner);
        outer.subclassChildren = false;
        outer.endWhileInner = 4;
        outer.innerIsFileDialog = true;
        outer.fileDialogSaves = c.saves;
        outer.fileName = file;
        HWND outerWnd = nullptr, files = nullptr;
        bool boxSeen = false;
        guitest::LeftOpenBound bound;
        // A small state machine, advanced by one step per timer tick. It finds the outer dialog
        // and has it open the file dialog, waits for that dialog and presses its OK, and in the
        // box cases waits for the box before ending the outer dialog. The null handles and boxSeen
        // tell which step is due.
        g_step = [&] {
            if (!outerWnd) {
                if ((outerWnd = FindWindowW(nullptr, L"Probe"))) PostMessageW(outerWnd, WM_OPEN_INNER, 0, 0);
                return;
            }
            if (!files) {
                files = guitest::SystemDialogOwnedBy(outerWnd);
                // A file dialog that is found but still disabled counts as not ready: the handle
                // is cleared so that the next tick looks again.
                if (!files || !IsWindowEnabled(files)) {
                    files = nullptr;
                    return;
                }
                bound.Start(outerWnd);
                if (c.when == kFileChosen) {
                    // Both messages are sent, not posted, so the outer dialog has already handled
                    // its end when OK reaches the file dialog. The choice thus arrives while the
                    // file dialog is on its way out.
                    SendMessageW(outerWnd, WM_END_WITH, 4, 0);
                    SendMessageW(files, WM_COMMAND, IDOK, 0);
                } else {
                    // Posted, because OK opens a box with a loop of its own here; a sent message
                    // would hold this step until the box had closed.
                    PostMessageW(files, WM_COMMAND, IDOK, 0);  // the name it holds, as Enter takes it
                }
                return;
            }
            // boxSeen keeps later ticks from posting the end again while the box is still closing.
            if (c.when == kBoxOpen && !boxSeen && guitest::SystemDialogOwnedBy(files)) {
                boxSeen = true;
                PostMessageW(outerWnd, WM_END_WITH, 4, 0);
            }
        };
        // This timer is not stopped by its callback: it ticks every 50 ms, also inside the loops
        // of the file dialog and its box, until the KillTimer after DoModal.
        UINT_PTR t = SetTimer(nullptr, 0, 50, +[](HWND, UINT, UINT_PTR, DWORD) { g_step(); });
        INT_PTR result = outer.DoModal();
        KillTimer(nullptr, t);
        bound.Stop();
        // Cleared only after the timer is gone, since calling an empty std::function throws. It
        // must not outlast this pass either, as the lambda refers to the loop's locals.
        g_step = nullptr;
        EXPECT_FALSE(bound.LeftOpen()) << "the file dialog stayed open";
        // Checked for the box cases alone; with kFileChosen the first half is true and no box is
        // expected.
        EXPECT_TRUE(c.when != kBoxOpen || boxSeen) << "the file dialog showed no box";
        EXPECT_EQ(4, result);
        EXPECT_EQ(IDCANCEL, outer.innerResult);
        EXPECT_STREQ(L"", outer.innerPath);
        EXPECT_FALSE(IsWindow(files));
        EXPECT_TRUE(IsWindowEnabled(ownerWnd.hwnd()));
        DeleteFileW(file.c_str());
    }
}

TEST_F(ModalProbe, EscapeEndsWithCancelThroughTheDialogsOwnCommands) {
    CProbeDlg dlg(&owner);
    dlg.subclassChildren = false;
    // The key goes to the dialog window itself, and no handler of the probe ends it on Escape, so
    // IDCANCEL has to come from the base class.
    UINT_PTR t = SetTimer(nullptr, 0, 1, &PostToProbe<WM_KEYDOWN, VK_ESCAPE>);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    KillTimer(nullptr, t);
}

TEST_F(ModalProbe, WithoutParentTheMainWindowOwnsIt) {
    CWinApp app;
    // The dialog below is given no parent, so the application's main window is the one expected to
    // be disabled while it runs and enabled again afterwards.
    app.m_pMainWnd = &owner;
    CProbeDlg dlg;  // no parent
    dlg.subclassChildren = false;
    dlg.endAfterInit = 3;
    EXPECT_EQ(3, dlg.DoModal());
    EXPECT_TRUE(dlg.ownerDisabledAtInit);
    EXPECT_TRUE(IsWindowEnabled(ownerWnd.hwnd()));
    app.m_pMainWnd = nullptr;
}

}  // namespace
