// Export and import of the answer rules through the robot list file.
#include "robot/robot_controller.h"

#include "base/file_dialog_win.h"
#include "base/handles.h"
#include "base/read_file.h"
#include "robot/robot.h"
#include "robot/robot_list.h"

namespace {
// Far more than any list the program writes; a larger file is read this far.
constexpr size_t kRobotListReadMax = 4 * 1024 * 1024;
constexpr char kExportFailed[] = "Can't write robot list file!";
} // namespace

void CRobotController::exportRobotList() {
    const std::string folder = currentFolder();
    char file[MAX_PATH] = "New Robot List.txt";
    OPENFILENAMEA ofn =
        fileDialogFields(mainWindow_, file, "Text (*.txt)\0*.txt\0", "Save robot", folder, OFN_HIDEREADONLY);
    if (!hooks_.saveFileDialog(ofn))
        return;
    UniqueFileHandle out(
        CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::string bytes = writeRobotList(robot_->answers());
    DWORD written = 0;
    if (!out || !WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        MessageBoxA(mainWindow_, kExportFailed, "Err", MB_OK);
}

void CRobotController::importRobotList() {
    const std::string folder = currentFolder();
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn = fileDialogFields(mainWindow_, file, "Fisiere Text (*.txt)\0*.txt\0", "Open file", folder,
                                         OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    if (!hooks_.openFileDialog(ofn))
        return;
    std::string bytes;
    const ReadResult read = readFileCapped(file, kRobotListReadMax, bytes);
    if (read == ReadResult::Read || read == ReadResult::TooLarge) {
        for (const RobotListRecord &record : readRobotList(bytes)) {
            const bool general = record.name == GENERAL_ANSWER_NAME;
            if (!general && !isValidAnswerName(record.name)) {
                robot_->addAnswer(record.name); // refuses it with its message
                continue;
            }
            if (!general)
                robot_->addAnswer(record.name);
            robot_->saveAnswer(record.name, record.enabled, record.answer, record.answerBuzz, record.answerTarget);
        }
    }
    MessageBoxA(mainWindow_, "Import done! Please restart Quorvel now", "Import", MB_ICONINFORMATION);
}
