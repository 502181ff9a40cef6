; What Apps & features shows beyond the standard entry: where the program
; lies, its size, and how to remove it without questions.
WriteRegStr SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lunesk" "InstallLocation" "$INSTDIR"
WriteRegStr SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lunesk" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
SectionGetSize 0 $0
WriteRegDWORD SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lunesk" "EstimatedSize" $0
