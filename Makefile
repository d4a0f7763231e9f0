# Vorquel's entry points: `make run` builds and starts the timer, `make test`
# builds and runs every test. `make check` runs only the fast unit layer (the
# core and the Qt rooms offscreen: seconds), `make test-e2e` the end-to-end
# scenarios (DESKTOP=kwin: one desktop's). `make test SANITIZE=1` (or check,
# test-e2e) does the same under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of its own. `make package` builds a Debian package of the
# program in the build folder.

SANITIZE ?= 0
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_FLAGS += -DVORQUEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD_DIR ?= build
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

FUZZ_SECONDS ?= 60

# ctest's label for `make test-e2e`: every scenario, or one desktop's.
E2E_LABEL = $(if $(DESKTOP),^e2e_$(DESKTOP)$$,^e2e$$)

.PHONY: all deps configure build run test check test-e2e bench package fuzz test-windows format format-check clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD_DIR)/src/program/vorquel

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

check: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --no-tests=error -L '^unit$$'

test-e2e: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --no-tests=error -L '$(E2E_LABEL)'

bench: build
	@bash bench/run.sh $(BUILD_DIR)

package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# Every fuzz target for FUZZ_SECONDS each, built with clang in build-fuzz.
fuzz:
	@bash scripts/install-tool-deps.sh fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash fuzz/run.sh

# The core and its tests cross-built for Windows, run under Wine; with
# VORQUEL_WINE_PROGRAM (the deployed vorquel.exe) the Wine scenarios too.
test-windows:
	@JOBS=$(JOBS) bash scripts/test-windows.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	@rm -rf build build-sanitize build-fuzz build-windows
