; Windows deletes no program while it runs, and the steps after this one
; would go on regardless: lunesk.exe would stay behind, with the uninstaller
; and the Apps entry gone and nothing left to remove it. So nothing is
; removed while lunesk.exe is in use. A running program's file cannot be
; opened for writing (ERROR_SHARING_VIOLATION, 32), whichever user or session
; runs it, so that is what is tried. With its pages the uninstaller asks the
; user to close Lunesk and tries again; Cancel, and a silent uninstall, end
; it here with exit code 2 (aborted by the uninstaller).
${Do}
  ; GENERIC_WRITE, no sharing, OPEN_EXISTING
  System::Call 'kernel32::CreateFileW(w "$INSTDIR\lunesk.exe", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r0 ?e'
  Pop $1
  ${If} $0 <> -1
    System::Call 'kernel32::CloseHandle(p r0)'
    ${Break}
  ${ElseIf} $1 <> 32
    ${Break}  ; not there, or refused for a reason the removal will meet anyway
  ${EndIf}
  ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Lunesk is running, and a running program cannot be removed.$\n$\nClose every Lunesk window, then click Retry. Cancel leaves Lunesk installed." /SD IDCANCEL IDCANCEL`
    SetErrorLevel 2
    Quit
  ${EndIf}
${Loop}
