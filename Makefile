# The two set-up commands of the README: `make run` and `make test`.
# `make test-repeat RUNS=n` runs the whole suite n times on one build.
BUILD ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
RUNS ?= 10

.PHONY: deps configure build app run test test-sanitize test-repeat bench bench-engine bench-zap bench-startup bench-screens clean

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program and what it links, without a single test: a first `make run`
# waits for the app only.
app: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zelvane

run: app
	@bash scripts/run-app.sh $(BUILD)

# qmllint first: any warning of Qt's generated lint targets fails the run.
test: build
	@cmake --build $(BUILD) --target all_qmllint
	@bash scripts/run-tests.sh $(BUILD)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in
# a build folder of its own (not part of `make test`: it takes several times as long).
test-sanitize: deps
	@cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZLV_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@bash scripts/run-sanitized-tests.sh $(BUILD)-asan

test-repeat: build
	@bash scripts/repeat-tests.sh $(BUILD) $(RUNS)

bench: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZLV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@bash scripts/run-bench.sh $(BUILD)-bench

bench-engine: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZLV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target zlv_bench_engine
	@bash scripts/run-engine-bench.sh $(BUILD)-bench

bench-zap: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZLV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target zlv_bench_zap zlv_bench_playback zlv_gst_registry
	@bash scripts/run-zap-bench.sh $(BUILD)-bench

bench-startup: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZLV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target zlv_bench_startup
	@bash scripts/run-startup-bench.sh $(BUILD)-bench

bench-screens: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZLV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target zlv_bench_screens
	@bash scripts/run-screens-bench.sh $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan
