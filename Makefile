# The two commands of the README:
#   make run   builds Quorvel and starts it under Wine
#   make test  builds everything and runs every test
.PHONY: run test deps native win bench fuzz clean

deps:
	@scripts/deps.sh

native: deps
	@cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build build/native

win: deps
	@scripts/build-windows i686

run: win
	@scripts/run-quorvel

test: native win
	@scripts/run-tests

bench: deps
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/bench --target benchmarks
	@build/bench/benchmarks

# Builds the libFuzzer harnesses; run one as build/fuzz/NAME_fuzz -max_total_time=60
fuzz: deps
	@CXX=clang++ CC=clang cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build/fuzz

clean:
	rm -rf build
