/*
 * Lists the HID interfaces through SetupAPI, opens each path briefly to read its capabilities and
 * attributes, and gives tests handles by position in that list. SetUp has to start and export a
 * controller before a fixture test can find anything. Every Open enumerates afresh, so it sees the
 * device as it is at that moment. The feature helpers work on such a handle and carry the report
 * id in byte 0.
 */
#include "Fixture.h"

#include <setupapi.h>

namespace vmouse {

namespace {

// Owns the device set, so that every return from Enumerate releases it. Copying is deleted because
// two owners would destroy the same set twice.
class DevInfo {
public:
    explicit DevInfo(HDEVINFO h) : h_(h) {}
    ~DevInfo() {
        if (h_ != INVALID_HANDLE_VALUE)
            SetupDiDestroyDeviceInfoList(h_);
    }
    DevInfo(const DevInfo&) = delete;
    DevInfo& operator=(const DevInfo&) = delete;
    HDEVINFO Get() const { return h_; }

private:
    HDEVINFO h_;
};

std::wstring DevicePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA* data) {
    DWORD need = 0;
    SetupDiGetDeviceInterfaceDetailW(set, data, nullptr, 0, &need, nullptr);
    std::vector<uint8_t> buf(need);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buf.data());
    detail->cbSize = sizeof *detail;
    if (need == 0 || !SetupDiGetDeviceInterfaceDetailW(set, data, detail, need, nullptr, nullptr))
        return std::wstring();
    // The return value copies the text, which must happen before buf is freed.
    return detail->DevicePath;
}

}  // namespace

std::vector<Found> Enumerate() {
    std::vector<Found> out;
    GUID hid;
    HidD_GetHidGuid(&hid);
    DevInfo set(SetupDiGetClassDevsW(&hid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (set.Get() == INVALID_HANDLE_VALUE)
        return out;
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set.Get(), nullptr, &hid, i, &data); i++) {
        Found f;
        f.path = DevicePath(set.Get(), &data);
        UniqueHandle h = OpenPath(f.path);
        PHIDP_PREPARSED_DATA pp = nullptr;
        // A skipped interface moves the later ones down: if number 1 cannot be opened, number 2
        // lands at index 1, and Open(1) would return it.
        if (!h || !HidD_GetPreparsedData(h.Get(), &pp))
            continue;
        HidP_GetCaps(pp, &f.caps);
        HidD_FreePreparsedData(pp);
        f.attr.Size = sizeof f.attr;
        if (HidD_GetAttributes(h.Get(), &f.attr))
            out.push_back(f);
    }
    return out;
}

UniqueHandle OpenPath(const std::wstring& path) {
    return UniqueHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
}

bool SetFeature(HANDLE h, std::vector<uint8_t> report) {
    return HidD_SetFeature(h, report.data(), (ULONG)report.size()) != FALSE;
}

std::vector<uint8_t> GetFeature(HANDLE h, uint8_t id, size_t length) {
    std::vector<uint8_t> r(length, 0);
    r[0] = id;
    if (!HidD_GetFeature(h, r.data(), (ULONG)r.size()))
        return {};
    return r;
}

// Makes a recognisable report whose bytes rise by 7 and wrap at 256. Pattern(3, 40, 9) starts 3,
// 16, 23, and byte 36 is 261 - 256 = 5. The id replaces the seed in byte 0, so length must be at
// least 1.
std::vector<uint8_t> Pattern(uint8_t id, size_t length, uint8_t seed) {
    std::vector<uint8_t> r(length);
    for (size_t i = 0; i < length; i++)
        r[i] = (uint8_t)(seed + i * 7);
    r[0] = id;
    return r;
}

void VMouseTest::SetUp() {
    // MakeConfig is virtual and is called here, not in a constructor, so a derived fixture's
    // override takes effect.
    ctl_ = Controller::Start(MakeConfig());
    ASSERT_TRUE(ctl_) << "vmouse.exe did not start";
    ctl_->ExportNamespace();
}

UniqueHandle VMouseTest::Open(int k) {
    std::vector<Found> found = Enumerate();
    if (k >= (int)found.size())
        return UniqueHandle();
    return OpenPath(found[k].path);
}

}  // namespace vmouse
