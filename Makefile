# The two commands a newcomer needs: `make demo` and `make check`.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
CMAKE_FLAGS ?=

RELEASE := build/release
CHECK := build/check
CLANG := build/clang
RELEASE_CHECK := build/release-check
DEB := build/deb
WINDOWS := build/windows
# Debian's wine64 puts its loader outside PATH.
WINE ?= $(shell command -v wine64 || echo /usr/lib/wine/wine64)

.PHONY: all demo check test release-test other-compiler fuzz windows windows-test bench install deb clean

all: $(RELEASE)/haruniwa

$(RELEASE)/Makefile:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DHARUNIWA_TESTS=OFF -DHARUNIWA_BENCH=OFF $(CMAKE_FLAGS)

$(RELEASE)/haruniwa: $(RELEASE)/Makefile FORCE
	cmake --build $(RELEASE) -j $(JOBS) --target haruniwa haruniwa-import haruniwa-export

# The working folder is made from examples/ once and kept, so a saved assignment is
# still there the next time.
demo: $(RELEASE)/haruniwa
	mkdir -p demo
	cp -n examples/* demo/ 2>/dev/null || true
	cd demo && ../$(RELEASE)/haruniwa

check: test release-test other-compiler fuzz windows-test

configure-check = cmake -S . -B $(CHECK) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ -DHARUNIWA_SANITIZE=ON $(CMAKE_FLAGS)

test:
	$(configure-check)
	cmake --build $(CHECK) -j $(JOBS)
	cd $(CHECK) && ctest --output-on-failure -j $(JOBS)

# The configuration a packager builds, tests and benchmarks included: optimisation brings
# warnings of its own, and the tests must hold without the sanitizers too.
release-test:
	cmake -S . -B $(RELEASE_CHECK) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ $(CMAKE_FLAGS)
	cmake --build $(RELEASE_CHECK) -j $(JOBS)
	cd $(RELEASE_CHECK) && ctest --output-on-failure -j $(JOBS)

# The whole tree with the other compiler, warnings as errors, and the fuzz targets with it.
other-compiler:
	cmake -S . -B $(CLANG) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DHARUNIWA_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(CLANG) -j $(JOBS)

# Each target runs with a temporary directory of its own, which must be empty afterwards.
fuzz: other-compiler
	@set -e; for f in $(CLANG)/*_fuzz; do \
	  name=$$(basename $$f); corpus=tests/fuzz/corpus/$$name; tmp=$(CLANG)/fuzz-work/$$name.tmp; \
	  mkdir -p $(CLANG)/fuzz-work/$$name; rm -rf $$tmp; mkdir -p $$tmp; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  TMPDIR=$$tmp $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 \
	    -artifact_prefix=$(CLANG)/fuzz-work/ $(CLANG)/fuzz-work/$$name $$( [ -d $$corpus ] && echo $$corpus ) \
	    2>$(CLANG)/fuzz-work/$$name.log || { tail -n 40 $(CLANG)/fuzz-work/$$name.log; exit 1; }; \
	  tail -n 1 $(CLANG)/fuzz-work/$$name.log; \
	  if [ -n "$$(ls -A $$tmp)" ]; then echo "$$name left in the temporary directory:"; ls -A $$tmp; exit 1; fi; \
	  rmdir $$tmp; \
	done

# The programs for 64-bit Windows, cross-built with MinGW-w64 and packed in
# $(WINDOWS)/haruniwa-VERSION-windows-x64.zip.
windows:
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DHARUNIWA_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(WINDOWS) -j $(JOBS) --target windows-zip

# The zip's contents and programs, then under Wine, with a Wine folder of its own: the unit
# tests built for Windows and a visit of haruniwa.exe in tmux beside the Linux program.
windows-test: windows $(RELEASE)/haruniwa
	tests/windows/check_zip.sh $(WINDOWS)/haruniwa-*-windows-x64.zip
	cmake --build $(WINDOWS) -j $(JOBS) --target haruniwa_tests
	export WINEPREFIX=$(CURDIR)/$(WINDOWS)/wine WINEDEBUG=-all; \
	  $(WINE) wineboot -i >/dev/null 2>&1 && \
	  cd $(WINDOWS) && HARUNIWA_DELAY_MS=0 $(WINE) ./haruniwa_tests.exe --gtest_brief=1
	WINE=$(WINE) WINEPREFIX=$(CURDIR)/$(WINDOWS)/wine tests/windows/wine_visit.sh \
	  $(RELEASE)/haruniwa $(WINDOWS)/haruniwa.exe examples/HARUNIWA.DAT $(WINDOWS)/visit

bench:
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DHARUNIWA_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/bench -j $(JOBS) --target haruniwa_bench
	build/bench/haruniwa_bench

install: $(RELEASE)/haruniwa
	cmake --install $(RELEASE) --prefix $(PREFIX)

# The source files as one tar stream: in a checkout those git knows (committed, or new and not
# ignored); in an unpacked source tarball, which has no .git, the tree as it is, without the
# build folders and what .gitignore leaves out.
source-tar = if [ -e .git ]; then \
	  git ls-files -z --cached --others --exclude-standard | \
	    tar --null --ignore-failed-read -T - -cf -; \
	else \
	  tar --exclude-vcs-ignores --exclude='./build*' --exclude=./demo -cf - .; \
	fi

# The Debian package, built from a copy of the tree (dpkg-buildpackage leaves its files beside
# the tree it builds), checked by lintian, then unpacked and tried by the package tests.
deb:
	rm -rf $(DEB) && mkdir -p $(DEB)/haruniwa
	$(source-tar) | tar -C $(DEB)/haruniwa -xf -
	cd $(DEB)/haruniwa && DEB_BUILD_OPTIONS="parallel=$(JOBS)" dpkg-buildpackage -b -us -uc
	lintian --info --fail-on error,warning $(DEB)/haruniwa_*.changes
	$(configure-check)
	cmake --build $(CHECK) -j $(JOBS) --target haruniwa_package_tests
	HARUNIWA_PACKAGE=$$(ls $(CURDIR)/$(DEB)/haruniwa_*.deb) $(CHECK)/haruniwa_package_tests

clean:
	rm -rf build

FORCE:
