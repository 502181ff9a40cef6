; The Start-menu shortcut. Lunesk keeps Brisko.ini in the folder it is
; started in, and a user may not write Program Files, so the shortcut starts
; it in %LOCALAPPDATA%\Lunesk. The folder is stored unexpanded: each user who
; starts the shortcut gets a folder of their own. It is made here for the
; user who installs.
ExpandEnvStrings $0 "%LOCALAPPDATA%\Lunesk"
CreateDirectory "$0"
CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Lunesk.lnk" "$INSTDIR\lunesk.exe" "" "$INSTDIR\lunesk.exe" 0

; CreateShortCut takes the working folder from the output path, expanded;
; the unexpanded one is set on the saved link through its COM interfaces
; (IShellLinkW, IPersistFile).
System::Call "ole32::CoCreateInstance(g '{00021401-0000-0000-C000-000000000046}', p 0, i 1, g '{000214F9-0000-0000-C000-000000000046}', *p .r1) i .r0"
${If} $0 = 0
  System::Call "$1->0(g '{0000010B-0000-0000-C000-000000000046}', *p .r2) i .r0"  ; QueryInterface
  ${If} $0 = 0
    System::Call "$2->5(w '$SMPROGRAMS\$STARTMENU_FOLDER\Lunesk.lnk', i 0) i .r0"  ; Load
    ${If} $0 = 0
      System::Call "$1->9(w '%LOCALAPPDATA%\Lunesk')"  ; SetWorkingDirectory
      System::Call "$2->6(p 0, i 1)"  ; Save, to the file it was loaded from
    ${EndIf}
    System::Call "$2->2()"  ; Release
  ${EndIf}
  System::Call "$1->2()"  ; Release
${EndIf}
