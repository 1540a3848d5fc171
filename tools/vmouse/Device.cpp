/*
 * Answers feature, input and output requests from state held in memory and logs them with their
 * outcome. A feature request passes CheckFeature, then any refusal armed by Refuse, and only then
 * touches the stored reports. Stored reports are kept per device and report id, so interfaces of
 * one device share them, while refusals are counted per id alone. Requests that meet an unplugged
 * device or a bad interface number return before the log.
 */
#include "Device.h"

#include "LogLine.h"
#include "Protocol.h"

#include <cstdio>

namespace vmouse {

// CREATE_ALWAYS empties an earlier log, and the share flags let others read, rename or delete the
// file while it is open. If opening fails, file_ is null: Ok() is false and Write only echoes.
ReportLog::ReportLog(const std::wstring& path, bool echo)
    : file_(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)),
      echo_(echo) {}

void ReportLog::Write(const std::string& line) {
    std::string text = line + "\r\n";
    DWORD done = 0;
    // Written through at once: a reader may look right after the reply.
    if (file_)
        WriteFile(file_.Get(), text.data(), (DWORD)text.size(), &done, nullptr);
    if (echo_) {
        fputs(text.c_str(), stdout);
        // Without the flush, lines could sit in the stdio buffer when stdout is a pipe or a file.
        fflush(stdout);
    }
}

void ReportLog::Report(Op op, int iface, const std::vector<uint8_t>& bytes, bool accepted) {
    LogEntry e{op, iface, bytes.empty() ? uint8_t(0) : bytes[0], bytes, NowMs(), accepted};
    Write(FormatLogLine(e));
}

void ReportLog::Note(const std::string& text) {
    char head[32];
    // The leading '#' is what makes ParseLogLine pass over the line.
    snprintf(head, sizeof head, "# %10u ", NowMs());
    Write(head + text);
}

Device::Device(std::vector<InterfaceSpec> interfaces, ReportLog* log) : ifaces_(std::move(interfaces)), log_(log) {}

void Device::SetPlugged(bool plugged) {
    plugged_ = plugged;
    log_->Note(plugged ? "plugged in" : "unplugged");
}

// The order of the tests decides the error: plug state, interface number, feature support, length,
// id. With a feature length of 40 the id must be 3, so (3, 40) passes and (3, 39) or (6, 40) gives
// ERROR_INVALID_PARAMETER. A length with no known id takes any id but 0.
DWORD Device::CheckFeature(int iface, uint8_t id, size_t length) const {
    if (!plugged_)
        return ERROR_DEVICE_NOT_CONNECTED;
    if (iface < 0 || iface >= (int)ifaces_.size())
        return ERROR_INVALID_HANDLE;
    const InterfaceSpec& s = ifaces_[iface];
    if (s.featureLength == 0)
        return ERROR_INVALID_FUNCTION;
    // The class driver takes only whole reports of ids the collection has.
    if (length != s.featureLength)
        return ERROR_INVALID_PARAMETER;
    uint8_t want = FeatureIdForLength(s.featureLength);
    if (id == 0 || (want != 0 && id != want))
        return ERROR_INVALID_PARAMETER;
    return 0;
}

// Uses up one armed refusal for the id. Callers ask only after CheckFeature has passed, so a
// malformed request does not consume one.
bool Device::TakeRefusal(std::map<uint8_t, int>& counts, uint8_t id) {
    auto it = counts.find(id);
    if (it == counts.end() || it->second <= 0)
        return false;
    it->second--;
    return true;
}

DWORD Device::SetFeature(int iface, const std::vector<uint8_t>& report) {
    uint8_t id = report.empty() ? 0 : report[0];
    DWORD err = CheckFeature(iface, id, report.size());
    if (err == 0 && TakeRefusal(refuseSet_, id))
        err = ERROR_GEN_FAILURE;   // what a stalled control transfer looks like
    if (err == ERROR_DEVICE_NOT_CONNECTED || err == ERROR_INVALID_HANDLE)
        return err;
    log_->Report(Op::SetFeature, iface, report, err == 0);
    // A refused report leaves the stored one as it was.
    if (err == 0)
        stored_[{ifaces_[iface].device, id}] = report;
    return err;
}

DWORD Device::GetFeature(int iface, uint8_t id, uint32_t length, std::vector<uint8_t>* report) {
    DWORD err = CheckFeature(iface, id, length);
    if (err == 0 && TakeRefusal(refuseGet_, id))
        err = ERROR_GEN_FAILURE;
    if (err == ERROR_DEVICE_NOT_CONNECTED || err == ERROR_INVALID_HANDLE)
        return err;
    // What a refused read logs: the id followed by zeros, at the length asked for. The caller's
    // report is written only on success.
    std::vector<uint8_t> bytes(length, 0);
    if (length)
        bytes[0] = id;
    if (err == 0)
        bytes = Stored(ifaces_[iface].device, id, length);
    log_->Report(Op::GetFeature, iface, bytes, err == 0);
    if (err == 0)
        *report = bytes;
    return err;
}

DWORD Device::GetInput(int iface, uint8_t id, uint32_t length, std::vector<uint8_t>* report) {
    if (!plugged_)
        return ERROR_DEVICE_NOT_CONNECTED;
    if (iface < 0 || iface >= (int)ifaces_.size())
        return ERROR_INVALID_HANDLE;
    const InterfaceSpec& s = ifaces_[iface];
    DWORD err = (s.inputLength == 0) ? ERROR_INVALID_FUNCTION : (length != s.inputLength) ? ERROR_INVALID_PARAMETER : 0;
    std::vector<uint8_t> bytes(length, 0);
    if (length)
        bytes[0] = id;
    // The last report sent, when it has this id; else an idle report.
    if (err == 0 && lastInput_.size() == length && !lastInput_.empty() && lastInput_[0] == id)
        bytes = lastInput_;
    log_->Report(Op::GetInput, iface, bytes, err == 0);
    if (err == 0)
        *report = bytes;
    return err;
}

DWORD Device::SetOutput(int iface, const std::vector<uint8_t>& report) {
    if (!plugged_)
        return ERROR_DEVICE_NOT_CONNECTED;
    if (iface < 0 || iface >= (int)ifaces_.size())
        return ERROR_INVALID_HANDLE;
    // The mouse has no output reports.
    log_->Report(Op::SetOutput, iface, report, false);
    return ERROR_INVALID_FUNCTION;
}

void Device::Input(int iface, const std::vector<uint8_t>& report, bool delivered) {
    lastInput_ = report;
    log_->Report(Op::Input, iface, report, delivered);
}

// Replaces what is left of an earlier count rather than adding to it; 0 or less ends the refusals.
void Device::Refuse(bool get, uint8_t id, int count) {
    (get ? refuseGet_ : refuseSet_)[id] = count;
    char text[64];
    snprintf(text, sizeof text, "refusing the next %d %s of id %02x", count, get ? "GetFeature" : "SetFeature", id);
    log_->Note(text);
}

// A report that was set wins over the factory one, and an unknown id reads as the id and zeros.
// With length 0 the report keeps its own size, or one byte for an unknown id; otherwise it is cut
// or padded with zeros to fit.
std::vector<uint8_t> Device::Stored(uint8_t device, uint8_t id, size_t length) const {
    std::vector<uint8_t> r;
    auto it = stored_.find({device, id});
    if (it != stored_.end())
        r = it->second;
    else if (id == 3)
        r = FactorySettingsReport();
    else if (id == 4)
        r = FactoryButtonReport();
    else
        r.assign(length ? length : 1, 0), r[0] = id;
    if (length)
        r.resize(length, 0);
    return r;
}

// Skips the length, id and refusal checks of SetFeature, so a report of any size can be planted,
// even while unplugged.
void Device::SetStored(uint8_t device, uint8_t id, const std::vector<uint8_t>& report) {
    stored_[{device, id}] = report;
    char text[64];
    snprintf(text, sizeof text, "stored report %02x of device %u replaced", id, device);
    log_->Note(text);
}

}  // namespace vmouse
