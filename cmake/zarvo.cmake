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

# zarvo_test(NAME SOURCES ... LIBS ... [LABELS ...] [XVFB] [EKRAN WxH] [KENDI_PROGRAMI])
# One GoogleTest test registered with CTest. A test of the core runs in a QCoreApplication and
# links no widgets; every other test gets a QApplication on the offscreen platform, or with XVFB
# under a virtual X server (tests that need OpenGL) whose screen is EKRAN (1920x1080 unless given).
#
# The tests of one folder are linked into one program, named after the folder's first test, and
# each CTest entry runs it with --dosyalar= its own files, so that every entry still runs alone in
# a process of its own. In a unity build the files of that program are compiled in groups: each
# test file keeps its helpers in a namespace named after the file (namespace test_ornek { ... }),
# so that the files of a group do not meet. KENDI_PROGRAMI gives a test a program of its own, for
# one that its folder's CMake file builds further.
function(zarvo_test ad)
    cmake_parse_arguments(T "XVFB;KENDI_PROGRAMI" "EKRAN" "SOURCES;LIBS;LABELS" ${ARGN})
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

    set(_dosyalar)
    foreach(_kaynak IN LISTS T_SOURCES)
        get_filename_component(_ad "${_kaynak}" NAME_WE)
        get_filename_component(_yol "${_kaynak}" ABSOLUTE)
        file(STRINGS "${_yol}" _testler REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)[ \t]*\\(")
        if(_testler)
            file(STRINGS "${_yol}" _sarmal REGEX "^namespace ([a-z0-9_]+::)*${_ad} {")
            if(NOT _sarmal)
                message(FATAL_ERROR "${_kaynak}: a test file keeps its helpers and tests in a namespace "
                                    "named after the file (namespace ${_ad} { ... }), as the unity build "
                                    "of its folder's test program needs")
            endif()
            get_filename_component(_dosya "${_kaynak}" NAME)
            list(APPEND _dosyalar "${_dosya}")
        endif()
    endforeach()
    list(JOIN _dosyalar "," _dosya_listesi)

    if(T_KENDI_PROGRAMI)
        set(_program ${ad})
    else()
        string(MAKE_C_IDENTIFIER "${_klasor}" _klasor_adi)
        get_property(_program GLOBAL PROPERTY ZARVO_TEST_PROGRAMI_${_klasor_adi})
        if(NOT _program)
            set(_program ${ad})
            set_property(GLOBAL PROPERTY ZARVO_TEST_PROGRAMI_${_klasor_adi} ${ad})
        endif()
    endif()
    if(NOT TARGET ${_program})
        add_executable(${_program})
        target_link_libraries(${_program} PRIVATE GTest::gmock GTest::gtest ${_ana})
        set_target_properties(${_program} PROPERTIES UNITY_BUILD_BATCH_SIZE 4)
        zarvo_uyarilar(${_program})
    endif()
    target_sources(${_program} PRIVATE ${T_SOURCES})
    target_link_libraries(${_program} PRIVATE ${T_LIBS})

    # The tests over real inputs (*Corpus.*) run in an entry of their own, zarvo_corpus_testi.
    if(T_XVFB)
        add_test(NAME ${ad} COMMAND xvfb-run -a -s "-screen 0 ${T_EKRAN}x24" $<TARGET_FILE:${_program}>
                                    --dosyalar=${_dosya_listesi} --gtest_filter=-*Corpus.*)
    else()
        add_test(NAME ${ad} COMMAND ${_program} --dosyalar=${_dosya_listesi} --gtest_filter=-*Corpus.*)
        set_tests_properties(${ad} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${ad} PROPERTIES
        LABELS "${T_LABELS}"
        ENVIRONMENT_MODIFICATION "ZARVO_CORPUS=set:${ZARVO_CORPUS};ZARVO_FIXTURES=set:${PROJECT_SOURCE_DIR}/tests/fixtures"
        TIMEOUT 300)
endfunction()

# zarvo_corpus_testi(NAME PROGRAM program SOURCES file ...)
# The tests named *Corpus.* of those files of a folder's test program, in one entry that CTest
# reports as skipped when they skip for want of the real inputs, never as passed.
function(zarvo_corpus_testi ad)
    cmake_parse_arguments(T "" "PROGRAM" "SOURCES" ${ARGN})
    list(JOIN T_SOURCES "," _dosya_listesi)
    add_test(NAME ${ad} COMMAND ${T_PROGRAM} --dosyalar=${_dosya_listesi} --gtest_filter=*Corpus.*)
    set_tests_properties(${ad} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        ENVIRONMENT_MODIFICATION "ZARVO_CORPUS=set:${ZARVO_CORPUS};ZARVO_FIXTURES=set:${PROJECT_SOURCE_DIR}/tests/fixtures"
        SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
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
