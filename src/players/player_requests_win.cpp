#include "players/player_requests.h"

#include "players/winamp_protocol.h"

LRESULT CPlayerRequests::send(PlayerField field, HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                              LRESULT none) {
    if (timedOut_)
        return none;
    reached_ = static_cast<uint16_t>(reached_ | 1u << field);
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(window, msg, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, PLAYER_REQUEST_TIMEOUT_MS,
                            &answer))
        return static_cast<LRESULT>(answer);
    if (!IsWindow(window))
        return 0;
    timedOut_ = true;
    return none;
}

int32_t CPlayerRequests::winamp(PlayerField field, HWND window, LPARAM request, WPARAM argument, int32_t none) {
    return static_cast<int32_t>(send(field, window, WINAMP_REQUEST, argument, request, none));
}

bool CPlayerRequests::winampTitle(HWND window, HANDLE process, char *buf, size_t size, size_t &got) {
    got = 0;
    const int32_t index = winamp(FIELD_TITLE, window, WINAMP_GET_LIST_POS);
    const LRESULT address = send(FIELD_TITLE, window, WINAMP_REQUEST, static_cast<WPARAM>(index), WINAMP_GET_TITLE);
    return !timedOut_ && readPlayerMemory(process, address, buf, size, got);
}

void CPlayerRequests::holdUnreached(PlayerFieldBuffers &fields) const {
    if (!timedOut_)
        return;
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k)
        if (!(reached_ & 1u << k) || k == FIELD_TRACK_BAR)
            fields.text[k] = nullptr;
}

UniqueKernelHandle openForReading(HWND window) {
    DWORD pid = 0;
    if (!window || !GetWindowThreadProcessId(window, &pid) || !pid)
        return UniqueKernelHandle();
    return UniqueKernelHandle(OpenProcess(PROCESS_VM_READ, FALSE, pid));
}

bool readPlayerMemory(HANDLE process, LRESULT address, char *buf, size_t size, size_t &got) {
    SIZE_T read = 0;
    got = 0;
    // The address comes from the player: a 32-bit player hands out 32-bit ones.
    if (!process || !ReadProcessMemory(process, reinterpret_cast<LPCVOID>(address), buf, size, &read))
        return false;
    got = read < size ? read : size;
    return true;
}
