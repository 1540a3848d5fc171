/*
 * Runs ApplyProfileToDevice and SendResetToDevice against a fake port and compares the calls they
 * make, written out as one line of text. The port adds its opens, sends and closes to its own
 * trace, and TracePause adds the waits to the same string through g_trace, so one comparison
 * checks both the order and the number of steps. A test must therefore point g_trace at its port
 * before it applies a profile. The reset takes no pause function and needs no such step.
 */
#include "service/Apply.h"

#include "service/ButtonReport.h"
#include "service/SettingsReport.h"

#include "ReportFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes every call into one line of text; pauses go there too, so the
// order of sends and waits is what the tests compare.
std::string* g_trace = nullptr;

void TracePause(uint32_t ms) {
    *g_trace += "pause" + std::to_string(ms) + " ";
}

class FakePort : public FeaturePort {
public:
    int missingLength = 0;     // Open of this length finds no interface
    int refuseSettings = 0;    // so many sends of report 3 fail
    bool refuseButtons = false;
    bool refuseReset = false;
    std::vector<uint8_t> lastButtons;
    std::string trace;

    bool Open(int length) override {
        trace += "open" + std::to_string(length) + " ";
        return length != missingLength;
    }
    bool SetFeature(const uint8_t* report, int length) override {
        trace += "set" + std::to_string(report[0]) + "/" + std::to_string(length) + " ";
        switch (report[0]) {
        // The count drops with each send of report 3 and runs on below zero. Starting from 2, the
        // sends see 2, 1 and 0, so two fail and the third and later ones pass.
        case kSettingsReportId: return refuseSettings-- <= 0;
        case kButtonReportId: lastButtons.assign(report, report + length); return !refuseButtons;
        case kResetReportId: return !refuseReset;
        }
        return false;
    }
    bool GetFeature(uint8_t*, int) override { return false; }
    void CloseFeature() override { trace += "close "; }
};

struct ApplyCase {
    int line;
    int missingLength, refuseSettings;
    bool refuseButtons, result;
    const char* trace;
};

// Neighbouring literals join into one expected line. RETRY stands for one more send after a pause,
// so SETTINGS with four RETRY means five sends of report 3.
#define SETTINGS "close open40 set3/40 "
#define BUTTONS "pause300 close open2049 set4/2049 "
#define RETRY "pause300 set3/40 "

const ApplyCase kApply[] = {
    {__LINE__, 0, 0, false, true, SETTINGS BUTTONS},
    {__LINE__, 40, 0, false, false, "close open40 "},
    {__LINE__, 0, 2, false, true, SETTINGS RETRY RETRY BUTTONS},
    {__LINE__, 0, 4, false, true, SETTINGS RETRY RETRY RETRY RETRY BUTTONS},
    // Five refusals: the last one is waited for too, then the handle goes.
    {__LINE__, 0, 5, false, false, SETTINGS RETRY RETRY RETRY RETRY "pause300 close "},
    {__LINE__, 2049, 0, false, false, SETTINGS "pause300 close open2049 close "},
    {__LINE__, 0, 0, true, false, SETTINGS BUTTONS "close "},
};

TEST(ApplySequence, SendsRetriesAndCloses) {
    for (const ApplyCase& c : kApply) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        FakePort port;
        port.missingLength = c.missingLength;
        port.refuseSettings = c.refuseSettings;
        port.refuseButtons = c.refuseButtons;
        g_trace = &port.trace;
        EXPECT_EQ(ApplyProfileToDevice(port, DefaultProfile(), TracePause), c.result);
        EXPECT_EQ(port.trace, c.trace);
        g_trace = nullptr;
    }
}

TEST(ApplySequence, ButtonReportComesFromTheProfile) {
    FakePort port;
    g_trace = &port.trace;
    ProfileInfo p = DefaultProfile();
    p.Button[0].FuncCode = 0xB8;
    ASSERT_TRUE(ApplyProfileToDevice(port, p, TracePause));
    // Code 0xB8 encodes differently from the default left button, so a report built from the
    // default profile would not match.
    ButtonReport expected = BuildButtonReport(p.Button);
    EXPECT_EQ(port.lastButtons, std::vector<uint8_t>(expected.begin(), expected.end()));
    g_trace = nullptr;
}

TEST(ResetSequence, SendsOnceWithoutRetry) {
    struct { int line, missing; bool refuse, result; const char* trace; } cases[] = {
        {__LINE__, 0, false, true, "close open8 set6/8 "},
        {__LINE__, 8, false, false, "close open8 "},
        {__LINE__, 0, true, false, "close open8 set6/8 "},
    };
    // A missing interface ends the reset before the send. A refused send is neither repeated nor
    // followed by a close, unlike a refused button report.
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        FakePort port;
        port.missingLength = c.missing;
        port.refuseReset = c.refuse;
        EXPECT_EQ(SendResetToDevice(port), c.result);
        EXPECT_EQ(port.trace, c.trace);
    }
}

}  // namespace
