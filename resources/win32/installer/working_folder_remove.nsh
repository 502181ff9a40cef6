; The working folder the installer made goes only when empty: Brisko.ini, the
; user's settings, stays.
ExpandEnvStrings $0 "%LOCALAPPDATA%\Lunesk"
RMDir "$0"
