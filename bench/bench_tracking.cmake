set(VELM_BENCH_LIBS_bench_tracking velm_tracking velm_navdata_widgets Qt6::Widgets Qt6::Sql)
