# Included right after project() by the installer's upgrade test (scripts/windows.sh
# --test): the same program one minor version later.
math(EXPR PROJECT_VERSION_MINOR "${PROJECT_VERSION_MINOR} + 1")
set(PROJECT_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
if(NOT PROJECT_VERSION_PATCH STREQUAL "")
    string(APPEND PROJECT_VERSION .${PROJECT_VERSION_PATCH})
endif()
