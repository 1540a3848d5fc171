// The input hand-over on its own, over named pipes: a pending read ends when
// its handle is replaced or the channel stops, under many replacements no
// read touches a closed handle, and with nothing to read the reader sleeps
// until a new handle comes.
#include "service/InputChannel.h"

#include "PipeFixture.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {


// The reader loop of the service, delivering into a list.
class Reader {
public:
    explicit Reader(CInputChannel& channel)
        : m_channel(channel), m_delivered(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
        m_thread.reset(CreateThread(nullptr, 0, Run, this, 0, nullptr));
    }
    ~Reader() {
        m_channel.Stop();
        Join();
    }
    bool Join(DWORD ms = kWaitMs) { return WaitForSingleObject(m_thread.get(), ms) == WAIT_OBJECT_0; }
    // Waits for the next delivery.
    bool WaitDelivery(DWORD ms = kWaitMs) { return WaitForSingleObject(m_delivered.get(), ms) == WAIT_OBJECT_0; }
    std::vector<std::vector<uint8_t>> Reports() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_reports;
    }

private:
    static DWORD WINAPI Run(LPVOID self) {
        static_cast<Reader*>(self)->Loop();
        return 0;
    }
    void Loop() {
        uint8_t buffer[4];
        for (;;) {
            DWORD got = 0;
            CInputChannel::ReadResult r = m_channel.Read(buffer, sizeof buffer, &got);
            if (r == CInputChannel::ReadResult::Data) {
                {
                    std::lock_guard<std::mutex> lock(m_lock);
                    m_reports.emplace_back(buffer, buffer + got);
                }
                SetEvent(m_delivered.get());
            }
            if (!m_channel.Wait(r))
                return;
        }
    }

    CInputChannel& m_channel;
    UniqueEvent m_delivered;
    UniqueThread m_thread;
    std::mutex m_lock;
    std::vector<std::vector<uint8_t>> m_reports;
};

const std::vector<uint8_t> kReport = {0x02, 0x00, 0x03, 0x00};

bool ReadPending(CInputChannel& c, long startedBefore) {
    return WaitUntil([&] { return c.Stats().started > startedBefore; });
}

// A pipe whose other end is gone: every read on it fails at once, and the
// handle stays current until it is replaced.
UniqueFile FailingHandle() {
    PipePair p = PipePair::Make();
    p.server.reset();
    return std::move(p.client);
}

// How long something that must not happen is given to happen.
constexpr DWORD kQuietMs = 300;

TEST(InputChannel, PendingReadEndsWhenItsHandleIsReplaced) {
    CInputChannel channel;
    PipePair first = PipePair::Make(), second = PipePair::Make();
    ASSERT_TRUE(first.client && second.client);
    HANDLE firstServer = first.server.get();
    channel.Replace(std::move(first.client));
    Reader reader(channel);
    ASSERT_TRUE(PipePair::Write(firstServer, kReport));
    ASSERT_TRUE(reader.WaitDelivery());
    ASSERT_TRUE(ReadPending(channel, 1));   // the next read waits on the first pipe

    channel.Replace(std::move(second.client));
    InputStats s = channel.Stats();
    EXPECT_EQ(s.cancelled, 1);
    EXPECT_EQ(s.leaked, 0);
    EXPECT_FALSE(PipePair::Write(firstServer, kReport)) << "the replaced handle is closed";

    ASSERT_TRUE(PipePair::Write(second.server.get(), {0x02, 0x00, 0x06, 0x00}));
    ASSERT_TRUE(reader.WaitDelivery());
    std::vector<std::vector<uint8_t>> got = reader.Reports();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1][2], 0x06);
    EXPECT_EQ(channel.Stats().onClosedHandle, 0);
}

TEST(InputChannel, StopEndsPendingRead) {
    CInputChannel channel;
    PipePair pipe = PipePair::Make();
    channel.Replace(std::move(pipe.client));
    Reader reader(channel);
    ASSERT_TRUE(ReadPending(channel, 0));
    channel.Stop();
    EXPECT_TRUE(reader.Join());
    EXPECT_EQ(channel.Stats().cancelled, 1);
    EXPECT_TRUE(channel.HasHandle()) << "stopping the reader leaves the handle to its owner";
}

TEST(InputChannel, ReaderSleepsWithoutHandleUntilOneComes) {
    CInputChannel channel;
    Reader reader(channel);
    ASSERT_TRUE(WaitUntil([&] { return channel.Stats().idle == 1; }));
    EXPECT_FALSE(WaitUntil([&] { return channel.Stats().idle > 1; }, kQuietMs)) << "it looks again: polling";
    EXPECT_EQ(channel.Stats().started, 0);

    PipePair pipe = PipePair::Make();
    HANDLE server = pipe.server.get();
    channel.Replace(std::move(pipe.client));   // found later, as after a re-open
    ASSERT_TRUE(PipePair::Write(server, kReport));
    EXPECT_TRUE(reader.WaitDelivery());
    EXPECT_EQ(channel.Stats().idle, 1) << "woken by the new handle, not by a time-out";
    channel.Replace(UniqueFile());
    EXPECT_FALSE(channel.HasHandle());
    EXPECT_EQ(channel.Stats().leaked, 0);
}

// A back-off longer than any wait here: only the new handle can end it.
TEST(InputChannel, NewHandleEndsTheBackoff) {
    const DWORD kLong = 10 * kWaitMs;
    CInputChannel channel(kLong, kLong);
    channel.Replace(FailingHandle());
    Reader reader(channel);
    ASSERT_TRUE(WaitUntil([&] { return channel.Stats().idle == 1; }));
    EXPECT_EQ(channel.Stats().failed, 1);

    PipePair pipe = PipePair::Make();
    HANDLE server = pipe.server.get();
    channel.Replace(std::move(pipe.client));
    ASSERT_TRUE(PipePair::Write(server, kReport));
    EXPECT_TRUE(reader.WaitDelivery());
    EXPECT_EQ(channel.Stats().failed, 1);
}

struct BackoffCase {
    int line;
    DWORD first, max;
    long failures;    // waited for, from the first
    DWORD atLeastMs;  // the back-offs between them, less what timers may end early
};

const BackoffCase kBackoff[] = {
    {__LINE__, 10, 1000, 6, 250},   // 10 + 20 + 40 + 80 + 160: doubles, no busy loop
    {__LINE__, 10, 40, 16, 400},    // 10 + 20 + 40 * 13: bounded, so it keeps trying
};

TEST(InputChannel, FailingReadsBackOff) {
    for (const BackoffCase& c : kBackoff) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        CInputChannel channel(c.first, c.max);
        channel.Replace(FailingHandle());
        Reader reader(channel);
        ASSERT_TRUE(WaitUntil([&] { return channel.Stats().failed >= 1; }));
        ULONGLONG start = GetTickCount64();
        ASSERT_TRUE(WaitUntil([&] { return channel.Stats().failed >= c.failures; }));
        EXPECT_GE(GetTickCount64() - start, c.atLeastMs);
        EXPECT_TRUE(reader.Reports().empty());
    }
}

TEST(InputChannel, ManyReplacementsWhileReportsStream) {
    CInputChannel channel;
    Reader reader(channel);
    std::vector<PipePair> pipes;   // servers stay open: writes to replaced ones just fail
    std::mutex pipesLock;
    HANDLE current = nullptr;
    volatile LONG streaming = 1;

    std::thread writer([&] {
        while (InterlockedCompareExchange(&streaming, 1, 1)) {
            HANDLE h;
            {
                std::lock_guard<std::mutex> lock(pipesLock);
                h = current;
            }
            if (h)
                PipePair::Write(h, kReport);
            Sleep(2);   // pacing, not waiting
        }
    });

    const int kReplacements = 300;
    for (int i = 0; i < kReplacements; ++i) {
        PipePair p = PipePair::Make();
        if (!p.client) {
            ADD_FAILURE() << "pipe " << i;
            break;
        }
        UniqueFile client = std::move(p.client);
        // Every other pipe stays silent: its read is surely pending when the
        // next replacement comes. The others race with the stream.
        bool silent = i % 2 == 1;
        {
            std::lock_guard<std::mutex> lock(pipesLock);
            current = silent ? nullptr : p.server.get();
            pipes.push_back(std::move(p));
        }
        long started = channel.Stats().started;
        channel.Replace(std::move(client));
        if (silent)
            ReadPending(channel, started);
        else if (i % 4 == 0)
            reader.WaitDelivery(100);   // some streamed reads complete before their replacement
    }
    InterlockedExchange(&streaming, 0);
    writer.join();

    InputStats s = channel.Stats();
    SCOPED_TRACE(testing::Message() << "started " << s.started << " delivered " << s.delivered << " failed "
                                    << s.failed << " cancelled " << s.cancelled);
    EXPECT_EQ(s.onClosedHandle, 0);
    EXPECT_EQ(s.leaked, 0);
    EXPECT_GT(s.delivered, 0);
    EXPECT_GT(s.cancelled, 0);
    // The last handle still reads.
    ASSERT_TRUE(!pipes.empty());
    size_t before = reader.Reports().size();
    ASSERT_TRUE(PipePair::Write(pipes.back().server.get(), kReport));
    EXPECT_TRUE(WaitUntil([&] { return reader.Reports().size() > before; }));
}

}  // namespace
