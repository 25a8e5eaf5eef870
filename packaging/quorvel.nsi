; Quorvel's installer: a per-user install without administrator rights.
; Packed by scripts/make-dist, which defines TARGET (x86-unicode or
; amd64-unicode), VERSION, FILEVERSION, SIZE_KB, ICON, OUTFILE and LISTS,
; the folder of the generated file lists install.nsh and uninstall.nsh.
;
; Silent: "setup.exe /S [/D=folder]"; "Uninstall.exe /S [/REMOVESETTINGS]"
; keeps the user's settings unless /REMOVESETTINGS is given.

Target ${TARGET}
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
BrandingText "Quorvel ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\Quorvel"
!define PUBLISHER "Quorvel"
!define ID_MNU_EXIT 302

Name "Quorvel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorvel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${FILEVERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Quorvel"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Quorvel ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${FILEVERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quorvel.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Asks every running Quorvel to exit as its Exit command does, and waits for
; each process to end, since its files cannot be replaced while it runs.
; Quits with error level 2 when one does not end and the user gives up.
!macro CLOSE_QUORVEL un
Function ${un}closeQuorvel
    ${Do}
        FindWindow $0 "Quorvel"
        ${IfThen} $0 == 0 ${|} ${Break} ${|}
        System::Call "user32::GetWindowThreadProcessId(p r0, *i .r1)"
        System::Call "kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2" ; SYNCHRONIZE
        DetailPrint "Closing Quorvel"
        SendMessage $0 ${WM_COMMAND} ${ID_MNU_EXIT} 0 /TIMEOUT=5000
        StrCpy $3 1
        ${If} $2 != 0
            System::Call "kernel32::WaitForSingleObject(p r2, i 15000) i .r3"
            System::Call "kernel32::CloseHandle(p r2)"
        ${EndIf}
        ${If} $3 != 0
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "Quorvel is still running. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
            SetErrorLevel 2
            Quit
            retry:
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_QUORVEL ""
!insertmacro CLOSE_QUORVEL "un."

Section "Quorvel"
    Call closeQuorvel
    !include "${LISTS}/install.nsh"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Quorvel.lnk" "$INSTDIR\quorvel.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quorvel"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorvel.exe,0"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Call un.closeQuorvel
    !include "${LISTS}/uninstall.nsh"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Quorvel.lnk"
    DeleteRegValue HKCU "${RUN_KEY}" "Quorvel"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${If} ${Errors}
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
            "Also remove your Quorvel settings (the robot's answers and saved statuses among them)?" \
            /SD IDNO IDNO keep
    ${EndIf}
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    keep:
SectionEnd
