; The OrvaPlay installer: a per-machine install into Program Files with
; Start-menu (and optional desktop) shortcuts, an entry in Programs and
; Features and the program's own install-completion step. The uninstaller
; takes back exactly that and never touches the user's library.
;
; Built by the `installer` CMake target:
;   makensis -INPUTCHARSET UTF8 -DPRODUCT_VERSION=1.0.0 -DSTAGE_DIR=<files>
;            -DICON_FILE=<ico> -DOUT_FILE=<exe> orvaplay.nsi

!ifndef PRODUCT_VERSION | STAGE_DIR | ICON_FILE | OUT_FILE
  !error "PRODUCT_VERSION, STAGE_DIR, ICON_FILE and OUT_FILE must be defined"
!endif

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Win\WinError.nsh
!include Win\WinNT.nsh

!define PRODUCT_NAME "欧瓦影音"
!define PUBLISHER "ZivaDududa"
; The text the programs' version resources carry, shown in Programs and Features.
!define DISPLAY_VERSION "${PRODUCT_VERSION}.0"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrvaPlay"
!define LINK_SCHEME_KEY "Software\Classes\orvahd"
!define PROGRAM_EXE "OrvaPlay.exe"
!define SHORTCUT_NAME "${PRODUCT_NAME}.lnk"
; How the running programs are known (app/window_identity.h,
; app/single_instance.h, netcore/net_app.h).
!define MAIN_WINDOW_CLASS "OrvaHD Player E4D27A91-6C3B-4F85-9A0E-21B7C5D8F346"
!define INSTANCE_MUTEX "Global\5A7E21C4-3B9D-4F60-8E12-7D4C9B0A6E35"
!define COMPANION_WINDOW_CLASS "OrvaNet Companion 3F6A0C2E-8B14-4D7F-A95C-0E2D7B91C4A8"
; Held while an installer runs, so a second one started by a double click
; too many does not write the same files at the same time.
!define SETUP_MUTEX "Global\OrvaPlay Setup 9C51E0B2-7A3D-4E8F-B6C4-2D9F1A7E5B30"
; Where the program keeps the user's library and settings; never removed.
!define USER_DATA_TEXT "%APPDATA%\ZivaDududa"

Name "${PRODUCT_NAME}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\OrvaPlay"
; An upgrade goes where the installed version lives.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT_NAME} ${DISPLAY_VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${DISPLAY_VERSION}"
VIFileVersion "${DISPLAY_VERSION}"

Var InstalledVersion
Var UpgradeNote

!define MUI_ICON "${ICON_FILE}"
!define MUI_UNICON "${ICON_FILE}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${__FILEDIR__}/wizard.bmp"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipDirectoryOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgramAsUser
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UninstallConfirmText)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "SimpChinese"

VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${PRODUCT_NAME} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${DISPLAY_VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${DISPLAY_VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "${PUBLISHER}"

LangString WelcomeText ${LANG_SIMPCHINESE} "将在这台电脑上安装${PRODUCT_NAME} ${DISPLAY_VERSION}。$UpgradeNote$\r$\n$\r$\n安装前请先关闭正在运行的${PRODUCT_NAME}。"
LangString UpgradeNote ${LANG_SIMPCHINESE} "$\r$\n$\r$\n已安装的版本 $InstalledVersion 会被就地升级，播放列表和设置保持不变。"
LangString NeedAdminText ${LANG_SIMPCHINESE} "安装${PRODUCT_NAME}需要管理员权限。请右键点击安装程序，选择“以管理员身份运行”。"
LangString SetupRunningText ${LANG_SIMPCHINESE} "${PRODUCT_NAME}的安装程序已经在运行。"
LangString RunningText ${LANG_SIMPCHINESE} "${PRODUCT_NAME}正在运行。请先关闭它，然后点“重试”；点“取消”则退出。"
LangString InstallCompleteFailedText ${LANG_SIMPCHINESE} "${PRODUCT_NAME}的安装完成步骤没有成功（结果：$0）。orvahd 链接可能无法打开，请重新运行安装程序。"
LangString UninstallConfirmText ${LANG_SIMPCHINESE} "将卸载${PRODUCT_NAME}：程序文件、开始菜单和桌面快捷方式、“程序和功能”中的条目以及 orvahd 链接协议。$\r$\n$\r$\n你的播放列表和设置（${USER_DATA_TEXT}）会保留。"
LangString UserDataKeptText ${LANG_SIMPCHINESE} "已保留播放列表和设置：${USER_DATA_TEXT}"
LangString SectionProgramName ${LANG_SIMPCHINESE} "${PRODUCT_NAME}（必需）"
LangString SectionDesktopName ${LANG_SIMPCHINESE} "桌面快捷方式"

; Shared by installer and uninstaller: a running program holds its files
; open, so both stop before changing anything instead of failing half-way.
!macro ORVA_RUNNING_CHECKS un
Function ${un}RefuseWhileProgramRuns
  retry:
    FindWindow $0 "${MAIN_WINDOW_CLASS}"
    ${If} $0 = 0
      ; A copy in another user's session shows no window here, but holds
      ; the machine-wide instance mutex and the same files.
      System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${INSTANCE_MUTEX}") p .r0'
      ${If} $0 <> 0
        System::Call 'kernel32::CloseHandle(p r0)'
      ${EndIf}
    ${EndIf}
    ${If} $0 <> 0
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningText)" /SD IDCANCEL IDRETRY retry
      SetErrorLevel 2
      Quit
    ${EndIf}
FunctionEnd

; The network companion keeps no user state; it is asked to close the way
; the program itself asks it.
Function ${un}CloseCompanion
  FindWindow $0 "${COMPANION_WINDOW_CLASS}"
  ${If} $0 = 0
    Return
  ${EndIf}
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
  ${For} $1 1 50
    Sleep 100
    FindWindow $0 "${COMPANION_WINDOW_CLASS}"
    ${If} $0 = 0
      ${ExitFor}
    ${EndIf}
  ${Next}
FunctionEnd
!macroend
!insertmacro ORVA_RUNNING_CHECKS ""
!insertmacro ORVA_RUNNING_CHECKS "un."

!macro ORVA_REQUIRE_ADMIN
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP "$(NeedAdminText)" /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
!macroend

Function .onInit
  SetShellVarContext all
  !insertmacro ORVA_REQUIRE_ADMIN
  ; The handle stays open for the installer's life; Windows closes it.
  System::Call 'kernel32::CreateMutexW(p 0, i 1, w "${SETUP_MUTEX}") p .r0 ?e'
  Pop $1
  ${If} $1 = ${ERROR_ALREADY_EXISTS}
    MessageBox MB_ICONEXCLAMATION "$(SetupRunningText)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Call RefuseWhileProgramRuns
  ReadRegStr $InstalledVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $InstalledVersion != ""
    StrCpy $UpgradeNote "$(UpgradeNote)"
  ${EndIf}
FunctionEnd

Function SkipDirectoryOnUpgrade
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    Abort
  ${EndIf}
FunctionEnd

; The installer runs elevated; the shell starts the program as the user.
Function StartProgramAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\${PROGRAM_EXE}"'
FunctionEnd

Section "!$(SectionProgramName)" SectionProgram
  SectionIn RO
  ; The user may have started the program while the pages were shown.
  Call RefuseWhileProgramRuns
  Call CloseCompanion

  SetOutPath "$INSTDIR"
  File "${STAGE_DIR}/OrvaPlay.exe"
  File "${STAGE_DIR}/OrvaPlayer.dll"
  File "${STAGE_DIR}/OrvaNet.exe"
  ; Skin files an older version shipped and this one does not must not linger.
  RMDir /r "$INSTDIR\skin"
  File /r "${STAGE_DIR}/skin"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${SHORTCUT_NAME}" "$INSTDIR\${PROGRAM_EXE}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${DISPLAY_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_EXE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(SectionDesktopName)" SectionDesktop
  CreateShortcut "$DESKTOP\${SHORTCUT_NAME}" "$INSTDIR\${PROGRAM_EXE}"
SectionEnd

; Last, once everything is in place: the program registers its link scheme
; for every user. The folder keeps the access list Program Files gives it.
Section "-InstallComplete"
  nsExec::ExecToLog /TIMEOUT=60000 '"$INSTDIR\${PROGRAM_EXE}" --InstallComplete'
  Pop $0
  ${If} $0 != 0
    DetailPrint "--InstallComplete: $0"
    MessageBox MB_ICONSTOP "$(InstallCompleteFailedText)" /SD IDOK
    SetErrorLevel 3
    Abort
  ${EndIf}
SectionEnd

Function un.onInit
  SetShellVarContext all
  !insertmacro ORVA_REQUIRE_ADMIN
  Call un.RefuseWhileProgramRuns
FunctionEnd

; Removes the link scheme under one root only while it still starts this
; installation's program: another copy that registered itself keeps working.
!macro ORVA_REMOVE_LINK_SCHEME root
  ReadRegStr $0 ${root} "${LINK_SCHEME_KEY}" "URL Protocol"
  ${If} $0 == "$INSTDIR\${PROGRAM_EXE}"
    DeleteRegKey ${root} "${LINK_SCHEME_KEY}"
  ${EndIf}
!macroend

Section "Uninstall"
  Call un.CloseCompanion

  Delete "$INSTDIR\OrvaPlay.exe"
  Delete "$INSTDIR\OrvaPlayer.dll"
  Delete "$INSTDIR\OrvaNet.exe"
  RMDir /r "$INSTDIR\skin"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: whatever else someone put in the folder stays.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${SHORTCUT_NAME}"
  Delete "$DESKTOP\${SHORTCUT_NAME}"

  !insertmacro ORVA_REMOVE_LINK_SCHEME HKLM
  !insertmacro ORVA_REMOVE_LINK_SCHEME HKCU
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  DetailPrint "$(UserDataKeptText)"
SectionEnd
