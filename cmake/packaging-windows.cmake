# `cpack` in the Windows build folder makes the installer,
# lunesk-<version>-win64-setup.exe (NSIS), and the portable
# lunesk-<version>-win64.zip, both of what `cmake --install` puts in place:
# lunesk.exe alone. scripts/build-windows runs it after the build.
# The installer puts the program in Program Files\Lunesk, a Start-menu
# shortcut that starts it in a folder the user may write, and an entry in
# Apps & features; resources/win32/installer holds its own NSIS steps.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)  # packaging takes what the build made

set(installer_steps ${CMAKE_SOURCE_DIR}/resources/win32/installer)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME lunesk)
set(CPACK_PACKAGE_VENDOR Lunesk)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The packages' name without its ending; the tests find them by it.
set(LUNESK_WINDOWS_PACKAGE lunesk-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${LUNESK_WINDOWS_PACKAGE})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lunesk)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Lunesk)
set(CPACK_STRIP_FILES ON)
# The installer's own name ends in -setup; see cmake/cpack-windows-names.cmake.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/cpack-windows-names.cmake)

# A 64-bit installer: Program Files and the registry without the 32-bit
# redirection, and nothing that needs 32-bit Windows support. Then the steps
# both the installer and the uninstaller use, and the installer's first step,
# run before its first page shows.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
!include LogicLib.nsh
!include FileFunc.nsh
!include '${installer_steps}/running_program.nsh'
!include '${installer_steps}/remove_earlier_version.nsh'
!define MUI_CUSTOMFUNCTION_GUIINIT RemoveEarlierVersion")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Lunesk)
set(CPACK_NSIS_DISPLAY_NAME Lunesk)
# The licence page shows the licence, LICENSE at the root.
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_MUI_ICON ${LUNESK_ICO})
set(CPACK_NSIS_MUI_UNIICON ${LUNESK_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME lunesk.exe)
# An earlier version is removed first, by our own step rather than CPack's:
# CPack's runs before anything can look for a running Lunesk, and when the
# earlier uninstaller refuses, it shows a box that even a silent install
# waits on until someone clicks OK.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL OFF)
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "!include '${installer_steps}/remove_earlier_version_silent.nsh'")
set(CPACK_NSIS_CREATE_ICONS_EXTRA "!include '${installer_steps}/shortcut.nsh'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "!include '${installer_steps}/shortcut_remove.nsh'")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!include '${installer_steps}/uninstall_entry.nsh'
!include '${installer_steps}/working_folder_for_each_user.nsh'")
# The uninstaller's first step stops it while the program runs.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!include '${installer_steps}/refuse_while_running.nsh'
!include '${installer_steps}/working_folder_remove.nsh'")

include(CPack)
