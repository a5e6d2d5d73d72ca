# Front door: `make run` starts the program, `make test` runs the whole test suite,
# `make bench` the benchmarks, `make sanitize` the suite under the sanitizers, `make fuzz`
# the fuzz targets, `make format-check` whether the C++ files are formatted (make test checks
# it too). Each installs what the machine lacks first.
# `make install` installs the program below PREFIX, `make package` builds its Debian package;
# both build in a folder of their own, without the tests and what they need.
BUILD ?= build
RELEASE_BUILD ?= build-release
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps deps-build configure build run test sanitize bench fuzz format-check release install \
	package clean

all: build

deps:
	@bash scripts/install-deps.sh

deps-build:
	@bash scripts/install-deps.sh build

# Warnings are errors where CI asks for it, in make test and make sanitize; the build folder
# keeps that setting for make run and make bench, so that nothing is built twice. An
# install or a package is built without it: a newer compiler's new warning never stops one.
test sanitize: CONFIGURE_FLAGS += -DMOSAIKON_WERROR=ON

configure: deps
	@mkdir -p $(BUILD) && cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE_FLAGS) \
	  > $(BUILD)/configure.log 2>&1 || { cat $(BUILD)/configure.log; exit 1; }

build: configure
	@cmake --build $(BUILD) -j$(JOBS) -- --no-print-directory

run: build
	@bash scripts/run.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	@bash scripts/bench.sh $(BUILD)

# clang-format 14 with the project's .clang-format, in dry-run mode over every C++ file of
# the checkout; names the files that differ and the command that formats them.
format-check: deps
	@bash scripts/check-format.sh

# The whole suite, the end-to-end test included, built with AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer in a folder of its own; then the bitmap tests and the
# bitmap fuzz inputs of the plain build under Valgrind's memcheck. See scripts/sanitize.sh.
sanitize: configure
	@mkdir -p $(SANITIZE_BUILD) && cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOSAIKON_HARDENING=OFF -DMOSAIKON_WERROR=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	  > $(SANITIZE_BUILD)/configure.log 2>&1 || { cat $(SANITIZE_BUILD)/configure.log; exit 1; }
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS) -- --no-print-directory
	@cmake --build $(BUILD) -j$(JOBS) --target tst_bitmap fuzz_replay -- --no-print-directory
	@MEMCHECK_BUILD=$(BUILD) FUZZ_BUILD=$(FUZZ_BUILD) bash scripts/sanitize.sh $(SANITIZE_BUILD) -j$(JOBS)

# The fuzz targets, built by clang with AddressSanitizer and UndefinedBehaviorSanitizer in a
# folder of their own; each runs FUZZ_SECONDS.
fuzz: deps
	@mkdir -p $(FUZZ_BUILD) && CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOSAIKON_HARDENING=OFF \
	  -DMOSAIKON_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
	  > $(FUZZ_BUILD)/configure.log 2>&1 || { cat $(FUZZ_BUILD)/configure.log; exit 1; }
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_bitmap fuzz_inifile fuzz_shelllink -- --no-print-directory
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh $(FUZZ_BUILD)

# The program as it is installed and packaged: no tests, warnings not errors.
release: deps-build
	@mkdir -p $(RELEASE_BUILD) && cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DMOSAIKON_WERROR=OFF \
	  > $(RELEASE_BUILD)/configure.log 2>&1 || { cat $(RELEASE_BUILD)/configure.log; exit 1; }
	@cmake --build $(RELEASE_BUILD) -j$(JOBS) -- --no-print-directory

install: release
	@cmake --install $(RELEASE_BUILD) --prefix $(PREFIX)

# The same sources give the same package, byte for byte (scripts/package.sh).
package: release
	@bash scripts/package.sh $(RELEASE_BUILD)

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
