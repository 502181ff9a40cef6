; RefuseWhileRunning PROGRAM TEXT: goes no further while PROGRAM runs.
; Windows deletes and replaces no program while it runs, and the steps after
; this one would go on regardless, leaving a half-removed or half-replaced
; Lunesk. A running program's file cannot be opened for writing
; (ERROR_SHARING_VIOLATION, 32), whichever user or session runs it, so that is
; what is tried. With pages, TEXT asks the user to close the program and
; Retry tries again; Cancel, and any silent run, where nobody could answer,
; end it at once with exit code 2 (aborted), having changed nothing.
; It uses $0 and $1.
!macro RefuseWhileRunning PROGRAM TEXT
  ${Do}
    ; GENERIC_WRITE, no sharing, OPEN_EXISTING
    System::Call 'kernel32::CreateFileW(w "${PROGRAM}", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r0 ?e'
    Pop $1
    ${If} $0 <> -1
      System::Call 'kernel32::CloseHandle(p r0)'
      ${Break}
    ${ElseIf} $1 <> 32
      ${Break}  ; not there, or refused for a reason the next steps will meet anyway
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${TEXT}" /SD IDCANCEL IDCANCEL`
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${Loop}
!macroend
