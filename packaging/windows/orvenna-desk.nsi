; The console's installer for Windows: per user, no administrator rights. The program and its
; read-only defaults go below the user's programs folder, laid out as on Linux (bin\ and
; share\orvenna-desk\defaults\); the console copies into the operator's own data folder only
; the files that are missing there, so installing again never touches the operator's lists,
; pictures or journal. makensis -DSTAGE=<staged tree> -DOUTFILE=<installer.exe>
Unicode true
; A 64-bit installer, like the program (and runnable by a 64-bit-only Wine).
Target amd64-unicode
RequestExecutionLevel user
Name "Orvenna_Desk"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Orvenna_Desk"
InstallDirRegKey HKCU "Software\Orvenna_Desk" "InstallDir"
SetCompressor /SOLID lzma

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Orvenna_Desk"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteRegStr HKCU "Software\Orvenna_Desk" "InstallDir" "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "$SMPROGRAMS\Orvenna_Desk"
    CreateShortcut "$SMPROGRAMS\Orvenna_Desk\Orvenna_Desk.lnk" "$INSTDIR\bin\orvenna-desk.exe"
    WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvenna_Desk" \
        "DisplayName" "Orvenna_Desk"
    WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvenna_Desk" \
        "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
SectionEnd

; Removes what the installer put there; the operator's data folder stays.
Section "Uninstall"
    RMDir /r "$INSTDIR\bin"
    RMDir /r "$INSTDIR\share"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    RMDir /r "$SMPROGRAMS\Orvenna_Desk"
    DeleteRegKey HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvenna_Desk"
    DeleteRegKey HKCU "Software\Orvenna_Desk"
SectionEnd
