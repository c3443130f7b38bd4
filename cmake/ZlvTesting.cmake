# A D-Bus session bus and an unlocked keyring of the test's own, wherever the
# test is started from (tests/support/private_session.sh).
set(ZLV_PRIVATE_SESSION ${PROJECT_SOURCE_DIR}/tests/support/private_session.sh)

# zlv_add_qtest(<name> SOURCES ... [LIBS ...] [ENV VAR=value ...] [TIMEOUT s] [LABELS ...] [OWN_BUS])
# One executable per test; every test is bounded in time. OWN_BUS runs it on a
# D-Bus session bus of its own with a keyring of its own: for a test that stands
# in for a desktop service (on the suite's shared bus, the calls of tests running
# beside it would reach it), and for every test of the app's window.
function(zlv_add_qtest name)
  cmake_parse_arguments(T "OWN_BUS" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    ZLV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZLV_TEST_SERVERS_DIR="${PROJECT_SOURCE_DIR}/tests/servers"
    ZLV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  if(T_OWN_BUS)
    add_test(NAME ${name} COMMAND bash ${ZLV_PRIVATE_SESSION} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}")
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# Every tst_*.cpp of a folder becomes a test linked against the given libraries.
function(zlv_add_qtests_in_folder)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    zlv_add_qtest(${name} SOURCES ${src} LIBS ${T_LIBS})
  endforeach()
endfunction()

# zlv_add_app_test(<name> SOURCES ... [LIBS ...] [ENV ...] [TIMEOUT s] [DESKTOP_BUS]):
# a test of the app's window on the suite's X display (video needs a real GL
# context), on a session bus and keyring of its own (OWN_BUS). DESKTOP_BUS leaves
# it on the bus its ENV or its runner gives (a test of a desktop without keyring).
function(zlv_add_app_test name)
  cmake_parse_arguments(T "DESKTOP_BUS" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 180)
  endif()
  if(T_DESKTOP_BUS)
    set(bus "")
  else()
    set(bus OWN_BUS)
  endif()
  zlv_add_qtest(${name} SOURCES ${T_SOURCES} LIBS zlv_appharness ${T_LIBS}
    ENV QT_QPA_PLATFORM=xcb ${T_ENV} TIMEOUT ${T_TIMEOUT} ${bus})
endfunction()

# The real program on an X server of its own (on the runner's shared display,
# other tests' windows could lie over it in the picture), saving what its window
# shows as build/screenshots/<file>. zlv_add_shot_test(<test name> <target> <file>):
# target "" is a first launch, anything else the screenshot launch mode.
find_program(XVFB_RUN xvfb-run)
function(zlv_add_shot_test name target file)
  add_test(NAME ${name}
    COMMAND bash ${ZLV_PRIVATE_SESSION}
            ${XVFB_RUN} -a -s "-screen 0 1920x1080x24 -nolisten tcp" $<TARGET_FILE:tst_screenshot>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZLV_SHOT_CASE=${target};ZLV_SHOT_FILE=${file}")
endfunction()
