#include "robot/robot.h"

#include "base/program_path.h"
#include "base/random.h"
#include "base/read_file.h"
#include "base/registry_key.h"
#include "base/system_library_win.h"
#include "robot/reply.h"
#include "robot/rule_writes.h"

#include <commctrl.h>

#include <string_view>

namespace {
constexpr REGSAM kDaderAccess = KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS |
                                KEY_NOTIFY;
constexpr DWORD kAnswerBuffer = 700;
constexpr DWORD kTargetBuffer = 500;
constexpr DWORD kNameBuffer = 100;

constexpr char kAnswer[] = "Answer";
constexpr char kAnswerBuzz[] = "AnswerBuzz";
constexpr char kAnswerTarget[] = "AnswerTarget";

constexpr char kFirstAnswer[] = "Modify this with your answer! Hold CTRL and click, to insert macros!";
constexpr char kFirstAnswerBuzz[] = "Anti-BUZZ answer. Use %buzzOff% as a random \"friendly\" message.";
constexpr char kFirstAnswerTarget[] =
    "<general> item contains all other IDs that don't belong to any other answer.";
constexpr char kNewAnswer[] =
    "Use: %ID% = contact id\n%name% = contact name\n+ all other 21 status macros: %msg%, %mT%, %cH% etc.";
constexpr char kNewAnswerBuzz[] = "%buzzOff%";
constexpr char kNewAnswerTarget[] = "<Delete this and insert here target Yahoo! Ids for which to use this answer!>";

void complain(const char *text, const char *caption) {
    MessageBoxA(nullptr, text, caption, MB_OK);
}

std::string subkeyPath(const std::string &name) {
    return std::string(kDaderKey) + "\\" + name;
}

// A text value written with its terminating zero, as new rules are.
LONG setTextWithZero(CRegistryKey &key, const char *name, const char *text) {
    return key.setValue(name, REG_SZ, text, static_cast<DWORD>(std::char_traits<char>::length(text) + 1));
}

std::string readText(CRegistryKey &key, const char *name, DWORD cap, bool &found) {
    std::string buffer(cap, '\0');
    buffer[0] = '\0';
    found = key.queryText(name, &buffer[0], cap) == ERROR_SUCCESS;
    buffer.resize(found ? std::char_traits<char>::length(buffer.c_str()) : 0);
    return buffer;
}

// Writes the four values of one rule and shows what its failures report;
// true when every write was stored. A new rule's texts keep their terminating zero.
bool writeRule(CRegistryKey &key, RuleWriter writer, bool quiet, bool enabled, const char *answer,
               const char *answerBuzz, const char *answerTarget) {
    const std::vector<RuleReport> reports = writeRuleValues(writer, quiet, [&](RuleValue value) {
        if (value == RuleValue::Enabled)
            return key.setNumber(nullptr, enabled ? 1 : 0) == ERROR_SUCCESS;
        const bool isAnswer = value == RuleValue::Answer, isBuzz = value == RuleValue::AnswerBuzz;
        const char *name = isAnswer ? kAnswer : isBuzz ? kAnswerBuzz : kAnswerTarget;
        const char *text = isAnswer ? answer : isBuzz ? answerBuzz : answerTarget;
        const LONG rc = writer == RuleWriter::Create ? setTextWithZero(key, name, text) : key.setText(name, text);
        return rc == ERROR_SUCCESS;
    });
    for (const RuleReport &report : reports)
        complain(report.text, report.caption);
    return reports.empty();
}
} // namespace

CRobot::CRobot(HWND answerList, HMENU quickPmMenu) : answerList_(answerList), quickPmMenu_(quickPmMenu) {
    comReady_ = SUCCEEDED(CoInitialize(nullptr));
    if (!loadQuickPm() || !loadAnswers())
        return;
    refreshAnswerList();
    loadBuzzOff();
    accessibilityLibrary_.reset(loadSystemLibrary("OLEACC.DLL"));
}

CRobot::~CRobot() {
    answers_.clear();
    accessibilityLibrary_.reset();
    if (comReady_)
        CoUninitialize();
}

bool CRobot::loadQuickPm() {
    CRegistryKey key(kQuickPmKey, kDaderAccess);
    if (!key.isOpen()) {
        if (key.create(kQuickPmKey, KEY_WRITE) != ERROR_SUCCESS) {
            complain("Can't create reg key QPM!", "Err");
            return false;
        }
    } else {
        for (DWORD i = 0; i < QUICK_PM_ENTRIES; ++i) {
            char name[QUICK_PM_ID_MAX + 1];
            DWORD nameSize = sizeof name;
            BYTE data[4];
            DWORD dataSize = sizeof data;
            LONG rc = key.enumValue(name, i, &nameSize, data, &dataSize);
            if (rc == ERROR_NO_MORE_ITEMS)
                break;
            if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA)
                continue;
            DWORD count = 0, size = sizeof count;
            if (key.queryValue(name, &count, &size) != ERROR_SUCCESS)
                count = 0;
            quickPm_.addStored(std::string_view(name, nameSize), count);
        }
        for (const std::string &gone : quickPm_.finishLoading())
            key.deleteValue(gone.c_str());
    }
    updateQuickPm(nullptr);
    return true;
}

bool CRobot::loadAnswers() {
    // Only read here: a key the user may not write still has its rules.
    CRegistryKey key(kDaderKey, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS);
    if (!key.isOpen()) {
        if (key.create(kDaderKey, KEY_WRITE) != ERROR_SUCCESS) {
            complain("Can't create reg key", "Err");
            return false;
        }
        answers_.push(GENERAL_ANSWER_NAME, kFirstAnswer, kFirstAnswerBuzz, kFirstAnswerTarget, true);
        key.setNumber(nullptr, 1);
        key.setText(kAnswer, kFirstAnswer);
        key.setText(kAnswerBuzz, kFirstAnswerBuzz);
        key.setText(kAnswerTarget, kFirstAnswerTarget);
        return true;
    }

    bool found;
    DWORD enabled = 1;
    key.queryNumber(nullptr, enabled);
    std::string answer = readText(key, kAnswer, kAnswerBuffer, found);
    std::string buzz = readText(key, kAnswerBuzz, kAnswerBuffer, found);
    std::string target = readText(key, kAnswerTarget, kTargetBuffer, found);
    answers_.push(GENERAL_ANSWER_NAME, answer, buzz, target, (enabled & 0xFF) != 0);

    for (DWORD i = 0;; ++i) {
        char name[kNameBuffer];
        DWORD size = sizeof name;
        LONG rc = key.enumKey(name, i, &size);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        if (rc != ERROR_SUCCESS) {
            complain("Reg error # 2187", "Err");
            continue;
        }
        const std::string ruleName(name, size);
        if (!isValidAnswerName(ruleName))
            continue;
        CRegistryKey rule(subkeyPath(ruleName).c_str(), KEY_READ);
        if (!rule.isOpen()) {
            complain("Reg error # 2362", "Err");
            continue;
        }
        DWORD ruleEnabled = 0;
        if (rule.queryNumber(nullptr, ruleEnabled) != ERROR_SUCCESS) {
            complain("Reg error # 2874", "Err");
            continue;
        }
        std::string ruleAnswer = readText(rule, kAnswer, kAnswerBuffer, found);
        if (!found) {
            complain("Reg error # 2987", "Err");
            continue;
        }
        std::string ruleBuzz = readText(rule, kAnswerBuzz, kAnswerBuffer, found);
        std::string ruleTarget = readText(rule, kAnswerTarget, kTargetBuffer, found);
        answers_.push(ruleName, ruleAnswer, ruleBuzz, ruleTarget, (ruleEnabled & 0xFF) != 0);
    }
    return true;
}

bool CRobot::addAnswer(const std::string &name) {
    // Checked before any key is touched: a backslash would reach a key outside Dader.
    if (!isValidAnswerName(name) || name == GENERAL_ANSWER_NAME) {
        complain("Reg error # 3201", "err");
        return false;
    }
    CRegistryKey dader(kDaderKey, KEY_CREATE_SUB_KEY);
    if (!dader.isOpen()) {
        complain("reg error # 3112", "err");
        return false;
    }
    const std::string path = subkeyPath(name);
    if (CRegistryKey(path.c_str(), KEY_QUERY_VALUE).isOpen()) {
        complain("Duplicate answer name!", "er");
        return false;
    }
    CRegistryKey rule(path.c_str(), KEY_WRITE);
    if (!rule.isOpen() && rule.create(path.c_str(), KEY_WRITE) != ERROR_SUCCESS) {
        complain("Reg error # 3201", "err");
        return false;
    }
    if (!writeRule(rule, RuleWriter::Create, false, true, kNewAnswer, kNewAnswerBuzz, kNewAnswerTarget))
        return false;
    answers_.push(name, kNewAnswer, kNewAnswerBuzz, kNewAnswerTarget, true);
    refreshAnswerList();
    return true;
}

void CRobot::saveAnswer(const std::string &name, bool enabled, const std::string &answer,
                        const std::string &answerBuzz, const std::string &answerTarget) {
    const bool general = name == GENERAL_ANSWER_NAME;
    if (!general && !isValidAnswerName(name)) {
        complain("reg err 5097", "Eroare");
        return;
    }
    CRegistryKey dader(kDaderKey, KEY_WRITE);
    if (!dader.isOpen()) {
        complain("reg err # 4186", "er");
        return;
    }
    if (general) {
        writeRule(dader, RuleWriter::Save, true, enabled, answer.c_str(), answerBuzz.c_str(), answerTarget.c_str());
        return;
    }
    const std::string path = subkeyPath(name);
    CRegistryKey rule(path.c_str(), KEY_WRITE);
    if (!rule.isOpen() && rule.create(path.c_str(), KEY_WRITE) != ERROR_SUCCESS) {
        complain("reg err 5097", "Eroare");
        return;
    }
    writeRule(rule, RuleWriter::Save, false, enabled, answer.c_str(), answerBuzz.c_str(), answerTarget.c_str());
}

void CRobot::stergeUser(size_t listIndex) {
    std::unique_ptr<AnswerRecord> gone = answers_.unlinkListIndex(listIndex);
    if (!gone)
        return;
    CRegistryKey dader(kDaderKey, DELETE | KEY_ENUMERATE_SUB_KEYS);
    if (!dader.isOpen())
        MessageBoxA(GetAncestor(answerList_, GA_ROOT), "CRobot::stergeUser() Eroare registri", "Eroare", MB_OK);
    else if (isValidAnswerName(gone->name))
        RegDeleteKeyA(HKEY_CURRENT_USER, subkeyPath(gone->name).c_str());
    gone.reset();
    refreshAnswerList();
}

void CRobot::refreshAnswerList() {
    if (!answerList_)
        return;
    SendMessageA(answerList_, LVM_DELETEALLITEMS, 0, 0);
    for (AnswerRecord *r = answers_.head(); r; r = r->next.get()) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = 0;
        item.pszText = const_cast<char *>(r->name.c_str());
        item.lParam = reinterpret_cast<LPARAM>(r);
        SendMessageA(answerList_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void CRobot::loadBuzzOff() {
    buzzOffTexts_.clear();
    const std::string path = pathBesideProgram(kBuzzOffFile);
    if (path.empty())
        return;
    std::string bytes;
    const ReadResult read = readFileCapped(path, BUZZOFF_READ_MAX, bytes);
    if (read != ReadResult::Read && read != ReadResult::TooLarge)
        return;
    buzzOffTexts_ = parseBuzzOff(bytes);
}

std::string CRobot::drawBuzzOff() const {
    return std::string(chooseBuzzOff(buzzOffTexts_, nextRandom()));
}

void CRobot::updateQuickPm(const char *id) {
    if (id) {
        if (std::optional<uint16_t> count = quickPm_.countConversation(id)) {
            CRegistryKey key(kQuickPmKey, KEY_SET_VALUE);
            key.setNumber(id, *count);
        }
    }
    if (!quickPmMenu_)
        return;
    for (size_t i = 0; i < quickPm_.menuItemCount(); ++i) {
        const UINT command = static_cast<UINT>(QUICK_PM_FIRST_COMMAND + static_cast<int>(i));
        RemoveMenu(quickPmMenu_, command, MF_BYCOMMAND);
        AppendMenuA(quickPmMenu_, MF_STRING, command, quickPm_.menuText(i).c_str());
    }
}

const char *CRobot::quickPmId(size_t i) const {
    if (i >= quickPm_.menuItemCount())
        return nullptr;
    return quickPm_.entry(i).id.c_str();
}
