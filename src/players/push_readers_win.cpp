#include "players/push_readers.h"

#include "base/activity_log.h"
#include "base/program.h"
#include "base/text.h"
#include "players/player_requests.h"
#include "players/push_protocol.h"

#include <cstring>
#include <string>

namespace {

// The plug-in readers' stand-in for a window: any value that is not 0.
const HWND kActive = reinterpret_cast<HWND>(1);

size_t ansiFromWide(std::u16string_view text, char *dst, size_t cap) {
    if (cap == 0)
        return 0;
    dst[0] = '\0';
    if (text.empty())
        return 0;
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    const int units = static_cast<int>(text.size());
    const int need = WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
    if (need <= 0)
        return 0;
    std::string ansi(static_cast<size_t>(need), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, units, &ansi[0], need, nullptr, nullptr);
    const size_t n = ansi.size() < cap - 1 ? ansi.size() : cap - 1;
    std::memcpy(dst, ansi.data(), n);
    dst[n] = '\0';
    return n;
}

DWORD processOf(HWND window) {
    DWORD process = 0;
    return window && GetWindowThreadProcessId(window, &process) ? process : 0;
}

} // namespace

bool sameProcess(HWND a, HWND b) {
    const DWORD process = processOf(a);
    return process && process == processOf(b);
}

CPluginReader::CPluginReader(PlayerHost &host, size_t versionSize, const char *endLine)
    : CPlayerReader(versionSize), host_(host), endLine_(endLine) {}

CPluginReader::~CPluginReader() {
    if (playerWindow)
        addLog(endLine_);
}

void CPluginReader::follow() {
    if (track_.active) {
        playerWindow = kActive;
    } else if (playerWindow) {
        playerWindow = nullptr;
        playerProcess_ = 0; // the next session may be another run of the player
        addLog(endLine_);
    }
}

bool CPluginReader::fromPlayer(HWND sender) {
    const DWORD process = processOf(sender);
    if (!process)
        return !sender; // a plug-in without a window of its own names none
    if (!playerProcess_)
        playerProcess_ = process;
    return process == playerProcess_;
}

CFoobarReader::CFoobarReader(PlayerHost &host) : CPluginReader(host, FOOBAR_VERSION_SIZE, FOOBAR_END_LINE) {}

void CFoobarReader::onTrack(HWND sender, const COPYDATASTRUCT &data) {
    if (!fromPlayer(sender))
        return;
    applyFoobarTrack(data.lpData, data.cbData, track_, fieldBuffers());
    follow();
}

void CFoobarReader::onStatus(WPARAM wParam, LPARAM lParam) {
    const StateTexts texts = host_.currentStateTexts();
    applyFoobarStatus(wParam, lParam, texts.paused, texts.stopped, track_, fieldBuffers());
    follow();
}

CRadLightReader::CRadLightReader(PlayerHost &host)
    : CPluginReader(host, RADLIGHT_VERSION_SIZE, RADLIGHT_END_LINE) {}

void CRadLightReader::onTrack(HWND sender, const COPYDATASTRUCT &data) {
    if (!fromPlayer(sender))
        return;
    applyRadLightTrack(data.lpData, data.cbData, ansiFromWide, track_, fieldBuffers());
    follow();
}

void CRadLightReader::onStatus(WPARAM wParam, LPARAM lParam) {
    const StateTexts texts = host_.currentStateTexts();
    applyRadLightStatus(wParam, lParam, texts.paused, texts.stopped, track_, fieldBuffers());
    follow();
}

CTcmpReader::CTcmpReader() : CPlayerReader(TCMP_VERSION_SIZE) { detect(); }

CTcmpReader::~CTcmpReader() { endSession(); }

void CTcmpReader::endSession() {
    if (!playerWindow)
        return;
    playerWindow = nullptr;
    addLog(TCMP_END_LINE);
}

bool CTcmpReader::detect() {
    // Called again when the window went away: that session is over.
    endSession();
    if (!findPlayerWindow(TCMP_WINDOW_CLASS, nullptr, TCMP_START_LINE))
        return false;
    copyCapped(fieldBuffer(FIELD_VERSION), fieldSize(FIELD_VERSION), TCMP_NAME);
    return true;
}

void CTcmpReader::refresh() { playerStillOpen(); }

void CTcmpReader::onTrack(HWND sender, const COPYDATASTRUCT &data) {
    if (!playerWindow || !sameProcess(sender, playerWindow))
        return;
    applyTcmpTrack(data.lpData, data.cbData, fieldBuffers());
}

CZoomPlayerReader::CZoomPlayerReader(PlayerHost &host) : CPlayerReader(ZOOM_VERSION_SIZE), host_(host) { detect(); }

bool CZoomPlayerReader::detect() {
    if (!findPlayerWindow(nullptr, ZOOM_WINDOW_TITLE))
        return false;
    // Zoom Player finds us by the title the atom holds; it has read it by the
    // time the request returns, so the atom goes again.
    char title[64] = "";
    HWND main = host_.replyTarget();
    if (!main || GetWindowTextA(main, title, sizeof title) <= 0)
        copyCapped(title, kTitle);
    const ATOM atom = GlobalAddAtomA(title);
    if (atom) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(playerWindow, ZOOM_REGISTER, atom, ZOOM_REGISTER_LPARAM, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                            PLAYER_REQUEST_TIMEOUT_MS, &ignored);
        GlobalDeleteAtom(atom);
    }
    copyCapped(fieldBuffer(FIELD_VERSION), fieldSize(FIELD_VERSION), ZOOM_NAME);
    return true;
}

void CZoomPlayerReader::refresh() { playerStillOpen(); }

void CZoomPlayerReader::onNotify(WPARAM code, LPARAM value) {
    // Any atom fits 256 bytes; the handler takes what its code allows.
    char atom[256] = "";
    UINT got = 0;
    if (zoomAtomMax(code) > 0) {
        got = GlobalGetAtomNameA(static_cast<ATOM>(value), atom, sizeof atom);
        if (got >= sizeof atom)
            got = sizeof atom - 1;
        atom[got] = '\0';
    }
    const StateTexts texts = host_.currentStateTexts();
    applyZoomPlayerNotify(code, value, atom, got, texts.paused, texts.stopped, host_.zoomTrack,
                          fieldBuffers());
}

bool isPluginReader(const CPlayerReader &reader) { return dynamic_cast<const CPluginReader *>(&reader) != nullptr; }
