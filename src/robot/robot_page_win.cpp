// The robot page: switching the robot, the answer rules' editor, the Tips box
// and the closed PMs; and the robot's menu commands.
#include "robot/robot_controller.h"

#include "base/activity_log.h"
#include "base/program_path.h"
#include "base/text.h"
#include "robot/robot.h"
#include "ui/control_ids.h"

#include <commctrl.h>
#include <shellapi.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

constexpr int kEditorControls[] = {ID_CHK_ANSWEROPT, ID_EDT_TARGETIDS,  ID_EDT_ANSWERTEXT,
                                   ID_EDT_BUZZANSWER, ID_BTN_SAVEANSWER, ID_BTN_DELANSWER};

constexpr char kTips[] =
    "<b>text</b> - makes text bold\n<i>text</i> - makes text italic\n<u>text</u> - makes text underlined\n"
    "<font size=\"12\" face=\"Tahoma\">text</font> - makes text in Tahoma at 12\n<#ff0000>text</font> - makes "
    "text red (HTML color code)\n<green>text</green> - makes text green\n- same with: <black> <gray> <red> "
    "<blue> <yellow> <orange> <purple> <cyan> <pink>\n\n<alt #00ff00,#0088ff>text</alt> - makes text in "
    "alternate colors\n<fade #ff0000,#0000ff>text</fade> - makes text in fade effect";

std::string controlText(HWND page, int id, size_t limit) {
    char buffer[ANSWER_TEXT_MAX + 1] = "";
    const size_t cap = limit + 1 < sizeof buffer ? limit + 1 : sizeof buffer;
    const UINT n = GetDlgItemTextA(page, id, buffer, static_cast<int>(cap));
    return std::string(buffer, n < cap ? n : 0);
}

int selectedItem(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

AnswerRecord *recordOfItem(HWND list, int index) {
    if (index < 0)
        return nullptr;
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return nullptr;
    return reinterpret_cast<AnswerRecord *>(item.lParam);
}

void openAddress(HWND owner, const char *id) {
    char address[QUICK_PM_ID_MAX + 16];
    formatCapped(address, sizeof address, kSendImAddress, id);
    ShellExecuteA(owner, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace

CRobotController::CRobotController(HWND mainWindow, HWND robotPage, RobotHooks hooks)
    : mainWindow_(mainWindow), page_(robotPage), hooks_(std::move(hooks)) {
    robot_ = std::make_unique<CRobot>(GetDlgItem(page_, ID_LST_ANSWERS),
                                      GetSubMenu(GetMenu(mainWindow_), MENU_POS_QUICKPM));
}

CRobotController::~CRobotController() = default;

bool CRobotController::pageColour(HWND control, HDC dc, LRESULT &brush) {
    const int id = GetDlgCtrlID(control);
    if (id != ID_EDT_ANSWERNAME && id != ID_EDT_TARGETIDS)
        return false;
    if (!whiteBrush_)
        whiteBrush_.reset(CreateSolidBrush(kWhite));
    SetTextColor(dc, id == ID_EDT_ANSWERNAME ? RGB(0, 0, 255) : RGB(255, 0, 0));
    SetBkColor(dc, kWhite);
    brush = reinterpret_cast<LRESULT>(whiteBrush_.get());
    return true;
}

void CRobotController::releasePageBrushes() {
    whiteBrush_.reset();
}

void CRobotController::showAnswer(const AnswerRecord *record) {
    for (int id : kEditorControls)
        EnableWindow(GetDlgItem(page_, id), record != nullptr);
    if (!record)
        return;
    SetDlgItemTextA(page_, ID_GRP_ANSWER, record->name.c_str());
    CheckDlgButton(page_, ID_CHK_ANSWEROPT, record->enabled ? BST_UNCHECKED : BST_CHECKED);
    SetDlgItemTextA(page_, ID_EDT_TARGETIDS, record->answerTarget.c_str());
    SetDlgItemTextA(page_, ID_EDT_ANSWERTEXT, record->answer.c_str());
    SetDlgItemTextA(page_, ID_EDT_BUZZANSWER, record->answerBuzz.c_str());
}

LRESULT CRobotController::onPageNotify(const NMHDR *nm) {
    if (nm->idFrom != ID_LST_ANSWERS)
        return 0;
    if (nm->code == LVN_ITEMCHANGED) {
        const auto *change = reinterpret_cast<const NMLISTVIEW *>(nm);
        if (!(change->uChanged & LVIF_STATE))
            return 0;
        const bool anySelected = selectedItem(nm->hwndFrom) >= 0;
        showAnswer(anySelected ? reinterpret_cast<const AnswerRecord *>(change->lParam) : nullptr);
    } else if (nm->code == LVN_DELETEITEM) {
        showAnswer(nullptr);
    }
    return 0;
}

// The robot menu's first item, shared by the bar and the tray, shows the state.
void CRobotController::setRobotEnabled(bool on) {
    robot_->setRobotOn(on);
    CheckMenuItem(GetSubMenu(GetMenu(mainWindow_), MENU_POS_ROBOT), ID_MNU_ROBOT,
                  MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void CRobotController::onPageCommand(int id, int code, HWND control) {
    HWND list = GetDlgItem(page_, ID_LST_ANSWERS);
    AnswerRecord *selected = recordOfItem(list, selectedItem(list));
    switch (id) {
    case ID_CHK_DADER:
        setRobotEnabled(IsDlgButtonChecked(page_, ID_CHK_DADER) == BST_CHECKED);
        break;
    case ID_BTN_NEWANSWER: {
        const std::string name = controlText(page_, ID_EDT_ANSWERNAME, ANSWER_NAME_MAX);
        if (name.empty())
            MessageBoxA(page_, "Enter a name first!", "Error", MB_ICONINFORMATION);
        else
            robot_->addAnswer(name);
        break;
    }
    case ID_CHK_ANSWEROPT:
        if (selected) {
            selected->enabled = IsDlgButtonChecked(page_, ID_CHK_ANSWEROPT) != BST_CHECKED;
            robot_->saveAnswer(selected->name, selected->enabled, selected->answer, selected->answerBuzz,
                               selected->answerTarget);
        }
        break;
    case ID_BTN_SAVEANSWER:
        if (selected) {
            selected->answer = controlText(page_, ID_EDT_ANSWERTEXT, ANSWER_TEXT_MAX);
            selected->answerBuzz = controlText(page_, ID_EDT_BUZZANSWER, ANSWER_TEXT_MAX);
            selected->answerTarget = controlText(page_, ID_EDT_TARGETIDS, ANSWER_TARGET_MAX);
            robot_->saveAnswer(selected->name, selected->enabled, selected->answer, selected->answerBuzz,
                               selected->answerTarget);
        }
        break;
    case ID_BTN_DELANSWER: {
        const int index = selectedItem(list);
        if (index > 0)
            robot_->stergeUser(static_cast<size_t>(index));
        break;
    }
    case ID_BTN_TIPS:
        MessageBoxA(mainWindow_, kTips, "Tips", MB_ICONINFORMATION);
        break;
    case ID_LST_CLOSEDPMS:
        if (code == LBN_DBLCLK)
            checkMissedPm(control);
        break;
    }
}

void CRobotController::listClosedPm(const std::string &id) {
    SendDlgItemMessageA(page_, ID_LST_CLOSEDPMS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(id.c_str()));
}

void CRobotController::checkMissedPm(HWND closedPms) {
    const LRESULT index = SendMessageA(closedPms, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return;
    const LRESULT length = SendMessageA(closedPms, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0 || length > static_cast<LRESULT>(LAST_SENDER_ID_SIZE))
        return;
    std::string id(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(closedPms, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&id[0]));
    id.resize(static_cast<size_t>(length));
    openAddress(mainWindow_, id.c_str());
    char line[LAST_SENDER_ID_SIZE + 32];
    formatCapped(line, sizeof line, "Checked missed PM: %s", id.c_str());
    addLog(line);
    LRESULT found;
    while ((found = SendMessageA(closedPms, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(id.c_str()))) != LB_ERR)
        SendMessageA(closedPms, LB_DELETESTRING, static_cast<WPARAM>(found), 0);
}

void CRobotController::onCommand(int id) {
    if (id >= ID_MNU_QUICKPM && id <= ID_MNU_QUICKPM_LAST) {
        if (const char *partner = robot_->quickPmId(static_cast<size_t>(id - ID_MNU_QUICKPM)))
            openAddress(mainWindow_, partner);
        return;
    }
    switch (id) {
    case ID_MNU_ROBOT: // the box's own handler switches the robot
        SendDlgItemMessageA(page_, ID_CHK_DADER, BM_CLICK, 0, 0);
        break;
    case ID_MNU_RELOADBUZZ:
        robot_->loadBuzzOff();
        break;
    case ID_MNU_EDITBUZZ: {
        const std::string path = pathBesideProgram(kBuzzOffFile);
        if (path.empty())
            break;
        MessageBoxA(mainWindow_, "Don't forget to refresh buzzOff list after you save the text file!", "Info",
                    MB_ICONINFORMATION);
        ShellExecuteA(mainWindow_, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        break;
    }
    case ID_MNU_EXPORTROBOT:
        exportRobotList();
        break;
    case ID_MNU_IMPORTROBOT:
        importRobotList();
        break;
    }
}
