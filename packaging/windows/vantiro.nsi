; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: Vantiro for the current user, without
; administrator rights.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.2 -DVERSION_QUAD=1.0.2.0
;            -DPUBLISHER=... -DHOMEPAGE=http://... -DFILES=<folder>
;            -DICON=mainicon.ico -DOUTFILE=<setup.exe> vantiro.nsi
;
; FILES holds what the zip holds: vantiro.exe, rausch.txt (the starter
; table), LIESMICH.txt, LICENSE.txt and LICENSE-Roboto.txt.
;
; The program goes into %LOCALAPPDATA%\Programs\Vantiro. Its table lives
; in %APPDATA%\Vantiro, the working folder of the Start-menu entry; the
; starter table is put there only when no rausch.txt exists, so an update
; keeps the user's table. The uninstaller is registered for "Apps & features"
; under HKCU and removes the program, its Start-menu entry and its
; registration, never the table.

!ifndef VERSION | VERSION_QUAD | PUBLISHER | HOMEPAGE | FILES | ICON | OUTFILE
  !error "VERSION, VERSION_QUAD, PUBLISHER, HOMEPAGE, FILES, ICON and OUTFILE must be defined"
!endif

Unicode true
; The program is a 64-bit one; so is its installer.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
; The installed files get the time of their installation: the installer
; stores no file times, so the same files give the same installer.
SetDateSave off

!define PRODUCT "Vantiro"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define DATA_DIR "$APPDATA\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An update goes where the last installation went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent installiert ${PRODUCT} ${VERSION} für Ihr \
  Benutzerkonto. Administratorrechte sind dafür nicht nötig.$\r$\n$\r$\n\
  ${PRODUCT} arbeitet mit der Flusstabelle rausch.txt im Ordner ${DATA_DIR}. \
  Gibt es dort schon eine, bleibt sie unverändert.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} starten"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LIESMICH.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PRODUCT} ${VERSION} Installation"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "GPL-3.0-or-later"

Section "${PRODUCT}" SectionProgram
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${FILES}\vantiro.exe"
  File "${FILES}\LIESMICH.txt"
  File "${FILES}\LICENSE.txt"
  File "${FILES}\LICENSE-Roboto.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The starter table, only where there is no table yet: unpacked beside
  ; it under another name and renamed, which never replaces an existing
  ; file, so a table made meanwhile stays and a full disk leaves no half
  ; table behind.
  CreateDirectory "${DATA_DIR}"
  ${IfNot} ${FileExists} "${DATA_DIR}\rausch.txt"
    SetOutPath "${DATA_DIR}"
    File "/oname=rausch.txt.neu" "${FILES}\rausch.txt"
    Rename "${DATA_DIR}\rausch.txt.neu" "${DATA_DIR}\rausch.txt"
    Delete "${DATA_DIR}\rausch.txt.neu"
  ${EndIf}

  ; The program works in the folder of its table: the shortcut's working
  ; folder is the output folder at its creation.
  SetOutPath "${DATA_DIR}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\vantiro.exe" "" "$INSTDIR\vantiro.exe" 0 \
    SW_SHOWNORMAL "" "Rauschanstieg und Systemtemperatur für Empfangstests"
  SetOutPath "$INSTDIR"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\vantiro.exe$\",0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionProgram} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The finish page's "start" box starts the program as its Start-menu entry
; does: in the folder of its table.
Function StartProgram
  SetOutPath "${DATA_DIR}"
  Exec '"$INSTDIR\vantiro.exe"'
  SetOutPath "$INSTDIR"
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\vantiro.exe"
  Delete "$INSTDIR\LIESMICH.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\LICENSE-Roboto.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: a folder the user chose keeps whatever else it holds.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The table in ${DATA_DIR} stays: it is the user's data.
SectionEnd
