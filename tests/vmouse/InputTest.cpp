// Input reports, unplugging and the handles a program holds.
#include "Fixture.h"

namespace vmouse {
namespace {

constexpr int kInput = 0, kSettings = 2, kButtons = 3;

// An overlapped read of one 4-byte report, as the service's reader starts it.
class PendingRead {
public:
    explicit PendingRead(HANDLE h) : h_(h), event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        ov_.hEvent = event_.Get();
        started_ = ReadFile(h_, buf_, sizeof buf_, nullptr, &ov_) || GetLastError() == ERROR_IO_PENDING;
    }
    ~PendingRead() {
        if (started_ && !Done(0)) {
            CancelIoEx(h_, &ov_);
            Done(1000);
        }
    }
    PendingRead(const PendingRead&) = delete;
    PendingRead& operator=(const PendingRead&) = delete;

    bool Started() const { return started_; }
    bool Done(DWORD ms) const { return WaitForSingleObject(event_.Get(), ms) == WAIT_OBJECT_0; }
    // The bytes read, or empty with the read's error in *error.
    std::vector<uint8_t> Result(DWORD* error) {
        DWORD n = 0;
        *error = GetOverlappedResult(h_, &ov_, &n, FALSE) ? 0 : GetLastError();
        return *error ? std::vector<uint8_t>() : std::vector<uint8_t>(buf_, buf_ + n);
    }

private:
    HANDLE h_;
    UniqueHandle event_;
    OVERLAPPED ov_{};
    uint8_t buf_[4];
    bool started_;
};

TEST_F(VMouseTest, InputReportCompletesAPendingRead) {
    EXPECT_FALSE(ctl_->SendInput({2, 0, 1, 0})) << "no handle is open";
    UniqueHandle a = Open(kInput), b = Open(kInput);
    EXPECT_FALSE(ctl_->SendInput({2, 0, 1, 0, 0})) << "not a whole report of this device";
    PendingRead ra(a.Get()), rb(b.Get());
    ASSERT_TRUE(ra.Started() && rb.Started());
    EXPECT_FALSE(ra.Done(50));

    ASSERT_TRUE(ctl_->SendInput({2, 0, 3, 0}));
    DWORD err = 0;
    ASSERT_TRUE(ra.Done(2000));
    EXPECT_EQ(ra.Result(&err), (std::vector<uint8_t>{2, 0, 3, 0}));
    ASSERT_TRUE(rb.Done(2000));
    EXPECT_EQ(rb.Result(&err), (std::vector<uint8_t>{2, 0, 3, 0}));

    // A report sent before the read starts waits for it, one report per read.
    ASSERT_TRUE(ctl_->SendInput({2, 0, 4, 0}));
    ASSERT_TRUE(ctl_->SendInput({2, 0, 5, 0}));
    for (uint8_t stage : {4, 5}) {
        PendingRead next(a.Get());
        ASSERT_TRUE(next.Done(2000));
        EXPECT_EQ(next.Result(&err), (std::vector<uint8_t>{2, 0, stage, 0}));
    }
}

TEST_F(VMouseTest, FlushQueueDropsWaitingReports) {
    UniqueHandle a = Open(kInput);
    ASSERT_TRUE(ctl_->SendInput({2, 0, 4, 0}));
    // The queue holds the report once its write reached the pipe.
    DWORD avail = 0;
    for (DWORD start = GetTickCount(); avail == 0 && GetTickCount() - start < 2000; Sleep(5))
        PeekNamedPipe(a.Get(), nullptr, 0, nullptr, &avail, nullptr);
    ASSERT_EQ(avail, 4u);
    EXPECT_TRUE(HidD_FlushQueue(a.Get()));
    PendingRead next(a.Get());
    EXPECT_FALSE(next.Done(50));
}

TEST_F(VMouseTest, UnplugFailsPendingReadsAndLaterCalls) {
    std::vector<Found> found = Enumerate();
    ASSERT_EQ(found.size(), 5u);
    UniqueHandle in = OpenPath(found[kInput].path), s = OpenPath(found[kSettings].path);
    PendingRead read(in.Get());
    ASSERT_TRUE(read.Started());

    const uint32_t t0 = NowMs();
    ctl_->Unplug();
    ASSERT_TRUE(read.Done(1000)) << "the pending read must end at once";
    EXPECT_LT(NowMs() - t0, 1000u);
    DWORD err = 0;
    EXPECT_TRUE(read.Result(&err).empty());
    EXPECT_NE(err, 0u);

    PendingRead later(in.Get());
    EXPECT_TRUE(!later.Started() || later.Done(1000));
    EXPECT_FALSE(SetFeature(s.Get(), FactorySettingsReport()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_TRUE(GetFeature(s.Get(), 3, 40).empty());
    HIDD_ATTRIBUTES attr{};
    attr.Size = sizeof attr;
    EXPECT_FALSE(HidD_GetAttributes(s.Get(), &attr));
    PHIDP_PREPARSED_DATA pp = nullptr;
    EXPECT_FALSE(HidD_GetPreparsedData(s.Get(), &pp));
    EXPECT_FALSE(OpenPath(found[kSettings].path)) << "the path is gone";
    EXPECT_FALSE(ctl_->SendInput({2, 0, 1, 0}));
    EXPECT_EQ(ctl_->OpenHandles(), 0);

    // Plugged again: new opens work, handles from before stay dead.
    ctl_->Plug();
    UniqueHandle fresh = OpenPath(found[kSettings].path);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(SetFeature(fresh.Get(), FactorySettingsReport()));
    EXPECT_FALSE(SetFeature(s.Get(), FactorySettingsReport()));
}

TEST_F(VMouseTest, OpenHandlesFollowOpensAndCloses) {
    EXPECT_EQ(ctl_->OpenHandles(), 0);
    std::vector<Found> found = Enumerate();
    EXPECT_EQ(ctl_->OpenHandles(), 0) << "enumeration closed what it opened";
    {
        UniqueHandle a = OpenPath(found[kInput].path), b = OpenPath(found[kSettings].path);
        UniqueHandle c = OpenPath(found[kSettings].path);
        EXPECT_EQ(ctl_->OpenHandles(), 3);
        EXPECT_EQ(ctl_->OpenHandlesOn(kSettings), 2);
        EXPECT_EQ(ctl_->OpenHandlesOn(kButtons), 0);
        {
            PendingRead pending(a.Get());   // a read in flight does not hide the handle
            b.Reset();
            EXPECT_EQ(ctl_->OpenHandles(), 2);
        }
    }
    EXPECT_EQ(ctl_->OpenHandles(), 0);

    // Rounds of opening every interface in a row, as repeated re-opens do,
    // all succeed (no busy pipe); twice, so the spare instances must be renewed.
    for (int batch = 0; batch < 2; batch++) {
        std::vector<UniqueHandle> many;
        for (int round = 0; round < 10; round++)
            for (const Found& f : found) {
                many.push_back(OpenPath(f.path));
                ASSERT_TRUE(many.back()) << "batch " << batch << " round " << round << " error " << GetLastError();
            }
        EXPECT_EQ(ctl_->OpenHandles(), 50);
        many.clear();
        EXPECT_EQ(ctl_->OpenHandles(), 0);
    }
}

}  // namespace
}  // namespace vmouse
