# Shared helpers for the project's targets.

# Warnings for every target of ours; ZARVO_WERROR (CI) makes each one an error.
option(ZARVO_WERROR "Treat compiler warnings as errors" OFF)
# In a unity build every source is included into a group's unit, and GCC then takes a class that
# holds a type of a file's unnamed namespace for one declared in a header.
function(zarvo_uyarilar hedef)
    target_compile_options(${hedef} PRIVATE -Wall -Wextra $<$<BOOL:${ZARVO_WERROR}>:-Werror>
                                            $<$<AND:$<BOOL:${ZARVO_TOPLU_DERLEME}>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
endfunction()

# zarvo_kitaplik(NAME [SHARED] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A library of one subsystem; its include root is the project root, so headers are included by
# their path ("platform/gorev.h"). It is static, unless SHARED: a library that both the runner and
# the app module use is shared, so that its statics and Qt meta-objects exist once in the process.
# A shared one lies beside the runner, which finds it there (runner/CMakeLists.txt).
function(zarvo_kitaplik ad)
    cmake_parse_arguments(K "SHARED" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    if(K_SHARED)
        add_library(${ad} SHARED ${K_SOURCES})
        set_target_properties(${ad} PROPERTIES
            LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
            RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
            WINDOWS_EXPORT_ALL_SYMBOLS ON)
    else()
        add_library(${ad} STATIC ${K_SOURCES})
    endif()
    target_include_directories(${ad} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/uretilen)
    target_link_libraries(${ad} PUBLIC ${K_PUBLIC_LIBS} PRIVATE ${K_PRIVATE_LIBS})
    zarvo_uyarilar(${ad})
endfunction()

# The test folders of the core: the libraries below the user interface, and the demo backend.
set(ZARVO_CEKIRDEK_TESTLERI platform app/dil app/veri app/icerik tools)

# zarvo_test(NAME SOURCES ... LIBS ... [LABELS ...] [XVFB] [EKRAN WxH])
# One GoogleTest executable registered with CTest. A test of the core runs in a QCoreApplication
# and links no widgets; every other test gets a QApplication on the offscreen platform, or with
# XVFB under a virtual X server (tests that need OpenGL) whose screen is EKRAN (1920x1080 unless
# given).
function(zarvo_test ad)
    cmake_parse_arguments(T "XVFB" "EKRAN" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT T_EKRAN)
        set(T_EKRAN 1920x1080)
    endif()
    file(RELATIVE_PATH _klasor "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(_ana zarvo_test_ana_arayuz)
    foreach(_cekirdek IN LISTS ZARVO_CEKIRDEK_TESTLERI)
        if(_klasor STREQUAL _cekirdek OR _klasor MATCHES "^${_cekirdek}/")
            set(_ana zarvo_test_ana)
        endif()
    endforeach()
    add_executable(${ad} ${T_SOURCES})
    # A test program's files each keep their own fixtures and helpers under the same short names,
    # and most programs are one file: they are compiled one by one even in a unity build.
    set_target_properties(${ad} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${ad} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest ${_ana})
    zarvo_uyarilar(${ad})
    if(T_XVFB)
        add_test(NAME ${ad} COMMAND xvfb-run -a -s "-screen 0 ${T_EKRAN}x24" $<TARGET_FILE:${ad}>)
    else()
        add_test(NAME ${ad} COMMAND ${ad})
        set_tests_properties(${ad} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${ad} PROPERTIES
        LABELS "${T_LABELS}"
        ENVIRONMENT_MODIFICATION "ZARVO_CORPUS=set:${ZARVO_CORPUS};ZARVO_FIXTURES=set:${PROJECT_SOURCE_DIR}/tests/fixtures"
        TIMEOUT 300)
endfunction()

# Real inputs written by others lie beside the project's root (shared/corpus), in CI too.
get_filename_component(_zarvo_ust "${PROJECT_SOURCE_DIR}/.." ABSOLUTE)
if(EXISTS "${_zarvo_ust}/shared/corpus")
    set(ZARVO_CORPUS "${_zarvo_ust}/shared/corpus" CACHE PATH "Folder of real playlists, guides and panel answers")
else()
    set(ZARVO_CORPUS "" CACHE PATH "Folder of real playlists, guides and panel answers")
endif()

# zarvo_bench(NAME SOURCES ... LIBS ...)
function(zarvo_bench ad)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${ad} ${B_SOURCES})
    target_link_libraries(${ad} PRIVATE ${B_LIBS} benchmark::benchmark)
    zarvo_uyarilar(${ad})
endfunction()
