# zlv_add_qtest(<name> SOURCES ... [LIBS ...] [ENV VAR=value ...] [TIMEOUT s] [LABELS ...])
# One executable per test; every test is bounded in time.
function(zlv_add_qtest name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    ZLV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZLV_TEST_SERVERS_DIR="${PROJECT_SOURCE_DIR}/tests/servers"
    ZLV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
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
