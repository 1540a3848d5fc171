// What the tests of the virtual mouse share: a controller per test, and the
// Win32 calls a program makes to find and use the mouse.
#pragma once

#include "Handle.h"
#include "VMouseControl.h"

extern "C" {
#include <hidsdi.h>
}

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vmouse {

// One interface as a program finds it.
struct Found {
    std::wstring path;
    HIDD_ATTRIBUTES attr{};
    HIDP_CAPS caps{};
};

// SetupAPI enumeration of the HID class, then open, attributes and caps of
// each, the way the service does it. An interface that cannot be opened is
// left out.
std::vector<Found> Enumerate();
// Opened for reading and writing, shared, existing only, overlapped.
UniqueHandle OpenPath(const std::wstring& path);

bool SetFeature(HANDLE h, std::vector<uint8_t> report);
// The fetched report, or empty (the last error set) when it failed.
std::vector<uint8_t> GetFeature(HANDLE h, uint8_t id, size_t length);
std::vector<uint8_t> Pattern(uint8_t id, size_t length, uint8_t seed);

class VMouseTest : public ::testing::Test {
protected:
    void SetUp() override;
    // The mouse as sold unless a test says otherwise before SetUp.
    virtual Config MakeConfig() const { return Config::Mouse(); }
    // The open handle of interface k (index into the configuration).
    UniqueHandle Open(int k);

    std::unique_ptr<Controller> ctl_;
};

}  // namespace vmouse
