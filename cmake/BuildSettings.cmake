# One place for the settings every target shares: language level, warnings, sanitizers.
add_library(tavorin_build_settings INTERFACE)
target_compile_features(tavorin_build_settings INTERFACE cxx_std_20)
target_compile_options(tavorin_build_settings INTERFACE -Wall -Wextra)
target_compile_definitions(tavorin_build_settings INTERFACE
    QT_NO_KEYWORDS QT_NO_FOREACH QT_NO_URL_CAST_FROM_STRING
    $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
option(TAVORIN_WERROR "Treat warnings as errors" OFF)
if(TAVORIN_WERROR)
    target_compile_options(tavorin_build_settings INTERFACE -Werror)
endif()
if(TAVORIN_SANITIZE)
    target_compile_options(tavorin_build_settings INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(tavorin_build_settings INTERFACE -fsanitize=address,undefined)
endif()
# ThreadSanitizer, for the code that works on more than one thread (pictures checked and decoded on a
# second core, the font configuration read beside the start, transfers on a worker); not with the above.
option(TAVORIN_TSAN "Build with ThreadSanitizer" OFF)
if(TAVORIN_TSAN)
    target_compile_options(tavorin_build_settings INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(tavorin_build_settings INTERFACE -fsanitize=thread)
endif()
if(TAVORIN_FUZZ)
    # Coverage hooks and sanitizers in every library; only the fuzz targets link libFuzzer's main.
    target_compile_options(tavorin_build_settings INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(tavorin_build_settings INTERFACE -fsanitize=address,undefined)
endif()
# The package's binaries get Debian's hardening (fortified functions, stack protector, full RELRO with
# immediate binding, PIE), as dpkg-buildflags gives them for this machine.
option(TAVORIN_DEBIAN_HARDENING "Add dpkg-buildflags' hardening flags (the package build)" OFF)
if(TAVORIN_DEBIAN_HARDENING)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            dpkg-buildflags --get ${kind}
                        OUTPUT_VARIABLE flags_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "TAVORIN_DEBIAN_HARDENING needs dpkg-buildflags (package dpkg-dev)")
        endif()
        separate_arguments(flags_${kind} UNIX_COMMAND "${flags_${kind}}")
    endforeach()
    target_compile_options(tavorin_build_settings INTERFACE ${flags_CPPFLAGS} ${flags_CXXFLAGS})
    target_link_options(tavorin_build_settings INTERFACE ${flags_LDFLAGS})
endif()

# TavorinVersion.h (TAVORIN_VERSION, the project's version) for --version, to the targets that link this.
configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.h.in ${PROJECT_BINARY_DIR}/generated/TavorinVersion.h @ONLY)
add_library(tavorin_version INTERFACE)
target_include_directories(tavorin_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
