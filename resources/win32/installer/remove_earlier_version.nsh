; An earlier install is removed before this one goes in, by its own
; uninstaller, run silently and in place (_?=) so that it is waited for.
; While the earlier lunesk.exe runs it could be neither removed nor
; replaced, so that is looked at first, and the uninstaller is not even
; started: the install then ends having changed nothing. With pages this
; runs before the first page, so the user answers before choosing anything;
; a silent install shows no pages and runs it as its files go in.
; It uses $R0 to $R2, and $0 and $1 through RefuseWhileRunning.
Function RemoveEarlierVersion
  ReadRegStr $R0 HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lunesk" "UninstallString"
  ${If} $R0 == ""
    Return
  ${EndIf}
  StrCpy $R1 $R0 1
  ${If} $R1 == '"'
    StrCpy $R0 $R0 -1 1  ; the uninstaller's path, without its quotes
  ${EndIf}
  ${GetParent} $R0 $R1

  !insertmacro RefuseWhileRunning "$R1\lunesk.exe" "Lunesk is running, and a running program cannot be replaced.$\n$\nClose every Lunesk window, then click Retry. Cancel ends the setup without changing anything."

  MessageBox MB_YESNOCANCEL|MB_ICONEXCLAMATION "Lunesk is already installed.$\n$\nDo you want to uninstall the old version before installing the new one?" /SD IDYES IDYES remove IDNO keep
  SetErrorLevel 2
  Quit
remove:
  ClearErrors
  ExecWait '"$R0" /S _?=$R1' $R2
  ${If} ${Errors}
  ${OrIf} $R2 <> 0
    MessageBox MB_OK|MB_ICONSTOP "The earlier version of Lunesk could not be removed, so nothing was installed." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
keep:
FunctionEnd
