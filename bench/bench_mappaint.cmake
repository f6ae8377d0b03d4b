set(VELM_BENCH_LIBS_bench_mappaint velm_map Qt6::Gui)
