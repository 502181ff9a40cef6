; The working folder the installer made goes only when empty: Brisko.ini, the
; user's settings, stays. No user gets the folder made any more.
ExpandEnvStrings $0 "%LOCALAPPDATA%\Lunesk"
RMDir "$0"
DeleteRegKey HKLM "Software\Microsoft\Active Setup\Installed Components\Lunesk"
