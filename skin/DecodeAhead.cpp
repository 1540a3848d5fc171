/*
 * Fills the picture cache in the background: a lead thread obtains the list of files, starts
 * helpers and works beside them, each worker claiming the next index from one shared atomic
 * counter. Starting again or destroying the object first raises the stop flag and joins the lead,
 * which has itself joined the helpers. PicturesOfSkin derives the file list from a skin's entries.
 * LoadPictureFileAhead stands apart from these workers and hands one picture back through a
 * future.
 */
#include "DecodeAhead.h"

#include <objbase.h>

#include <algorithm>
#include <exception>
#include <set>

#include "Marks.h"
#include "SkinItem.h"
#include "SkinPicture.h"
#include "settings/FileIo.h"
#include "settings/IniText.h"

namespace {

// Enough to hide the decoding behind the window's making; the machine is shared.
unsigned WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    // The lead counts as one of these: 4 cores give 3, 16 give 6. hardware_concurrency may return
    // 0, so the test comes before the unsigned subtraction, which would wrap.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 6u);
}

// COM for the calling thread while it lives: GDI+ and OLE decode through COM objects.
class ComForThread {
public:
    ComForThread() : m_result(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComForThread() {
        // Only a successful CoInitializeEx, S_FALSE included, must be balanced. It fails on a
        // thread already in a single-threaded apartment, which then stays as it was.
        if (SUCCEEDED(m_result)) CoUninitialize();
    }
    ComForThread(const ComForThread&) = delete;
    ComForThread& operator=(const ComForThread&) = delete;

private:
    HRESULT m_result;
};

}  // namespace

CDecodeAhead::~CDecodeAhead() { Stop(); }

void CDecodeAhead::Start(std::function<std::vector<std::wstring>()> list, const char* done) {
    // The old lead must be joined before the flag is cleared, or its workers would carry on;
    // assigning over a joinable std::thread would also end the program.
    Stop();
    m_stop = false;
    try {
        m_lead = std::thread([this, list = std::move(list), done] { Lead(list, done); });
    } catch (const std::exception&) {
        // No thread: each load decodes its own picture.
    }
}

void CDecodeAhead::StartSkin(std::wstring skinFile, std::vector<std::wstring> sections, std::wstring folder,
                             std::wstring pictureFolder, std::vector<std::wstring> more, const char* done) {
    Start(
        [skinFile = std::move(skinFile), sections = std::move(sections), folder = std::move(folder),
         pictureFolder = std::move(pictureFolder), more = std::move(more)] {
            std::vector<std::wstring> paths = PicturesOfSkin(skinFile, sections, folder, pictureFolder);
            paths.insert(paths.end(), more.begin(), more.end());
            return paths;
        },
        done);
}

void CDecodeAhead::Stop() {
    m_stop = true;
    // A decode in progress, or a running `list`, is finished and not interrupted.
    if (m_lead.joinable()) m_lead.join();
}

void CDecodeAhead::Lead(const std::function<std::vector<std::wstring>()>& list, const char* done) {
    try {
        m_paths = list();
    } catch (const std::exception&) {
        m_paths.clear();  // nothing decoded ahead
    }
    m_next = 0;
    // Declared outside the try, so helpers started before a failure are still joined below.
    std::vector<std::thread> helpers;
    const size_t n = std::min<size_t>(WorkerCount(), m_paths.size());
    try {
        helpers.reserve(n);
        // Counts from 1 because the lead does a share itself: n = 3 starts two helpers.
        for (size_t i = 1; i < n; ++i) helpers.emplace_back([this] { Work(); });
    } catch (const std::exception&) {
        // Fewer helpers: the ones there share the list.
    }
    Work();
    for (std::thread& t : helpers) t.join();
    if (done) fw::Mark(done);
}

void CDecodeAhead::Work() {
    const ComForThread com;
    // The increment gives each index to one worker only; the counter may end beyond the list's
    // size.
    for (size_t i; !m_stop && (i = m_next++) < m_paths.size();) DecodePicture(m_paths[i].c_str());
}

std::vector<std::wstring> PicturesOfSkin(const std::wstring& skinFile, const std::vector<std::wstring>& sections,
                                         const std::wstring& folder, const std::wstring& pictureFolder) {
    std::string bytes;
    if (fileio::ReadWhole(skinFile, bytes) != fileio::ReadResult::Ok) return {};
    const ini::Document doc = ini::Decode(bytes);
    std::vector<std::wstring> paths;
    std::set<std::wstring> seen;
    auto add = [&](const std::wstring& path) {
        // Keeps the order of first appearance.
        if (seen.insert(path).second) paths.push_back(path);
    };
    auto addSet = [&](const std::wstring& name) {
        for (const wchar_t* suffix : {L"_normal.png", L"_over.png", L"_down.png", L"_disable.png", L"_mask.bmp",
                                      L"_normal2.png"})
            add(folder + name + suffix);
    };
    for (const ini::Entry& e : ini::ListEntries(doc.text)) {
        if (std::none_of(sections.begin(), sections.end(),
                         [&](const std::wstring& s) { return ini::NamesEqual(e.section, s); }))
            continue;
        SkinItem item;
        ParseSkinItem(e.value, &item);
        const std::wstring file(item.file);
        if (!file.empty()) {
            // "btnPng_<icon>": the generic plate with an icon set of its own.
            const size_t generic = file.find(L"btnPng");
            const size_t underscore = file.find(L'_');
            // "btnPng_gear" adds the sets "btnPng" and "gear"; plain "btnPng" adds its own set
            // twice, and `seen` drops the repeat.
            if (generic != std::wstring::npos) {
                addSet(L"btnPng");
                addSet(underscore != std::wstring::npos ? file.substr(underscore + 1) : file);
            } else {
                addSet(file);
            }
        }
        if (item.name[0]) addSet(std::wstring(item.name) + L"_bar");
        // The same value is also read as a text entry, whatever kind it is.
        SkinTextItem text;
        ParseSkinTextItem(e.value, &text);
        if (!text.text.empty()) add(pictureFolder + text.text);
    }
    return paths;
}

namespace {

PictureFile DecodePictureFile(const std::wstring& path) noexcept {
    PictureFile got;
    try {
        const ComForThread com;  // OLE decodes it
        got.decoded = LoadPictureFile(path.c_str(), &got.bitmap, &got.size);
    } catch (const std::exception&) {
        got = PictureFile{};
    }
    return got;
}

}  // namespace

std::future<PictureFile> LoadPictureFileAhead(const wchar_t* path) {
    // Copied, so the caller's buffer need not outlive the call; null becomes an empty path.
    const std::wstring file = path ? path : L"";
    try {
        // The destructor of a future from std::async waits for its thread, so dropping the result
        // blocks until the decode ends.
        return std::async(std::launch::async, DecodePictureFile, file);
    } catch (const std::exception&) {
        return std::async(std::launch::deferred, DecodePictureFile, file);
    }
}
