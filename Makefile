# The two commands of the README:
#   make run   builds Quorvel and starts it under Wine
#   make test  builds everything and runs every test
.PHONY: run test deps deps-native native win dist bench fuzz clean

deps:
	@scripts/deps.sh all

deps-native:
	@scripts/deps.sh native

native: deps-native
	@scripts/configure build/native -DCMAKE_BUILD_TYPE=Debug
	@cmake --build build/native

win: deps
	@scripts/build-windows i686

# The installer and the portable zip of the program, in build/dist
dist: deps
	@scripts/make-dist i686

run: win
	@scripts/run-quorvel

test: native win fuzz dist
	@scripts/run-tests

bench: deps
	@scripts/configure build/bench -DCMAKE_BUILD_TYPE=Release
	@cmake --build build/bench --target benchmarks expand_count
	@build/bench/benchmarks
	@scripts/expand-count
	@scripts/wine-bench

# Builds the libFuzzer harnesses; run one as build/fuzz/NAME_fuzz -max_total_time=60
fuzz: deps-native
	@CXX=clang++ CC=clang scripts/configure build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@cmake --build build/fuzz --target fuzzers

clean:
	rm -rf build
