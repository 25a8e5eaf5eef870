#include "players/message_readers.h"

#include "base/activity_log.h"
#include "app/daroder.h"

#include <cstdint>

namespace {

size_t fieldTextSize(size_t index) { return index == FIELD_DURATION ? FIELD_DURATION_SIZE : FIELD_SIZE; }

char *newFieldText(size_t index, std::unique_ptr<char[]> &out) {
    out = std::make_unique<char[]>(fieldTextSize(index)); // zeroed: empty text
    return out.get();
}

// BSPlayer is handed the buffer's address as a 32-bit value. A 32-bit build's
// addresses all fit; a 64-bit build places the buffer below 2 GB, where the
// 32 bits are the whole address.
void *allocateAddressable(size_t size) {
    if constexpr (sizeof(void *) == 4)
        return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    const uintptr_t granularity = si.dwAllocationGranularity, limit = 0x80000000u;
    MEMORY_BASIC_INFORMATION mbi;
    for (uintptr_t at = granularity; at < limit;) {
        if (!VirtualQuery(reinterpret_cast<void *>(at), &mbi, sizeof mbi))
            break;
        const uintptr_t regionStart = reinterpret_cast<uintptr_t>(mbi.BaseAddress);
        const uintptr_t regionEnd = regionStart + mbi.RegionSize;
        const uintptr_t base = (regionStart + granularity - 1) / granularity * granularity;
        if (mbi.State == MEM_FREE && base + size <= regionEnd && base + size <= limit)
            if (void *p = VirtualAlloc(reinterpret_cast<void *>(base), size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
                return p;
        if (regionEnd <= at)
            break;
        at = regionEnd;
    }
    return nullptr;
}

} // namespace

void CMessageReader::refresh() {
    CPlayerReader::refresh();
    requests_ = CPlayerRequests();
}

int32_t CMessageReader::ask(size_t field, UINT msg, WPARAM wParam, LPARAM lParam, int32_t none) {
    // The answers are 32-bit numbers whatever the width of LRESULT.
    return static_cast<int32_t>(
        requests_.send(static_cast<PlayerField>(field), playerWindow, msg, wParam, lParam, none));
}

CBSPlayerReader::CBSPlayerReader() {
    allocateVersionField(BSP_VERSION_SIZE);
    detect();
}

CBSPlayerReader::~CBSPlayerReader() {
    if (fileName_)
        VirtualFree(fileName_, 0, MEM_RELEASE);
}

bool CBSPlayerReader::detect() {
    playerWindow = FindWindowA(BSP_WINDOW_CLASS, nullptr);
    if (!playerWindow)
        return false;
    addLog("BSplayer session started");
    return true;
}

char *CBSPlayerReader::fileNameBuffer() {
    if (!fileName_)
        fileName_ = static_cast<char *>(allocateAddressable(BSP_FILENAME_SIZE));
    return fileName_;
}

char *CBSPlayerReader::getField(size_t index, std::unique_ptr<char[]> &out) {
    char *text = newFieldText(index, out);
    if (!IsWindow(playerWindow)) {
        detect();
        return text;
    }
    BsPlayerAnswers a{};
    // Unanswered, the state is neither stopped nor paused: no state text.
    const int32_t noState = -1;
    switch (index) {
    case FIELD_DURATION:
        a.lengthMs = ask(index, BSP_REQUEST, BSP_GET_LENGTH, 0);
        break;
    case FIELD_POSITION:
        a.positionMs = ask(index, BSP_REQUEST, BSP_GET_POSITION, 0);
        break;
    case FIELD_STATE:
        a.state = ask(index, BSP_REQUEST, BSP_GET_STATE, 0, noState);
        break;
    case FIELD_VOLUME:
        a.volume = ask(index, BSP_REQUEST, BSP_GET_VOLUME, 0);
        break;
    case FIELD_TITLE:
        if (char *path = fileNameBuffer()) {
            path[0] = '\0';
            uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(path));
            COPYDATASTRUCT data = {BSP_GET_FILENAME, BSP_FILENAME_CB, &address};
            ask(index, WM_COPYDATA, reinterpret_cast<WPARAM>(g_main ? g_main->mainWindow() : nullptr),
                reinterpret_cast<LPARAM>(&data));
            path[BSP_FILENAME_SIZE - 1] = '\0';
            a.path = path;
            a.pathSize = BSP_FILENAME_SIZE;
        }
        break;
    case FIELD_VERSION:
        a.version = ask(index, BSP_REQUEST, BSP_GET_VERSION, 0);
        break;
    case FIELD_TRACK_BAR:
        a.lengthMs = ask(index, BSP_REQUEST, BSP_GET_LENGTH, 0);
        if (a.lengthMs != 0)
            a.positionMs = ask(index, BSP_REQUEST, BSP_GET_POSITION, 0);
        break;
    }
    StateTexts texts;
    if (index == FIELD_STATE)
        texts = currentStateTexts();
    formatBsPlayerField(index, a, texts.paused, texts.stopped, text, fieldTextSize(index));
    return text;
}

CJetAudioReader::CJetAudioReader() {
    allocateVersionField(JETAUDIO_VERSION_SIZE);
    detect();
}

bool CJetAudioReader::detect() {
    playerWindow = FindWindowA(JETAUDIO_WINDOW_CLASS, JETAUDIO_WINDOW_TITLE);
    if (!playerWindow)
        return false;
    addLog("jetAudio session started");
    return true;
}

void CJetAudioReader::takeReply(const COPYDATASTRUCT &data) { replies_.take(data.dwData, data.lpData, data.cbData); }

char *CJetAudioReader::getField(size_t index, std::unique_ptr<char[]> &out) {
    char *text = newFieldText(index, out);
    if (!IsWindow(playerWindow)) {
        detect();
        return text;
    }
    JetAudioAnswers a{};
    switch (index) {
    case FIELD_DURATION:
        a.lengthMs = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_LENGTH);
        break;
    case FIELD_POSITION:
        a.positionMs = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_POSITION);
        break;
    case FIELD_STATE:
        a.state = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_STATE);
        break;
    case FIELD_VOLUME:
        a.volume = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_VOLUME);
        break;
    case FIELD_TITLE: {
        // The answers come back as WM_COPYDATA to the main window while we wait.
        const WPARAM main = reinterpret_cast<WPARAM>(g_main ? g_main->mainWindow() : nullptr);
        ask(index, JETAUDIO_REQUEST, main, JETAUDIO_ASK_TITLE);
        ask(index, JETAUDIO_REQUEST, main, JETAUDIO_ASK_ARTIST);
        break;
    }
    case FIELD_PLAYLIST_LENGTH:
        a.listLength = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_LIST_LENGTH);
        break;
    case FIELD_VERSION:
        a.versionMajor = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_VERSION_MAJOR);
        a.versionMinor = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_VERSION_MINOR);
        a.versionBuild = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_VERSION_BUILD);
        break;
    case FIELD_TRACK_NUMBER:
        a.trackNumber = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_TRACK_NUMBER);
        break;
    case FIELD_TRACK_BAR:
        a.lengthMs = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_LENGTH);
        a.positionMs = ask(index, JETAUDIO_REQUEST, 0, JETAUDIO_GET_POSITION);
        break;
    }
    StateTexts texts;
    if (index == FIELD_STATE)
        texts = currentStateTexts();
    formatJetAudioField(index, a, replies_, texts.paused, texts.stopped, text, fieldTextSize(index));
    return text;
}

CWmpReader::CWmpReader() {
    allocateVersionField(FIELD_SIZE);
    detect();
}

bool CWmpReader::detect() {
    playerWindow = g_getMediaInfo ? FindWindowA(WMP_WINDOW_CLASS, nullptr) : nullptr;
    return playerWindow != nullptr;
}

char *CWmpReader::getField(size_t index, std::unique_ptr<char[]> &out) {
    out.reset();
    if (!IsWindow(playerWindow)) {
        detect();
        return nullptr;
    }
    const char *answer = g_getMediaInfo(static_cast<uint8_t>(index));
    if (!answer)
        return nullptr;
    char *text = newFieldText(index, out);
    copyBridgeText(answer, text, fieldTextSize(index));
    return text;
}
