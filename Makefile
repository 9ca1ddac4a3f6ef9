# The two commands that matter: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test
CMAKE_GEN := -G Ninja
# The program folder of `make install`; the programs keep their settings there.
PREFIX ?= $(HOME)/.local/opt/grabbit
# The program folder of `make run`, with the settings and captures of those runs: outside build/,
# so that `make clean` never deletes them.
RUN_FOLDER ?= run

.PHONY: run test deps build test-build fuzz bench format format-check clean install uninstall

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRABBIT_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

# The programs keep their files beside the executable itself, so they are copied, not linked; a
# copy replaces the file (a grabbit still running keeps its own).
run: build
	mkdir -p $(RUN_FOLDER)
	cp --remove-destination $(addprefix $(RELEASE)/bin/,grabbit lumora GRABBIT.hlp LUMORA.hlp) \
	    $(RUN_FOLDER)/
	cd $(RUN_FOLDER) && ./grabbit

install: build
	scripts/install-user $(RELEASE) $(PREFIX)

uninstall:
	scripts/uninstall-user $(PREFIX)

test-build: deps
	cmake -S . -B $(TEST) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_COMPILER=clang++ -DGRABBIT_SANITIZE=ON -DGRABBIT_FUZZ=ON -DGRABBIT_BENCH=ON
	cmake --build $(TEST) -j $(JOBS)

test: format-check test-build
	cd $(TEST) && ctest --output-on-failure -j $(JOBS) --timeout 600

fuzz: test-build
	scripts/run-fuzzers $(TEST) $${FUZZ_SECONDS:-300}

bench: deps
	cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DGRABBIT_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	scripts/run-benchmarks build/bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror

clean:
	rm -rf build
