// A connected overlapped named pipe: the client end plays an input handle,
// the server end feeds it reports.
#pragma once

#include "service/WinHandle.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct PipePair {
    UniqueFile server;
    UniqueFile client;

    static PipePair Make() {
        static LONG serial = 0;
        std::wstring name = L"\\\\.\\pipe\\nebrix-input-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(InterlockedIncrement(&serial));
        PipePair p;
        p.server.reset(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                        PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr));
        p.client.reset(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OVERLAPPED, nullptr));
        return p;
    }

    // False when the other end is gone or the write did not finish in time.
    static bool Write(HANDLE server, const std::vector<uint8_t>& bytes) {
        UniqueEvent done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        OVERLAPPED ov{};
        ov.hEvent = done.get();
        if (!WriteFile(server, bytes.data(), DWORD(bytes.size()), nullptr, &ov)) {
            if (GetLastError() != ERROR_IO_PENDING)
                return false;
            if (WaitForSingleObject(done.get(), 1000) != WAIT_OBJECT_0) {
                CancelIoEx(server, &ov);
                WaitForSingleObject(done.get(), INFINITE);
            }
        }
        DWORD n = 0;
        return GetOverlappedResult(server, &ov, &n, FALSE) && n == bytes.size();
    }
};
