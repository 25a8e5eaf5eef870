#include "players/message_readers.h"

#include "base/activity_log.h"
#include "players/media_bridge_win.h"

#include <cstdint>
#include <utility>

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

// Every request but the file name's, which hands BSPlayer a buffer of ours.
// Unanswered, the state is neither stopped nor paused: no state text.
using BsPlayerRequest = CMessageReader::Request<BsPlayerAnswers>;
const BsPlayerRequest kBsPlayerRequests[] = {
    {FIELD_DURATION, &BsPlayerAnswers::lengthMs, BSP_GET_LENGTH, 0},
    {FIELD_POSITION, &BsPlayerAnswers::positionMs, BSP_GET_POSITION, 0},
    {FIELD_STATE, &BsPlayerAnswers::state, BSP_GET_STATE, 0, -1},
    {FIELD_VOLUME, &BsPlayerAnswers::volume, BSP_GET_VOLUME, 0},
    {FIELD_VERSION, &BsPlayerAnswers::version, BSP_GET_VERSION, 0},
    {FIELD_TRACK_BAR, &BsPlayerAnswers::lengthMs, BSP_GET_LENGTH, 0},
    {FIELD_TRACK_BAR, &BsPlayerAnswers::positionMs, BSP_GET_POSITION, 0, 0, BsPlayerRequest::AfterLength},
};

// The title and artist come back as WM_COPYDATA to the reply window while we wait.
using JetAudioRequest = CMessageReader::Request<JetAudioAnswers>;
const JetAudioRequest kJetAudioRequests[] = {
    {FIELD_DURATION, &JetAudioAnswers::lengthMs, 0, JETAUDIO_GET_LENGTH},
    {FIELD_POSITION, &JetAudioAnswers::positionMs, 0, JETAUDIO_GET_POSITION},
    {FIELD_STATE, &JetAudioAnswers::state, 0, JETAUDIO_GET_STATE},
    {FIELD_VOLUME, &JetAudioAnswers::volume, 0, JETAUDIO_GET_VOLUME},
    {FIELD_TITLE, nullptr, 0, JETAUDIO_ASK_TITLE, 0, JetAudioRequest::ToReplyWindow},
    {FIELD_TITLE, nullptr, 0, JETAUDIO_ASK_ARTIST, 0, JetAudioRequest::ToReplyWindow},
    {FIELD_PLAYLIST_LENGTH, &JetAudioAnswers::listLength, 0, JETAUDIO_GET_LIST_LENGTH},
    {FIELD_VERSION, &JetAudioAnswers::versionMajor, 0, JETAUDIO_GET_VERSION_MAJOR},
    {FIELD_VERSION, &JetAudioAnswers::versionMinor, 0, JETAUDIO_GET_VERSION_MINOR},
    {FIELD_VERSION, &JetAudioAnswers::versionBuild, 0, JETAUDIO_GET_VERSION_BUILD},
    {FIELD_TRACK_NUMBER, &JetAudioAnswers::trackNumber, 0, JETAUDIO_GET_TRACK_NUMBER},
    {FIELD_TRACK_BAR, &JetAudioAnswers::lengthMs, 0, JETAUDIO_GET_LENGTH},
    {FIELD_TRACK_BAR, &JetAudioAnswers::positionMs, 0, JETAUDIO_GET_POSITION},
};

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

char *CMessageReader::getField(size_t index, std::unique_ptr<char[]> &out) {
    char *text = newFieldText(index, out);
    if (playerStillOpen())
        readField(index, text, fieldTextSize(index));
    return text;
}

StateTexts CMessageReader::stateTextsFor(size_t index) const {
    return index == FIELD_STATE ? host_.currentStateTexts() : StateTexts();
}

CBSPlayerReader::CBSPlayerReader(PlayerHost &host) : CMessageReader(host, BSP_VERSION_SIZE) { detect(); }

CBSPlayerReader::~CBSPlayerReader() {
    if (fileName_)
        VirtualFree(fileName_, 0, MEM_RELEASE);
}

bool CBSPlayerReader::detect() { return findPlayerWindow(BSP_WINDOW_CLASS, nullptr, "BSplayer session started"); }

char *CBSPlayerReader::fileNameBuffer() {
    if (!fileName_)
        fileName_ = static_cast<char *>(allocateAddressable(BSP_FILENAME_SIZE));
    return fileName_;
}

void CBSPlayerReader::readField(size_t index, char *dst, size_t size) {
    BsPlayerAnswers a{};
    askFor(index, BSP_REQUEST, kBsPlayerRequests, a);
    if (index == FIELD_TITLE)
        if (char *path = fileNameBuffer()) {
            path[0] = '\0';
            uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(path));
            COPYDATASTRUCT data = {BSP_GET_FILENAME, BSP_FILENAME_CB, &address};
            ask(index, WM_COPYDATA, reinterpret_cast<WPARAM>(host_.replyTarget()), reinterpret_cast<LPARAM>(&data));
            path[BSP_FILENAME_SIZE - 1] = '\0';
            a.path = path;
            a.pathSize = BSP_FILENAME_SIZE;
        }
    const StateTexts texts = stateTextsFor(index);
    formatBsPlayerField(index, a, texts.paused, texts.stopped, dst, size);
}

CJetAudioReader::CJetAudioReader(PlayerHost &host) : CMessageReader(host, JETAUDIO_VERSION_SIZE) { detect(); }

bool CJetAudioReader::detect() {
    return findPlayerWindow(JETAUDIO_WINDOW_CLASS, JETAUDIO_WINDOW_TITLE, "jetAudio session started");
}

void CJetAudioReader::takeReply(const COPYDATASTRUCT &data) { replies_.take(data.dwData, data.lpData, data.cbData); }

void CJetAudioReader::readField(size_t index, char *dst, size_t size) {
    JetAudioAnswers a{};
    askFor(index, JETAUDIO_REQUEST, kJetAudioRequests, a);
    const StateTexts texts = stateTextsFor(index);
    formatJetAudioField(index, a, replies_, texts.paused, texts.stopped, dst, size);
}

CWmpReader::CWmpReader(PlayerHost &host) : CPlayerReader(FIELD_SIZE), host_(host) { detect(); }

bool CWmpReader::detect() {
    playerWindow = host_.mediaBridge ? FindWindowA(WMP_WINDOW_CLASS, nullptr) : nullptr;
    return playerWindow != nullptr;
}

char *CWmpReader::getField(size_t index, std::unique_ptr<char[]> &out) {
    out.reset();
    if (!playerStillOpen() || !host_.mediaBridge)
        return nullptr;
    auto text = std::make_unique<char[]>(fieldTextSize(index));
    if (!host_.mediaBridge->field(static_cast<uint8_t>(index), text.get(), fieldTextSize(index)))
        return nullptr;
    out = std::move(text);
    return out.get();
}
