; The Start-menu shortcut that shortcut.nsh made, in the folder $MUI_TEMP.
Delete "$SMPROGRAMS\$MUI_TEMP\Lunesk.lnk"
