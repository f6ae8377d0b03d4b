# velm_add_test(NAME [WEBENGINE_PAGES] SOURCES sources... LIBS libs...)
# One Qt Test program per subsystem; ctest runs it offscreen in its own
# build folder so settings files never land in the source tree.
# WEBENGINE_PAGES: the program closes Qt WebEngine pages. Qt WebEngine
# itself deletes an object through the wrong type when a page closes
# (inside Chromium, not in this program, and AddressSanitizer takes no
# suppression for this kind of finding), so the sanitizer build turns that
# one check off for such a program only.
function(velm_add_test name)
    cmake_parse_arguments(T "WEBENGINE_PAGES" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    velm_precompile_test(${name})
    # The test sources are compiled a few at a time as one unit: most of
    # their time goes into the same Qt templates and inline functions.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 300)
    if(VELMORA_SANITIZE)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer-thirdparty.supp")
        if(T_WEBENGINE_PAGES)
            set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=new_delete_type_mismatch=0")
        endif()
    endif()
endfunction()
