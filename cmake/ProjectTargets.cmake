# One way to declare each kind of target, so that subsystem folders only say what they link to.
# Sources are gathered from the folder, so adding a file needs no edit here.

# pr_require_targets(<what> <targets>...): stops the configuration, naming the target, when one of
# the targets does not exist (a misspelt name, a library declared later or not found): a target
# quietly left out would build something else than what was asked for.
function(pr_require_targets what)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${what} needs '${dep}', which is no target (misspelt, declared later, or not found)")
    endif()
  endforeach()
endfunction()

# pr_library(<name> [FOLDERS <subfolders>...] [DEPS <targets>...]): a static library of every
# .cpp/.h in the calling folder, or in the given subfolders of it; each folder of sources is an
# include folder of the library's users.
function(pr_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_FOLDERS)
    list(TRANSFORM ARG_FOLDERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE folders)
  endif()
  set(sources)
  foreach(folder IN LISTS folders)
    file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    if(NOT found)
      message(FATAL_ERROR "the library ${name} has no sources in ${folder}")
    endif()
    list(APPEND sources ${found})
  endforeach()
  pr_require_targets("the library ${name}" ${ARG_DEPS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${folders} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pr_precompile(${name} QtCommon.h)
  pr_unity(${name})
endfunction()

# pr_unity(<target>): with PR_UNITY the target compiles its sources in batches, each one unit:
# on two cores the test command's builds spend most of their time parsing the same Qt headers.
function(pr_unity target)
  if(PR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
endfunction()

# pr_precompile(<target> <header>): the target compiles the shared header of cmake/pch once.
# Precompiled Qt headers halve the build, which dominates the test command on two cores.
function(pr_precompile target header)
  if(PR_PRECOMPILE)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
  endif()
endfunction()

# pr_test(<library>): tests/<library>/*.cpp become one GoogleTest executable test_<library>,
# run by CTest on the offscreen platform with the shared main of testsupport.
function(pr_test lib)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${lib}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${lib}/*.h)
  if(NOT sources)
    message(FATAL_ERROR "the tests of ${lib} have no sources in ${CMAKE_CURRENT_SOURCE_DIR}/${lib}")
  endif()
  pr_require_targets("the tests of ${lib}" ${lib})
  add_executable(test_${lib} ${sources})
  target_link_libraries(test_${lib} PRIVATE ${lib} testsupport GTest::gtest Qt6::Test)
  pr_precompile(test_${lib} TestCommon.h)
  # Tests named ServerOnly* are of the server engine alone and run in the PostgreSQL run only
  # (tests/CMakeLists.txt). Every run writes its results beside the others of its engine.
  add_test(NAME ${lib} COMMAND test_${lib} --gtest_filter=-ServerOnly*)
  # The user's data folder, where the program looks for its database last, is one of the build's
  # own, so that a database the developer keeps in theirs changes no test.
  set_tests_properties(${lib} PROPERTIES
    ENVIRONMENT "GTEST_OUTPUT=json:${PROJECT_BINARY_DIR}/test-results/sqlite/;XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data-home;QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;PR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1"
    TIMEOUT 600)
endfunction()

# pr_program(<name> <source> [DEPS <targets>...]): a command-line program (tools/, bench/).
function(pr_program name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    message(FATAL_ERROR "the program ${name} has no source ${CMAKE_CURRENT_SOURCE_DIR}/${source}")
  endif()
  pr_require_targets("the program ${name}" ${ARG_DEPS})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# pr_module(<name> SOURCES <files>... [FOLDERS <include folders>...] [DEPS <targets>...]): one of
# the program's modules (platform/system/ProgramModule.h), lib<name>.so beside the programs. Only
# its entry function is visible outside it; what it shares with the program (the error classes,
# the result rows) it compiles in itself, so that it needs nothing of the program's own symbols.
function(pr_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;FOLDERS;DEPS" ${ARGN})
  pr_require_targets("the module ${name}" ${ARG_DEPS})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${ARG_FOLDERS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # No symbol is left for the program to provide; but a sanitized build's shared objects leave the
  # sanitizers' runtime to the program that loads them, as clang links it into programs alone.
  if(NOT PR_SANITIZE)
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  endif()
endfunction()
