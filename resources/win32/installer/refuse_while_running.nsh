; The uninstaller's first step: nothing is removed while lunesk.exe runs, or
; it would stay behind with the uninstaller and the Apps entry gone and
; nothing left to remove it.
!insertmacro RefuseWhileRunning "$INSTDIR\lunesk.exe" "Lunesk is running, and a running program cannot be removed.$\n$\nClose every Lunesk window, then click Retry. Cancel leaves Lunesk installed."
