// What the report sequences need of a device: re-open by feature report
// length, send and fetch feature reports, drop the feature handle.
// CHidDevice is the real one; tests use fakes.
#pragma once

#include <cstdint>

class FeaturePort {
public:
    // Re-opens the device on the interface with this feature report length.
    virtual bool Open(int featureLength) = 0;
    virtual bool SetFeature(const uint8_t* report, int length) = 0;
    // report[0] holds the report id on entry.
    virtual bool GetFeature(uint8_t* report, int length) = 0;
    virtual void CloseFeature() = 0;

protected:
    ~FeaturePort() = default;
};
