; The shortcut's working folder for every other user of this PC: Windows runs
; an Active Setup command once for each user at their next logon. A shortcut
; whose working folder is not there would not start.
WriteRegStr HKLM "Software\Microsoft\Active Setup\Installed Components\Lunesk" "" "Lunesk"
WriteRegStr HKLM "Software\Microsoft\Active Setup\Installed Components\Lunesk" "StubPath" 'cmd.exe /c mkdir "%LOCALAPPDATA%\Lunesk"'
WriteRegDWORD HKLM "Software\Microsoft\Active Setup\Installed Components\Lunesk" "IsInstalled" 1
