// Pictures decoded ahead of use on worker threads, into the cache every
// picture load reads from, while the caller goes on making windows. A load
// of a picture a worker is decoding waits for it; one not reached yet is
// decoded by the load itself. Nothing shown depends on it, only how soon.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class CDecodeAhead {
public:
    CDecodeAhead() = default;
    // Waits for the workers: GDI+ must outlive them.
    ~CDecodeAhead();
    CDecodeAhead(const CDecodeAhead&) = delete;
    CDecodeAhead& operator=(const CDecodeAhead&) = delete;

    // Drops what is still queued, then decodes the files `list` names, in
    // their order; `list` runs on a worker too. Marks `done` (for the
    // benchmarks; null: nothing) when all are done.
    void Start(std::function<std::vector<std::wstring>()> list, const char* done = nullptr);
    // Drops what is not started and waits for what is.
    void Stop();

private:
    void Work();

    std::vector<std::wstring> m_paths;  // written by the lead worker before the others start
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::thread m_lead;  // lists the files, starts the other workers, works, joins them
};

// The picture files the entries of `sections` of a skin file may name:
// button sets (their state pictures, mask, grey picture, slider thumb and
// the generic plate's icon) under `folder`, and single pictures under
// `pictureFolder`. Files that are not there are listed too; decoding them
// fails at once.
std::vector<std::wstring> PicturesOfSkin(const std::wstring& skinFile, const std::vector<std::wstring>& sections,
                                         const std::wstring& folder, const std::wstring& pictureFolder);
