# Korvane: `make play` and `make test` do all set-up on a fresh Debian machine.
BUILD_DIR ?= build
JOBS ?= 2

.PHONY: deps build play server test bench clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j$(JOBS)

play: build
	cd $(BUILD_DIR) && ./korvane

server: build
	cd $(BUILD_DIR) && ./korvane --server

test: build
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j$(JOBS)

# Step costs, the idle server, and two short bots-only matches (3 match
# minutes each; `bench/bot_match --minutes 15` for the full figures).
bench: build
	cd $(BUILD_DIR) && ./bench/korvane_bench && ./bench/match_step_cost && ./bench/match_step_cost --twelve-bots \
	  && bash ../bench/client_frames.sh && bash ../bench/server_idle.sh
	cd $(BUILD_DIR) && ./bench/bot_match --minutes 3 --level 2 --seed 1
	cd $(BUILD_DIR) && ./bench/bot_match --minutes 3 --home-level 3 --away-level 1 --seed 1

clean:
	rm -rf $(BUILD_DIR)
