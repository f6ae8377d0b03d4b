set(VELM_BENCH_LIBS_bench_mapdraw velm_map velm_shapelib Qt6::Gui)
