# Makes the locale ro_RO.UTF-8 in the folder LOCALE_DIR (cmake -P), for the
# tests that run as on a Romanian desktop: localedef (Debian package
# libc-bin) compiles it from the locale sources of the package `locales`.
# The machine's own locales are left as they are. A locale half made is
# never left under the name the tests look for.
find_program(LOCALEDEF localedef)
if(NOT LOCALEDEF)
    message(FATAL_ERROR "The tests need the locale ro_RO.UTF-8, made by localedef (Debian package libc-bin), "
        "which is missing.")
endif()
set(target "${LOCALE_DIR}/ro_RO.UTF-8")
set(partial "${LOCALE_DIR}/ro_RO.UTF-8.partial")
file(REMOVE_RECURSE "${partial}")
file(MAKE_DIRECTORY "${LOCALE_DIR}")
# Status 1 is localedef's "written, with warnings".
execute_process(COMMAND "${LOCALEDEF}" -i ro_RO -f UTF-8 "${partial}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT (status EQUAL 0 OR status EQUAL 1) OR NOT EXISTS "${partial}/LC_NUMERIC")
    file(REMOVE_RECURSE "${partial}")
    message(FATAL_ERROR "The tests need the locale ro_RO.UTF-8, which the build makes from the locale sources "
        "of the Debian package `locales` (scripts/install-deps.sh installs it; an administrator runs "
        "`apt-get install locales`). localedef -i ro_RO -f UTF-8 ended with status ${status}:\n${said}")
endif()
file(REMOVE_RECURSE "${target}")
file(RENAME "${partial}" "${target}")
