// Pictures decoded ahead of use on worker threads, into the cache every
// picture load reads from, while the caller goes on making windows. A load
// of a picture a worker is decoding waits for it; one not reached yet is
// decoded by the load itself. Nothing shown depends on it, only how soon.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Gdi.h"

class CDecodeAhead {
public:
    CDecodeAhead() = default;
    // Waits for the workers: GDI+ must outlive them.
    ~CDecodeAhead();
    CDecodeAhead(const CDecodeAhead&) = delete;
    CDecodeAhead& operator=(const CDecodeAhead&) = delete;

    // Drops what is still queued, then decodes the files `list` names, in
    // their order; `list` runs on a worker too. Marks `done` (for the
    // benchmarks; null: nothing) when all are done. Without a thread to
    // run on, nothing is decoded ahead.
    void Start(std::function<std::vector<std::wstring>()> list, const char* done = nullptr);
    // Start with the pictures of `sections` of a skin file (PicturesOfSkin,
    // the file read on the worker), then the files `more` names.
    void StartSkin(std::wstring skinFile, std::vector<std::wstring> sections, std::wstring folder,
                   std::wstring pictureFolder, std::vector<std::wstring> more, const char* done = nullptr);
    // Drops what is not started and waits for what is.
    void Stop();

private:
    void Lead(const std::function<std::vector<std::wstring>()>& list, const char* done);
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

// A picture as LoadPictureFile gives it.
struct PictureFile {
    BOOL decoded = FALSE;
    CBitmap bitmap;
    SIZE size{};
};

// LoadPictureFile of `path` on a thread of its own, while the caller goes
// on; without a thread, in the future's get. The get never throws: a
// picture that cannot be decoded, for whatever reason, is not decoded.
std::future<PictureFile> LoadPictureFileAhead(const wchar_t* path);
