#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the normal build,
# then the library tests again in a build with the address and undefined-behaviour sanitizers,
# where any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh
export QT_QPA_PLATFORM=offscreen
scripts/build.sh build
(cd build && ctest --output-on-failure --parallel "$(nproc)")
# The OpenGL tests need a display: a virtual X server drawn by Mesa's software renderer
# (under plain ctest they are skipped).
gl_tests() {
  TESRA_GL_TESTS=1 QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
}
gl_tests build/tests/views3d_tests --gtest_filter='PavorWindowTest.*'
gl_tests build/tests/app_tests --gtest_filter='OpenGLWindowsTest.*'

scripts/build.sh build-sanitize -DTESRA_SANITIZE=ON -DTESRA_LIBRARY_ONLY=ON
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leak detection needs ptrace-like access that some sandboxes refuse; only there is it left out.
leaks=1
probe=$(ASAN_OPTIONS=detect_leaks=1 build-sanitize/tests/runtime_tests --gtest_list_tests 2>&1 >/dev/null) ||
  if grep -q "LeakSanitizer has encountered a fatal error\|LeakSanitizer does not work" <<<"$probe"; then
    echo "LeakSanitizer cannot run here; the sanitizer tests run without leak detection."
    leaks=0
  fi
export ASAN_OPTIONS=detect_leaks=$leaks:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
(cd build-sanitize && ctest --output-on-failure --parallel "$(nproc)")
